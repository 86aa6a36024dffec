// The long-press menu actions and resend of every cell handler.

#include <algorithm>

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSXMLDocument.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/cells/IMSMessage+Cell.h"
#include "im/ui/chat/CellHandler.h"
#include "im/ui/chat/ChatCellSDK.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/CollectionModuleTransfer.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVTableViewUtil.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr std::uint64_t kForwardOptions = 35;  // search and recent contacts, groups, file assistant
constexpr std::chrono::milliseconds kResendDelay{300};
// A picture body larger than this is not read for the cloud disk.
constexpr std::size_t kMaxNetDiskBody = 64 * 1024;

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

plat::Value pageCaller(const std::shared_ptr<MessageViewController>& page) {
  return plat::Value::dictionary(
      {{"KEY_CMP_SRC_CONTROLLER", plat::Value(std::static_pointer_cast<plat::Object>(page))}});
}

std::shared_ptr<IMSConversation> conversationOf(const IMSMessage& message) {
  return IMSComponentSDK::shared()->getConversation(message.conversationId);
}

std::uint64_t senderUid(const IMSMessage& message) {
  return message.sender ? zxu_unsignedLongLongValue(message.sender->uriString()) : 0;
}

}  // namespace

std::uint64_t CellHandler::menuActionsAnswered() const {
  return IMSMessageMenuTypeCopy | IMSMessageMenuTypeCopyText | IMSMessageMenuTypeForward |
         IMSMessageMenuTypeDelete | IMSMessageMenuTypeErpTask | IMSMessageMenuTypeSaveToNetDisk |
         IMSMessageMenuTypeRecall | IMSMessageMenuTypeCollection;
}

std::string CellHandler::contentBody(const std::string& content) {
  const auto separator = content.find("\r\n\r\n");
  return separator == std::string::npos ? content : content.substr(separator + 4);
}

void CellHandler::showToast(const std::string& key) const {
  const auto page = controller();
  if (page && page->isViewLoaded())
    QYVToastHud::instance()->show(true, IMBundleManager::localizedText(key), page->view());
  else
    QYVToastHud::instance()->show(true, IMBundleManager::localizedText(key));
}

// ---- copy

void CellHandler::menuItemCopy(MessageCell& cell) {
  cell.resignFirstResponder();
  const auto& message = cell.message();
  if (!message) return;
  const std::string body = contentBody(message->content);
  // The plain-text item first; the encoded string then replaces it.
  plat::Pasteboard::general().setStrings({body});
  plat::Pasteboard::general().setString(QYVSmileyManager::encodeRichText(body));
}

void CellHandler::menuItemCopyText(MessageCell& cell) {
  cell.resignFirstResponder();
  const auto& message = cell.message();
  if (!message) return;
  plat::Pasteboard::general().setString(QYVSmileyManager::encodeRichText(contentBody(message->content)));
}

// ---- forward

void CellHandler::menuItemForward(MessageCell& cell) {
  cell.resignFirstResponder();
  chatCellForwardingClick(cell.message());
}

void CellHandler::confirmForward(const std::string& name, std::function<void()> confirmed) {
  auto alert = std::make_shared<plat::AlertView>(text("CellHandler_make_sure_send_to"), name,
                                                 text("Common_msg_Cancel"),
                                                 std::vector<std::string>{text("Common_msg_Confirm")});
  alert->setHandler([confirmed](plat::AlertView&, long index) {
    if (index == 1) confirmed();
  });
  alert->show();
}

