/*
 * The default handlers do nothing but hand their call to the next link, so an event entering at
 * the head runs along the chain until a link with no successor drops it. An override has to call
 * the base version for the links behind it to see the event, and the place of that call decides
 * whether they act before or after it.
 */
#include "im/ui/recent/RecentDecorator.h"

#include "foundation/ZXULog.h"
#include "platform/notify/NotificationCenter.h"

RecentDecorator::RecentDecorator(std::weak_ptr<RecentViewController> controller,
                                 std::shared_ptr<RecentDecorator> previous)
    : controller_(std::move(controller)), previous_(std::move(previous)) {}

RecentDecorator::~RecentDecorator() {
  // Withdraws what was registered under this pointer while the members still exist; the next link
  // is released only after this body has run.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  ZXU_LOG_DEBUG("{} released", name());
}

void RecentDecorator::viewDidLoad() {
  if (previous_) previous_->viewDidLoad();
}
void RecentDecorator::viewWillAppear(bool animated) {
  if (previous_) previous_->viewWillAppear(animated);
}
void RecentDecorator::viewDidAppear(bool animated) {
  if (previous_) previous_->viewDidAppear(animated);
}
void RecentDecorator::viewWillDisappear(bool animated) {
  if (previous_) previous_->viewWillDisappear(animated);
}
void RecentDecorator::viewDidDisappear(bool animated) {
  if (previous_) previous_->viewDidDisappear(animated);
}
void RecentDecorator::historyDataDidLoad() {
  if (previous_) previous_->historyDataDidLoad();
}
void RecentDecorator::unreadMessageChange(std::int64_t count) {
  if (previous_) previous_->unreadMessageChange(count);
}
void RecentDecorator::leftHeaderButtonClick() {
  if (previous_) previous_->leftHeaderButtonClick();
}
void RecentDecorator::rightHeaderButtonClick() {
  if (previous_) previous_->rightHeaderButtonClick();
}
void RecentDecorator::setNavTitle(const std::string& title, bool showSpinner) {
  if (previous_) previous_->setNavTitle(title, showSpinner);
}
