/*
 * Shows three kinds of notice: queued text toasts, one reusable loading view, and HUDs added to a
 * given view. A toast's text hops to the main queue, becomes a HUD at the end of the toast queue,
 * and starts at once if no queue existed. From there startNextToast and endToast schedule each
 * other with delays until the queue is empty and is reset. The loading view is made with the
 * shared instance and reused for each show and hide.
 */
#include "uikit/QYVToastHud.h"

#include <chrono>
#include <vector>

#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ReadingTime.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVNotices.h"

namespace {

struct Shared {
  std::mutex mutex;
  std::shared_ptr<QYVToastHud> instance;
};

Shared& shared() {
  static Shared s;
  return s;
}

// The toast queue: absent while no toast shows or waits; its first element is on screen.
std::optional<std::vector<plat::ProgressHUDPtr>>& toastQueue() {
  static std::optional<std::vector<plat::ProgressHUDPtr>> queue;
  return queue;
}

plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

// Only a current mode of exactly 640 by 1136 gets the tall-screen offset; other sizes, and devices
// that report no current mode, get kToastOffset.
double toastOffset() {
  if (plat::Device::current(&plat::DeviceFacts::screenHasCurrentMode)) {
    const plat::Size mode = plat::Screen::main().currentModeSize();
    if (mode.width == 640 && mode.height == 1136) return QYVToastHud::kToastOffsetTallScreen;
  }
  return QYVToastHud::kToastOffset;
}

void startNextToast(const std::shared_ptr<plat::Window>& window);

void endToast() {
  auto& queue = toastQueue();
  if (!queue || queue->empty()) return;
  // The pointer is copied before the erase so the HUD outlives its place in the queue and can
  // still be hidden. With A and B queued, A is hidden and B starts after kToastGap; with A alone
  // the queue is reset, so the next toast starts at once.
  auto head = queue->front();
  queue->erase(queue->begin());
  head->hide(true);
  if (!queue->empty()) {
    auto window = QYVToastHud::applicationWindow();
    plat::DispatchQueue::main()->after(seconds(QYVToastHud::kToastGap), [window] { startNextToast(window); });
  } else {
    queue.reset();
  }
}

void startNextToast(const std::shared_ptr<plat::Window>& window) {
  auto& queue = toastQueue();
  if (!queue || queue->empty()) return;
  const auto& hud = queue->front();
  // Without a window the toast is still shown and timed, so the queue keeps moving.
  if (window) window->addSubview(hud);
  hud->show(true);
  hud->setNotice(true);
  plat::DispatchQueue::main()->after(
      seconds(plat::ReadingTime::secondsToShow(hud->labelText(), QYVToastHud::kToastDuration)),
      [] { endToast(); });
}

}  // namespace

QYVToastHud::QYVToastHud() {
  auto window = applicationWindow();
  loadingView_ =
      window ? std::make_shared<plat::ProgressHUD>(*window) : std::make_shared<plat::ProgressHUD>();
  loadingView_->setAnimationType(plat::ProgressHUD::Animation::Fade);
  loadingView_->setMode(plat::ProgressHUD::Mode::Indeterminate);
  if (window) window->addSubview(loadingView_);
}

std::shared_ptr<QYVToastHud> QYVToastHud::instance() {
  auto& s = shared();
  // The constructor runs with this lock held, so it must not call instance(): std::mutex is not
  // recursive.
  std::lock_guard lock(s.mutex);
  if (!s.instance) s.instance = std::make_shared<QYVToastHud>();
  plat::ResetRegistry::addOnce<&QYVToastHud::resetInstance>();
  return s.instance;
}

void QYVToastHud::resetInstance() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.instance.reset();
  toastQueue().reset();
}

// Falls back to the first window when none is key, and returns null when there are no windows.
std::shared_ptr<plat::Window> QYVToastHud::applicationWindow() {
  if (auto key = plat::Window::keyWindow()) return key;
  const auto windows = plat::Window::windows();
  return windows.empty() ? nullptr : windows.front();
}

std::size_t QYVToastHud::toastQueueSize() {
  const auto& queue = toastQueue();
  return queue ? queue->size() : 0;
}

void QYVToastHud::show(bool /*animated*/, const std::string& text) {
  if (text.empty()) return;
  // Held weakly, so a toast still waiting for the main queue is dropped if this object is gone by
  // then.
  std::weak_ptr<plat::Object> weakSelf = weak_from_this();
  plat::DispatchQueue::main()->async([weakSelf, text] {
    if (auto self = std::static_pointer_cast<QYVToastHud>(weakSelf.lock())) self->enqueueToast(text);
  });
}