void CellHandler::chatCellForwardingClick(const IMSMessage::Ptr& message) {
  const auto page = controller();
  const auto& make = IMScreens::shared().commonSelectViewController;
  if (!page || !message || !make) return;
  const auto picker = make(kForwardOptions, 0, text("AddrBookTransmitViewController_select_transmit_member"));
  if (!picker) return;
  const std::weak_ptr<CellHandler> weak = weak_from_this();
  picker->onUserCellClickBlock = [weak, message](std::uint64_t uid) {
    if (!weak.lock()) return;
    UCEUserInfoCache::sharedUserInfoCache()->userInfoWithUid(
        uid, [weak, message, uid](const std::shared_ptr<UCUser>& user, int, const plat::Error&) {
          const auto self = weak.lock();
          if (!self) return;
          const std::string name =
              user ? user->uce_displayName().value_or(std::to_string(uid)) : std::to_string(uid);
          self->confirmForward(name, [weak, message, uid] {
            if (!weak.lock()) return;
            // Someone who is no friend yet: the chat may have to be asked of the group service.
            IMSComponentSDK::shared()->findConversationByEntity(
                std::to_string(uid), [weak, message](const std::shared_ptr<IMSConversation>& conversation,
                                                     const plat::Error& error) {
                  const auto self = weak.lock();
                  if (!self) return;
                  if (conversation) return self->forwardingMessage(message, conversation);
                  const auto page = self->controller();
                  QYVToastHud::instance()->show(true, imsdkErrorDescription(error),
                                                page ? page->view() : nullptr);
                });
          });
        });
  };
  picker->onGroupCellClickBlock = [weak, message](const std::shared_ptr<IMSGroupObject>& object) {
    const auto self = weak.lock();
    if (!self || !object) return;
    const IMSGroup group = object->group();
    self->confirmForward(group.name, [weak, message, group] {
      const auto self = weak.lock();
      if (!self) return;
      // Department groups keep files to their managers.
      if (message->messageType == IMSMessageTypeFile && group.tag == 4 && group.role == 1) {
        QYVToastHud::instance()->show(true, "部门群普通成员不能转发文件");
        return;
      }
      self->forwardingMessage(message, IMSComponentSDK::shared()->getConversation(group.convId));
    });
  };
  picker->onAgentCellClickBlock = [weak, message](const std::shared_ptr<IMSConversation>& conversation,
                                                  const std::shared_ptr<IMSAgentUser>&,
                                                  const std::string& agentName) {
    const auto self = weak.lock();
    if (!self) return;
    self->confirmForward(agentName, [weak, message, conversation] {
      if (const auto self = weak.lock()) self->forwardingMessage(message, conversation);
    });
  };
  qyv_pushViewController(*page, picker, true, nullptr);
}

void CellHandler::forwardingMessage(const IMSMessage::Ptr& message,
                                    const std::shared_ptr<IMSConversation>& conversation) {
  const auto page = controller();
  if (!page || !message) return;
  notifyRecentChangeForLastMsg();
  const auto target =
      conversation ? MessageViewController::controllerWithConversation(conversation) : nullptr;
  if (!target) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] no chat to forward to");
    return;
  }
  target->setHidesBottomBarWhenPushed(true);
  target->view()->layoutIfNeeded();
  if (const auto navigation = page->navigationController()) {
    const auto stack = navigation->viewControllers();
    std::vector<plat::ViewControllerPtr> next;
    if (!stack.empty()) next.push_back(stack.front());
    next.push_back(target);
    navigation->setViewControllers(next, true);
  }
  // A new message of the same content: the source chat keeps its own object, whose sender,
  // time and conversation sending would otherwise rewrite.
  const auto copy = IMSMessage::messageWithText(message->content);
  if (!copy) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] message cannot be forwarded: unreadable content");
    return;
  }
  IMExtentionManager::currentManager().im_serial_queue()->async(
      [conversation, copy] { IMSComponentSDK::shared()->sendMessage(conversation, copy); });
}

// ---- delete and resend

bool CellHandler::isOwnMessage(const IMSMessage& message) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user && senderUid(message) == user->uid();
}

