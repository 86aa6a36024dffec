/*
 * Shows system messages as plain-text cells and lets the user answer those that ask for a
 * decision, passing other messages on to the successor in the handler chain. A tap on the row or
 * on the bubble leads to the notice type, which picks a friend request, a group invitation or a
 * join request. An agree-or-refuse sheet then sends the answer to the service, and its reply marks
 * the message as operated, stores it and reloads the table. The callbacks hold the handler weakly
 * and the message strongly, so an answer is still recorded on the message when the page has gone.
 */
#include "im/ui/chat/SystemMessageCellHandler.h"

#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/cells/ChatPlainTextCell.h"
#include "im/ui/chat/ChatCellSDK.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kIdentifier = "ChatTextCell";
constexpr const char* kOperated = "operated";
constexpr const char* kAccepted = "accepted";

// A message whose ext is not a dictionary counts as unanswered; markOperated() creates the
// dictionary when the first mark is set.
bool isOperated(const IMSSystemMessage& message) {
  return message.ext.isDictionary() && message.ext["operated"].boolValue();
}

// The group id arrives as text in the system info and is parsed into the unsigned 64-bit number
// the group calls take.
std::uint64_t gidOf(const IMSSystemMessage& message) {
  return zxu_unsignedLongLongValue(message.sysInfoDictionary()["gid"].stringValue());
}

std::string uriOf(const IMSSystemMessage& message) {
  return message.sysInfoDictionary()["uri"].stringValue();
}

}  // namespace

double SystemMessageCellHandler::cellHeightForMessage(const IMSMessage::Ptr& message) {
  if (std::dynamic_pointer_cast<IMSSystemMessage>(message))
    return ChatPlainTextCell::cellHeightForMsg(message);
  return successorHeight(message);
}

plat::TableViewCellPtr SystemMessageCellHandler::cellRowForMessage(const IMSMessage::Ptr& message,
                                                                   plat::TableView& table) {
  // The type is tested here as in the height method, so that the height and the cell of a message
  // come from the same handler.
  if (!std::dynamic_pointer_cast<IMSSystemMessage>(message)) return successorCell(message, table);
  const auto page = controller();
  std::shared_ptr<ChatPlainTextCell> cell;
  if (page && page->tableView())
    cell = std::dynamic_pointer_cast<ChatPlainTextCell>(page->tableView()->dequeueReusableCell(kIdentifier));
  if (!cell) {
    cell = std::make_shared<ChatPlainTextCell>(plat::TableViewCell::Style::Subtitle, kIdentifier);
    // Set only on a new cell; a reused one got its delegate when it was made.
    cell->setDelegate(weak_from_this());
  }
  // System messages have no long-press menu.
  const auto& bubble = cell->chatContentView()->longPressView();
  // This is a copy of the list, because the loop removes recognizers from the bubble while it
  // runs.
  const auto recognizers = bubble->gestureRecognizers();
  for (const auto& recognizer : recognizers)
    if (std::dynamic_pointer_cast<plat::LongPressGestureRecognizer>(recognizer))
      bubble->removeGestureRecognizer(recognizer);
  cell->showMessage(message);
  return cell;
}

void SystemMessageCellHandler::didSelectRow(const IMChatRow& row) {
  const auto* message = std::get_if<IMSMessage::Ptr>(&row);
  // A row that holds no message, or a message of another kind, leaves a null pointer here and goes
  // on to the successor.
  if (const auto system = message ? std::dynamic_pointer_cast<IMSSystemMessage>(*message) : nullptr)
    return processRecentSysMsg(system);
  if (successor()) successor()->didSelectRow(row);
}

void SystemMessageCellHandler::actionTapOnChatContentView(MessageCell& cell) {
  // Wrapping the cell's message as a row gives a tap on the bubble the same path as a selection of
  // the row.
  didSelectRow(IMChatRow(cell.message()));
}

bool SystemMessageCellHandler::setAvatarImageViewCustomized(CircleAvatarView& avatar,
                                                            const IMSMessage::Ptr& message) {
  // A missing message or sender passes a null agent user instead of being dereferenced.
  avatar.setAgentAvatarWith(message && message->sender ? message->sender->getAgentUser() : nullptr);
  return true;
}

