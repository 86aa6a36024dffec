#pragma once
// A value and the mutex that guards it, reachable only with the mutex held. For state read and
// written from several threads by a class that has no serial queue of its own (a class that owns
// a serial queue keeps its state on that queue instead).
//
//   plat::Guarded<std::string> token_;                             // one value
//   struct Fields { int badge = 0; bool hidden = false; };
//   plat::Guarded<Fields> fields_;                                  // fields that change together
//   int badge() const { return fields_.get(&Fields::badge); }
//   void setBadge(int n) { fields_.set(&Fields::badge, n); }
//   std::string token() const { return token_.get(); }             // a copy, under the lock
//   void setToken(std::string t) { token_.set(std::move(t)); }
//   token_.with([&](std::string& t) { t += suffix; });             // several steps, one lock
//   auto locked = token_.lock(); locked->clear();                  // held until `locked` ends
//   cv.wait(locked.guard(), [&] { return locked->ready; });         // a wait on the held lock
//
// Never call out (observers, blocks, other locks) from inside `with` or while a `lock()` is held.

#include <mutex>
#include <type_traits>
#include <utility>

namespace plat {

template <class T, class Mutex = std::mutex>
class Guarded {
 public:
  // The value and the lock on it for as long as the object lives.
  template <class U>
  class Locked {
   public:
    Locked(U& value, Mutex& mutex) : lock_(mutex), value_(&value) {}
    U* operator->() const { return value_; }
    U& operator*() const { return *value_; }
    // The held lock, for a condition variable to wait on.
    std::unique_lock<Mutex>& guard() { return lock_; }

   private:
    std::unique_lock<Mutex> lock_;
    U* value_;
  };

  Guarded() = default;
  template <class... Args>
  explicit Guarded(std::in_place_t, Args&&... args) : value_(std::forward<Args>(args)...) {}
  explicit Guarded(T value) : value_(std::move(value)) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  // A copy of the value.
  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  // One member of the value (a struct of fields guarded together), copied or set under the lock.
  template <class M>
  M get(M T::*member) const {
    std::lock_guard lock(mutex_);
    return value_.*member;
  }
  template <class M, class V>
  void set(M T::*member, V&& value) {
    std::lock_guard lock(mutex_);
    value_.*member = std::forward<V>(value);
  }
  // Puts `value` in and returns what was there.
  T exchange(T value) {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::move(value));
  }
  // Runs `fn(value)` with the lock held and returns what it returns.
  template <class Fn>
  decltype(auto) with(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(value_);
  }
  template <class Fn>
  decltype(auto) with(Fn&& fn) const {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(static_cast<const T&>(value_));
  }
  Locked<T> lock() { return Locked<T>(value_, mutex_); }
  Locked<const T> lock() const { return Locked<const T>(value_, mutex_); }

 private:
  mutable Mutex mutex_;
  T value_{};
};

}  // namespace plat
