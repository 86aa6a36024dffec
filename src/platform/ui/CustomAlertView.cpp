/*
 * Draws a dimmed view over the whole window, with an inner dialog that stacks the caller's content
 * on a row of equal buttons. The setters swap the dialog's children and mark the layout as stale;
 * show() takes the window's size and lays out at once. A tap reaches tapped() through a weak
 * reference.
 */
#include "platform/ui/CustomAlertView.h"

#include <algorithm>

#include "platform/ui/Window.h"

namespace plat {

CustomAlertView::CustomAlertView() : dialog_(std::make_shared<View>()) {
  setBackgroundColor(Color(0, 0, 0, 0.4));
  dialog_->setBackgroundColor(Color::whiteColor());
  addSubview(dialog_);
}

void CustomAlertView::setContainerView(ViewPtr view) {
  if (container_) container_->removeFromSuperview();
  container_ = std::move(view);
  if (container_) dialog_->addSubview(container_);
  setNeedsLayout();
}

void CustomAlertView::setButtonTitles(std::vector<std::string> titles) {
  for (const auto& button : buttons_)
    button->removeFromSuperview();
  buttons_.clear();
  titles_ = std::move(titles);
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    auto button = Button::withType(Button::Type::System);
    button->setTitle(titles_[i]);
    // This view owns its buttons, so a strong capture here would keep both alive in a cycle.
    // shared_from_this() also means titles can be set only once a shared_ptr owns the view.
    std::weak_ptr<View> weakSelf = std::static_pointer_cast<View>(shared_from_this());
    const long index = static_cast<long>(i);
    button->addTarget(
        [weakSelf, index](Control&) {
          if (auto self = std::static_pointer_cast<CustomAlertView>(weakSelf.lock())) self->tapped(index);
        },
        kTouchUpInside);
    dialog_->addSubview(button);
    buttons_.push_back(std::move(button));
  }
  setNeedsLayout();
}

void CustomAlertView::show() {
  const auto window = Window::keyWindow();
  if (!window) return;
  setFrame(window->bounds());
  window->addSubview(std::static_pointer_cast<View>(shared_from_this()));
  layoutIfNeeded();
}

void CustomAlertView::close() {
  removeFromSuperview();
}

void CustomAlertView::tapped(long index) {
  // The handler may drop the last reference to the dialog.
  const auto keep = shared_from_this();
  close();
  if (handler_) {
    // Runs a copy, so the handler may replace handler_ while it runs without destroying the
    // function being executed.
    auto handler = handler_;
    handler(*this, index);
  }
}

void CustomAlertView::layoutSubviews() {
  const Size content = container_ ? container_->frame().size : Size{};
  const double width = std::max(content.width, 1.0);
  const double height = content.height + (buttons_.empty() ? 0 : kButtonHeight);
  const Rect b = bounds();
  dialog_->setFrame({{b.midX() - width / 2, b.midY() - height / 2}, {width, height}});
  if (container_) container_->setFrame({{0, 0}, content});
  // Content of 300 by 200 with two buttons gives a dialog of 300 by 250 and buttons 150 wide at y
  // 200.
  const double buttonWidth = buttons_.empty() ? 0 : width / static_cast<double>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(
        {{buttonWidth * static_cast<double>(i), content.height}, {buttonWidth, kButtonHeight}});
}

std::shared_ptr<CustomAlertView> CustomAlertView::shownOn(const View& window) {
  for (const auto& view : window.subviews())
    if (auto alert = std::dynamic_pointer_cast<CustomAlertView>(view)) return alert;
  return nullptr;
}

}  // namespace plat