std::optional<std::size_t> CellHandler::rowOfMessage(const IMSMessage::Ptr& message) const {
  const auto page = controller();
  if (!page || !message) return std::nullopt;
  for (std::size_t i = 0; i < page->arrChatMsg.size(); ++i)
    if (const auto* row = std::get_if<IMSMessage::Ptr>(&page->arrChatMsg[i]);
        row && *row && (*row)->isEqual(*message))
      return i;
  return std::nullopt;
}

CellHandler::Removal CellHandler::removeMessageRow(const IMSMessage::Ptr& message) {
  Removal removal;
  const auto page = controller();
  const auto row = rowOfMessage(message);
  if (!page || !row) return removal;
  auto& rows = page->arrChatMsg;
  const std::size_t i = *row;
  const auto isMessage = [&](std::size_t at) { return std::holds_alternative<IMSMessage::Ptr>(rows[at]); };
  // The tip above goes with a message that no message follows. What stands above is looked at
  // on every row, the second included: a message there is never taken for a tip.
  const bool nothingAfter = i + 1 >= rows.size() || !isMessage(i + 1);
  const bool tipGoes = i > 0 && nothingAfter && !isMessage(i - 1);
  removal.wasLast = i + 1 == rows.size();
  rows.erase(rows.begin() + static_cast<long>(i));
  std::vector<plat::IndexPath> paths{plat::IndexPath::forRow(static_cast<long>(i), 0)};
  if (tipGoes) {
    rows.erase(rows.begin() + static_cast<long>(i - 1));
    paths.insert(paths.begin(), plat::IndexPath::forRow(static_cast<long>(i - 1), 0));
  }
  if (page->tableView())
    page->tableView()->deleteRows(paths, isOwnMessage(*message) ? plat::TableView::RowAnimation::Right
                                                                : plat::TableView::RowAnimation::Left);
  removal.removed = true;
  removal.remaining = rows.size();
  // The recent list is told of a message, never of a time tip.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (const auto* m = std::get_if<IMSMessage::Ptr>(&*it); m && *m) {
      removal.newLast = *m;
      break;
    }
  return removal;
}

// Both change the chat only once the store took the delete: a refused one leaves the row (and,
// for a resend, sends no copy that a restart would show beside it) and tells the person.
void CellHandler::menuItemDelete(MessageCell& cell) {
  const auto message = cell.message();
  if (!rowOfMessage(message)) return;
  const std::weak_ptr<CellHandler> weak = weak_from_this();
  const auto page = controller();
  IMPersonChange::write([message] { return ChatCellSDK::shared()->deleteMessage(message); },
                        [weak, message] {
                          const auto self = weak.lock();
                          if (!self) return;
                          const auto removal = self->removeMessageRow(message);
                          if (!removal.removed || !removal.wasLast) return;
                          if (removal.newLast)
                            self->notifyRecentChange(removal.newLast);
                          else
                            self->checkLastMessage(message);
                        },
                        nullptr, page ? page->view() : nullptr);
}

// The failed row stays until its delete is written: a second tap meanwhile finds it still there
// and would send the line twice, so a line being resent takes no other resend.
void CellHandler::resendMessage(MessageCell& cell) {
  const auto message = cell.message();
  if (!rowOfMessage(message) || isBeingResent(message)) return;
  resending_.push_back(message);
  const auto conversation = conversationOf(*message);
  const std::weak_ptr<CellHandler> weak = weak_from_this();
  const auto page = controller();
  IMPersonChange::write(
      [message] { return ChatCellSDK::shared()->deleteMessage(message); },
      [weak, message, conversation] {
        if (const auto self = weak.lock()) {
          self->removeMessageRow(message);
          self->resendAnswered(message);
        }
        plat::DispatchQueue::main()->after(kResendDelay, [weak, message, conversation] {
          if (const auto self = weak.lock())
            if (const auto shown = self->controller(); shown && shown->tableView())
              qyv_scrollsToBottom(*shown->tableView(), false);
          if (!conversation) return;
          IMExtentionManager::currentManager().im_serial_queue()->async(
              [conversation, message] { IMSComponentSDK::shared()->sendMessage(conversation, message); });
        });
      },
      [weak, message] {
        if (const auto self = weak.lock()) self->resendAnswered(message);
      },
      page ? page->view() : nullptr);
}

