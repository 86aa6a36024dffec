#pragma once
// The list page of one message list: it holds the records of its list (`contentArray`, none
// until the first page arrives) and leaves the loading to its decorator, which replaces the list
// with every first page and appends every further page. Its view brings pull-to-refresh and
// load-more controls, and a refresh starts as soon as the view is built.
//
// The page's rows are drawn by its cell-handler chain; until the message-box cells exist it
// shows one plain row per record.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "social/forum/common/ForumBaseTableViewController.h"

class MyMessageBoxChildViewController : public ForumBasePullRefreshTableViewController {
 public:
  using Records = std::vector<std::shared_ptr<plat::Object>>;

  std::string className() const override { return "MyMessageBoxChildViewController"; }

  const std::optional<Records>& contentArray() const { return contentArray_; }
  void setContentArray(std::optional<Records> records) { contentArray_ = std::move(records); }
  void appendContent(const Records& records);

  void initContentView() override;
  // Starts a pull-to-refresh from code.
  void refreshTableView();

  long numberOfRows(plat::TableView& table, long section) override;

 private:
  std::optional<Records> contentArray_;
};
