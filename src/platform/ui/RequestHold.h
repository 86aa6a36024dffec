#pragma once
// One intent, one request: a control whose action makes something on a server (a create, a
// send, a join, a request, a payment) is taken while its request is out, so that a second tap
// in the meantime (a quick double tap, an impatient one) makes nothing more.
//
//   auto hold = plat::RequestHold::take(button);
//   if (!hold) return;            // its request is still out
//   service.create(..., [hold](...) { hold.release(); ... }, [hold](...) { hold.release(); ... });
//
// Taking disables the control (a button, a bar button item and its view); releasing a copy of
// the hold, or the last copy going, gives the control back. A control already held answers an
// empty hold, whoever asks: an action called by name while the control is held starts nothing.
// No control (a page without its bar item) answers a hold of nothing: the request goes.

#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"

namespace plat {

class RequestHold {
 public:
  RequestHold() = default;

  static RequestHold take(const std::shared_ptr<Control>& control);
  static RequestHold take(const std::shared_ptr<BarButtonItem>& item);
  // Whether a hold of the control (or of the item) is out.
  static bool isHeld(const Control& control);
  static bool isHeld(const BarButtonItem& item);

  explicit operator bool() const { return static_cast<bool>(state_); }
  // Gives the control back now; every copy of the hold is then released. Const so that the
  // callbacks that copied the hold may release it.
  void release() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plat
