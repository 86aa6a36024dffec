#pragma once
// Pull-down (header) and pull-up (footer) refresh controls attached to a scroll view. A pull of at
// least kTriggerDistance (or beginRefreshing) starts refreshing and calls the begin callback with
// the control; endRefreshing stops it; each change of the refreshing state calls the
// state-change callback. A hidden control and one already refreshing ignore pulls.

#include <functional>
#include <memory>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace appfw {

class RefreshControl : public plat::View {
 public:
  enum class Position { Header, Footer };
  using Callback = std::function<void(RefreshControl& control)>;
  static constexpr double kTriggerDistance = 60;
  static constexpr double kHeight = 60;

  // A control added to the scroll view: above its content (header) or below it (footer).
  static std::shared_ptr<RefreshControl> attach(const std::shared_ptr<plat::ScrollView>& scrollView,
                                                Position position, Callback beginRefreshing);
  explicit RefreshControl(Position position);
  std::string className() const override { return "RefreshControl"; }

  Position position() const { return position_; }
  bool isRefreshing() const { return refreshing_; }
  void beginRefreshing();
  void endRefreshing();
  // A person's pull by that many points past the content edge, let go.
  bool pull(double distance);

  void setBeginRefreshingCallback(Callback callback) { begin_ = std::move(callback); }
  void setStateChangeCallback(Callback callback) { stateChange_ = std::move(callback); }
  // The header's distance from the top of the scroll view's content.
  double topOffset() const { return topOffset_; }
  void setTopOffset(double offset);

 private:
  void setRefreshing(bool on);

  Position position_;
  bool refreshing_ = false;
  double topOffset_ = 0;
  Callback begin_;
  Callback stateChange_;
};

}  // namespace appfw
