/*
 * Turns a friend service notice into changes in the friend facade and the friend tables, and into
 * the short content that replaces the notice's own. applyFrdSystemMessage maps the command to a
 * type, picks the handler, decides whether changes are allowed and runs it. A handler runs even
 * when nothing may be changed, because it also builds the replacement content. That content and
 * the success of the writes travel separately, so a dropped notice can still report a failed
 * write. The facade is held weakly and locked at each use, and a source that is not set is
 * skipped.
 */
#include "im/sdk/contacts/MyFriendCoreMessageHandle.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"

namespace {

// The table is built on the first call and shared afterwards. The lookup is an exact,
// case-sensitive match, and a new command also needs a case in handlerFor, or it is passed on as
// if it were unknown.
const std::map<std::string, int>& commands() {
  using H = MyFriendCoreMessageHandle;
  static const std::map<std::string, int> table = {
      {"NTF_FRD_ACCEPT", H::kFriendAccepted},      {"NTF_FRD_DELETE", H::kFriendRemoved},
      {"NTF_FRD_REQUEST", H::kFriendRequest},      {"NTF_FRD_DECLINE", H::kFriendDeclined},
      {"NTF_FRD_EDIT", H::kFriendEdited},          {"NTF_TAG_ADD", H::kFriendGroupAdded},
      {"NTF_TAG_DELETE", H::kFriendGroupDeleted},  {"NTF_TAG_EDIT", H::kFriendGroupEdited},
      {"NTF_BLK_ADD", H::kBlackListAdded},         {"NTF_BLK_DELETE", H::kBlackListRemoved},
      {"FRD_APPROVAL", H::kFriendApproved},        {"NTF_FRD_WITHOUT_APPROVAL", H::kFriendCollected},
      {"USR_ICON_CHANGED", H::kUserAvatarChanged}, {"USR_INFO_CHANGED", H::kUserInfoChanged},
  };
  return table;
}

}  // namespace

// currentUri_ is read from sources_, not from the parameter, which has already been moved from.
// This relies on sources_ being declared before currentUri_ in the class.
MyFriendCoreMessageHandle::MyFriendCoreMessageHandle(Sources sources)
    : sources_(std::move(sources)), currentUri_(std::to_string(sources_.uid)) {}

// "NTF_FRD_DELETE" gives 5, for example. No entry of the table has the value 0, so 0 can stand for
// a command that is not handled here.
int MyFriendCoreMessageHandle::getNotifyTypeFromType(const IMSSystemMessage& message) {
  const auto it = commands().find(message.sysInfoDictionary()["cmd"].stringValue());
  return it == commands().end() ? 0 : it->second;
}

bool MyFriendCoreMessageHandle::isOffLineMessage(std::uint64_t time) const {
  const std::uint64_t authTime = sources_.authTime ? sources_.authTime() : 0;
  // Message times carry seconds in their upper 32 bits, so the seconds are widened to 64 bits and
  // shifted before comparing. With authTime 100 the limit is 429496729600: that time is still
  // offline, one more is online. While authTime is unset or 0, only time 0 counts as offline.
  return time <= (authTime << 32);
}

std::string MyFriendCoreMessageHandle::getUserNameBy(const std::string& uri) const {
  const std::string name = sources_.userName ? sources_.userName(uri) : std::string();
  return name.empty() ? uri : name;
}

// Changes the given message in place and returns the same pointer, so every holder of it sees the
// new content. The message must not be null.
std::shared_ptr<IMSSystemMessage> MyFriendCoreMessageHandle::updateSystemMessageWithDictionary(
    plat::Value dictionary, int notifyType, const std::shared_ptr<IMSSystemMessage>& message) {
  message->content = dictionary.toJSON(true);
  message->ext.set("notifyType", notifyType);
  return message;
}

void MyFriendCoreMessageHandle::postSystemMessageWithDictionary(plat::Value dictionary,
                                                                int notifyType) const {
  // Set before the text is made, so that both the message built from it and the content written
  // below carry it.
  dictionary.set("isShow", 0);
  const std::string text = dictionary.toJSON(true);
  const auto message = std::dynamic_pointer_cast<IMSSystemMessage>(IMSMessage::messageWithText(text));
  // Text that does not produce a system message is not posted at all.
  if (!message) return;
  updateSystemMessageWithDictionary(std::move(dictionary), notifyType, message);
  if (sources_.postMessageReceive) sources_.postMessageReceive(message);
}

