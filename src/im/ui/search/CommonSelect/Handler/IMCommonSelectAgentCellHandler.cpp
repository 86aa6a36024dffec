/*
 * Handles agent rows in a chain of table row handlers. Each entry point first asks rowOf whether
 * the data is an agent row and, if not, passes the call on unchanged; otherwise it answers with
 * the agent cell's height, a bound cell or a click report. Avatar taps and row taps end in the
 * same callback with the same three values.
 */
#include "im/ui/search/CommonSelect/Handler/IMCommonSelectAgentCellHandler.h"

#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectAgentCell.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"

double IMCommonSelectAgentCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                               plat::IndexPath indexPath,
                                                               const plat::Value& data) {
  if (!rowOf<IMCommonSelectAgentCellViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return IMCommonSelectAgentCell::defaultHeight();
}

plat::TableViewCellPtr IMCommonSelectAgentCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                             plat::IndexPath indexPath,
                                                                             const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectAgentCellViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  // The cast gives null both when there is no cell to reuse and when the cell is of another class;
  // a new one is created in either case.
  auto cell = std::dynamic_pointer_cast<IMCommonSelectAgentCell>(
      tableView.dequeueReusableCell(IMCommonSelectAgentCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<IMCommonSelectAgentCell>();
  cell->setViewModel(row);
  // Set on every pass, because a reused cell would otherwise still report the row it showed
  // before. The closure keeps the row alive but holds this handler as a bare pointer, hence the
  // whileAlive wrapper.
  cell->setOnAvatarClick(whileAlive([this, row](IMCommonSelectAvatarCell&) {
    callCopy(onAgentCellClickBlock_, row->conversation, row->agentUser, row->agentName);
  }));
  return cell;
}

void IMCommonSelectAgentCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  const auto row = rowOf<IMCommonSelectAgentCellViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  callCopy(onAgentCellClickBlock_, row->conversation, row->agentUser, row->agentName);
}
