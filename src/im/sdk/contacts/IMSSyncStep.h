#pragma once
// One step of a contact facade's sync loop on its serial queue: run now, or after the one-second
// wait that follows a failure. The step holds its facade weakly, so a facade released meanwhile
// (a user switch) ends the loop instead of being kept alive by it.

#include <chrono>
#include <functional>
#include <memory>

#include "platform/dispatch/DispatchQueue.h"

template <class Facade>
void scheduleSyncStep(plat::DispatchQueue& queue, std::weak_ptr<Facade> facade,
                      std::function<void(const std::shared_ptr<Facade>&)> step, bool afterWait) {
  auto run = [facade = std::move(facade), step = std::move(step)] {
    if (const auto self = facade.lock()) step(self);
  };
  if (afterWait) {
    queue.after(std::chrono::seconds(1), std::move(run));
  } else {
    queue.async(std::move(run));
  }
}
