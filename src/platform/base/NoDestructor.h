#pragma once
// A function-local static that is never destroyed. For shared objects that work still running
// while the process exits may reach (a background queue logging its last line, a late
// notification): destroying them with the other statics would leave those threads holding a
// dead object.
//
//   const DispatchQueuePtr& queue() {
//     static const plat::NoDestructor<DispatchQueuePtr> queue(DispatchQueue::serial("x"));
//     return *queue;
//   }

#include <new>
#include <utility>

namespace plat {

template <class T>
class NoDestructor {
 public:
  template <class... Args>
  explicit NoDestructor(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;
  ~NoDestructor() = default;  // the object inside is left alone on purpose

  T& operator*() { return *get(); }
  const T& operator*() const { return *get(); }
  T* operator->() { return get(); }
  const T* operator->() const { return get(); }
  T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* get() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace plat
