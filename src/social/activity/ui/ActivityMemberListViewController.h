/*
 * Declares a page that is its own table's data source and delegate, with the loaded rows in
 * `members` as the state shared by the loaders and the row callbacks.
 */
#pragma once
// The members of one activity, 20 a request in the service's own order, with pull-to-refresh
// and load-more; a member's avatar opens the member's page. Opened by the detail page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/activity/sdk/ActivityModels.h"

class ActivityMemberListViewController : public plat::ViewController,
                                         public plat::TableViewDataSource,
                                         public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "memberCell";
  static constexpr long kPageSize = 20;
  static constexpr double kRowHeight = 68;

  std::string className() const override { return "ActivityMemberListViewController"; }
  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }

  // Only stores the id; rows already loaded stay until loadData runs again.
  void setActivityID(std::int64_t activityID) { activityID_ = activityID; }
  std::int64_t activityID() const { return activityID_; }
  void loadData();
  void loadMoreData();

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return kRowHeight; }

  std::vector<ActivityMember> members;
  // Serves as both the request size and the measure of a full page: an answer with fewer rows ends
  // the paging.
  long limit = kPageSize;
  // Start of the latest request, set by the loaders before they ask.
  long offset = 0;
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  std::weak_ptr<ActivityMemberListViewController> weakSelf();

  std::int64_t activityID_ = 0;
  // Null until viewDidLoad; both loaders dereference it unchecked.
  std::shared_ptr<plat::TableView> tableView_;
};
