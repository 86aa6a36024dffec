/*
 * Ends the department picker: it lists the departments it was handed, posts the tapped one and
 * goes back to the form. DepartmentLevels, also defined here, supplies the level names and the
 * title used by this screen and the category screens. A tap marks the row and posts at once;
 * leaving waits for the delay, after which returnToForm drops the category screens together with
 * this one.
 */
#include "elearning/training/screens/DepartmentListViewController.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using trainscreens::hexColor;

// Position n names level n + 1, so the list covers classNum 0 to 19.
std::vector<std::string> DepartmentLevels::names() {
  return {"一",   "二",   "三",   "四",   "五",   "六",   "七",   "八",   "九",   "十",
          "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十"};
}

std::string DepartmentLevels::title(const std::vector<std::string>& classArray, long long classNum) {
  // The sign is tested before the cast, since a negative number would turn into a huge index. With
  // these twenty names, classNum 0 gives 一, while 20 falls back to the digits 21.
  const std::string name = classNum >= 0 && static_cast<std::size_t>(classNum) < classArray.size()
                               ? classArray[static_cast<std::size_t>(classNum)]
                               : std::to_string(classNum + 1);
  return plat::formatText(localStringByKey("ls_department_level"), {name});
}

void DepartmentListViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
}

void DepartmentListViewController::buildViews() {
  const std::weak_ptr<DepartmentListViewController> weakSelf = self<DepartmentListViewController>();
  trainscreens::useSystemNavigationBar(*this, DepartmentLevels::title(classArray, classNum), [weakSelf] {
    if (const auto me = weakSelf.lock())
      if (const auto nav = me->navigationController()) nav->popViewController(true);
  });
  view()->setBackgroundColor(plat::Color::whiteColor());
  const double width = plat::Screen::main().bounds().size.width;
  // The view reaches under the platform bar, so the list starts at the bar's bottom.
  const double bar = trainscreens::navigationBarHeight();
  const double most = view()->frame().size.height - bar;
  // Sized to the rows but no taller than the space below the bar; with no departments the table
  // has height zero.
  const double height = std::min(static_cast<double>(departmentArray.size()) * kRowHeight, most);
  tableView_ =
      std::make_shared<plat::TableView>(plat::Rect{{0, bar}, {width, height}}, plat::TableView::Style::Plain);
  const auto me = self<DepartmentListViewController>();
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  view()->addSubview(tableView_);
}

long DepartmentListViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(departmentArray.size());
}

std::optional<double> DepartmentListViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr DepartmentListViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto& department = departmentArray.at(static_cast<std::size_t>(indexPath.row));
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setFrame({{0, 0}, {plat::Screen::main().bounds().size.width, kRowHeight}});
  cell->setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>(cell->bounds());
  selected->setBackgroundColor(hexColor(0xE4E4E4));
  cell->setSelectedBackgroundView(selected);
  auto name = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {200, kRowHeight}});
  name->setBackgroundColor(plat::Color::clearColor());
  name->setText(department->Name());
  name->setTextColor(hexColor(0x333333));
  name->setFont(plat::Font::systemFont(17));
  cell->contentView()->addSubview(name);
  return cell;
}

void DepartmentListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The cast turns a negative row into a huge number, so this one comparison rejects both ends.
  if (static_cast<std::size_t>(indexPath.row) >= departmentArray.size()) return;
  const auto& department = departmentArray[static_cast<std::size_t>(indexPath.row)];
  // If the table returns no cell for the row, the tick is left out but the choice is still posted.
  if (const auto cell = table.cellForRow(indexPath)) {
    const plat::Image tick = imageFrombundle(kTickImage);
    auto mark = std::make_shared<plat::ImageView>(tick);
    mark->setBackgroundColor(plat::Color::clearColor());
    const double width = plat::Screen::main().bounds().size.width;
    mark->setFrame(
        {{width - 10 - tick.width(), (kRowHeight - tick.height()) / 2}, {tick.width(), tick.height()}});
    cell->addSubview(mark);
  }
  // The department's id travels as decimal text under "type", so id 57 is sent as "57"; the field
  // code is turned into text in the same way.
  plat::Value info = plat::Value::dictionary();
  info.set("info", department->Name());
  info.set("type", std::to_string(department->Id().integerValue()));
  info.set("ProjectFiledType", std::to_string(ProjectFiledType));
  plat::NotificationCenter::defaultCenter()->post(kSetInfoNotification, plat::Value(), info);

  // Held weakly, so if the screen goes away during the delay nothing more is popped. The choice
  // has already been posted by then.
  const std::weak_ptr<DepartmentListViewController> weakSelf = self<DepartmentListViewController>();
  plat::DispatchQueue::main()->after(trainscreens::kRowSelectDelay, [weakSelf] {
    if (const auto me = weakSelf.lock()) me->returnToForm();
  });
}

void DepartmentListViewController::returnToForm() {
  const auto nav = navigationController();
  if (!nav) return;
  // The form is found by class name, and the first match in the stack's order is taken. With root,
  // form, level, level and list on the stack, one pop goes straight back to the form; the return
  // keeps the fallback to the root from running as well.
  for (const auto& screen : nav->viewControllers())
    if (screen->className() == kFormClass) {
      nav->popToViewController(screen, true);
      return;
    }
  nav->popToRootViewController(true);
}
