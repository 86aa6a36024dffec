#pragma once
// What the enrolment form's list pickers (options, province, city, district) share: the system
// bar with a back button that pops the screen, a white view with one plain table under the bar
// (rows × 44 points, never more than the view less the bar), rows built anew with a 200-point
// label at x 15, the "go on" indicator or the tick at the right end, and the choice posted to
// the form as "SetInfo_msgCenter" {"info", "type", "ProjectFiledType"}.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/model/AreaInfo.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "platform/ui/TableView.h"

namespace pickerrows {

inline constexpr const char* kSetInfoNotification = "SetInfo_msgCenter";
inline constexpr const char* kIndicatorImage = "course-myTrain-indicatorNormal";
inline constexpr const char* kTickImage = "enroll_area_select";
inline constexpr const char* kFormClass = "EnrollInfoViewController";
inline constexpr double kRowHeight = 44;

using Cities = std::vector<std::shared_ptr<AreaInfoCityArrayList>>;
using Districts = std::vector<std::shared_ptr<AreaInfoDistArrayList>>;

// Titles the screen, gives it the back button (pops it, animated), whitens its view and adds the
// table for `rows` rows with the screen as data source and delegate.
template <class Screen>
std::shared_ptr<plat::TableView> buildList(Screen& screen, const std::string& title, std::size_t rows);

std::shared_ptr<plat::TableView> buildListFor(BaseViewController& screen, const std::string& title,
                                              std::size_t rows);

// A row showing `text`, with the indicator when it leads to a further level.
plat::TableViewCellPtr makeRow(const std::string& text, bool leadsOn);
// Puts the tick on the row when it is on screen.
void tickRow(plat::TableView& table, plat::IndexPath indexPath);

void postChoice(const std::string& info, const std::string& type, long long fieldType);

// The cities of a province (code / 10000 equal) and the districts of a city (code / 100 equal),
// in the lists' order.
Cities citiesOf(const AreaInfoArrayListModel* model, std::int64_t provinceCode);
Districts districtsOf(const AreaInfoArrayListModel* model, std::int64_t cityCode);

// Pops to the nearest enrolment form below `screen` on its stack, else to the root.
void returnToForm(plat::ViewController& screen);

}  // namespace pickerrows

template <class Screen>
std::shared_ptr<plat::TableView> pickerrows::buildList(Screen& screen, const std::string& title,
                                                       std::size_t rows) {
  auto table = buildListFor(screen, title, rows);
  const auto me = screen.template self<Screen>();
  table->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  table->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  return table;
}
