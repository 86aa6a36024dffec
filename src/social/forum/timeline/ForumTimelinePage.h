#pragma once
// What the two timelines of the signed-in user share: one SubscribePostCellHandler for every
// row, the post ids of the page received last (`postIDArray`) whose praise counters are asked
// next, the cursor `nowIndex` of the rows not yet given counters, the load-more state of a page
// of posts, and the deletion notice on top of the list's other edits.
//
// Counters go to the rows whose ids they were asked for, wherever those rows stand when the
// answer comes, so a next page appended meanwhile takes nothing that is not its own; the cursor
// then moves to the end. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "social/forum/post/ForumPostListPage.h"
#include "social/forum/postlist/ForumListPages.h"

class ForumTimelinePage : public ForumPostListPage, public ForumIndexedPage {
 public:
  static constexpr const char* kDeleteNotification = "deletePostSuccess";

  // Starts the table's pull-to-refresh, whose action loads the first page.
  void refreshView();
  // A parent's paths in: there is one list, so only the refresh does anything.
  void changeIndex(long /*index*/) override {}
  void refreshTableView() override { refreshView(); }

  const std::vector<std::string>& postIDArray() const { return postIDArray_; }
  std::int64_t nowIndex() const { return nowIndex_; }

  void loadPostPriaseNum();
  // Arms the load-more footer after a full page, shows its no-more state after a short one.
  void shouldLoadMore(std::size_t received) { setNoMoreData(received < kPageSize); }

  void handlePostDelete(const plat::Value& object);
  void handlePraiseOrCancel(const plat::Value& object) override {
    ForumPostListPage::handlePraiseOrCancel(object);
  }
  void handleThreadCreateOrDelete(const plat::Value& object) override {
    ForumPostListPage::handleThreadCreateOrDelete(object);
  }
  void handlePersonAvatarChange() { reloadTable(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 protected:
  // The row handler of the post type, the table with both controls, and the first load.
  void buildTimeline(long postType);
  // The first page's rows replace all rows; a next page's rows are appended after the rows
  // held. Both give the ids of the rows made to the next counter request.
  void takeFirstPage(const std::vector<ForumPostInfo>& posts);
  void takeNextPage(const std::vector<ForumPostInfo>& posts);
  // Whether a failed counter request still reloads the table.
  virtual bool reloadsOnCounterFailure() const { return false; }

 private:
  std::vector<std::string> postIDArray_;
  std::int64_t nowIndex_ = 0;
};
