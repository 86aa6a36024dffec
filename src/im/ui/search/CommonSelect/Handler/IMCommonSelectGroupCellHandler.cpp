/*
 * Handles group rows in a chain of table row handlers, passing data of other kinds to the next
 * one. The row found by rowOf decides the height, is bound to a new or reused cell, and supplies
 * the groupInfo that both a row tap and an avatar tap report through one callback.
 */
#include "im/ui/search/CommonSelect/Handler/IMCommonSelectGroupCellHandler.h"

#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectGroupCell.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"

double IMCommonSelectGroupCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                               plat::IndexPath indexPath,
                                                               const plat::Value& data) {
  if (!rowOf<IMCommonSelectGroupCellViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return IMCommonSelectGroupCell::defaultHeight();
}

plat::TableViewCellPtr IMCommonSelectGroupCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                             plat::IndexPath indexPath,
                                                                             const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectGroupCellViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  // An empty reuse queue and a cell of the wrong class both come out of the cast as null, so the
  // next line covers both.
  auto cell = std::dynamic_pointer_cast<IMCommonSelectGroupCell>(
      tableView.dequeueReusableCell(IMCommonSelectGroupCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<IMCommonSelectGroupCell>();
  cell->setViewModel(row);
  // A reused cell carries the closure of its former row, so this must be replaced each time the
  // cell is bound. The row is captured by shared pointer and groupInfo is read at the tap, not at
  // binding.
  cell->setOnAvatarClick(whileAlive(
      [this, row](IMCommonSelectAvatarCell&) { callCopy(onGroupCellClickBlock_, row->groupInfo); }));
  return cell;
}

void IMCommonSelectGroupCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectGroupCellViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  callCopy(onGroupCellClickBlock_, row->groupInfo);
}
