/*
 * Runs an alert's life on a window: showOn registers it there, a press tells the delegate and then
 * the handler, and dismissWithClickedButtonIndex takes it off again. The visible_ flag guards this
 * path, so showing a visible alert or dismissing a hidden one does nothing. Buttons are known by
 * their position in the order added, which is the number the delegate receives. The action sheet
 * is the same alert with its own button order and a check on the page it is shown from.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {

AlertView::AlertView(std::string title, std::string message, std::string cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)) {
  // A cancel title takes index 0 and the others start at 1; with an empty one no button is added
  // and the others start at 0.
  if (!cancelButtonTitle.empty()) {
    buttons_.push_back(std::move(cancelButtonTitle));
    cancelIndex_ = 0;
  }
  for (auto& t : otherButtonTitles)
    buttons_.push_back(std::move(t));
}

long AlertView::addButton(std::string title) {
  buttons_.push_back(std::move(title));
  return static_cast<long>(buttons_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
  if (index < 0 || index >= static_cast<long>(buttons_.size())) return "";
  return buttons_[static_cast<std::size_t>(index)];
}

void AlertView::setAlertViewStyle(Style style) {
  style_ = style;
  // Setting a style, even the same one, drops the earlier fields with their text. The login style
  // makes two: plain at 0, secure at 1.
  fields_.clear();
  auto make = [&](bool secure) {
    auto f = std::make_shared<TextField>(Rect{{0, 0}, {240, 24}});
    f->setSecureTextEntry(secure);
    fields_.push_back(f);
  };
  switch (style) {
    case Style::Default:
      break;
    case Style::SecureTextInput:
      make(true);
      break;
    case Style::PlainTextInput:
      make(false);
      break;
    case Style::LoginAndPasswordInput:
      make(false);
      make(true);
      break;
  }
}

TextFieldPtr AlertView::textFieldAtIndex(std::size_t index) const {
  return index < fields_.size() ? fields_[index] : nullptr;
}

void AlertView::show() {
  showOn(Window::keyWindow().get());
}

void AlertView::showOn(Window* window) {
  if (!window || visible_) return;
  // Needs the alert to be owned by a shared_ptr already; one on the stack cannot be shown.
  auto self = std::static_pointer_cast<AlertView>(shared_from_this());
  auto d = delegate_.lock();
  if (d) d->willPresent(*this);
  window->putKeyboardAwayOutside([this](const Responder& responder) {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const TextFieldPtr& field) { return field.get() == &responder; });
  });
  window_ = window;
  // Set before addAlert and didPresent, so a delegate that dismisses from didPresent finds a
  // visible alert to take down.
  visible_ = true;
  for (const auto& field : fields_)
    field->setHostWindow(window);
  window->addAlert(self);
  if (d) d->didPresent(*this);
}

bool AlertView::pressButton(long index) {
  if (!visible_ || index < 0 || index >= static_cast<long>(buttons_.size())) return false;
  // Keeps the alert alive to the end of the press, since the delegate or the handler may let go of
  // it.
  auto self = shared_from_this();
  if (auto d = delegate_.lock()) d->clickedButtonAtIndex(*this, index);
  if (handler_) handler_(*this, index);
  // Returns at once if the delegate or the handler has already dismissed the alert.
  dismissWithClickedButtonIndex(index, true);
  return true;
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
  if (!visible_) return;
  auto self = shared_from_this();
  auto d = delegate_.lock();
  if (d) d->willDismissWithButtonIndex(*this, index);
  // From here on a nested dismissal, say from a field giving up focus, returns at once.
  visible_ = false;
  for (const auto& field : fields_) {
    field->resignFirstResponder();
    field->setHostWindow(nullptr);
  }
  if (window_) window_->removeAlert(this);
  window_ = nullptr;
  if (d) d->didDismissWithButtonIndex(*this, index);
}

ActionSheet::ActionSheet(std::string title, std::string cancelButtonTitle, std::string destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : AlertView(std::move(title), "") {
  // The platform's order: destructive first, the others, cancel last.
  if (!destructiveButtonTitle.empty())
    setDestructiveButtonIndex(addButton(std::move(destructiveButtonTitle)));
  for (auto& t : otherButtonTitles)
    addButton(std::move(t));
  // Added last, so it has the highest index: after "Delete" (0), "A" (1) and "B" (2) it is 3.
  // Empty destructive or cancel titles take no index.
  if (!cancelButtonTitle.empty()) setCancelButtonIndex(addButton(std::move(cancelButtonTitle)));
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
  // A page taken off its navigation's stack asks nothing more: its sheet would come over the
  // page the person went back to, and answer for one that is going.
  for (const View* v = view.get(); v; v = v->superviewPtr()) {
    // Only the nearest view with a controller is asked; the controllers further up have no say.
    if (const auto page = v->viewController()) {
      if (page->hasLeftNavigationStack()) return;
      break;
    }
  }
  // A null view, or one that is in no window, falls back to the key window.
  Window* w = view ? view->window() : nullptr;
  showOn(w ? w : Window::keyWindow().get());
}

}  // namespace plat
