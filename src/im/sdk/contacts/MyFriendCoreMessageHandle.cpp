#include "im/sdk/contacts/MyFriendCoreMessageHandle.h"

#include <map>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"

namespace {

const std::map<std::string, int>& commands() {
  static const std::map<std::string, int> table = {
      {"NTF_FRD_ACCEPT", 4}, {"NTF_FRD_DELETE", 5},  {"NTF_FRD_REQUEST", 6}, {"NTF_FRD_DECLINE", 7},
      {"NTF_FRD_EDIT", 8},   {"NTF_TAG_ADD", 9},     {"NTF_TAG_DELETE", 10}, {"NTF_TAG_EDIT", 11},
      {"NTF_BLK_ADD", 12},   {"NTF_BLK_DELETE", 13}, {"FRD_APPROVAL", 39},   {"NTF_FRD_WITHOUT_APPROVAL", 42},
  };
  return table;
}

}  // namespace

MyFriendCoreMessageHandle::MyFriendCoreMessageHandle(Sources sources)
    : sources_(std::move(sources)), currentUri_(std::to_string(sources_.uid)) {}

int MyFriendCoreMessageHandle::getNotifyTypeFromType(const IMSSystemMessage& message) {
  const auto it = commands().find(message.sysInfoDictionary()["cmd"].stringValue());
  return it == commands().end() ? 0 : it->second;
}

bool MyFriendCoreMessageHandle::isOffLineMessage(std::uint64_t time) const {
  const std::uint64_t authTime = sources_.authTime ? sources_.authTime() : 0;
  return time <= (authTime << 32);
}

bool MyFriendCoreMessageHandle::isServerSender(const std::shared_ptr<IMSURI>& sender) {
  if (!sender) return false;
  switch (sender->getURIType()) {
    case IMSURITypeGroupAgent:
    case IMSURITypeSystem:
    case IMSURITypeSystem2:
    case IMSURITypeOfficialAccount:
    case IMSURITypeOtherAgent:
    case IMSURITypeFileAssistant:
      return true;
    default:
      return false;
  }
}

std::string MyFriendCoreMessageHandle::getUserNameBy(const std::string& uri) const {
  const std::string name = sources_.userName ? sources_.userName(uri) : std::string();
  return name.empty() ? uri : name;
}

std::shared_ptr<IMSSystemMessage> MyFriendCoreMessageHandle::updateSystemMessageWithDictionary(
    plat::Value dictionary, int notifyType, const std::shared_ptr<IMSSystemMessage>& message) {
  message->content = dictionary.toJSON(true);
  message->ext.set("notifyType", notifyType);
  return message;
}

void MyFriendCoreMessageHandle::postSystemMessageWithDictionary(plat::Value dictionary,
                                                                int notifyType) const {
  dictionary.set("isShow", 0);
  const std::string text = dictionary.toJSON(true);
  const auto message = std::dynamic_pointer_cast<IMSSystemMessage>(IMSMessage::messageWithText(text));
  if (!message) return;
  updateSystemMessageWithDictionary(std::move(dictionary), notifyType, message);
  if (sources_.postMessageReceive) sources_.postMessageReceive(message);
}

