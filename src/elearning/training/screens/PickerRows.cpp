/*
 * Supplies the table, the rows and the navigation steps that the area pickers share, as free
 * functions that keep no state between calls. A screen first gets its table, then asks for cells
 * one at a time, using the area model's numeric codes to find out whether an entry has a further
 * level. For a final choice it ticks the row, posts the choice through the notification center and
 * leaves. returnToForm can go back past several pickers in one step.
 */
#include "elearning/training/screens/PickerRows.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace pickerrows {

namespace {

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// An image at its own size, right edge 10 points from the screen's, centred in the row.
std::shared_ptr<plat::ImageView> rowEndImage(const char* name) {
  const plat::Image image = imageFrombundle(name);
  auto view = std::make_shared<plat::ImageView>(image);
  view->setBackgroundColor(plat::Color::clearColor());
  // On a 320-point screen a 20 × 20 image lands at x 290 and y 12.
  view->setFrame({{screenWidth() - 10 - image.width(), (kRowHeight - image.height()) / 2},
                  {image.width(), image.height()}});
  return view;
}

}  // namespace

// Leaves the data source and delegate unset; the buildList template adds them, since it knows the
// concrete screen type.
std::shared_ptr<plat::TableView> buildListFor(BaseViewController& screen, const std::string& title,
                                              std::size_t rows) {
  // The back button's closure holds the screen weakly, so the closure doesn't keep its own screen
  // alive.
  const std::weak_ptr<BaseViewController> weakScreen = screen.self<BaseViewController>();
  trainscreens::useSystemNavigationBar(screen, title, [weakScreen] {
    if (const auto me = weakScreen.lock())
      if (const auto nav = me->navigationController()) nav->popViewController(true);
  });
  screen.view()->setBackgroundColor(plat::Color::whiteColor());
  // The view reaches under the platform bar, so the list starts at the bar's bottom.
  const double bar = trainscreens::navigationBarHeight();
  // Clamped at zero so that a view shorter than the bar can't give a negative height.
  const double most = std::max(0.0, screen.view()->frame().size.height - bar);
  // With 504 points free under the bar, 5 rows give a 220-point table, while 20 rows (880) are
  // held to 504 and scroll.
  const double height = std::min(static_cast<double>(rows) * kRowHeight, most);
  auto table = std::make_shared<plat::TableView>(plat::Rect{{0, bar}, {screenWidth(), height}},
                                                 plat::TableView::Style::Plain);
  screen.view()->addSubview(table);
  return table;
}

plat::TableViewCellPtr makeRow(const std::string& text, bool leadsOn) {
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setFrame({{0, 0}, {screenWidth(), kRowHeight}});
  cell->setBackgroundColor(plat::Color::clearColor());
  // Takes its size from the cell's bounds, so the cell's frame has to be set before this.
  auto selected = std::make_shared<plat::View>(cell->bounds());
  selected->setBackgroundColor(trainscreens::hexColor(0xE4E4E4));
  cell->setSelectedBackgroundView(selected);
  auto name = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {200, kRowHeight}});
  name->setBackgroundColor(plat::Color::clearColor());
  name->setText(text);
  name->setTextColor(trainscreens::hexColor(0x333333));
  name->setFont(plat::Font::systemFont(17));
  cell->contentView()->addSubview(name);
  if (leadsOn) cell->addSubview(rowEndImage(kIndicatorImage));
  return cell;
}

// The tick takes the same place at the right end as the indicator, so it suits rows built with
// leadsOn false.
void tickRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (const auto cell = table.cellForRow(indexPath)) cell->addSubview(rowEndImage(kTickImage));
}

void postChoice(const std::string& info, const std::string& type, long long fieldType) {
  plat::Value userInfo = plat::Value::dictionary();
  userInfo.set("info", info);
  userInfo.set("type", type);
  // The number travels as text, so 3 arrives as "3".
  userInfo.set("ProjectFiledType", std::to_string(fieldType));
  plat::NotificationCenter::defaultCenter()->post(kSetInfoNotification, plat::Value(), userInfo);
}

// Integer division drops the last four digits: province 330000 and city 330100 both give 33 and
// match, while 340100 gives 34. Without a model the result is empty, which callers read as "no
// further level".
Cities citiesOf(const AreaInfoArrayListModel* model, std::int64_t provinceCode) {
  Cities cities;
  if (!model) return cities;
  for (const auto& city : model->cityArray())
    if (city && city->code() / 10000 == provinceCode / 10000) cities.push_back(city);
  return cities;
}

// Compares all but the last two digits: city 330100 and district 330106 both give 3301, while
// 330201 gives 3302.
Districts districtsOf(const AreaInfoArrayListModel* model, std::int64_t cityCode) {
  Districts districts;
  if (!model) return districts;
  for (const auto& district : model->distArray())
    if (district && district->code() / 100 == cityCode / 100) districts.push_back(district);
  return districts;
}

void returnToForm(plat::ViewController& screen) {
  const auto nav = screen.navigationController();
  if (!nav) return;
  const auto stack = nav->viewControllers();
  // Walks from the top of the stack down, so the nearest form wins if there are several.
  for (auto at = stack.rbegin(); at != stack.rend(); ++at)
    if (at->get() != &screen && (*at)->className() == kFormClass) {
      nav->popToViewController(*at, true);
      return;
    }
  nav->popToRootViewController(true);
}

}  // namespace pickerrows
