/*
 * Answers the table for rows whose data is a group row model and passes other data to the next
 * handler in the chain. The three overrides start with the same type test, so a row's height, cell
 * and tap are claimed by the same handler. Both kinds of tap ask the host's callback first and
 * open a page themselves when none is set.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchGroupCellHandler.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"

double CommonSearchGroupCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  if (!rowOf<CommonSearchGroupCellViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return CommonSearchCell::defaultHeight();
}

plat::TableViewCellPtr CommonSearchGroupCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                           plat::IndexPath indexPath,
                                                                           const plat::Value& data) {
  const auto row = rowOf<CommonSearchGroupCellViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  // The cast gives null both when the table has no cell to reuse and when the cell is of another
  // class; either way a new one is made below.
  auto cell = std::dynamic_pointer_cast<CommonSearchCell>(
      tableView.dequeueReusableCell(CommonSearchCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<CommonSearchCell>();
  cell->avatar()->setGrpAvatarWith(IMSGroupObject::init(row->groupInfo));
  cell->setViewModel(row);
  // The tap holds the row by shared pointer, so its group is still there if the list has been
  // replaced meanwhile.
  cell->setOnAvatarClick(whileAlive([this, row](CommonSearchCell&) {
    // Control leaves right after the host's callback, which may have freed this handler; no member
    // may be read past this point.
    if (onGroupCellClickBlock_) return callCopy(onGroupCellClickBlock_, row->groupInfo);
    const auto& factory = IMScreens::shared().groupChatManageViewController;
    if (factory) pushPage(factory(IMSGroupObject::init(row->groupInfo), false));
  }));
  return cell;
}

void CommonSearchGroupCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                           plat::IndexPath indexPath,
                                                           const plat::Value& data) {
  const auto row = rowOf<CommonSearchGroupCellViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  if (onGroupCellClickBlock_) return callCopy(onGroupCellClickBlock_, row->groupInfo);
  pushChatPage(IMSComponentSDK::shared()->getConversation(row->conversationId));
}
