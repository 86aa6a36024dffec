#pragma once
// The resets of process-wide state (shared instances, installed settings), so that tests can make
// the whole process fresh between two tests without keeping their own lists.
//
// A singleton adds its reset right after it first makes its instance (a setting: when it is first
// set); anything it made while being made was added before it. `runAll` runs the resets in the
// reverse order, so a dependent is reset before what it depends on, as static objects are
// destroyed.
//
//   std::shared_ptr<Pool> Pool::shared() {
//     std::lock_guard lock(mutex);
//     if (!instance) instance = std::make_shared<Pool>();
//     plat::ResetRegistry::addOnce<&Pool::resetShared>();
//     return instance;
//   }

#include <cstddef>

namespace plat {

class ResetRegistry {
 public:
  using Reset = void (*)();

  // Adds `reset` the first time; later adds of the same function keep its first place.
  static void add(Reset reset);
  // `add` for a reset known at compile time, at the cost of one static flag after the first call.
  template <Reset reset>
  static void addOnce() {
    static const bool added = (add(reset), true);
    (void)added;
  }
  // Runs every reset added so far, the last added first. A reset may make instances and add
  // resets again; those run on the next call. On the main thread, the background work still
  // queued or running finishes first (plat::BackgroundWork::finish), the main queue running
  // meanwhile. Not for a thread other than the one running tests while work that uses the reset
  // state is still running: stop that work first.
  static void runAll();
  static std::size_t size();
};

}  // namespace plat
