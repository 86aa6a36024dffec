#pragma once
// What the section list pages share (the hot sections, the followed and the managed sections):
// a table over the whole page with pull-to-refresh and load-more, whose rows are sections
// (`ForumSectionInfoObject`s in a ForumMutableList) handed to the page's cell-handler chain.
// The list is absent until the first list arrives or a section is inserted: until then the
// table has no section at all. Rows keep the server's order; nothing sorts or merges them.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/postlist/ForumMutableList.h"

class ForumSectionListPage : public ForumBasePullRefreshTableViewController {
 public:
  static constexpr std::uint32_t kPageSize = 20;
  static constexpr std::uint64_t kWriteThreshold = 1000;
  static constexpr const char* kAvatarChangeNotification = "AvatarChange";
  static constexpr const char* kIntroChangeNotification = "IntroChange";

  ~ForumSectionListPage() override;

  // The rows, or nothing before the first list.
  const std::shared_ptr<ForumMutableList>& contentArray() const { return list_; }
  std::vector<ForumSectionInfo> sections() const;
  // Whether the load-more control is in its no-more-data state.
  bool noMoreData() const;
  // Marks the no-more-data state when fewer than a page came back, else clears it.
  void shouldLoadMore(std::size_t count);
  // Starts the pull-to-refresh from code (nothing while one runs).
  virtual void refreshTableView();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The first row of the section takes the posted section's avatar id, or its introduction (an
  // absent one is first made empty on the posted record); reloads only when a row changed.
  void handleAvatarChange(const plat::Value& object);
  void handleIntroChange(const plat::Value& object);

 protected:
  // What the chain gets for a cell: the list by default.
  virtual plat::Value cellData() const { return data(); }
  plat::Value data() const { return list_ ? plat::Value(list_) : plat::Value(); }

  // Both pull controls on the table; their actions reach loadData and loadMoreData.
  void addPullControls();
  void endRefreshing();
  void endLoadMore();
  void reloadTable();

  // A first page that could not load: toasted, and while no row is listed the list says so and
  // offers to load it again in place of its empty row (showLoadFailure). A page that did not ask
  // because there is no network calls showLoadFailure itself when it lists nothing.
  void firstPageFailed(const plat::Error& error);
  void replaceSections(const std::vector<ForumSectionInfo>& sections);
  void appendSections(const std::vector<ForumSectionInfo>& sections);
  // At the top, making the list when there is none.
  void insertSection(const std::shared_ptr<ForumSectionInfoObject>& section);
  void removeSectionAt(std::size_t index);
  std::optional<std::size_t> indexOf(const std::string& uuid) const;
  std::shared_ptr<ForumSectionInfoObject> sectionAt(std::size_t index) const;
  std::size_t rowCount() const { return list_ ? list_->items.size() : 0; }
  // Observes "AvatarChange" and "IntroChange" from any sender.
  void observeSectionEdits();

 private:
  std::shared_ptr<ForumMutableList> list_;
};
