/*
 * Shows a content screen in a window of its own and gives key status back to the window behind it.
 * Each way of closing ends in removeWindow, at once or when the fade timer fires, and a null
 * window_ means that nothing is shown.
 */
#include "appframework/FloatingPanel.h"

#include <chrono>

#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Screen.h"

namespace appfw {

std::shared_ptr<FloatingPanel> FloatingPanel::shared() {
  return plat::SharedInstance<FloatingPanel>::get();
}

void FloatingPanel::present(const std::shared_ptr<plat::ViewController>& content, bool animated) {
  if (!content) return;
  // Removing first cancels a pending fade, which would otherwise take the new window away, and
  // gives key back before keyWindow is read below.
  if (window_) removeWindow();
  previousKey_ = plat::Window::keyWindow();
  content_ = content;
  navigation_ = std::make_shared<plat::NavigationController>(content);
  window_ = std::make_shared<plat::Window>(plat::Screen::main().bounds());
  window_->setWindowLevel(kWindowLevel);
  window_->setRootViewController(navigation_);
  window_->setAlpha(animated ? 0 : 1);
  window_->makeKeyAndVisible();
  if (animated) window_->setAlpha(1);
}

void FloatingPanel::dismiss(bool animated) {
  recalled_ = false;
  if (!window_) return;
  if (!animated) {
    removeWindow();
    return;
  }
  // The screen behind is key again while the panel fades: what the closing screen shows next (a
  // popup, a tip) goes there, not into the window about to go.
  giveKeyBack();
  window_->setAlpha(0);
  fade_ = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kFadeSeconds)),
      [this] { removeWindow(); });
}

void FloatingPanel::dismissForRecall() {
  removeWindow();
  recalled_ = true;
}

void FloatingPanel::removeWindow() {
  fade_.cancel();
  if (!window_) return;
  window_->setVisible(false);
  window_->setRootViewController(nullptr);
  window_.reset();
  navigation_.reset();
  content_.reset();
  giveKeyBack();
}

void FloatingPanel::giveKeyBack() {
  // The reset makes a second call do nothing: when removeWindow runs after a fade, it cannot take
  // key from a window that got it meanwhile.
  if (const auto previous = previousKey_.lock()) previous->makeKeyWindow();
  previousKey_.reset();
}

}  // namespace appfw
