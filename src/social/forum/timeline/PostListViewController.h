#pragma once
// The signed-in user's posts and the posts the user replied to, side by side in a paged scroll
// view under a two-segment control (my posts, my replies) that follows it. Each child timeline
// is made when its position is first shown and then kept with its rows; the page itself loads
// nothing. A parent picks the first position with changeIndex and refreshes the shown list
// with refreshTableView.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/postlist/ForumListPages.h"
#include "uikit/QYVSegmentedControl.h"

class MyPostListViewController;
class MyThreadJoinPostListViewController;

class PostListViewController : public ForumBaseViewController,
                               public ForumIndexedPage,
                               public QYVSegmentedControlDelegate {
 public:
  static constexpr const char* kMyPostKey = "PostListViewController.MyPost";
  static constexpr const char* kMyJoinKey = "PostListViewController.MyJoin";
  static constexpr double kSegmentHeight = 44;
  static constexpr double kTopHeight = 64;
  static constexpr double kTabBarHeight = 49;

  ~PostListViewController() override;
  std::string className() const override { return "PostListViewController"; }

  void initContentView() override;

  // Records the position and makes sure its child exists (0 and 1 have one).
  void showViewAtIndex(std::int64_t index);
  // Selects the segment and moves there, as a tap would, even when it is selected already.
  void changeIndex(long index) override;
  // The shown child reloads its first page.
  void refreshTableView() override;
  std::int64_t currentIndex() const { return currentIndex_; }

  // The children, made on first call.
  const std::shared_ptr<MyPostListViewController>& myPostListViewController();
  const std::shared_ptr<MyThreadJoinPostListViewController>& myThreadListViewController();
  bool hasMyPostList() const { return myPostListViewController_ != nullptr; }
  bool hasMyThreadList() const { return myThreadListViewController_ != nullptr; }

  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

 private:
  void createSegmentControl();
  void createContentScrollView();
  void placeChild(const plat::ViewControllerPtr& child, double x);

  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<MyPostListViewController> myPostListViewController_;
  std::shared_ptr<MyThreadJoinPostListViewController> myThreadListViewController_;
  std::int64_t currentIndex_ = 0;
};
