#pragma once
// The one process-wide instance of a class, made on first use and dropped by
// plat::ResetRegistry::runAll, so every test starts from a fresh one. It replaces the hand-written
// "static mutex, static pointer, make it if missing, add the reset" lines of each singleton.
//
//   std::shared_ptr<Pool> Pool::shared() { return plat::SharedInstance<Pool>::get(); }
//   // a private constructor or a maker of its own:
//   return plat::SharedInstance<Pool>::get([] { return std::shared_ptr<Pool>(new Pool(42)); });
//   plat::SharedInstance<Pool>::set(double_);  // a test installs its double
//   plat::SharedInstance<Pool>::reset();       // the next get makes a new one
//
// `Tag` tells two slots of one class apart (struct DefaultPool; SharedInstance<Pool, DefaultPool>).
// The maker runs with the slot's lock held: it must not ask for its own slot again.

#include <concepts>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/base/ResetRegistry.h"

namespace plat {

template <class T, class Tag = T>
class SharedInstance {
 public:
  // The instance, made by `make` (which returns a std::shared_ptr<T>) when there is none.
  template <class Make>
  static std::shared_ptr<T> get(Make&& make) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.instance) s.instance = std::forward<Make>(make)();
    // Added after the instance is made, so that what it made while being made is reset after it.
    ResetRegistry::addOnce<&SharedInstance::reset>();
    return s.instance;
  }
  static std::shared_ptr<T> get() requires std::default_initializable<T> {
    return get([] { return std::make_shared<T>(); });
  }
  // The instance if one was made, without making one.
  static std::shared_ptr<T> peek() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.instance;
  }
  // Puts `instance` in its place (nullptr drops it); the next get makes one again.
  static void set(std::shared_ptr<T> instance) {
    std::shared_ptr<T> previous;
    {
      auto& s = state();
      std::lock_guard lock(s.mutex);
      previous = std::exchange(s.instance, std::move(instance));
      ResetRegistry::addOnce<&SharedInstance::reset>();
    }
    // The old instance goes outside the lock: its destructor may reach other shared instances.
  }
  static void reset() { set(nullptr); }

 private:
  struct State {
    std::mutex mutex;
    std::shared_ptr<T> instance;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace plat
