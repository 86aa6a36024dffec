#pragma once
// The first step of the area choice: the provinces of the form's area data. A province with
// cities leads on to its cities; one whose first city is "市辖区" skips the city step and offers
// the districts of its first two cities (type 2); one without cities is the choice itself: its
// row is ticked, "SetInfo_msgCenter" {"info": province, "type": "1"} is posted and the screen
// pops.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "elearning/training/screens/PickerRows.h"
#include "platform/ui/TableView.h"

class ProvInfoViewController : public BaseViewController,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate {
 public:
  static constexpr LocalString kTitle{"ls_region"};
  static constexpr const char* kDirectCity = "市辖区";

  std::string className() const override { return "ProvInfoViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::shared_ptr<AreaInfoArrayListModel> areaInfoModel;
  long long ProjectFiledType = 0;
  // The cities of the province built or tapped last, and the districts handed on.
  pickerrows::Cities cityArray;
  pickerrows::Districts distArray;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  std::shared_ptr<AreaInfoProvArrayList> province(long row) const;

  std::shared_ptr<plat::TableView> tableView_;
};