// The answer is null for 0 and for the list announcement types, which have no handler here.
MyFriendCoreMessageHandle::Handler MyFriendCoreMessageHandle::handlerFor(int type) {
  switch (type) {
    case kFriendAccepted:
      return &MyFriendCoreMessageHandle::onFriendAdded;
    case kFriendRemoved:
      return &MyFriendCoreMessageHandle::onFriendRemove;
    case kFriendRequest:
      return &MyFriendCoreMessageHandle::onFriendRequest;
    case kFriendDeclined:
      return &MyFriendCoreMessageHandle::onFriendRefused;
    case kFriendEdited:
      return &MyFriendCoreMessageHandle::onFriendEdit;
    case kFriendGroupAdded:
      return &MyFriendCoreMessageHandle::onFriendGroupAdd;
    case kFriendGroupDeleted:
      return &MyFriendCoreMessageHandle::onFriendGroupDelete;
    case kFriendGroupEdited:
      return &MyFriendCoreMessageHandle::onFriendGroupEdit;
    case kBlackListAdded:
      return &MyFriendCoreMessageHandle::onBlackListAdd;
    case kBlackListRemoved:
      return &MyFriendCoreMessageHandle::onBlackListRemoved;
    case kFriendApproved:
      return &MyFriendCoreMessageHandle::onFriendApproval;
    case kFriendCollected:
      return &MyFriendCoreMessageHandle::onFriendCollect;
    case kUserAvatarChanged:
      return &MyFriendCoreMessageHandle::onUserAvatarChanged;
    case kUserInfoChanged:
      return &MyFriendCoreMessageHandle::onUserInfoChanged;
    default:
      return nullptr;
  }
}

// Drops the written flag; a caller that must know whether the stores took the changes uses
// applyFrdSystemMessage.
std::shared_ptr<IMSMessage> MyFriendCoreMessageHandle::handleFrdSystemMessage(
    const std::shared_ptr<IMSMessage>& message) {
  return applyFrdSystemMessage(message).message;
}

IMNoticeOutcome MyFriendCoreMessageHandle::applyFrdSystemMessage(const std::shared_ptr<IMSMessage>& message) {
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  // A null message also ends here, as the cast of null gives null.
  if (!notice || notice->messageType != IMSMessageTypeSystem) return message;
  const int type = getNotifyTypeFromType(*notice);
  const Handler handler = handlerFor(type);
  // This comes before the sender check, so a notice with another command reaches the next handler
  // whoever sent it. Without a next handler it goes on unchanged.
  if (!handler) return sources_.nextHandler ? sources_.nextHandler(message) : IMNoticeOutcome(message);

  // A notice with no sender passes this test, but it cannot be applied below.
  if (notice->sender && notice->sender->isServerSender() && !notice->sender->isSystemSender()) {
    ZXU_LOG_WARN("friend notice {} from {} dropped: not the system's", type, notice->sender->uriString());
    return IMNoticeOutcome();
  }
  const bool apply = !isOffLineMessage(notice->time) && notice->sender && notice->sender->isSystemSender();
  // An accepted request is left out of the log because its handler changes nothing in any case.
  if (!apply && type != kFriendAccepted)
    ZXU_LOG_INFO("friend notice {} not applied: offline or not from a server", type);
  // Handlers only ever turn this to false, so a notice that was not applied reports true: there
  // was nothing to write.
  bool written = true;
  auto rewrite = (this->*handler)(notice->sysInfoDictionary(), apply, written);
  if (!written) ZXU_LOG_ERROR("friend notice {} not written to the stores", type);
  if (!rewrite) return IMNoticeOutcome(nullptr, written);
  // Only content that has a "uri" key is tested; the group notices carry "tag" or "tag_id" instead
  // and pass. The handler has already run by now, so the outcome still reports its writes.
  if (rewrite->contains("uri") && (*rewrite)["uri"].stringValue().empty()) {
    // A notice without the user it is about cannot be shown meaningfully.
    ZXU_LOG_ERROR("friend notice {} without a uri dropped", type);
    return IMNoticeOutcome(nullptr, written);
  }
  return IMNoticeOutcome(updateSystemMessageWithDictionary(std::move(*rewrite), type, notice), written);
}

// An empty uri still puts the key into the result, which is how applyFrdSystemMessage recognises a
// notice without a user and drops it.
plat::Value MyFriendCoreMessageHandle::aboutUser(const std::string& uri, int isShow) const {
  return plat::Value::dictionary({{"uri", uri}, {"isShow", isShow}, {"uriName", getUserNameBy(uri)}});
}

// An accepted request: the approval notice carries the friend.
std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendAdded(const plat::Value&, bool, bool&) {
  return std::nullopt;
}