void QYVToastHud::enqueueToast(const std::string& text) {
  std::lock_guard lock(mutex_);
  auto window = applicationWindow();
  // A text the window's notice list already says is not repeated as a toast.
  if (qyv_notices::listSays(window.get(), text)) return;
  auto hud = window ? std::make_shared<plat::ProgressHUD>(*window) : std::make_shared<plat::ProgressHUD>();
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setMargin(kToastMargin);
  hud->setYOffset(toastOffset());
  // Takes the finished toast out of the window; otherwise hidden HUDs would pile up there as
  // subviews.
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setAnimationType(plat::ProgressHUD::Animation::Fade);
  hud->setUserInteractionEnabled(false);
  hud->setLabelText(text);
  auto& queue = toastQueue();
  // An existing queue means a toast is on screen or the next one is already scheduled, so
  // appending is enough; starting here too would run two chains at once.
  if (queue) {
    queue->push_back(hud);
    return;
  }
  queue.emplace();
  queue->reserve(1);
  queue->push_back(hud);
  startNextToast(applicationWindow());
}

// Passes empty strings rather than nullopt, which clears labels left by an earlier showWithLabel.
void QYVToastHud::show(bool animated) {
  showWithLabel(animated, std::string(), std::string());
}

void QYVToastHud::showWithLabel(bool animated, const std::optional<std::string>& label,
                                const std::optional<std::string>& detailsLabel) {
  setLabel(label);
  setDetailsLabel(detailsLabel);
  loadingView_->setMode(plat::ProgressHUD::Mode::Indeterminate);
  // Views added to the parent since the last show may cover the loading view, so it is raised
  // first.
  if (auto parent = loadingView_->superview()) parent->bringSubviewToFront(loadingView_);
  loadingView_->show(animated);
  shown_ = true;
}

void QYVToastHud::hide(bool animated) {
  if (!shown_) return;
  loadingView_->hide(animated);
  shown_ = false;
}

void QYVToastHud::hide(bool animated, double afterDelay) {
  if (!shown_) return;
  loadingView_->hide(animated, afterDelay);
}

// nullopt keeps the current text, an empty string clears it, and an unchanged text is not set
// again.
void QYVToastHud::setLabel(const std::optional<std::string>& text) {
  if (text && *text != loadingView_->labelText()) loadingView_->setLabelText(*text);
}

void QYVToastHud::setDetailsLabel(const std::optional<std::string>& text) {
  if (text && *text != loadingView_->detailsLabelText()) loadingView_->setDetailsLabelText(*text);
}

void QYVToastHud::show(bool animated, const std::string& text, const plat::ViewPtr& view, double delayTime) {
  if (!view) return;
  // Old HUDs go before the duplicate check, so the view loses its earlier notice even when the new
  // text is already shown elsewhere and is skipped.
  plat::ProgressHUD::hideAllHUDsForView(view, false);
  if (qyv_notices::listSays(view->window(), text) || QYVMessageHud::instance()->says(text)) return;
  auto hud = plat::ProgressHUD::showHUDAddedTo(view, animated);
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setDetailsLabelText(text);
  // A delay of zero or less leaves the HUD up until it is hidden by a later call.
  if (delayTime > 0) hud->hide(true, delayTime);
}

void QYVToastHud::show(bool animated, const std::string& text, const plat::ViewPtr& view) {
  show(animated, text, view, kInViewDelay);
}

void QYVToastHud::showWithDetailText(bool animated, const std::string& text, const plat::ViewPtr& view,
                                     double delayTime) {
  show(animated, text, view, delayTime);
}

void QYVToastHud::showWithDetailText(bool animated, const std::string& text, const plat::ViewPtr& view) {
  show(animated, text, view, kDetailInViewDelay);
}

// Sets no delay, so this HUD stays until hide is called for the view or another notice replaces
// it.
void QYVToastHud::showWithLable(bool animated, const std::string& label, const std::string& detailLabel,
                                const plat::ViewPtr& view) {
  if (!view) return;
  plat::ProgressHUD::hideAllHUDsForView(view, false);
  auto hud = plat::ProgressHUD::showHUDAddedTo(view, animated);
  hud->setLabelText(label);
  hud->setDetailsLabelText(detailLabel);
}

void QYVToastHud::hide(bool animated, const plat::ViewPtr& view) {
  if (!view) return;
  plat::ProgressHUD::hideAllHUDsForView(view, animated);
}
