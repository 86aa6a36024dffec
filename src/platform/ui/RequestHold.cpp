#include "platform/ui/RequestHold.h"

#include <functional>
#include <set>

namespace plat {

namespace {

// The objects held now (main thread only). Known by their owners, not their addresses: a control
// freed while held never makes a new one at its address look held.
using Held = std::set<std::weak_ptr<const void>, std::owner_less<std::weak_ptr<const void>>>;

Held& held() {
  static Held objects;
  return objects;
}

}  // namespace

struct RequestHold::State {
  std::weak_ptr<const void> object;
  std::function<void()> giveBack;
  bool released = false;

  void release() {
    if (released) return;
    released = true;
    held().erase(object);
    if (const auto back = std::move(giveBack)) back();
  }
  ~State() { release(); }
};

namespace {

template <class T>
std::shared_ptr<RequestHold::State> hold(const std::shared_ptr<T>& object) {
  // No control to take: nothing stops the request.
  if (!object) return std::make_shared<RequestHold::State>();
  if (!held().insert(std::weak_ptr<const void>(object)).second) return nullptr;
  auto state = std::make_shared<RequestHold::State>();
  state->object = object;
  const bool wasEnabled = object->isEnabled();
  object->setEnabled(false);
  std::weak_ptr<T> weak = object;
  state->giveBack = [weak, wasEnabled] {
    if (const auto o = weak.lock()) o->setEnabled(wasEnabled);
  };
  return state;
}

template <class T>
bool isHeldObject(const T& object) {
  const auto shared = object.weak_from_this().lock();
  return shared && held().count(std::weak_ptr<const void>(shared)) != 0;
}

}  // namespace

RequestHold RequestHold::take(const std::shared_ptr<Control>& control) {
  RequestHold out;
  out.state_ = hold(control);
  return out;
}

RequestHold RequestHold::take(const std::shared_ptr<BarButtonItem>& item) {
  RequestHold out;
  out.state_ = hold(item);
  return out;
}

bool RequestHold::isHeld(const Control& control) {
  return isHeldObject(control);
}

bool RequestHold::isHeld(const BarButtonItem& item) {
  return isHeldObject(item);
}

void RequestHold::release() const {
  if (state_) state_->release();
}

}  // namespace plat
