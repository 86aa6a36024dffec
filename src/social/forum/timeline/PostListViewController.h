#pragma once
// The signed-in user's posts and the posts the user replied to, side by side in a paged scroll
// view under a two-segment control (my posts, my replies) that follows it. Each child timeline
// is made when its position is first shown and then kept with its rows; the page itself loads
// nothing. A parent picks the first position with changeIndex and refreshes the shown list
// with refreshTableView.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/forum/timeline/ForumPagedPage.h"

class MyPostListViewController;
class MyThreadJoinPostListViewController;

class PostListViewController : public ForumPagedPage {
 public:
  static constexpr const char* kMyPostKey = "PostListViewController.MyPost";
  static constexpr const char* kMyJoinKey = "PostListViewController.MyJoin";

  std::string className() const override { return "PostListViewController"; }

  // 0 and 1 have a child.
  void showViewAtIndex(std::int64_t index) override;
  // The shown child reloads its first page.
  void refreshTableView() override;

  // The children, made on first call.
  const std::shared_ptr<MyPostListViewController>& myPostListViewController();
  const std::shared_ptr<MyThreadJoinPostListViewController>& myThreadListViewController();
  bool hasMyPostList() const { return myPostListViewController_ != nullptr; }
  bool hasMyThreadList() const { return myThreadListViewController_ != nullptr; }

 protected:
  std::vector<std::string> segmentTitles() const override;

 private:
  std::shared_ptr<MyPostListViewController> myPostListViewController_;
  std::shared_ptr<MyThreadJoinPostListViewController> myThreadListViewController_;
};
