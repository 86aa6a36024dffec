/*
 * Handles public-account rows in a chain of table row handlers. The three overrides make the same
 * rowOf test, so height, cell and tap agree on which rows belong here and which go on to the next
 * handler. A tap on the row or on its avatar reports the row's officialAccount through one
 * callback.
 */
#include "im/ui/search/CommonSelect/Handler/IMCommonSelectPublicAccountsCellHandler.h"

#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectPublicAccountCell.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"

double IMCommonSelectPublicAccountsCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                        plat::IndexPath indexPath,
                                                                        const plat::Value& data) {
  if (!rowOf<IMCommonSelectPublicAccountCellViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return IMCommonSelectPublicAccountCell::defaultHeight();
}

plat::TableViewCellPtr IMCommonSelectPublicAccountsCellHandler::cellForRowAtIndexPath(
    plat::TableView& tableView, plat::IndexPath indexPath, const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectPublicAccountCellViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  // Null here means either nothing to reuse or a cell of a different class; both lead to a fresh
  // cell.
  auto cell = std::dynamic_pointer_cast<IMCommonSelectPublicAccountCell>(
      tableView.dequeueReusableCell(IMCommonSelectPublicAccountCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<IMCommonSelectPublicAccountCell>();
  cell->setViewModel(row);
  // Must be set again at each binding, or a reused cell would report the account it showed
  // earlier. The callback member is read when the tap comes, so a block set after the cell was
  // made is still the one used.
  cell->setOnAvatarClick(whileAlive([this, row](IMCommonSelectAvatarCell&) {
    callCopy(onPublicAccountsCellClickBlock_, row->officialAccount);
  }));
  return cell;
}

void IMCommonSelectPublicAccountsCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                                      plat::IndexPath indexPath,
                                                                      const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectPublicAccountCellViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  callCopy(onPublicAccountsCellClickBlock_, row->officialAccount);
}
