#pragma once
// Finding a group the user knows: two find pages side by side in a paged scroll view (by group
// number, by keyword) under a two-segment control with a sliding indicator. The indicator follows
// the scroll position, the segment follows a drag, and the scroll position follows a touched
// segment; whenever a page becomes the shown one its input is emptied and the other page's
// keyboard closes.

#include <memory>
#include <string>

#include "im/ui/groups/CustomSegmentControl.h"
#include "im/ui/groups/search/FindGroupSubViewController.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class FindGroupViewController : public plat::ViewController,
                                public CustomSegmentControlDelegate,
                                public plat::ScrollViewDelegate {
 public:
  static constexpr const char* kPageName = "FindGroupViewController";
  static constexpr double kSegmentHeight = 44;
  static constexpr double kIndicatorHeight = 3;

  std::string className() const override { return "FindGroupViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // 0 by group number, 1 by keyword; other indices do nothing.
  void showViewAtIndex(unsigned long index);
  void changeToIndex(long index) override;
  std::shared_ptr<FindGroupSubViewController> createFirstViewController();
  std::shared_ptr<FindGroupSubViewController> createSecondViewController();
  void core_leftButtonClick();

  const std::shared_ptr<CustomSegmentControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ImageView>& selectImageView() const { return selectImageView_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::shared_ptr<FindGroupSubViewController>& firstViewController() const {
    return firstViewController_;
  }
  const std::shared_ptr<FindGroupSubViewController>& secondViewController() const {
    return secondViewController_;
  }

  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

 private:
  std::shared_ptr<FindGroupSubViewController> createPage(std::int64_t type);

  std::shared_ptr<CustomSegmentControl> segmentControl_;
  std::shared_ptr<plat::ImageView> selectImageView_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<FindGroupSubViewController> firstViewController_;
  std::shared_ptr<FindGroupSubViewController> secondViewController_;
};
