/*
 * Walks a category tree one screen at a time, firstLevel making the first screen and didSelectRow
 * the later ones. The tap on the first level fixes index; deeper screens receive it unchanged
 * along with the raw tree, while departmentArray holds just the rows of their own level. At a
 * category without children, index is looked up in the raw tree to fill a department list, and
 * that screen takes over.
 */
#include "elearning/training/screens/DepartmentClassViewController.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/DepartmentListViewController.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using trainscreens::hexColor;

// The rows come from model.dataArray() and the raw tree from dataLevel(). A tapped row number
// later indexes the raw tree, so both must keep the same order. Without a dataLevel the tree is an
// empty array, and a department list opened from it has no rows.
std::shared_ptr<DepartmentClassViewController> DepartmentClassViewController::firstLevel(
    const DepartmentClassModel& model, long long fieldType) {
  auto screen = std::make_shared<DepartmentClassViewController>();
  screen->departmentArray.assign(model.dataArray().begin(), model.dataArray().end());
  screen->departmentList = model.departmentsArray();
  screen->dataArray = model.dataLevel() ? model.dataLevel()->Data() : plat::Value::array();
  screen->isFristClass = true;
  screen->classArray = DepartmentLevels::names();
  screen->classNum = 0;
  screen->ProjectFiledType = fieldType;
  return screen;
}

void DepartmentClassViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
}

void DepartmentClassViewController::buildViews() {
  // The weak pointer keeps the back handler from extending the screen's life; once the screen is
  // gone, the handler does nothing.
  const std::weak_ptr<DepartmentClassViewController> weakSelf = self<DepartmentClassViewController>();
  trainscreens::useSystemNavigationBar(*this, DepartmentLevels::title(classArray, classNum), [weakSelf] {
    if (const auto me = weakSelf.lock())
      if (const auto nav = me->navigationController()) nav->popViewController(true);
  });
  view()->setBackgroundColor(plat::Color::whiteColor());
  const double width = plat::Screen::main().bounds().size.width;
  // The view reaches under the platform bar, so the list starts at the bar's bottom.
  const double bar = trainscreens::navigationBarHeight();
  const double most = view()->frame().size.height - bar;
  // The table is as tall as its rows until they fill the space: with 600 points free, 13 rows take
  // 572, while 14 would need 616 and are held to 600.
  const double height = std::min(static_cast<double>(departmentArray.size()) * kRowHeight, most);
  tableView_ =
      std::make_shared<plat::TableView>(plat::Rect{{0, bar}, {width, height}}, plat::TableView::Style::Plain);
  const auto me = self<DepartmentClassViewController>();
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  view()->addSubview(tableView_);
}

long DepartmentClassViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(departmentArray.size());
}

std::optional<double> DepartmentClassViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr DepartmentClassViewController::cellForRow(plat::TableView&,
                                                                 plat::IndexPath indexPath) {
  const auto& category = departmentArray.at(static_cast<std::size_t>(indexPath.row));
  const double width = plat::Screen::main().bounds().size.width;
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setFrame({{0, 0}, {width, kRowHeight}});
  cell->setBackgroundColor(plat::Color::clearColor());
  // Copies the cell's bounds, so the cell's frame has to be set before this.
  auto selected = std::make_shared<plat::View>(cell->bounds());
  selected->setBackgroundColor(hexColor(0xE4E4E4));
  cell->setSelectedBackgroundView(selected);
  auto title = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {200, kRowHeight}});
  title->setText(category->Title());
  title->setTextColor(hexColor(0x333333));
  title->setFont(plat::Font::systemFont(17));
  cell->contentView()->addSubview(title);

  const plat::Image arrow = imageFrombundle(kIndicatorImage);
  auto indicator = std::make_shared<plat::ImageView>(arrow);
  // The arrow ends 10 points from the screen's right edge and is centred vertically: a width of
  // 375 and an 8 by 14 arrow give x 357 and y 15.
  indicator->setFrame(
      {{width - 10 - arrow.width(), (kRowHeight - arrow.height()) / 2}, {arrow.width(), arrow.height()}});
  cell->contentView()->addSubview(indicator);
  return cell;
}

void DepartmentClassViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= departmentArray.size()) return;
  const auto& entry = departmentArray[static_cast<std::size_t>(indexPath.row)];
  // Deeper levels leave index alone: tapping row 2 here and then row 0 one level down still leads
  // to the departments of tree entry 2.
  if (isFristClass) index = indexPath.row;

  const auto& children = entry->Children().arrayItems();
  if (!children.empty()) {
    auto next = std::make_shared<DepartmentClassViewController>();
    next->classArray = classArray;
    next->dataArray = dataArray;
    next->departmentList = departmentList;
    next->ProjectFiledType = ProjectFiledType;
    next->index = index;
    // Children that from() yields nothing for are skipped, which lets cellForRow use its entries
    // without a null check. Row numbers may then differ from child positions, which does no harm
    // because index is taken on the first level.
    for (const auto& child : children)
      if (auto sub = DepartmentClassChildren::from(child)) next->departmentArray.push_back(std::move(sub));
    next->classNum = classNum + 1;
    // Titles are joined along the path without a separator, so "A" followed by "B" gives "AB".
    next->text = text + entry->Title();
    pushBoard(next, true);
    return;
  }

  auto list = std::make_shared<DepartmentListViewController>();
  list->classArray = classArray;
  list->ProjectFiledType = ProjectFiledType;
  // A position outside the tree gives an empty list, as a category without departments does.
  const auto& tree = dataArray.arrayItems();
  if (index >= 0 && static_cast<std::size_t>(index) < tree.size())
    for (const auto& department : tree[static_cast<std::size_t>(index)]["Departments"].arrayItems())
      if (auto entryOfList = DepartmentClassDepartments::from(department))
        list->departmentArray.push_back(std::move(entryOfList));
  list->classNum = classNum + 1;
  list->text = text + entry->Title();
  pushBoard(list, true);
}
