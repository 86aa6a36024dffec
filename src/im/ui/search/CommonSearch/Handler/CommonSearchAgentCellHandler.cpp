/*
 * One link in a chain of row handlers. Each table callback tests whether the row data is a
 * CommonSearchAgentsViewModel; if not, the same arguments go to the next handler through the base
 * class. Row and avatar taps meet in handleSelectViewModel.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchAgentCellHandler.h"

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"

void CommonSearchAgentCellHandler::handleSelectViewModel(const CommonSearchAgentsViewModel& row) const {
  pushChatPage(row.conversation);
}

double CommonSearchAgentCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  // All three callbacks must apply this same type test, or a row could get its height from one
  // handler and its cell from another.
  if (!rowOf<CommonSearchAgentsViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return CommonSearchCell::defaultHeight();
}

plat::TableViewCellPtr CommonSearchAgentCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                           plat::IndexPath indexPath,
                                                                           const plat::Value& data) {
  const auto row = rowOf<CommonSearchAgentsViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<CommonSearchCell>(
      tableView.dequeueReusableCell(CommonSearchCell::identifier()));
  // Reached both when the table has no cell to reuse and when the cast finds another cell type.
  if (!cell) cell = JWBaseTableViewCell::create<CommonSearchCell>();
  cell->avatar()->setAgentAvatarWith(row->agentUser);
  cell->setViewModel(row);
  // Set for each row served, since a dequeued cell may have shown another row before. The closure
  // keeps its own copy of row but only a raw this, which is why it goes through whileAlive.
  cell->setOnAvatarClick(whileAlive([this, row](CommonSearchCell&) { handleSelectViewModel(*row); }));
  return cell;
}

void CommonSearchAgentCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                           plat::IndexPath indexPath,
                                                           const plat::Value& data) {
  const auto row = rowOf<CommonSearchAgentsViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  handleSelectViewModel(*row);
}
