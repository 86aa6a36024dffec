#pragma once
// The flower manager: three tabs under a segmented control, their pages side by side in a
// horizontally paged scroll view. Tab 0 shows the received records or the received ranking (the
// right bar button switches and names the view it switches to), tab 1 the sent records, tab 2
// the ask and thank message settings. A tab's page is made when the tab first becomes current
// (after a tap, or when scrolling ends). The back swipe pops the manager only on tab 0; on the
// other tabs the edge pan pages the scroll view. A preset tab outside 0-2 opens tab 0.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "social/flower/ui/SFUtil.h"
#include "uikit/QYVSegmentedControl.h"

class SFFlowerInfoListViewController;
class SFReceiveFlowerRankViewController;

class SFFlowerManageViewController : public SFBaseViewController,
                                     public plat::ScrollViewDelegate,
                                     public QYVSegmentedControlDelegate {
 public:
  static constexpr std::int64_t kTabCount = 3;
  static constexpr double kTabBarHeight = 37;

  // Makes the page of the message settings (tab 2); SFFlowerMessageViewController without one.
  using MessagePageFactory = std::function<plat::ViewControllerPtr()>;
  static void setMessagePageFactory(MessagePageFactory factory);

  ~SFFlowerManageViewController() override;
  std::string className() const override { return "SFFlowerManageViewController"; }

  std::int64_t currentSelectedIndex() const { return currentSelectedIndex_; }
  // Before the page loads: the tab it opens on (0 for a value outside 0-2).
  void setCurrentSelectedIndex(std::int64_t index) {
    currentSelectedIndex_ = index >= 0 && index < kTabCount ? index : 0;
  }
  std::int64_t receiveFlowerListType() const { return receiveFlowerListType_; }

  const std::shared_ptr<QYVSegmentedControl>& segmentedControl() const { return segmentedControl_; }
  const std::shared_ptr<plat::ScrollView>& mainScrollView() const { return mainScrollView_; }
  const std::shared_ptr<plat::Button>& switchButton() const { return switchButton_; }
  const std::shared_ptr<SFFlowerInfoListViewController>& receiveFlowerNewestController() const {
    return receivedList_;
  }
  const std::shared_ptr<SFReceiveFlowerRankViewController>& receiveFlowerMostController() const {
    return ranking_;
  }
  const std::shared_ptr<SFFlowerInfoListViewController>& sendFlowerNewestController() const {
    return sentList_;
  }
  const plat::ViewControllerPtr& flowerMessageController() const { return messages_; }

  void viewDidLoad() override;
  void showContentForScollView(std::int64_t index);
  void onSwitchMostOrNewest();

  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;

 private:
  double barBottom();
  void drawTabBarView();
  void drawContentView();
  void place(const plat::ViewControllerPtr& child, int page);
  void createReceiveFlowerNewestController();
  void createReceiveFlowerMostController();
  void createSendFlowerNewestController();
  void createFlowerMessageViewController();
  void removeSubViewController();

  std::int64_t currentSelectedIndex_ = 0;
  std::int64_t receiveFlowerListType_ = 0;
  std::shared_ptr<QYVSegmentedControl> segmentedControl_;
  std::shared_ptr<plat::ScrollView> mainScrollView_;
  std::shared_ptr<plat::Button> switchButton_;
  std::shared_ptr<SFFlowerInfoListViewController> receivedList_;
  std::shared_ptr<SFReceiveFlowerRankViewController> ranking_;
  std::shared_ptr<SFFlowerInfoListViewController> sentList_;
  plat::ViewControllerPtr messages_;
};
