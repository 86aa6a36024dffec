/*
 * Handles user rows in a chain of table row handlers, leaving other data to the next one. A tap on
 * the row, the avatar or the check box reports the same uid through the same callback. Nothing
 * here changes the checked state; the receiver of the callback has to act on the uid.
 */
#include "im/ui/search/CommonSelect/Handler/IMCommonSelectUserCellHandler.h"

#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectUserCell.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"

double IMCommonSelectUserCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                              plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  if (!rowOf<IMCommonSelectUserCellViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return IMCommonSelectUserCell::defaultHeight();
}

plat::TableViewCellPtr IMCommonSelectUserCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectUserCellViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  // The cast yields null for a missing cell and for one of another class, and the next line
  // creates a cell for both.
  auto cell = std::dynamic_pointer_cast<IMCommonSelectUserCell>(
      tableView.dequeueReusableCell(IMCommonSelectUserCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<IMCommonSelectUserCell>();
  cell->setViewModel(row);
  // Both closures are replaced at each binding, since a reused cell would otherwise report the uid
  // of its former row. They capture the row by shared pointer and this handler by bare pointer,
  // under whileAlive.
  cell->setOnAvatarClick(
      whileAlive([this, row](IMCommonSelectAvatarCell&) { callCopy(onUserCellClickBlock_, row->uid); }));
  cell->setOnRightCheckBoxButtonClick(
      whileAlive([this, row](IMCommonSelectAvatarCell&) { callCopy(onUserCellClickBlock_, row->uid); }));
  return cell;
}

void IMCommonSelectUserCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectUserCellViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  callCopy(onUserCellClickBlock_, row->uid);
}
