/*
 * Turns a row number and the account into a view model, a height, a cell or an action. One method
 * makes the view model for both height and cell, so the two agree. What the rows show comes from
 * the account passed in, the conversation's settings and the flags the page copies into the
 * handler. The top switch is handled here, while no-disturb and clearing the records are passed to
 * the page's blocks.
 */
#include "im/ui/publicaccount/PublicAccountDetailCellHandler.h"

#include <cstdlib>

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/publicaccount/PublicAccountDetailCell.h"
#include "im/ui/publicaccount/PublicAccountPagesSDK.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/dispatch/Clock.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

// The values are the row numbers of a followed account, so their order is the order on screen. A
// new row also needs the count in numberOfRowsInSection changed.
enum Row : long { kTopRow = 0, kNoDisturbRow, kChatRow, kHistoryRow, kClearRow, kDescRow };

// Says whether the conversation is on top: its settings must hold a stick time that is a number or
// a text that reads as one.
bool hasStickTime(const std::shared_ptr<IMSConversation>& conversation) {
  if (!conversation) return false;
  const auto ext = conversation->ext();
  if (!ext) return false;
  const plat::Value& stick = (*ext)[PublicAccountDetailCellHandler::kStickTimeKey];
  if (stick.isNumber()) return true;
  if (!stick.isString()) return false;
  const std::string& text = *stick.asString();
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  // The whole text has to be used up: "12.5" counts, "12a" does not, and neither does an empty
  // text.
  return !text.empty() && end && *end == '\0';
}

}  // namespace

PublicAccountDetailCellViewModel
PublicAccountDetailCellHandler::createDetailCellViewModelForPublicAccountInfo(
    const IPublicAccountInfoPtr& info, plat::IndexPath indexPath) {
  PublicAccountDetailCellViewModel row;
  // An account not followed has one row, numbered 0, which would otherwise be taken for the top
  // switch; it is mapped to the description.
  const long index = isSubscribed ? indexPath.row : kDescRow;
  const auto left = [&row](const char* key) {
    row.leftLabelText = IMBundleManager::localizedText(key);
    row.isShowLeftLabel = true;
    row.isShowLineView = true;
  };
  // The blocks end up in the cells' view models, which may outlive the handler; a late switch
  // change then does nothing.
  std::weak_ptr<PublicAccountDetailCellHandler> weak = weak_from_this();
  switch (index) {
    case kTopRow:
      left("PersonChatManageViewController_top_chat");
      row.isShowSwitch = true;
      // Read from the conversation each time rather than from a flag, so reloading the rows is
      // enough to bring the switch back to the stored state.
      row.isSwichtOn = hasStickTime(conversation);
      row.switchChangeBlock = [weak](bool on) {
        if (const auto handler = weak.lock()) handler->setConversationOnTop(on);
      };
      break;
    case kNoDisturbRow:
      left("PublicAccountDetailViewController_receive_message");
      row.isShowSwitch = true;
      row.isSwichtOn = isNoDisturb;
      row.switchChangeBlock = [weak](bool on) {
        const auto handler = weak.lock();
        if (!handler) return;
        IMTrackEventManager::trackingEventName(kDataEvent, on ? "消息免打扰—关到开" : "消息免打扰—开到关");
        if (handler->updateNoDisturb) handler->updateNoDisturb(on);
      };
      break;
    case kChatRow:
      left("PublicAccountDetailCellHandler_look_over_msg");
      row.isShowRightArrow = true;
      break;
    case kHistoryRow:
      left("ChatViewController_toolBarView_RoamingMsg");
      row.isShowRightArrow = true;
      break;
    case kClearRow:
      left("PublicAccountDetailViewController_clear_chat_records");
      break;
    // Also takes kDescRow. A missing account or description leaves the text empty, and the row
    // then gets the plain height.
    default:
      row.descLabelText = info ? info->desc().value_or("") : "";
      row.isShowDescLabel = true;
      break;
  }
  return row;
}

long PublicAccountDetailCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value&) {
  return isSubscribed ? 6 : 1;
}

double PublicAccountDetailCellHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath,
                                                               const plat::Value& data) {
  return PublicAccountDetailCell::cellHeightForViewModel(
      createDetailCellViewModelForPublicAccountInfo(publicAccountOfRow(data), indexPath));
}

plat::TableViewCellPtr PublicAccountDetailCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                             plat::IndexPath indexPath,
                                                                             const plat::Value& data) {
  // Null both when no cell is waiting for reuse and when it is of another type; a new one is made
  // in either case.
  auto cell = std::dynamic_pointer_cast<PublicAccountDetailCell>(
      tableView.dequeueReusableCell(PublicAccountDetailCell::identifier()));
  if (!cell)
    cell = JWBaseTableViewCell::create<PublicAccountDetailCell>(plat::TableViewCell::Style::Default,
                                                                PublicAccountDetailCell::identifier());
  cell->setViewModel(createDetailCellViewModelForPublicAccountInfo(publicAccountOfRow(data), indexPath));
  return cell;
}

void PublicAccountDetailCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  tableView.deselectRow(indexPath, true);
  // The row numbers below have their meaning only for a followed account.
  if (!isSubscribed) return;
  const auto page = controller();
  const auto info = publicAccountOfRow(data);
  switch (indexPath.row) {
    case kChatRow:
      IMTrackEventManager::trackingEventName(kDataEvent, "进入公众号");
      PublicAccountCoordinatingController::sharedInstance()
          .openPublicAccountConversationViewControllerWithPulbicAccount(
              info, true, page ? page->navigationController() : nullptr);
      break;
    case kHistoryRow: {
      IMTrackEventManager::trackingEventName(kDataEvent, "历史消息");
      // A missing account or id becomes an empty id; the page is pushed only if a controller comes
      // back and the detail page still exists.
      const auto conversationId = info ? info->conversationId() : std::nullopt;
      auto roam = IMRoamMessagePage::imui_roamControllerWithConvId(conversationId.value_or(""));
      if (roam && page) qyv_pushViewController(*page, roam, true, nullptr);
      break;
    }
    // Asks only; the page's block shows the question before anything is cleared.
    case kClearRow:
      IMTrackEventManager::trackingEventName(kDataEvent, "清除聊天记录");
      if (onClearHistoryMsg) onClearHistoryMsg();
      break;
    default:
      break;
  }
}

void PublicAccountDetailCellHandler::setConversationOnTop(bool onTop) {
  // Starts from a copy of the current settings so that the other keys survive the write. Settings
  // that are absent or not a dictionary start empty.
  plat::Value ext = plat::Value::dictionary();
  if (conversation)
    if (const auto current = conversation->ext(); current && current->isDictionary()) ext = *current;
  if (onTop) {
    IMTrackEventManager::trackingEventName(kDataEvent, "消息置顶－关到开");
    // Stored as a number, which hasStickTime accepts; turning the switch off removes the key
    // instead of storing zero, since a zero would still count as on top.
    ext.set(kStickTimeKey, plat::Clock::current().secondsSince1970());
  } else {
    IMTrackEventManager::trackingEventName(kDataEvent, "消息置顶－开到关");
    ext.erase(kStickTimeKey);
  }
  if (conversation) {
    const auto page = controller();
    // The save closure holds its own pointer to the conversation, so it stays valid even if the
    // handler's member is replaced.
    const bool written = IMPersonChange::writeExt(
        conversation, ext,
        [c = conversation] { return PublicAccountPagesSDK::shared()->updateConversationConfig(c); },
        page ? page->view() : nullptr);
    if (!written) {
      // The switch shows what is stored again.
      if (reloadRows) reloadRows();
      return;
    }
  }
  // Not reached after a refused write, so listeners are not told of a change that was not stored.
  UiNotification::initWithCode(UI_NOTIFY_TOP_CHANGED, 200)->postNotification();
}
