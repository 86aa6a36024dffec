#pragma once
// UI objects (pages, views, their decorators) are released on the main thread only. A background
// task that locked one for a moment may hold its last reference when the page closed meanwhile:
// it hands the reference to the main queue instead of dropping it.
//
//   if (auto self = weak.lock()) { ...; plat::releaseOnMain(std::move(self)); }

#include <memory>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"

namespace plat {

template <class T>
void releaseOnMain(std::shared_ptr<T>&& object) {
  if (!object || isMainThread()) {
    object.reset();
    return;
  }
  DispatchQueue::main()->async([held = std::move(object)]() mutable { held.reset(); });
}

}  // namespace plat
