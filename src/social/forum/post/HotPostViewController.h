#pragma once
// The forum's hot posts ("forumHotPostPage", and the hot-post child of the segmented hot page):
// the interaction service's heat ranking of forum posts, 20 ids a page, turned into posts in one
// request and given their praise state in another. Rows come in the posts' answer order, each
// with its heat score; the first ten get a rank badge. The first page is always asked of the
// server; the first post's pid is kept for other components. The system navigation bar stays
// hidden while the page shows (the page has no header of its own).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/forum/post/ForumPostListPage.h"
#include "social/interaction/CmtIrtHotModels.h"

class HotPostViewController : public ForumPostListPage {
 public:
  static constexpr const char* kDeleteNotification = "deletePostSuccess";
  static constexpr const char* kRefreshNotification = "forum_star_refresh_hotlist";
  static constexpr const char* kPostsTimingLabel = "论坛UI-批量帖子详情";

  std::string className() const override { return "HotPostViewController"; }

  void initContentView() override;
  // Starts a pull-to-refresh from code (animation and first page).
  void refreshTableView();

  void loadData() override { loadTheData(); }
  void loadMoreData() override { loadTheMoreData(); }
  void loadTheData();
  void loadTheMoreData();

  long numberOfRows(plat::TableView& table, long section) override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The heat entries of the page received last (none before the first answer), and all since
  // the last first page.
  const std::optional<std::vector<CmtIrtHot>>& postIDArray() const { return postIDArray_; }
  const std::vector<CmtIrtHot>& postAllIDArray() const { return postAllIDArray_; }
  std::size_t nowIndex() const { return nowIndex_; }

  void handlePostDelete(const plat::Value& object);
  void handlePersonAvatarChange() { reloadTable(); }
  void hanlePostRefresh();

 private:
  void shouldLoadMore(std::size_t entries) { setNoMoreData(entries < kPageSize); }
  // The posts of `postIDArray`, for the generation that asked.
  void loadPostData(std::uint64_t generation);
  void loadPostPraiseNum(const std::vector<std::string>& ids);
  void endAnimations();

  std::optional<std::vector<CmtIrtHot>> postIDArray_;
  std::vector<CmtIrtHot> postAllIDArray_;
  std::size_t nowIndex_ = 0;
};