namespace {

// The person a notice about one user names in "uri"; 0 when it names none.
std::uint64_t noticeUid(const plat::Value& content) {
  const std::string uri = content["uri"].stringValue();
  // The digits are checked first because stoull alone would accept leading spaces, a sign or
  // trailing text: "-1" would wrap to a huge id and "12ab" would give 12. Twenty digits is the
  // length of the largest 64-bit value.
  const bool digits = !uri.empty() && uri.size() <= 20 &&
                      std::all_of(uri.begin(), uri.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return 0;
  try {
    return std::stoull(uri);
  } catch (const std::out_of_range&) {
    // Twenty digits can still be too large: 99999999999999999999 passes the check above and ends
    // here.
    return 0;
  }
}

}  // namespace

// An offline one changes nothing: this process has drawn no avatar from before it.
std::optional<plat::Value> MyFriendCoreMessageHandle::onUserAvatarChanged(const plat::Value& content,
                                                                          bool apply, bool&) {
  // Read before apply is looked at, so a notice without a usable id is logged even when it is
  // offline.
  const std::uint64_t uid = noticeUid(content);
  if (uid == 0) ZXU_LOG_ERROR("avatar notice without a user id dropped");
  // Whom it reaches is the service's to decide: it tells those who share a friendship or a group
  // with her, and a group's member list is kept here only once it was asked for, so a member on
  // show may not be in it yet. Only the system's own senders get this far.
  if (apply && uid != 0 && sources_.avatarChanged) sources_.avatarChanged(uid);
  return std::nullopt;
}

// Reaches the same people as the avatar notice, for the same reasons; an offline one changes
// nothing, as the record is asked for whenever this process first shows the person.
std::optional<plat::Value> MyFriendCoreMessageHandle::onUserInfoChanged(const plat::Value& content,
                                                                        bool apply, bool&) {
  const std::uint64_t uid = noticeUid(content);
  if (uid == 0) ZXU_LOG_ERROR("user record notice without a user id dropped");
  if (apply && uid != 0 && sources_.userInfoChanged) sources_.userInfoChanged(uid);
  return std::nullopt;
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendRemove(const plat::Value& content, bool apply,
                                                                     bool& written) {
  ZXU_LOG_INFO("好友移除");
  const std::string uri = content["uri"].stringValue();
  if (apply) {
    // A missing dao does not count as a failed write. The facade is updated even when the delete
    // fails; the failure is only reported through written.
    if (sources_.friendDao && !sources_.friendDao->deleteFriendByUri(uri)) written = false;
    if (const auto facade = sources_.myFriends.lock()) facade->removeFriendByUri(uri);
  }
  return aboutUser(uri, 0);
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendRequest(const plat::Value& content, bool apply,
                                                                      bool&) {
  ZXU_LOG_INFO("好友请求");
  const std::string uri = content["uri"].stringValue();
  const std::string note = content["message"].stringValue();
  if (apply) {
    if (const auto facade = sources_.myFriends.lock())
      facade->addMyNewFriendRequest(IMSFriendRequest{0, uri, note});
  }
  // Built whether or not the request was applied, so a request sent by a person is still shown.
  // The note is added here because aboutUser knows only the user.
  plat::Value rewrite = aboutUser(uri, 1);
  rewrite.set("message", note);
  return rewrite;
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendRefused(const plat::Value& content, bool apply,
                                                                      bool&) {
  ZXU_LOG_INFO("好友拒绝");
  const std::string uri = content["uri"].stringValue();
  // The request declined on another device of this user is no longer pending here either.
  if (apply)
    if (const auto facade = sources_.myFriends.lock()) facade->removeFriendRequestByUri(uri);
  return aboutUser(uri, 1);
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendEdit(const plat::Value& content, bool apply,
                                                                   bool& written) {
  ZXU_LOG_INFO("好友编辑");
  const auto contact = IMSFriend::fromJSON(content["friend"]);
  // No table is written here directly, so the facade's answer alone decides written. A facade
  // already released leaves it true.
  if (apply && contact) {
    if (const auto facade = sources_.myFriends.lock(); facade && !facade->updateFriend(*contact))
      written = false;
  }
  // A friend that cannot be read gives an empty uri, and the notice is then dropped by the caller.
  return aboutUser(contact ? contact->uri : std::string(), 0);
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendGroupAdd(const plat::Value& content, bool apply,
                                                                       bool& written) {
  ZXU_LOG_INFO("好友分组增加");
  const auto group = IMSFriendGroup::fromJSON(content["tag"]);
  if (apply && group) {
    if (sources_.friendDao && !sources_.friendDao->saveFriendGroup(*group, 0)) written = false;
    if (const auto facade = sources_.myFriends.lock()) facade->addFriendGroup(*group);
  }
  // A group that cannot be read is reported as tag 0 and changes nothing. The notice is still
  // kept, since it has no "uri" key to be dropped for.
  return plat::Value::dictionary({{"tag", group ? group->friendGroupId : 0U}, {"isShow", 0}});
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendGroupDelete(const plat::Value& content,
                                                                          bool apply, bool& written) {
  ZXU_LOG_INFO("好友分组删除");
  const auto id = static_cast<std::uint32_t>(content["tag_id"].unsignedLongLongValue());
  // The facade goes first here, before the table; a failed delete therefore leaves the facade
  // already updated.
  if (apply) {
    if (const auto facade = sources_.myFriends.lock()) facade->removeFriendGroupByFriendGroupId(id);
    if (sources_.friendDao && !sources_.friendDao->deleteFriendGroupById(id)) written = false;
  }
  return plat::Value::dictionary({{"tag_id", id}, {"isShow", 0}});
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendGroupEdit(const plat::Value& content,
                                                                        bool apply, bool& written) {
  ZXU_LOG_INFO("好友分组编辑");
  const auto group = IMSFriendGroup::fromJSON(content["tag"]);
  if (apply && group) {
    // The same save call as for a new group, given the whole group; the facade instead takes the
    // id and the new names one by one.
    if (sources_.friendDao && !sources_.friendDao->saveFriendGroup(*group, 0)) written = false;
    if (const auto facade = sources_.myFriends.lock())
      facade->updateFriendGroup(group->friendGroupId, group->name, group->nameFullSequence,
                                group->nameSimpleSequence);
  }
  return plat::Value::dictionary({{"tag", group ? group->friendGroupId : 0U}, {"isShow", 0}});
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onBlackListAdd(const plat::Value& content, bool apply,
                                                                     bool& written) {
  ZXU_LOG_INFO("黑名单添加");
  const std::string uri = content["uri"].stringValue();
  // As with a removed friend, the facade gets the entry even if the table refused it.
  if (apply) {
    if (sources_.friendDao && !sources_.friendDao->saveBlackListMember(uri, 0)) written = false;
    if (const auto facade = sources_.myFriends.lock()) facade->addBlackListByUri(uri);
  }
  return aboutUser(uri, 0);
}

std::optional<plat::Value> MyFriendCoreMessageHandle::onBlackListRemoved(const plat::Value& content,
                                                                         bool apply, bool& written) {
  ZXU_LOG_INFO("黑名单移除");
  const std::string uri = content["uri"].stringValue();
  // The reverse of adding, in order as well: first the facade, then the table.
  if (apply) {
    if (const auto facade = sources_.myFriends.lock()) facade->removeblackListByUri(uri);
    if (sources_.friendDao && !sources_.friendDao->removeBlackListByUri(uri)) written = false;
  }
  return aboutUser(uri, 0);
}

// The new friend is whichever side is not the user.
std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendApproval(const plat::Value& content, bool apply,
                                                                       bool& written) {
  const auto sender = IMSFriend::fromJSON(content["friend_sender"]);
  const auto receiver = IMSFriend::fromJSON(content["friend_receiver"]);
  // With the user's uri "100", a sender "100" and receiver "200" give "200"; a sender "200" is
  // taken itself. A sender that cannot be read leaves this empty even if the receiver was read.
  // The reference stays valid because both candidates are locals of this call.
  const auto& other = sender && sender->uri == currentUri_ ? receiver : sender;
  if (apply && other) {
    // The facade's answer is the only source of written here, as no table is touched directly.
    if (const auto facade = sources_.myFriends.lock(); facade && !facade->addFriend(*other)) written = false;
  }
  // An empty friend leads to an empty uri, so the notice is dropped instead of being shown without
  // a name.
  return aboutUser(other ? other->uri : std::string(), 1);
}

// Differs from an approval in that the notice names the friend directly under "friend", so no side
// has to be chosen; adding and showing work the same way.
std::optional<plat::Value> MyFriendCoreMessageHandle::onFriendCollect(const plat::Value& content, bool apply,
                                                                      bool& written) {
  const auto contact = IMSFriend::fromJSON(content["friend"]);
  if (apply && contact) {
    if (const auto facade = sources_.myFriends.lock(); facade && !facade->addFriend(*contact))
      written = false;
  }
  return aboutUser(contact ? contact->uri : std::string(), 1);
}
