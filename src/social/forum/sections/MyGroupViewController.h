#pragma once
// My sections: two segments (followed, managed) above a paged scroll view holding the two list
// pages side by side. The followed list is made with the page; the managed one only when its
// tab is first shown (a segment tap, a swipe that comes to rest on it, or changeIndex: 1), and
// only then does it load and follow the notifications. The host switches and refreshes the
// tabs through ForumIndexedPage.

#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/postlist/ForumListPages.h"
#include "uikit/QYVSegmentedControl.h"

class MyAllGroupViewController;
class MyManageGroupViewController;

class MyGroupViewController : public ForumBaseViewController,
                              public QYVSegmentedControlDelegate,
                              public ForumIndexedPage {
 public:
  static constexpr const char* kFollowTitleKey = "MyGroupViewController.Tag.Follow";
  static constexpr const char* kManageTitleKey = "MyGroupViewController.Tag.Manage";
  static constexpr double kSegmentHeight = 44;
  static constexpr double kTopHeight = 64;
  static constexpr double kTabBarHeight = 49;

  ~MyGroupViewController() override;
  std::string className() const override { return "MyGroupViewController"; }

  void initContentView() override;
  void createSegmentControl();
  void createContentScrollView();

  // Made on first use.
  const std::shared_ptr<MyAllGroupViewController>& allGroupViewController();
  const std::shared_ptr<MyManageGroupViewController>& manageGroupViewController();
  // Without making them.
  bool hasManageGroupViewController() const { return manageGroupViewController_ != nullptr; }

  void showViewAtIndex(long index);
  long currentIndex() const { return currentIndex_; }

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  void refreshTableView() override;
  void changeIndex(long index) override;

  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }

 private:
  void addListPage(const plat::ViewControllerPtr& page, double x);

  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<MyAllGroupViewController> allGroupViewController_;
  std::shared_ptr<MyManageGroupViewController> manageGroupViewController_;
  long currentIndex_ = 0;
};
