/*
 * Moves the first responder role between the responders of a window and hands touches up the
 * chain. The window keeps the role: the current holder is asked to resign before the new one is
 * stored, and a refusal leaves it in place. Touches stop where there is no next responder.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace plat {

bool Responder::becomeFirstResponder() {
  if (!canBecomeFirstResponder()) return false;
  Window* window = responderWindow();
  if (!window) return false;
  auto current = window->firstResponder();
  if (current.get() == this) return true;
  Window::ResponderChange change(*window);
  if (current && !current->resignFirstResponder()) return false;
  // This must be owned by a shared_ptr, or shared_from_this throws.
  window->setFirstResponder(std::static_pointer_cast<Responder>(shared_from_this()));
  return true;
}

bool Responder::resignFirstResponder() {
  Window* window = responderWindow();
  // Resigning without holding the role succeeds and must not clear another responder's hold.
  if (!window || window->firstResponder().get() != this) return true;
  if (!canResignFirstResponder()) return false;
  window->setFirstResponder(nullptr);
  return true;
}

bool Responder::isFirstResponder() const {
  Window* window = responderWindow();
  return window && window->firstResponder().get() == this;
}

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesBegan(touches, event);
}
void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesMoved(touches, event);
}
void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesEnded(touches, event);
}
void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
  if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

}  // namespace plat
