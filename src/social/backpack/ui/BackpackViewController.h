#pragma once
// The backpack's main page: my items (the item grid) and the gift box side by side in a
// horizontally paging view, switched by a two-segment control in the navigation bar whose
// sliding indicator carries the selected title. Pages are made when first shown. On the gift box
// the edge swipe does not leave the backpack; coming back to my items stops a gift voice. Main
// thread only.

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "social/backpack/ui/BPBaseViewController.h"
#include "social/backpack/ui/BPGiftBoxViewController.h"
#include "social/backpack/ui/BPMyBackpackViewController.h"
#include "uikit/QYVSegmentedControl.h"

class BackpackViewController : public BPBaseViewController,
                               public plat::ScrollViewDelegate,
                               public QYVSegmentedControlDelegate {
 public:
  static constexpr double kControlWidth = 160;
  static constexpr double kControlHeight = 32;

  std::string className() const override { return "BackpackViewController"; }

  const std::shared_ptr<QYVSegmentedControl>& segmentedControl() const { return segmentedControl_; }
  const std::shared_ptr<plat::Label>& selectedLabel() const { return selectedLabel_; }
  const std::shared_ptr<plat::ScrollView>& mainScrollView() const { return mainScrollView_; }
  const std::shared_ptr<BPMyBackpackViewController>& myBackPackController() const {
    return myBackPackController_;
  }
  const std::shared_ptr<BPGiftBoxViewController>& giftBoxController() const { return giftBoxController_; }

  // The page shown first: 0 my backpack (the default), 1 the gift box. Set before the view loads.
  void setFirstIndex(long index) { firstIndex_ = index == 1 ? 1 : 0; }
  long firstIndex() const { return firstIndex_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void drawContentView();
  void showContentForScollView(long index);
  void createMyBackPackViewController();
  void createBPGiftBoxViewController();
  std::shared_ptr<plat::GestureRecognizer> screenEdgePanGestureRecognizer() const;

  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;

 private:
  std::string titleAt(long index) const;

  std::shared_ptr<QYVSegmentedControl> segmentedControl_;
  std::shared_ptr<plat::Label> selectedLabel_;
  std::shared_ptr<plat::ScrollView> mainScrollView_;
  std::shared_ptr<BPMyBackpackViewController> myBackPackController_;
  std::shared_ptr<BPGiftBoxViewController> giftBoxController_;
  long firstIndex_ = 0;
};
