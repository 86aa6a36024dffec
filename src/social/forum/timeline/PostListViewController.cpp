/*
 * Places two post lists side by side and creates each when it is first needed. showViewAtIndex
 * records the position and calls the matching getter; refreshTableView follows that position
 * through the same getters, so a missing child is made first. An index other than 0 or 1 is
 * recorded but shows and refreshes nothing.
 */
#include "social/forum/timeline/PostListViewController.h"

#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/post/MyPostListViewController.h"
#include "social/forum/timeline/MyThreadJoinPostListViewController.h"

std::vector<std::string> PostListViewController::segmentTitles() const {
  return {ForumComponentHelper::localizedString(kMyPostKey),
          ForumComponentHelper::localizedString(kMyJoinKey)};
}

const std::shared_ptr<MyPostListViewController>& PostListViewController::myPostListViewController() {
  if (!myPostListViewController_) {
    myPostListViewController_ = std::make_shared<MyPostListViewController>();
    placeChild(myPostListViewController_, 0);
  }
  return myPostListViewController_;
}

const std::shared_ptr<MyThreadJoinPostListViewController>&
PostListViewController::myThreadListViewController() {
  if (!myThreadListViewController_) {
    myThreadListViewController_ = std::make_shared<MyThreadJoinPostListViewController>();
    // The width is read only when the child is made, so the scroll view needs its frame by then.
    placeChild(myThreadListViewController_, contentScrollView()->frame().width());
  }
  return myThreadListViewController_;
}

void PostListViewController::showViewAtIndex(std::int64_t index) {
  currentIndex_ = index;
  if (index == 0)
    myPostListViewController();
  else if (index == 1)
    myThreadListViewController();
}

void PostListViewController::refreshTableView() {
  if (currentIndex_ == 0)
    myPostListViewController()->refreshView();
  else if (currentIndex_ == 1)
    myThreadListViewController()->refreshView();
}
