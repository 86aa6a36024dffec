#pragma once
// The city step of the area choice: the chosen province's cities, each leading on. Tapping a city
// collects the districts of the area data that lie in it (code / 100 equal), leaves out the first
// of them (the city's own entry) and opens the district step with type 3.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "elearning/training/screens/PickerRows.h"
#include "platform/ui/TableView.h"

class CityInfoViewController : public BaseViewController,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate {
 public:
  std::string className() const override { return "CityInfoViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::string provName;
  pickerrows::Cities cityArray;
  std::shared_ptr<AreaInfoArrayListModel> areaInfoModel;
  // The districts of the city tapped last.
  pickerrows::Districts distArray;
  long long ProjectFiledType = 0;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  std::shared_ptr<plat::TableView> tableView_;
};
