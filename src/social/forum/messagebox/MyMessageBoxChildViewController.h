#pragma once
// The list page of one message list: it holds the records of its list (`contentArray`, none
// until the first page arrives) and leaves the loading to its decorator, which replaces the list
// with every first page and appends every further page. Its table fills the page and brings
// pull-to-refresh and load-more controls; a refresh starts as soon as the view is built. With the
// network down a pull stops at once with the no-network toast and the rows stay.
//
// The rows are the cell-handler chain's, asked with the records; before the first answer the
// table has no rows and the chain is not asked. The load-more control shows only while there
// are records. A change of the user's avatar ("forum_person_avatar_chagne") reloads the table.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "social/forum/common/ForumBaseTableViewController.h"

class MyMessageBoxChildViewController : public ForumBasePullRefreshTableViewController {
 public:
  using Records = std::vector<std::shared_ptr<plat::Object>>;

  static constexpr const char* kAvatarChangeNotification = "forum_person_avatar_chagne";

  ~MyMessageBoxChildViewController() override;
  std::string className() const override { return "MyMessageBoxChildViewController"; }

  const std::optional<Records>& contentArray() const { return contentArray_; }
  void setContentArray(std::optional<Records> records) {
    contentArray_ = std::move(records);
    clearLoadFailure();
  }
  void appendContent(const Records& records);
  // How many of the first rows came in unread (the list's unread count when its first page was
  // asked); those rows carry a dot at their top left.
  std::size_t newCount() const { return newCount_; }
  void setNewCount(std::size_t count) { newCount_ = count; }
  static constexpr long kNewMarkTag = 0x4E4557;  // the dot of a row not read before

  void initContentView() override;
  void loadData() override;
  void loadMoreData() override;
  // Starts a pull-to-refresh from code.
  void refreshTableView();
  void handlePersonAvatarChange();

  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  // The records as the chain reads them.
  plat::Value data() const;

  std::optional<Records> contentArray_;
  std::size_t newCount_ = 0;
};
