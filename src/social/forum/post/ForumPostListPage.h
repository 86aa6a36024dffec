#pragma once
// What the post list pages share: a table over the whole page above the forum background, with
// pull-to-refresh and load-more; the rows (`UIForumPostInfo`, none before the first answer)
// handed to the cell-handler chain; and the edits every list takes from other pages (praise,
// comment counts, avatars).
//
// Loads may overlap, so each answer is checked before it is applied: every first page starts a
// new generation of the list (the base's) and an answer of an older one is dropped; a post already listed is
// not appended again; counters go only to the rows whose ids they were asked for. Every change
// of the rows reloads the table, so it never shows a row that is gone. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/postlist/ForumMutableList.h"
#include "social/interaction/CmtIrtCounterModels.h"

class ForumPostListPage : public ForumBasePullRefreshTableViewController, public ForumNextNavPage {
 public:
  static constexpr const char* kBusinessType = "FORUM";
  static constexpr const char* kObjectType = "OBJECT";
  static constexpr const char* kBackgroundImageKey = "social_forum_bg_image";
  static constexpr const char* kBackgroundColorKey = "forum_contenttableview_background_color";
  static constexpr const char* kPraiseNotification = "PraiseOrCancel";
  static constexpr const char* kThreadNotification = "ThreadCreateOrDelete";
  static constexpr const char* kAvatarNotification = "forum_person_avatar_chagne";
  static constexpr std::size_t kPageSize = 20;
  static constexpr std::uint64_t kWriteThreshold = 1000;

  ~ForumPostListPage() override;

  bool isNextNavHidden() const override { return isNextNavHidden_; }
  void setIsNextNavHidden(bool hidden) override { isNextNavHidden_ = hidden; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  void setIsBeforeNavHidden(bool hidden) { isBeforeNavHidden_ = hidden; }

  // The rows in order; none before the first answer.
  std::vector<std::shared_ptr<UIForumPostInfo>> posts() const;
  bool hasRows() const { return rowsLoaded_; }
  // Whether the load-more control says there is no more.
  bool noMoreData() const;

  // The table asks the chain with the rows.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 protected:
  // The table over the page's bounds, the background below it, and both pull controls. A page
  // that stands on its own in a navigation stack (not the child of a segmented page) hides the
  // system bar and would leave a person without a way back or a name for it: it then shows the
  // forum's own header, with the back button and `standaloneTitle`, and the table below it.
  void buildListTable(const std::string& standaloneTitle = {});
  // PraiseOrCancel, ThreadCreateOrDelete and the avatar change.
  void observeListEdits();
  void reloadTable();
  void setNoMoreData(bool noMore);
  void endRefreshing();
  void endLoadMore();

  const plat::Value& rowsData() const { return data_; }
  std::size_t rowCount() const { return list_->items.size(); }
  // Index of the first row of the post id.
  std::optional<std::size_t> indexOf(const std::string& postID) const;
  std::shared_ptr<UIForumPostInfo> rowAt(std::size_t index) const;
  // Starts over with the posts (a new generation); answers the rows made.
  std::vector<std::shared_ptr<UIForumPostInfo>> replaceRows(const std::vector<ForumPostInfo>& posts);
  // Appends the posts not listed yet; answers the rows added.
  std::vector<std::shared_ptr<UIForumPostInfo>> appendRows(const std::vector<ForumPostInfo>& posts);
  void insertRow(std::size_t index, const std::shared_ptr<UIForumPostInfo>& post);
  void removeRow(std::size_t index);
  void markLoaded() {
    rowsLoaded_ = true;
    clearLoadFailure();
  }
  // A first page that could not load: toasted, and while no row is listed the list says so and
  // offers to load it again in place of its empty row (showLoadFailure). A page that did not ask
  // because there is no network calls showLoadFailure itself when it lists nothing.
  void firstPageFailed(const plat::Error& error);
  void clearRows();
  // Sets praise from the counters on the rows of the asked ids; YES when a row changed.
  bool applyCounters(const CmtIrtObjectCounterList& counters, const std::vector<std::string>& askedIDs);
  // Asks the counters of the ids and applies them when they come (failures are ignored).
  void loadCounters(const std::vector<std::string>& ids);

  // The edits; the pages may post these from tests or other pages.
  virtual void handlePraiseOrCancel(const plat::Value& object);
  virtual void handleThreadCreateOrDelete(const plat::Value& object);

 private:
  std::shared_ptr<ForumMutableList> list_ = std::make_shared<ForumMutableList>();
  plat::Value data_{list_};
  bool rowsLoaded_ = false;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = true;
};
