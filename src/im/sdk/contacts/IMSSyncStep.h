#pragma once
// One step of a contact facade's sync loop on its queue: run now, or after the back-off's next
// wait (1 s after a first failure, growing with each failure in a row, up to 60 s; the facade
// resets its back-off whenever the server answers). The step holds its facade weakly, so a facade
// released meanwhile (a user switch) ends the loop instead of being kept alive by it.

#include <functional>
#include <memory>

#include "foundation/ZXUBackoff.h"
#include "platform/dispatch/DispatchQueue.h"

template <class Facade>
void scheduleSyncStep(plat::DispatchQueue& queue, std::weak_ptr<Facade> facade,
                      std::function<void(const std::shared_ptr<Facade>&)> step, bool afterWait,
                      ZXUBackoff& backoff) {
  auto run = [facade = std::move(facade), step = std::move(step)] {
    if (const auto self = facade.lock()) step(self);
  };
  if (afterWait) {
    queue.after(backoff.nextDelay(), std::move(run));
  } else {
    queue.async(std::move(run));
  }
}

// The same step after a wait of its own (none: now), such as a page loop's before its next page.
template <class Facade>
void scheduleSyncStepAfter(plat::DispatchQueue& queue, std::weak_ptr<Facade> facade,
                           std::function<void(const std::shared_ptr<Facade>&)> step, plat::Duration wait) {
  auto run = [facade = std::move(facade), step = std::move(step)] {
    if (const auto self = facade.lock()) step(self);
  };
  if (wait > plat::Duration::zero()) {
    queue.after(wait, std::move(run));
  } else {
    queue.async(std::move(run));
  }
}
