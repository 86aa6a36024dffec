#pragma once
// A fixed list of option texts for one enrolment field (ethnic group, political status, gender,
// marital status, education). Tapping an option ticks its row and, 0.1 s later, posts
// "SetInfo_msgCenter" {"info": option, "type": "0", "ProjectFiledType": field code} and pops the
// screen. Further taps while a choice is on its way are ignored.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class CommonFieldViewController : public BaseViewController,
                                  public plat::TableViewDataSource,
                                  public plat::TableViewDelegate {
 public:
  std::string className() const override { return "CommonFieldViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::string navTitle;
  std::vector<std::string> dataArray;
  long long ProjectFiledType = 0;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  void finish(const std::string& option);

  std::shared_ptr<plat::TableView> tableView_;
  bool choosing_ = false;
};
