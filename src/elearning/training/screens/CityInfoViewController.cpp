/*
 * Shows the cities held in cityArray and, on a tap, gathers the matching districts into distArray
 * and hands them to a new district screen. cityArray must be filled before the views are created,
 * because the list is built for its size at that moment.
 */
#include "elearning/training/screens/CityInfoViewController.h"

#include "elearning/training/screens/DistInfoViewController.h"
#include "platform/ui/NavigationController.h"

void CityInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) {
    distArray.clear();
    tableView_ = pickerrows::buildList(*this, provName, cityArray.size());
  }
}

long CityInfoViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(cityArray.size());
}

std::optional<double> CityInfoViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return pickerrows::kRowHeight;
}

plat::TableViewCellPtr CityInfoViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the end or a null entry gives a blank row; the const reference keeps the
  // conditional's temporary pointer alive.
  const auto& city = row < cityArray.size() ? cityArray[row] : nullptr;
  return pickerrows::makeRow(city ? city->Text() : std::string(), true);
}

void CityInfoViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= cityArray.size() || !cityArray[row]) return;
  const auto& city = cityArray[row];
  distArray = pickerrows::districtsOf(areaInfoModel.get(), city->code());
  // Erasing from an empty vector is undefined, hence the check. Three collected entries leave two,
  // and a single one leaves the next screen an empty list.
  if (!distArray.empty()) distArray.erase(distArray.begin());

  auto districts = std::make_shared<DistInfoViewController>();
  districts->type = 3;
  districts->provName = provName;
  districts->cityName = city->Text();
  districts->distArray = distArray;
  districts->ProjectFiledType = ProjectFiledType;
  if (const auto nav = navigationController()) nav->pushViewController(districts, true);
}
