#pragma once
// The project's leaderboard: three rankings side by side (last seven days, last thirty days, all
// time), switched by the three buttons of the bar above them or by swiping. Each list loads on
// its own when the screen is built and keeps its rows while the screen lives.

#include <memory>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/ranking/ZUQRankTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class ZUQRankCenterViewController : public BaseViewController, public plat::ScrollViewDelegate {
 public:
  static constexpr const char* kClassName = "ZUQRankCenterViewController";
  static constexpr long kSevenDays = 100;
  static constexpr long kThirtyDays = 101;
  static constexpr long kAllTime = 102;

  std::string className() const override { return kClassName; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  long currentTag() const { return currentTag_; }
  // Selects the button of that tag and scrolls to its page; the selected one again does nothing.
  void setCurrentTag(long tag);
  void segButtonClick(const plat::Button& button) { setCurrentTag(button.tag()); }
  void leftButtonPress();
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  const std::shared_ptr<plat::View>& segmentView() const { return segmentView_; }
  const std::vector<std::shared_ptr<plat::Button>>& buttons() const { return buttons_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::vector<std::shared_ptr<ZUQRankTableView>>& rankLists() const { return rankLists_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }

 private:
  void buildViews();

  long currentTag_ = 0;
  std::shared_ptr<plat::View> segmentView_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::vector<std::shared_ptr<ZUQRankTableView>> rankLists_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<EmptyView> centerEmptyView_;
};
