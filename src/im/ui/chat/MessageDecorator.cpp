/*
 * Carries each page event inward through the chain of layers, one hop per call, until a layer with
 * no previous one ends it silently. An override that does not call the base therefore cuts off
 * every layer further in. Arguments are passed on unchanged, and a layer acts before or after the
 * inner ones depending on where it places its base call. Of the forwarded calls, the avatar
 * question alone returns an answer.
 */
#include "im/ui/chat/MessageDecorator.h"

#include "foundation/ZXULog.h"

MessageDecorator::~MessageDecorator() {
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] {} dealloc", className());
}

// Expands to an "if" without braces, so it has to stay the sole statement of its body: an "else"
// written after it would bind to this hidden "if". The argument is the whole call, parentheses
// included.
#define FORWARD(call) \
  if (previousDecorator_) previousDecorator_->call

void MessageDecorator::viewDidLoad() {
  FORWARD(viewDidLoad());
}
void MessageDecorator::viewWillAppear(bool animated) {
  FORWARD(viewWillAppear(animated));
}
void MessageDecorator::viewWillDisappear(bool animated) {
  FORWARD(viewWillDisappear(animated));
}
void MessageDecorator::viewDidAppear(bool animated) {
  FORWARD(viewDidAppear(animated));
}
void MessageDecorator::viewDidDisappear(bool animated) {
  FORWARD(viewDidDisappear(animated));
}
void MessageDecorator::removeFromParentViewController() {
  FORWARD(removeFromParentViewController());
}
void MessageDecorator::didReceiveMemoryWarning() {
  FORWARD(didReceiveMemoryWarning());
}
void MessageDecorator::scrollViewWillBeginDragging(plat::ScrollView& s) {
  FORWARD(scrollViewWillBeginDragging(s));
}
void MessageDecorator::scrollViewDidScroll(plat::ScrollView& s) {
  FORWARD(scrollViewDidScroll(s));
}
void MessageDecorator::scrollViewDidEndDecelerating(plat::ScrollView& s) {
  FORWARD(scrollViewDidEndDecelerating(s));
}
void MessageDecorator::scrollViewDidEndDragging(plat::ScrollView& s, bool decelerate) {
  FORWARD(scrollViewDidEndDragging(s, decelerate));
}
void MessageDecorator::scrollViewDidScrollToTop(plat::ScrollView& s) {
  FORWARD(scrollViewDidScrollToTop(s));
}
void MessageDecorator::didBeginLoadData() {
  FORWARD(didBeginLoadData());
}
void MessageDecorator::didEndLoadData() {
  FORWARD(didEndLoadData());
}
void MessageDecorator::leftHeaderButtonClick() {
  FORWARD(leftHeaderButtonClick());
}
void MessageDecorator::rightHeaderButtonClick() {
  FORWARD(rightHeaderButtonClick());
}
void MessageDecorator::avatarDidClickOnMessage(const IMSMessage::Ptr& m) {
  FORWARD(avatarDidClickOnMessage(m));
}
void MessageDecorator::avatarLongPressOnMessage(const IMSMessage::Ptr& m) {
  FORWARD(avatarLongPressOnMessage(m));
}
void MessageDecorator::stopPlayAudio() {
  FORWARD(stopPlayAudio());
}
void MessageDecorator::notifyRecentChange(const IMSMessage::Ptr& o) {
  FORWARD(notifyRecentChange(o));
}
void MessageDecorator::checkRecentLastMessage(const IMSMessage::Ptr& o) {
  FORWARD(checkRecentLastMessage(o));
}

bool MessageDecorator::setAvatarImageViewCustomized(CircleAvatarView& avatar,
                                                    const IMSMessage::Ptr& message) {
  // The null test comes first, so the innermost layer answers false here. A layer that answers
  // true without calling the base stops the question there.
  return previousDecorator_ && previousDecorator_->setAvatarImageViewCustomized(avatar, message);
}
