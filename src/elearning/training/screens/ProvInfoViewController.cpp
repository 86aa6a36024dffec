/*
 * Lists the provinces and decides on a tap whether the choice ends here or goes on to a city or
 * district screen. The decision rests on the cities that citiesOf finds for the tapped province.
 * cityArray and distArray are working fields that are overwritten as rows are built and tapped, so
 * they say nothing lasting about one province. areaInfoModel and ProjectFiledType have to be set
 * before the views are created.
 */
#include "elearning/training/screens/ProvInfoViewController.h"

#include "elearning/training/screens/CityInfoViewController.h"
#include "elearning/training/screens/DistInfoViewController.h"
#include "platform/ui/NavigationController.h"

void ProvInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) {
    cityArray.clear();
    distArray.clear();
    // The table's height is worked out once, here, from the number of provinces; numberOfRows
    // reads the model afresh, but a model set later would not make the table taller.
    tableView_ = pickerrows::buildList(*this, kTitle, areaInfoModel ? areaInfoModel->provArray().size() : 0);
  }
}

// Turns a missing model, a negative row and a row past the end into one null, which is what the
// callers test.
std::shared_ptr<AreaInfoProvArrayList> ProvInfoViewController::province(long row) const {
  if (!areaInfoModel || row < 0) return nullptr;
  const auto& provinces = areaInfoModel->provArray();
  return static_cast<std::size_t>(row) < provinces.size() ? provinces[static_cast<std::size_t>(row)]
                                                          : nullptr;
}

long ProvInfoViewController::numberOfRows(plat::TableView&, long) {
  return areaInfoModel ? static_cast<long>(areaInfoModel->provArray().size()) : 0;
}

std::optional<double> ProvInfoViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return pickerrows::kRowHeight;
}

plat::TableViewCellPtr ProvInfoViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto entry = province(indexPath.row);
  if (!entry) return pickerrows::makeRow(std::string(), false);
  // The lookup serves to decide on the indicator, and it leaves cityArray holding the cities of
  // whichever row was built last.
  cityArray = pickerrows::citiesOf(areaInfoModel.get(), entry->code());
  return pickerrows::makeRow(entry->Text(), !cityArray.empty());
}

void ProvInfoViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto entry = province(indexPath.row);
  if (!entry) return;
  // Looked up again because cityArray may belong to another row by now.
  cityArray = pickerrows::citiesOf(areaInfoModel.get(), entry->code());
  const auto nav = navigationController();
  if (cityArray.empty()) {
    pickerrows::tickRow(table, indexPath);
    pickerrows::postChoice(entry->Text(), "1", ProjectFiledType);
    if (nav) nav->popViewController(true);
    return;
  }
  // Just the first city's name decides; the check above guarantees there is one.
  if (cityArray.front()->Text() == kDirectCity) {
    distArray = pickerrows::districtsOf(areaInfoModel.get(), cityArray.front()->code());
    // The second city's districts follow the first's, so 16 and 2 districts make one list of 18.
    // The size check guards cityArray[1].
    if (cityArray.size() > 1) {
      const auto second = pickerrows::districtsOf(areaInfoModel.get(), cityArray[1]->code());
      distArray.insert(distArray.end(), second.begin(), second.end());
    }
    auto districts = std::make_shared<DistInfoViewController>();
    districts->type = 2;
    // With the city step skipped, the province's name stands in as the city name.
    districts->cityName = entry->Text();
    districts->distArray = distArray;
    districts->ProjectFiledType = ProjectFiledType;
    if (nav) nav->pushViewController(districts, true);
    return;
  }
  auto cities = std::make_shared<CityInfoViewController>();
  // The fields are filled before the push, so the data is there whenever the next screen builds
  // its views.
  cities->provName = entry->Text();
  cities->areaInfoModel = areaInfoModel;
  cities->cityArray = cityArray;
  cities->ProjectFiledType = ProjectFiledType;
  if (nav) nav->pushViewController(cities, true);
}
