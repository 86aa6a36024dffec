#pragma once
// The responder chain: views, controllers and windows answer touches and can hold the first
// responder of their window (the text input that gets the keyboard). Touches a responder does
// not handle go to its next responder: a view's controller (for its root view), else its
// superview; a controller's next is its view's superview.

#include <memory>

#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Touch.h"

namespace plat {

class Window;

class Responder : public KeyValueObject {
 public:
  virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Becomes the first responder of its window, after the current one resigned; false when this
  // cannot become one, is in no window, or the current one refuses to resign.
  virtual bool becomeFirstResponder();
  // False when this refuses; true also when this was not the first responder.
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;

  // The window whose first responder this can be (null when none).
  virtual Window* responderWindow() const { return nullptr; }

  // Unhandled touches pass to the next responder.
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);

 protected:
  friend class Window;
  // Told by the window after the change.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
};

}  // namespace plat