std::shared_ptr<IMSMessage> MyFriendCoreMessageHandle::handleFrdSystemMessage(
    const std::shared_ptr<IMSMessage>& message) {
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (!notice || notice->messageType != IMSMessageTypeSystem) return message;
  const int type = getNotifyTypeFromType(*notice);
  if (type == 0) return sources_.nextHandler ? sources_.nextHandler(message) : message;
  if (type == 4) return nullptr;  // an accepted request: the approval notice carries the friend

  const plat::Value content = notice->sysInfoDictionary();
  const bool apply = !isOffLineMessage(notice->time) && isServerSender(notice->sender);
  const auto facade = sources_.myFriends.lock();
  const auto& dao = sources_.friendDao;
  const std::string uri = content["uri"].stringValue();
  plat::Value rewrite = plat::Value::dictionary();
  const auto withUri = [&](const std::string& who, int isShow) {
    rewrite.set("uri", who);
    rewrite.set("isShow", isShow);
    rewrite.set("uriName", getUserNameBy(who));
  };
  if (!apply) ZXU_LOG_INFO("friend notice {} not applied: offline or not from a server", type);

  switch (type) {
    case 6: {  // request
      ZXU_LOG_INFO("好友请求");
      if (apply && facade)
        facade->addMyNewFriendRequest(IMSFriendRequest{0, uri, content["message"].stringValue()});
      withUri(uri, 1);
      rewrite.set("message", content["message"].stringValue());
      break;
    }
    case 7:  // declined
      ZXU_LOG_INFO("好友拒绝");
      withUri(uri, 1);
      break;
    case 8: {  // friend changed
      ZXU_LOG_INFO("好友编辑");
      const auto contact = IMSFriend::fromJSON(content["friend"]);
      if (apply && facade && contact) facade->updateFriend(*contact);
      withUri(contact ? contact->uri : std::string(), 0);
      break;
    }
    case 5:  // removed
      ZXU_LOG_INFO("好友移除");
      if (apply) {
        if (dao) dao->deleteFriendByUri(uri);
        if (facade) facade->removeFriendByUri(uri);
      }
      withUri(uri, 0);
      break;
    case 9:
    case 11: {  // friend group added or changed
      if (type == 9) {
        ZXU_LOG_INFO("好友分组增加");
      } else {
        ZXU_LOG_INFO("好友分组编辑");
      }
      const auto group = IMSFriendGroup::fromJSON(content["tag"]);
      if (apply && group) {
        if (dao) dao->saveFriendGroup(*group, 0);
        if (facade && type == 9) facade->addFriendGroup(*group);
        if (facade && type == 11)
          facade->updateFriendGroup(group->friendGroupId, group->name, group->nameFullSequence,
                                    group->nameSimpleSequence);
      }
      rewrite.set("tag", group ? group->friendGroupId : 0U);
      rewrite.set("isShow", 0);
      break;
    }
    case 10: {  // friend group deleted
      ZXU_LOG_INFO("好友分组删除");
      const auto id = static_cast<std::uint32_t>(content["tag_id"].unsignedLongLongValue());
      if (apply) {
        if (facade) facade->removeFriendGroupByFriendGroupId(id);
        if (dao) dao->deleteFriendGroupById(id);
      }
      rewrite.set("tag_id", id);
      rewrite.set("isShow", 0);
      break;
    }
    case 12:  // blacklisted
      ZXU_LOG_INFO("黑名单添加");
      if (apply) {
        if (dao) dao->saveBlackListMember(uri, 0);
        if (facade) facade->addBlackListByUri(uri);
      }
      withUri(uri, 0);
      break;
    case 13:  // removed from the blacklist
      ZXU_LOG_INFO("黑名单移除");
      if (apply) {
        if (facade) facade->removeblackListByUri(uri);
        if (dao) dao->removeBlackListByUri(uri);
      }
      withUri(uri, 0);
      break;
    case 39: {  // approval: the new friend is whichever side is not the user
      const auto sender = IMSFriend::fromJSON(content["friend_sender"]);
      const auto receiver = IMSFriend::fromJSON(content["friend_receiver"]);
      const auto& other = sender && sender->uri == currentUri_ ? receiver : sender;
      if (apply && facade && other) facade->addFriend(*other);
      withUri(other ? other->uri : std::string(), 1);
      break;
    }
    case 42: {  // added without approval
      const auto contact = IMSFriend::fromJSON(content["friend"]);
      if (apply && facade && contact) facade->addFriend(*contact);
      withUri(contact ? contact->uri : std::string(), 1);
      break;
    }
    default:
      break;
  }
  if (rewrite.contains("uri") && rewrite["uri"].stringValue().empty()) {
    // A notice without the user it is about cannot be shown meaningfully.
    ZXU_LOG_ERROR("friend notice {} without a uri dropped", type);
    return nullptr;
  }
  return updateSystemMessageWithDictionary(std::move(rewrite), type, notice);
}
