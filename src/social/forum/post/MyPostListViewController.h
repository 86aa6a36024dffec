#pragma once
// The signed-in user's own posts, 20 a page (pages numbered from 0), as a child page of the
// my-posts page. A post created in the editor shows at the top at once ("CreatePostSuccess",
// object {"sending": the sending record, "result": the created post as its JSON dictionary});
// a post deleted elsewhere leaves; praise and comment counts follow the other pages.

#include <memory>
#include <string>
#include <vector>

#include "social/forum/post/ForumPostListPage.h"

class MyPostListViewController : public ForumPostListPage {
 public:
  static constexpr const char* kCreateNotification = "CreatePostSuccess";
  static constexpr const char* kDeleteNotification = "deletePostSuccess";
  static constexpr const char* kTimingLabel = "论坛UI-获取我发布的帖子列表";
  static constexpr const char* kSendSuccessKey = "PostEditorViewController.PostSendSuccess";

  std::string className() const override { return "MyPostListViewController"; }

  void initContentView() override;
  void viewDidLoad() override;
  // Starts a pull-to-refresh (animation and first page).
  void refreshView();

  void loadData() override;
  void loadMoreData() override;

  const std::vector<std::string>& postIDArray() const { return postIDArray_; }
  long nowIndex() const { return nowIndex_; }

  void handlePostCreate(const plat::Value& object);
  void handlePostDelete(const plat::Value& object);

 private:
  void loadPostPriaseNum();

  std::vector<std::string> postIDArray_;
  long nowIndex_ = 0;
};