void SystemMessageCellHandler::processRecentSysMsg(const std::shared_ptr<IMSSystemMessage>& message) {
  if (!message) return;
  const auto notice = message->notifyType();
  // Type 6 is the friend request. Types 15 to 27 go to the group method, which acts on 21 and 24
  // only, so a tap on type 16, for example, has no effect.
  if (notice == 6)
    processChatSysMsg(message);
  else if (notice >= 15 && notice <= 27)
    processGroupSysMsg(message);
}

void SystemMessageCellHandler::markOperated(IMSSystemMessage& message, std::optional<bool> accepted) {
  if (!message.ext.isDictionary()) message.ext = plat::Value::dictionary();
  message.ext.set(kOperated, true);
  // Without a value the accepted key is left alone: the message is closed to further answers, but
  // neither agreement nor refusal is recorded.
  if (accepted) message.ext.set(kAccepted, *accepted);
}

void SystemMessageCellHandler::settle(const std::weak_ptr<CellHandler>& handler,
                                      const std::shared_ptr<IMSSystemMessage>& message,
                                      std::optional<bool> accepted) {
  // The mark comes first, since the store saves this same message object and the cells read it on
  // the next reload.
  markOperated(*message, accepted);
  store(handler, message);
}

// The answer is the service's: the row keeps showing it. A mark the store refused is lost at the
// next start, so the person is told it was not saved.
void SystemMessageCellHandler::store(const std::weak_ptr<CellHandler>& handler,
                                     const std::shared_ptr<IMSSystemMessage>& message) {
  const auto self = handler.lock();
  const auto page = self ? self->controller() : nullptr;
  // The page serves only to supply a view; when the handler or the page is gone the write is still
  // requested, with a null view. The lambda's shared pointer keeps the message alive until the
  // write has run.
  IMPersonChange::write([message] { return ChatCellSDK::shared()->updateMessage(message); }, nullptr, nullptr,
                        page ? page->view() : nullptr);
}

void SystemMessageCellHandler::redraw(const std::weak_ptr<CellHandler>& handler) {
  const auto self = handler.lock();
  const auto page = self ? self->controller() : nullptr;
  if (page && page->tableView()) page->tableView()->reloadData();
}

void SystemMessageCellHandler::showText(const std::string& text) {
  if (const auto page = controller()) QYVToastHud::instance()->show(true, text, page->view());
}

void SystemMessageCellHandler::showChoice(std::function<void(bool accept)> decide) {
  const auto page = controller();
  if (!page) return;
  // Letting someone in is no destructive choice: neither answer is drawn as a warning.
  const std::string agree = IMBundleManager::localizedText("SysMsgViewController_ac_Btn_Agree");
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", IMBundleManager::localizedText("Common_msg_Cancel"), "",
      std::vector<std::string>{agree, IMBundleManager::localizedText("SysMsgViewController_ac_Btn_Refuse")});
  sheet->setHandler([decide = std::move(decide), agree](plat::AlertView& shown, long index) {
    // Cancel must leave before the comparison below, which would otherwise take it for a refusal.
    if (index == shown.cancelButtonIndex()) return;
    // The answer is read from the button's title, so it does not depend on how the sheet numbers
    // its buttons. It is compared with the very string the button was made from.
    decide(shown.buttonTitleAtIndex(index) == agree);
  });
  sheet->showInView(page->view());
}