bool CellHandler::isBeingResent(const IMSMessage::Ptr& message) const {
  return std::any_of(resending_.begin(), resending_.end(),
                     [&](const IMSMessage::Ptr& pending) { return pending->isEqual(*message); });
}

void CellHandler::resendAnswered(const IMSMessage::Ptr& message) {
  std::erase_if(resending_, [&](const IMSMessage::Ptr& pending) { return pending->isEqual(*message); });
}

// ---- ERP, cloud disk

void CellHandler::menuItemErpTask(MessageCell& cell) {
  const auto textMessage = std::dynamic_pointer_cast<IMSTextMessage>(cell.message());
  const auto page = controller();
  if (!textMessage || !page) return;
  KQPWendel::instance()->triggerEvent(
      pageCaller(page), "im_click_placeOrder",
      plat::Value::dictionary({{"uid", plat::Value(static_cast<long long>(senderUid(*textMessage)))},
                               {"title", plat::Value(textMessage->text)}}));
}

std::optional<std::string> CellHandler::netDiskSaveAddress(const IMSMessage& message) {
  std::string name, md5;
  if (const auto* file = dynamic_cast<const IMSFileMessage*>(&message)) {
    if (!file->file) return std::nullopt;
    name = file->file->name;
    md5 = file->file->md5;
  } else if (const auto* picture = dynamic_cast<const IMSPictureMessage*>(&message)) {
    // The body after the header block, as copying reads it.
    std::string body = contentBody(message.content);
    for (auto at = body.find("\r\n"); at != std::string::npos; at = body.find("\r\n", at))
      body.erase(at, 2);
    if (body.size() > kMaxNetDiskBody) return std::nullopt;
    const auto document = IMSXMLDocument::parse(body);
    if (!document) return std::nullopt;
    const auto img = document->root().findFirst("img");
    if (!img) return std::nullopt;
    md5 = img.attribute("md5").value_or("");
    const std::string type = img.attribute("mime").value_or("jpg");
    if (picture->pictureCoupleFile && picture->pictureCoupleFile->originPicture)
      name = picture->pictureCoupleFile->originPicture->name;
    if (name.empty()) name = md5 + "." + type;
  } else {
    return std::nullopt;
  }
  // Both values come from the sender: each stays one query value.
  return "cmp://rar.od.irodov.netdisk/netdisk_save?name=" + zxu_URLEncodedString(name) +
         "&md5=" + zxu_URLEncodedString(md5);
}

void CellHandler::menuItemSaveToNetDisk(MessageCell& cell) {
  const auto page = controller();
  const auto& message = cell.message();
  if (!page || !message) return;
  const auto address = netDiskSaveAddress(*message);
  if (!address) return;
  const std::weak_ptr<CellHandler> weak = weak_from_this();
  KQPWendel::instance()->goPage(pageCaller(page), *address, [weak](const plat::Value& result) {
    const auto self = weak.lock();
    if (!self) return;
    const auto& value = result["result"];
    const bool saved =
        value.isString() ? zxu_unsignedLongLongValue(value.stringValue()) != 0 : value.boolValue();
    self->showToast(saved ? "MessageCellMenu_SaveNetDisk_Success" : "MessageCellMenu_SaveNetDisk_Failed");
  });
}

// ---- recall

