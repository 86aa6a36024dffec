/*
 * Answers the table for person rows and covers both uses of the search: picking users for a host
 * and opening a chat. With a host callback, taps go through reportUser, which also brings the
 * check state up to date in multiple choice. Without one, a row tap opens the chat, directly when
 * the row knows its conversation and after an asynchronous lookup when it does not. The host
 * remains the owner of the selection; the row model only mirrors its last answer.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchUserCellHandler.h"

#include "foundation/ZXULog.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "uikit/QYVToastHud.h"

void CommonSearchUserCellHandler::refreshCellViewModelCheckState(CommonSearchUserCellViewModel& row) const {
  // Both conditions are needed: in single choice, or without a status callback, the row keeps the
  // state it has.
  if (isMultiSelected_ && isSelectedForUser_) row.setSelectedStatus(isSelectedForUser_(row.uid));
}

double CommonSearchUserCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  if (!rowOf<CommonSearchUserCellViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return CommonSearchCell::defaultHeight();
}

plat::TableViewCellPtr CommonSearchUserCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                          plat::IndexPath indexPath,
                                                                          const plat::Value& data) {
  const auto row = rowOf<CommonSearchUserCellViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<CommonSearchCell>(
      tableView.dequeueReusableCell(CommonSearchCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<CommonSearchCell>();
  // A uid of 0 marks a row without a usable user: it is logged and no image is requested, but the
  // rest of the row is still bound.
  if (row->uid != 0)
    cell->avatar()->setImageWithUid(row->uid);
  else
    ZXU_LOG_ERROR("error uid = 0");
  // The width is written in both branches because the model outlives a single bind: one shown
  // earlier with the 33-point check box area must fall back to 0 when the check box no longer
  // applies.
  if (isMultiSelected_ && isSelectedForUser_) {
    row->rightCheckBoxAreaWidth = kCheckBoxAreaWidth;
    row->setSelectedStatus(isSelectedForUser_(row->uid));
  } else {
    row->rightCheckBoxAreaWidth = 0;
  }
  // Comes after the check box width and state are set, so that the cell is given a finished model.
  cell->setViewModel(row);
  cell->setOnAvatarClick(whileAlive([this, row](CommonSearchCell&) {
    if (onUserCellClickBlock_) return reportUser(*row);
    IMSComponent::triggerAvatarClick(row->uid, controller());
  }));
  // Outside multiple choice, or without a host callback, a tap on the check box does nothing.
  cell->setOnRightCheckBoxButtonClick(whileAlive([this, row](CommonSearchCell&) {
    if (isMultiSelected_ && onUserCellClickBlock_) reportUser(*row);
  }));
  return cell;
}

void CommonSearchUserCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                          plat::IndexPath indexPath,
                                                          const plat::Value& data) {
  IMTrackEventManager::trackingEventName(CommonSearchComponent::kTrackEventName, kSearchSucceededParam);
  const auto row = rowOf<CommonSearchUserCellViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  chooseUser(*row);
}

// Requires onUserCellClickBlock_ to be set, which the callers check. The row survives the host's
// callback because each caller keeps a shared pointer to it: the row tap in a local, the cell taps
// in the running copy of their body.
void CommonSearchUserCellHandler::reportUser(CommonSearchUserCellViewModel& row) const {
  const auto report = onUserCellClickBlock_;
  // In single choice this stays empty, and the row's state is not touched after the report.
  const auto status = isMultiSelected_ ? isSelectedForUser_ : nullptr;
  report(row.uid);
  // The host's answer as the row's state, through the copies: this handler may be gone by now.
  if (status) row.setSelectedStatus(status(row.uid));
}

// Tries the cheapest way first. A row with a conversation id opens that chat at once; a row with
// uid 42 and an empty id asks for the conversation of entity "42" and waits for the answer.
void CommonSearchUserCellHandler::chooseUser(CommonSearchUserCellViewModel& row) const {
  if (onUserCellClickBlock_) return reportUser(row);
  const auto& sdk = IMSComponentSDK::shared();
  if (!row.conversationId.empty()) return pushChatPage(sdk->getConversation(row.conversationId));
  // Someone found who is no friend yet: the group service may have to be asked for the chat.
  sdk->findConversationByEntity(
      std::to_string(row.uid),
      whileAlive([this](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
        const auto owner = controller();
        // The answer can come after the user has moved on; it is then dropped, so neither a chat
        // page nor an error appears over another page.
        if (!owner || !IMChatOpener::isOnShow(*owner)) return;
        if (conversation) return pushChatPage(conversation);
        QYVToastHud::instance()->show(true, imsdkErrorDescription(error), owner ? owner->view() : nullptr);
      }));
}
