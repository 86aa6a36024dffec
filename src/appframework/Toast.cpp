/*
 * Shows a short text near the bottom of the key window and removes it after a while. The window's
 * view tree owns the toast; showing() and the timer hold only weak pointers. A new toast dismisses
 * the one before it.
 */
#include "appframework/Toast.h"

#include <chrono>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ReadingTime.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

namespace appfw {

namespace {

std::weak_ptr<Toast>& showing() {
  static std::weak_ptr<Toast> toast;
  return toast;
}

void resetToast() {
  if (const auto toast = showing().lock()) toast->dismiss();
  showing().reset();
}

}  // namespace

Toast::Toast() {
  setTextAlignment(plat::TextAlignment::Center);
  setNumberOfLines(0);
}

std::shared_ptr<Toast> Toast::show(const std::string& text, double seconds) {
  const auto window = plat::Window::keyWindow();
  // Without a key window nothing is shown, and a toast already up stays.
  if (!window) return nullptr;
  if (const auto old = showing().lock()) old->dismiss();
  auto toast = std::make_shared<Toast>();
  toast->setText(text);
  toast->duration_ = plat::ReadingTime::secondsToShow(text, seconds);
  const plat::Rect bounds = window->bounds();
  const plat::Size size = plat::TextMetrics::boundingSize(text, toast->font(), bounds.size.width - 40);
  // In a 320-point-wide window, text 100 wide gets a frame 120 wide at x = (320 - 100 - 20) / 2 =
  // 100.
  toast->setFrame(
      {{(bounds.size.width - size.width - 20) / 2, bounds.size.height - kBottomMargin - size.height - 10},
       {size.width + 20, size.height + 10}});
  window->addSubview(toast);
  const std::weak_ptr<Toast> weak = toast;
  toast->timer_ = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(toast->duration_)), [weak] {
        if (const auto t = weak.lock()) t->dismiss();
      });
  showing() = toast;
  plat::ResetRegistry::addOnce<&resetToast>();
  return toast;
}

std::shared_ptr<Toast> Toast::current() {
  return showing().lock();
}

void Toast::dismiss() {
  timer_.cancel();
  // Leaving the superview may drop the last other owner, so this pointer keeps the toast alive
  // until the method ends.
  const auto keep = std::static_pointer_cast<Toast>(shared_from_this());
  removeFromSuperview();
  // Only the current toast clears the record, so dismissing an older one again leaves a newer one
  // in place.
  if (showing().lock().get() == this) showing().reset();
}

}  // namespace appfw
