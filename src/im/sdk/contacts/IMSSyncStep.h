#pragma once
// One step of a contact facade's sync loop on its serial queue: run now, or after the one-second
// wait that follows a failure. The step holds its facade weakly, so a facade released meanwhile
// (a user switch) ends the loop instead of being kept alive by it.

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "platform/dispatch/Clock.h"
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

// Blocks the calling thread until `delay` has passed on the platform clock, for the synchronous
// loops that run on their caller's thread (never the main thread).
inline void waitOnPlatformClock(plat::Duration delay) {
  const auto clock = plat::Clock::currentShared();
  auto fired = std::make_shared<std::promise<void>>();
  auto done = fired->get_future();
  clock->addTimer(clock->monotonic() + delay, [fired] { fired->set_value(); });
  done.wait();
}
