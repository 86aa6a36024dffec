#pragma once
// A shared pointer to an object from inside its own members (after construction), typed as the
// object's own class: `table->setDataSource(plat::shared(this));`.

#include <memory>

namespace plat {

template <class T>
std::shared_ptr<T> shared(T* self) {
  return std::dynamic_pointer_cast<T>(self->shared_from_this());
}

template <class T>
std::shared_ptr<const T> shared(const T* self) {
  return std::dynamic_pointer_cast<const T>(self->shared_from_this());
}

// A weak reference to an object from inside its own members, for callbacks that must not keep
// it alive.
template <class T>
std::weak_ptr<T> weak(T* self) {
  return shared(self);
}

}  // namespace plat