void CellHandler::menuItemRecall(MessageCell& cell) {
  const auto message = cell.message();
  if (!message) return;
  const auto conversation = conversationOf(*message);
  std::shared_ptr<plat::ProgressHUD> hud;
  if (const auto window = plat::Window::keyWindow()) {
    hud = plat::ProgressHUD::showHUDAddedTo(window, true);
    hud->setMode(plat::ProgressHUD::Mode::Indeterminate);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setLabelText(text("MessageViewController_Recall_Message_Recalling"));
  }
  const auto file = std::dynamic_pointer_cast<IMSFileMessage>(message);
  const std::int64_t groupType = conversation ? conversation->entityGroupType() : 0;
  const std::uint64_t groupId = conversation ? conversation->groupId() : 0;
  ChatCellSDK::shared()->recallMessage(
      message,
      [hud, file, groupType, groupId] {
        if (hud) hud->hide(true);
        // The shared entry goes only once the message is gone for everyone.
        if (!file || !file->file) return;
        if (groupType != 0)
          ChatCellSDK::shared()->deleteGroupShareFile(
              groupId, file->file->dentryId, [](const plat::Error& error) {
                if (error)
                  ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 删除群共享文件失败 {}", error.localizedDescription());
              });
        else
          ChatCellSDK::shared()->deleteContactFile(
              file->conversationId, file->file->dentryId, [](const plat::Error& error) {
                if (error)
                  ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 删除来往文件失败 {}", error.localizedDescription());
              });
      },
      [hud] {
        if (hud) hud->hide(true);
        const bool reachable = ChatCellSDK::shared()->isNetworkReachable();
        auto alert = std::make_shared<plat::AlertView>(
            "",
            text(reachable ? "MessageViewController_Recall_Message_Fail_Recall"
                           : "MessageViewController_Recall_Message_Fail_Network"),
            text("MessageViewController_Recall_Message_OK"));
        alert->show();
      });
}

// ---- collect

void CellHandler::menuItemCollection(MessageCell& cell) {
  const auto message = cell.message();
  if (!message) return;
  const auto conversation = conversationOf(*message);
  if (!conversation) return;
  const auto contact = conversation->contactURI();
  const std::int64_t contactType = contact ? contact->getURIType() : 0;
  const std::weak_ptr<CellHandler> weak = weak_from_this();
  if (conversation->entityGroupType() == 1 || contactType == IMSURITypePerson) {
    const bool personChat = contactType == IMSURITypePerson && conversation->entityGroupType() != 1;
    const std::int64_t senderType = message->sender ? message->sender->getURIType() : 0;
    if (personChat || senderType != IMSURITypeOtherAgent) {
      const std::uint64_t uid = senderUid(*message);
      UCEUserInfoCache::sharedUserInfoCache()->userInfoWithUid(
          uid, [weak, message, uid](const std::shared_ptr<UCUser>& user, int, const plat::Error&) {
            const auto self = weak.lock();
            if (!self) return;
            self->addMessageToCollection(message, user ? user->nickName() : "",
                                         UCEUserAvtarManager::getAvatarURLWithUid(uid, 120).value_or(""));
          });
      return;
    }
    const auto agent = message->sender->getAgentUser();
    addMessageToCollection(message, agent ? displayName(*agent) : "", agent ? agent->avatarUrl() : "");
    return;
  }
  if (contactType == IMSURITypeOfficialAccount) {
    const auto account = getOfficialAccount(*conversation);
    addMessageToCollection(message, account ? account->name : "", account ? account->avatarUrl : "");
    return;
  }
  const auto agent = contact ? contact->getAgentUser() : nullptr;
  addMessageToCollection(message, agent ? displayName(*agent) : "", agent ? agent->avatarUrl() : "");
}

void CellHandler::addMessageToCollection(const IMSMessage::Ptr& message, const std::string& name,
                                         const std::string& icon) {
  const std::weak_ptr<CellHandler> weak = weak_from_this();
  CollectionModuleTransfer::addMessageToCollection(message, name, icon, [weak](bool saved) {
    if (const auto self = weak.lock())
      self->showToast(saved ? "ChatViewController_toolBarView_Collected"
                            : "ChatViewController_toolBarView_Collection_Fail");
  });
}
