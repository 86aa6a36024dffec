#include "elearning/exam/helpers/ZUQUIAlertView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Window.h"

namespace {

// The platform's level of ordinary windows.
constexpr double kNormalWindowLevel = 0;

// Alert controllers came with system 8.0.
bool hasAlertControllers() {
  return !systemVersionLowerThan("8.0");
}

}  // namespace

std::shared_ptr<ZUQUIAlertView> ZUQUIAlertView::initWithTitle(
    const std::string& title, const std::string& message,
    const std::shared_ptr<plat::AlertViewDelegate>& delegate, const std::string& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles) {
  std::shared_ptr<ZUQUIAlertView> shim(new ZUQUIAlertView());
  shim->myDelegate_ = delegate;
  shim->superVC_ = std::dynamic_pointer_cast<plat::ViewController>(delegate);
  if (!hasAlertControllers()) {
    shim->myUIAlertView_ =
        std::make_shared<plat::AlertView>(title, message, cancelButtonTitle, otherButtonTitles);
    // The platform view tells the shim, which passes the tap on with its own alert view.
    shim->myUIAlertView_->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(shim));
    return shim;
  }
  shim->tempAlertView_ = std::make_shared<plat::AlertView>("", "");
  shim->myUIAlertController_ =
      std::make_shared<plat::AlertController>(title, message, plat::AlertController::Style::Alert);
  std::vector<std::string> titles;
  if (!cancelButtonTitle.empty()) titles.push_back(cancelButtonTitle);
  titles.insert(titles.end(), otherButtonTitles.begin(), otherButtonTitles.end());
  // The buttons hold the anchor (and through it the shown shim), never the shim itself: the
  // controller then lives as long as the screen presenting it, and the shim no longer.
  const auto anchor = std::make_shared<Anchor>();
  shim->anchor_ = anchor;
  for (std::size_t index = 0; index < titles.size(); ++index) {
    shim->myUIAlertController_->addAction(
        {titles[index], plat::AlertAction::Style::Default, [anchor, index](const plat::AlertAction&) {
           if (const auto me = anchor->shim) {
             me->report(static_cast<long>(index));
             me->letGo();
           }
         }});
  }
  return shim;
}

void ZUQUIAlertView::show() {
  if (myUIAlertView_) {
    keepAlive_ = std::static_pointer_cast<ZUQUIAlertView>(shared_from_this());
    myUIAlertView_->show();
    return;
  }
  auto presenter = superVC_.lock();
  if (!presenter) presenter = getCurrentVC();
  if (!presenter || !myUIAlertController_) return;
  const auto anchor = anchor_.lock();
  if (!anchor) return;
  anchor->shim = std::static_pointer_cast<ZUQUIAlertView>(shared_from_this());
  presentedController_ = myUIAlertController_;
  auto controller = std::move(myUIAlertController_);
  presenter->presentViewController(controller, true);
  // A screen that refused (it presents another, or is in no window) shows nothing: the shim
  // keeps its alert for another try and does not keep itself.
  if (!controller->presentingViewController()) {
    myUIAlertController_ = std::move(controller);
    anchor->shim.reset();
  }
}

void ZUQUIAlertView::dismissWithClickedButtonIndex(long index, bool animated) {
  if (myUIAlertView_) {
    myUIAlertView_->dismissWithClickedButtonIndex(index, animated);
    letGo();
    return;
  }
  auto presenter = superVC_.lock();
  if (!presenter) presenter = getCurrentVC();
  if (presenter) presenter->dismissViewController(animated);
  letGo();
}

void ZUQUIAlertView::setTag(long tag) {
  tag_ = tag;
  if (myUIAlertView_) myUIAlertView_->setTag(tag);
  if (tempAlertView_) tempAlertView_->setTag(tag);
}

std::shared_ptr<plat::ViewController> ZUQUIAlertView::getCurrentVC() {
  auto window = plat::Window::keyWindow();
  if (window && window->windowLevel() != kNormalWindowLevel) {
    for (const auto& other : plat::Window::windows()) {
      if (other->windowLevel() == kNormalWindowLevel) {
        window = other;
        break;
      }
    }
  }
  if (!window) return nullptr;
  const auto& subviews = window->subviews();
  if (!subviews.empty()) {
    if (auto controller = std::dynamic_pointer_cast<plat::ViewController>(subviews.front()->nextResponder()))
      return controller;
  }
  return window->rootViewController();
}

void ZUQUIAlertView::clickedButtonAtIndex(plat::AlertView& /*alert*/, long index) {
  report(index);
  letGo();
}

void ZUQUIAlertView::report(long index) {
  const auto delegate = myDelegate_.lock();
  if (!delegate) return;
  plat::AlertView& alert = myUIAlertView_ ? *myUIAlertView_ : *tempAlertView_;
  delegate->clickedButtonAtIndex(alert, index);
}

void ZUQUIAlertView::letGo() {
  // Released after the tap is handled: the shim may be what runs the tap.
  if (auto self = std::move(keepAlive_)) plat::DispatchQueue::main()->async([self] {});
  if (const auto anchor = anchor_.lock())
    if (auto self = std::move(anchor->shim)) plat::DispatchQueue::main()->async([self] {});
}
