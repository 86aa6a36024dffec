/*
 * Fixes the content width of a pane before the base screen lays itself out, and switches between
 * its loading and empty views.
 */
#include "elearning/shell/ui/BaseViewCtrlLeftRight.h"

#include "platform/ui/Color.h"

void BaseViewCtrlLeftRight::setLeftOrRight(long long leftOrRight) {
  leftOrRight_ = leftOrRight;
  viewWidth_ = kPaneWidth;
  navImageName_ = leftOrRight == kLeft ? "nav_top_left" : "nav_top_right";
  widthContent_ = viewWidth_;
}

void BaseViewCtrlLeftRight::viewDidLoad() {
  // Has to precede the base call, which reads viewWidth_ for its layout; a pane with no side
  // chosen becomes a left one.
  if (viewWidth_ <= 0) setLeftOrRight(kLeft);
  const auto root = view();
  auto backing = std::make_shared<plat::View>(plat::Rect{{0, 0}, {widthContent_, root->frame().size.height}});
  backing->setBackgroundColor(plat::Color::whiteColor());
  root->insertSubview(backing, 0);
  BaseViewController::viewDidLoad();
}

void BaseViewCtrlLeftRight::setStateView(long long state, const std::optional<plat::Rect>& frame) {
  const auto& loading = loadingView();
  const auto& empty = emptyView();
  // Before viewDidLoad neither view exists and the call is dropped.
  if (!loading || !empty) return;
  loading->setHidden(state != kStateLoading);
  empty->setHidden(state != kStateEmpty);
  if (!frame) return;
  if (state == kStateLoading) loading->setFrame(*frame);
  if (state == kStateEmpty) empty->setFrame(*frame);
}
