#pragma once
// A forum page of child pages side by side in a horizontally paged scroll view under a segment
// control that follows it. The container fills the page below the control, above the tab bar
// unless the page hides it. Subclasses make each child when its position is first shown (in
// showViewAtIndex) and place it with placeChild; the page itself loads nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/postlist/ForumListPages.h"
#include "uikit/QYVSegmentedControl.h"

class ForumPagedPage : public ForumBaseViewController,
                       public ForumIndexedPage,
                       public QYVSegmentedControlDelegate {
 public:
  static constexpr double kSegmentHeight = 44;
  static constexpr double kTopHeight = 64;
  static constexpr double kTabBarHeight = 49;

  ~ForumPagedPage() override;

  // The control, then the container, then position 0.
  void initContentView() override;

  // Records the position and makes sure its child exists.
  virtual void showViewAtIndex(std::int64_t index) = 0;
  // Selects the segment and moves there, as a tap would, even when it is selected already.
  void changeIndex(long index) override;
  std::int64_t currentIndex() const { return currentIndex_; }

  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

 protected:
  // The segment titles, one per position the user can pick.
  virtual std::vector<std::string> segmentTitles() const = 0;
  // What a subclass changes on the container before position 0 is shown.
  virtual void configureContentScrollView(plat::ScrollView&) {}
  // Adds the child at x in the container, sized to it; with takeBottomBarSetting the child hides
  // the bottom bar when this page does.
  void placeChild(const plat::ViewControllerPtr& child, double x, bool takeBottomBarSetting = false);

  std::int64_t currentIndex_ = 0;

 private:
  void createSegmentControl();
  void createContentScrollView();

  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
};