void SystemMessageCellHandler::processChatSysMsg(const std::shared_ptr<IMSSystemMessage>& message) {
  // An answered message opens no second sheet, so the service is not asked again about a settled
  // request.
  if (!CommonMethods::isNetworkAvaible(true) || message->notifyType() != 6 || isOperated(*message)) return;
  std::weak_ptr<CellHandler> weak = weak_from_this();
  showChoice([weak, message](bool accept) {
    const auto failure = [weak, message](const plat::Error& error) {
      // The requester withdrew it: nothing is left to answer.
      if (isEqualToErrorCode(error, "IMF/REQUEST_NOT_FOUND")) {
        settle(weak, message, std::nullopt);
        redraw(weak);
      }
      if (const auto self = std::static_pointer_cast<SystemMessageCellHandler>(weak.lock()))
        self->showText(imsdkErrorDescription(error));
    };
    ChatCellSDK::shared()->approveFriendRequest(
        uriOf(*message), accept, 0,
        [weak, message, accept] {
          if (!accept) {
            settle(weak, message, false);
            return redraw(weak);
          }
          // The mark is set where the cells read it; only the store waits on the background queue.
          markOperated(*message, true);
          // The reload needs only the mark in memory, so the row changes without waiting for the
          // store.
          redraw(weak);
          store(weak, message);
        },
        failure);
  });
}

void SystemMessageCellHandler::processGroupSysMsg(const std::shared_ptr<IMSSystemMessage>& message) {
  if (!CommonMethods::isNetworkAvaible(true)) return;
  const auto notice = message->notifyType();
  // This holds for each group notice, including those settled without an answer because the
  // request had vanished.
  if (isOperated(*message)) return;
  std::weak_ptr<CellHandler> weak = weak_from_this();
  if (notice == 24) {
    showChoice([weak, message](bool accept) {
      ChatCellSDK::shared()->approveGroupInvitation(
          gidOf(*message), accept,
          [weak, message, accept] {
            // The mark is set only in the success callback, so an invitation the service did not
            // accept an answer for is not shown as answered.
            settle(weak, message, accept);
            redraw(weak);
          },
          [weak, message](const plat::Error& error) {
            // The invitation no longer exists, so the message is closed with no accepted value;
            // other errors leave it open for another try.
            if (isEqualToErrorCode(error, "IMG/INVITATION_NOT_FOUND")) {
              settle(weak, message, std::nullopt);
              redraw(weak);
            }
            if (const auto self = std::static_pointer_cast<SystemMessageCellHandler>(weak.lock()))
              self->showText(imsdkErrorDescription(error));
          });
    });
  } else if (notice == 21) {
    // An ordinary member cannot answer; without a local copy the service decides.
    const auto group = IMSComponentSDK::shared()->getGroupByGid(gidOf(*message));
    // Role 1 is the ordinary member. The test needs a group object, so a null one passes on to the
    // sheet.
    if (group && group->role() == 1) return;
    showChoice([weak, message](bool accept) {
      // Unlike the invitation, this answer goes through a method of the handler, so nothing is
      // sent when the handler was released while the sheet was open.
      if (const auto self = std::static_pointer_cast<SystemMessageCellHandler>(weak.lock()))
        self->answerJoinRequest(message, accept);
    });
  }
}

void SystemMessageCellHandler::answerJoinRequest(const std::shared_ptr<IMSSystemMessage>& message,
                                                 bool accept) {
  std::weak_ptr<CellHandler> weak = weak_from_this();
  // The call needs both the group id and the applicant's uri, since one group can have several
  // requests waiting.
  ChatCellSDK::shared()->approveMember(
      gidOf(*message), uriOf(*message), accept,
      [weak, message, accept] {
        settle(weak, message, accept);
        redraw(weak);
      },
      [weak, message](const plat::Error& error) {
        // The handler may be gone by now. It is needed only for the toast, so the marks below are
        // set without testing it.
        const auto self = std::static_pointer_cast<SystemMessageCellHandler>(weak.lock());
        if (isEqualToErrorCode(error, "IMG/GROUP_NOT_FOUND")) {
          settle(weak, message, std::nullopt);
          redraw(weak);
          if (self)
            self->showText(IMBundleManager::localizedText("SystemMessageCellHandler_group_already_dissolve"));
          // The dissolved-group text replaces the service's description, so this case must leave
          // before the general message at the end.
          return;
        }
        // Here the group still exists but the request does not: the message is closed in the same
        // way, and the service's own error text follows.
        if (isEqualToErrorCode(error, "IMG/REQUEST_NOT_FOUND")) {
          settle(weak, message, std::nullopt);
          redraw(weak);
        }
        if (self) self->showText(imsdkErrorDescription(error));
      });
}
