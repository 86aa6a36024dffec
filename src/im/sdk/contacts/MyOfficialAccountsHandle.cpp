/*
 * Turns official-account system notices into calls on the account facade and into a short
 * replacement message. An incoming message is cast, its command is looked up in a fixed table, the
 * time and sender checks decide whether the facade is touched, and one switch both calls the
 * facade and fills the new content. Notices built locally share the last rewriting step and go out
 * through a callback. The facade is held weakly, so it may be gone when a notice arrives.
 */
#include "im/sdk/contacts/MyOfficialAccountsHandle.h"

#include <map>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/contacts/MyFriendCoreMessageHandle.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"

namespace {

// These values travel in the message's ext as "notifyType", so changing one changes what readers
// of that entry get. None may be 0, which the lookup returns for an unknown command.
enum Notice {
  kSubscribe = 33,
  kUnsubscribe = 34,
  kInfoChange = 35,
  kCancel = 37,
  kMenuChange = 38,
  kCollect = 43,
  kUnCollect = 44,
};

const std::map<std::string, int>& commands() {
  static const std::map<std::string, int> table = {
      {"OA_SUBSCRIBE", kSubscribe}, {"OA_UNSUBSCRIBE", kUnsubscribe}, {"OA_CHANGE_INFO", kInfoChange},
      {"OA_CANCEL", kCancel},       {"OA_CHANGE_MENU", kMenuChange},  {"OA_COLLECT", kCollect},
      {"OA_UNCOLLECT", kUnCollect},
  };
  return table;
}

}  // namespace

MyOfficialAccountsHandle::MyOfficialAccountsHandle(Sources sources) : sources_(std::move(sources)) {}

int MyOfficialAccountsHandle::getNotifyTypeFromCmd(const IMSSystemMessage& message) {
  const auto it = commands().find(message.sysInfoDictionary()["cmd"].stringValue());
  return it == commands().end() ? 0 : it->second;
}

bool MyOfficialAccountsHandle::isOffLineMessage(std::uint64_t time) const {
  const std::uint64_t authTime = sources_.authTime ? sources_.authTime() : 0;
  // The login seconds are shifted to the scale of the message time: a login at 100 gives 100 *
  // 2^32 = 429496729600, and only a larger time counts as new. Without an authTime source the
  // limit is 0, so only a time of 0 is offline.
  return time <= (authTime << 32);
}

std::string MyOfficialAccountsHandle::avatarUrlFromUri(const std::string& uri) {
  return IMSMyOfficialAccounts::getAvatarUrl(uri).value_or("");
}

std::shared_ptr<IMSSystemMessage> MyOfficialAccountsHandle::updateSystemMessageWithDictionary(
    plat::Value dictionary, int notifyType, const std::shared_ptr<IMSSystemMessage>& message) {
  // Changes the given message in place and returns the same pointer, so whatever is needed from
  // the old content must be read before this call.
  message->content = dictionary.toJSON();
  message->ext.set("notifyType", notifyType);
  return message;
}

void MyOfficialAccountsHandle::postSystemMessageWithDictionary(plat::Value dictionary, int notifyType) const {
  // Any other kind of value is dropped for an empty dictionary, which then carries just the entry
  // set below.
  if (!dictionary.isDictionary()) dictionary = plat::Value::dictionary();
  dictionary.set("isShow", 0);
  // The text has to be taken before the dictionary is moved away below.
  const std::string text = dictionary.toJSON();
  const auto message = std::dynamic_pointer_cast<IMSSystemMessage>(IMSMessage::messageWithText(text));
  if (!message) return;
  updateSystemMessageWithDictionary(std::move(dictionary), notifyType, message);
  if (sources_.postMessageReceive) sources_.postMessageReceive(message);
}

std::shared_ptr<IMSMessage> MyOfficialAccountsHandle::handleOfficialAccountsSystemMessage(
    const std::shared_ptr<IMSMessage>& message) {
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (!notice || notice->messageType != IMSMessageTypeSystem) return message;
  const int type = getNotifyTypeFromCmd(*notice);
  if (type == 0) return nullptr;

  const std::uint64_t pspId = notice->sysInfoDictionary()["oa_id"].unsignedLongLongValue();
  const bool apply = !isOffLineMessage(notice->time) && notice->sender && notice->sender->isServerSender();
  // Locking keeps the facade alive through the whole switch. If it is already gone, the notice is
  // still rewritten, just not applied.
  const auto facade = apply ? sources_.myOfficialAccounts.lock() : nullptr;
  if (!apply) ZXU_LOG_INFO("official-account notice {} not applied: offline or not from a server", type);
  const std::string sender = notice->sender ? notice->sender->uriString() : std::string();

  // The id was taken from the old content above, which the last step replaces with this
  // dictionary.
  plat::Value rewrite = plat::Value::dictionary({{"psp_id", pspId}});
  switch (type) {
    case kSubscribe:
      if (facade) facade->addOfficialAccountById(pspId);
      rewrite.set("avatarUrl", avatarUrlFromUri(sender));
      break;
    case kUnsubscribe:
      if (facade) facade->removeOfficialAccountById(pspId);
      rewrite.set("avatarUrl", avatarUrlFromUri(sender));
      rewrite.set("convid", notice->conversationId);
      break;
    case kInfoChange:
      if (facade) facade->updateOfficialAccountById(pspId);
      break;
    case kCancel:
      if (facade) facade->cancelOfficialAccount(pspId);
      break;
    case kMenuChange:
      if (facade) facade->updateOfficialAccountMenu(pspId);
      break;
    case kCollect:
      if (facade) facade->collectOfficialAccount(pspId);
      break;
    case kUnCollect:
      if (facade) facade->unCollectOfficialAccount(pspId);
      break;
    default:
      break;
  }
  rewrite.set("isShow", 0);
  return updateSystemMessageWithDictionary(std::move(rewrite), type, notice);
}
