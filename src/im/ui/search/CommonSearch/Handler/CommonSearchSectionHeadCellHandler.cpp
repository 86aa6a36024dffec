/*
 * Shows the title rows that head the sections of the results. Height and cell are answered for
 * section-title data and left to the next handler otherwise, while taps are passed on for all
 * data.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchSectionHeadCellHandler.h"

#include "im/ui/search/CommonSearch/View/CommonSearchGroupHeadCell.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"

double CommonSearchSectionHeadCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                   plat::IndexPath indexPath,
                                                                   const plat::Value& data) {
  // The same type test as in cellForRowAtIndexPath; the two must accept the same data, or a row
  // would get the height of one handler and the cell of another.
  if (!rowOf<CommonSearchSectionTitleViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return CommonSearchGroupHeadCell::defaultHeight();
}

plat::TableViewCellPtr CommonSearchSectionHeadCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                                 plat::IndexPath indexPath,
                                                                                 const plat::Value& data) {
  const auto row = rowOf<CommonSearchSectionTitleViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<CommonSearchGroupHeadCell>(
      tableView.dequeueReusableCell(CommonSearchGroupHeadCell::identifier()));
  // Reached with null when nothing could be reused or the reused cell was of another class.
  if (!cell) cell = JWBaseTableViewCell::create<CommonSearchGroupHeadCell>();
  cell->textLabel()->setText(row->title);
  return cell;
}

void CommonSearchSectionHeadCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                                 plat::IndexPath indexPath,
                                                                 const plat::Value& data) {
  // No type test is needed, since title rows are passed on like the rest.
  nextSelect(tableView, indexPath, data);
}
