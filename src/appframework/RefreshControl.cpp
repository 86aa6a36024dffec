/*
 * Keeps one refreshing flag per control and announces its changes. Both pull and beginRefreshing
 * switch it on, endRefreshing switches it off, and setRefreshing does the writing and calls the
 * state-change callback.
 */
#include "appframework/RefreshControl.h"

namespace appfw {

RefreshControl::RefreshControl(Position position) : position_(position) {}

std::shared_ptr<RefreshControl> RefreshControl::attach(const std::shared_ptr<plat::ScrollView>& scrollView,
                                                       Position position, Callback beginRefreshing) {
  auto control = std::make_shared<RefreshControl>(position);
  control->begin_ = std::move(beginRefreshing);
  if (scrollView) {
    const double width = scrollView->bounds().size.width;
    const double y = position == Position::Header ? -kHeight : scrollView->contentSize().height;
    control->setFrame({{0, y}, {width, kHeight}});
    scrollView->addSubview(control);
  }
  return control;
}

void RefreshControl::beginRefreshing() {
  if (refreshing_) return;
  // The flag goes on before the begin callback runs, so a callback that calls endRefreshing at
  // once really ends the refresh.
  setRefreshing(true);
  if (begin_) begin_(*this);
}

void RefreshControl::endRefreshing() {
  if (refreshing_) setRefreshing(false);
}

bool RefreshControl::pull(double distance) {
  if (isHidden() || refreshing_ || distance < kTriggerDistance) return false;
  beginRefreshing();
  return true;
}

void RefreshControl::setTopOffset(double offset) {
  topOffset_ = offset;
  if (position_ == Position::Header) {
    plat::Rect f = frame();
    // An offset of 20 puts the header at y = 20 - 60 = -40, its lower edge at 20.
    f.origin.y = offset - kHeight;
    setFrame(f);
  }
}

void RefreshControl::setRefreshing(bool on) {
  refreshing_ = on;
  if (stateChange_) stateChange_(*this);
}

}  // namespace appfw
