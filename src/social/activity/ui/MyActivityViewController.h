#pragma once
// "actMyList": the activities a user takes part in ("role gt 0"), newest first, 20 a page, with
// pull-to-refresh and load-more; a card opens the activity's detail page and an empty first page
// says so. uid 0 stands for the signed-in user. The first load is not stopped by the network
// check; later pulls are. All state belongs to the main queue, and answers for a page that went
// away are dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/activity/sdk/ActivityModels.h"

class MyActivityViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "myListCell";
  static constexpr const char* kFilter = "role gt 0";
  static constexpr long kPageSize = 20;
  static constexpr double kRowHeight = 110;

  std::string className() const override { return "MyActivityViewController"; }
  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }

  void loadDataWithForceRequest(bool force);
  void loadMoreData();
  void showResultWithHUD(const std::string& text);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return kRowHeight; }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::int64_t uid = 0;
  std::vector<Activity> listArr;
  long limit = kPageSize;
  long offset = 0;
  bool forceRequest = false;
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  std::weak_ptr<MyActivityViewController> weakSelf();
  void setNoMoreData(bool noMore);
  void showEmptyText();

  std::shared_ptr<plat::TableView> tableView_;
};
