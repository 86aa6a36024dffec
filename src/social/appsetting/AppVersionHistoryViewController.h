#pragma once
// The version history page: one section per release of the main bundle's "ci/version_hist.json"
// (version and date in a 40-point header), one row per note. A row is as high as its measured
// note plus 4, plus 10 more for the last row of its section and 10 more for the first, cut to a
// whole number. A missing, empty or malformed file gives a page without sections. The page does
// not rotate.

#include <memory>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/appsetting/ASVersionRecord.h"

class AppVersionHistoryViewController : public plat::ViewController,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate {
 public:
  static constexpr const char* kResourceName = "ci/version_hist.json";
  static constexpr const char* kCellIdentifier = "AppVersionHistoryCell";

  std::string className() const override { return "AppVersionHistoryViewController"; }
  ~AppVersionHistoryViewController() override;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void didMoveToParentViewController(plat::ViewController* parent) override;
  bool shouldAutorotate() const override { return false; }

  void selfViewInit();
  void tableViewInit();
  // The releases of the file, or an empty array.
  static plat::Value getVersionArrayJSON();
  void genArrayDataSource(const plat::Value& array);

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::vector<ASVersionRecord>& arrVersion() const { return arrVersion_; }

 private:
  void releaseTable();

  std::shared_ptr<plat::TableView> tableView_;
  std::vector<ASVersionRecord> arrVersion_;
};
