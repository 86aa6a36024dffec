#pragma once
// The district step of the area choice. Tapping a district ticks its row and, 0.1 s later, posts
// "SetInfo_msgCenter": with type 3 "info" = "<province>-<city>-<district>", type "3"; with type 2
// "info" = "<cityName>-<district>" (cityName then holds the province), type "2"; any other type
// posts nothing. It then returns to the nearest enrolment form below it on the stack, else to the
// root. Further taps while a choice is on its way are ignored.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/screens/PickerRows.h"
#include "platform/ui/TableView.h"

class DistInfoViewController : public BaseViewController,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate {
 public:
  std::string className() const override { return "DistInfoViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  long long type = 0;
  std::string provName;
  // The screen title; the city (type 3) or the province (type 2).
  std::string cityName;
  pickerrows::Districts distArray;
  long long ProjectFiledType = 0;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  void finish(const std::shared_ptr<AreaInfoDistArrayList>& district);

  std::shared_ptr<plat::TableView> tableView_;
  bool choosing_ = false;
};
