/*
 * Turns a group notice into store changes and a display dictionary in one pass. applyGrpMessage
 * filters by message type and sender, maps the "cmd" text to a number, and runs the member
 * function handlerFor gives for it. That handler reads the notice, writes to the stores if the
 * notice is online, and returns the dictionary that updateSystemMessage puts in place of the
 * message content. Failed writes are reported through the shared `written` flag and do not stop
 * the display notice. Handlers look up names, categories and avatars before they delete or refresh
 * the rows behind them.
 */
#include "im/sdk/contacts/MyGroupsCoreMessageHandle.h"

#include <algorithm>
#include <exception>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"

namespace {

constexpr std::int64_t kNewGroupMessageConfig = 11;

// URIs arrive as texts or as numbers.
std::string uriText(const plat::Value& value) {
  // Both forms must end as the same decimal text, because URIs are compared as strings with
  // currentUri_ and kGroupAgentUri: the number 281474976720001 and the text "281474976720001" both
  // match the agent. Any other kind of value gives "".
  if (value.isString()) return value.stringValue();
  if (value.isNumber()) return std::to_string(value.unsignedLongLongValue());
  return {};
}

std::vector<std::string> uriList(const plat::Value& value) {
  std::vector<std::string> uris;
  for (const auto& item : value.arrayItems()) {
    // Entries that yield no text are skipped, so the result can be shorter than the array in the
    // notice, and an empty result means that no usable member was named.
    if (auto uri = uriText(item); !uri.empty()) uris.push_back(std::move(uri));
  }
  return uris;
}

plat::Value uriArray(const std::vector<std::string>& uris) {
  plat::Value array = plat::Value::array();
  for (const auto& uri : uris)
    array.push_back(uri);
  return array;
}

// Reads the leading decimal digits of a URI as an id. Text without a number, and a number too
// large for 64 bits, make stoull throw and give 0, as empty text does; "42" gives 42.
std::uint64_t unsignedOf(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoull(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// A notice whose "info" cannot be read as a detail yields a default GroupDetail instead of
// failing, so callers that must tell the two apart have to look at the gid.
GroupDetail detailOf(const plat::Value& notice) {
  return GroupDetail::fromJSON(notice["info"]).value_or(GroupDetail{});
}

// The user's entry of a group just joined, named and bound to its conversation by the detail.
IMSGroup newGroupEntry(std::uint64_t gid, std::int64_t role, const GroupDetail& detail) {
  IMSGroup group;
  group.groupId = gid;
  group.role = role;
  group.messageConfig = kNewGroupMessageConfig;
  group.name = detail.name;
  group.convId = detail.conversationId;
  return group;
}

}  // namespace

// currentUri_ is built from the moved-to member, not from the parameter. This relies on sources_
// being declared before currentUri_ in the class, since members are initialized in declaration
// order.
MyGroupsCoreMessageHandle::MyGroupsCoreMessageHandle(Sources sources)
    : sources_(std::move(sources)), currentUri_(std::to_string(sources_.uid)) {}

std::string MyGroupsCoreMessageHandle::fallbackGroupName(std::uint64_t gid) {
  return "群组id:" + std::to_string(gid);
}

// Compares the "cmd" text exactly, case included, with a fixed table: "GRP_CREATED" gives 15 and
// "POL_ND_CHANGE" gives 41. A new command needs a row here and also a case in handlerFor, or it
// falls through to the friend notices.
int MyGroupsCoreMessageHandle::getSystemNotifyTypeFromCmd(const IMSMessage& message) {
  static const std::pair<const char*, int> kCommands[] = {
      {"GRP_MB_ADDED", kMembersAdded},
      {"GRP_MB_GRD_CHANGED", kRoleChanged},
      {"GRP_INFO_CHANGED", kGroupInfoChanged},
      {"GRP_MB_DELETED", kMembersRemoved},
      {"GRP_MB_EXIT", kMemberExit},
      {"GRP_CREATED", kGroupCreated},
      {"NTF_GRP_DISMISSED", kGroupDismissed},
      {"NTF_GRP_MB_DELETED", kRemovedFromGroup},
      {"NTF_GRP_MB_EXIT", kLeftGroup},
      {"NTF_GRP_REQUEST", kJoinRequest},
      {"NTF_GRP_INVITE", kInvited},
      {"NTF_GRP_INVITE_ACCEPTED", kInviteAccepted},
      {"NTF_GRP_INVITE_REFUSED", kInviteRefused},
      {"NTF_GRP_REQUEST_ACCEPTED", kRequestAccepted},
      {"NTF_GRP_REQUEST_REFUSED", kRequestRefused},
      {"POL_ND_CHANGE", kNoDisturbChanged},
      {"GRP_ICON_CHANGED", kGroupIconChanged},
  };
  const plat::Value json = plat::Value::fromJSON(message.content);
  const plat::Value& cmd = json["cmd"];
  // Content that carries no textual "cmd" ends here with 0, a number no NotifyType uses, so
  // handlerFor answers null for it.
  if (!cmd.isString()) return 0;
  for (const auto& [text, type] : kCommands) {
    if (cmd.stringValue() == text) return type;
  }
  return 0;
}

// Chooses the member function for a notice type. A null answer means that the type is not handled
// as a group change; kNoDisturbChanged is one of these, which is why applyGrpMessage tests for it
// by itself.
MyGroupsCoreMessageHandle::Handler MyGroupsCoreMessageHandle::handlerFor(int type) {
  switch (type) {
    case kGroupCreated:
      return &MyGroupsCoreMessageHandle::groupCreated;
    case kGroupDismissed:
      return &MyGroupsCoreMessageHandle::groupDismissed;
    case kMembersAdded:
      return &MyGroupsCoreMessageHandle::membersAdded;
    case kMemberInfoChanged:
      return &MyGroupsCoreMessageHandle::memberInfoChanged;
    case kMembersRemoved:
      return &MyGroupsCoreMessageHandle::membersRemoved;
    case kMemberExit:
      return &MyGroupsCoreMessageHandle::memberExit;
    case kJoinRequest:
      return &MyGroupsCoreMessageHandle::joinRequest;
    case kRoleChanged:
      return &MyGroupsCoreMessageHandle::roleChanged;
    case kGroupInfoChanged:
      return &MyGroupsCoreMessageHandle::groupInfoChanged;
    case kInvited:
      return &MyGroupsCoreMessageHandle::invited;
    case kInviteAccepted:
      return &MyGroupsCoreMessageHandle::inviteAccepted;
    case kInviteRefused:
      return &MyGroupsCoreMessageHandle::inviteRefused;
    case kRequestAccepted:
      return &MyGroupsCoreMessageHandle::requestAccepted;
    case kRequestRefused:
      return &MyGroupsCoreMessageHandle::requestRefused;
    case kRemovedFromGroup:
      return &MyGroupsCoreMessageHandle::removedFromGroup;
    case kLeftGroup:
      return &MyGroupsCoreMessageHandle::leftGroup;
    case kGroupIconChanged:
      return &MyGroupsCoreMessageHandle::groupIconChanged;
    default:
      return nullptr;
  }
}

// Runs the full processing, store writes included, and discards the written flag. A caller that
// decides on acknowledging the notice needs applyGrpMessage instead, and calling both would apply
// the notice twice.
std::shared_ptr<IMSMessage> MyGroupsCoreMessageHandle::handleGrpMessage(
    const std::shared_ptr<IMSMessage>& message) {
  return applyGrpMessage(message).message;
}

// The checks run from general to specific: non-system messages and senders that are not servers
// leave before the content is parsed, then the command type picks between the no-disturb branch, a
// group handler and the friend notices.
IMNoticeOutcome MyGroupsCoreMessageHandle::applyGrpMessage(const std::shared_ptr<IMSMessage>& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return message;
  if (!message->sender || !message->sender->isServerSender()) return message;
  const int type = getSystemNotifyTypeFromCmd(*message);
  // The sender is judged only for types this class acts on. A server message with an unknown
  // command passes this test whoever its server sender is, and reaches friendNotices below.
  if ((type == kNoDisturbChanged || handlerFor(type)) && !message->sender->isSystemSender()) {
    // An official account or another agent speaks from the servers, but not for the group service.
    ZXU_LOG_WARN("group notice {} from {} dropped: not the system's", type, message->sender->uriString());
    return IMNoticeOutcome();
  }
  const bool online = !isOffLineMessage(message->time);
  const plat::Value notice = plat::Value::fromJSON(message->content);
  if (type == kNoDisturbChanged) {
    // The notice names the conversation it concerns in "convid", so the message is moved to that
    // conversation before it is delivered. An offline one is then dropped rather than rewritten,
    // unlike the group notices.
    message->conversationId = uriText(notice["convid"]);
    if (!online) return IMNoticeOutcome();
    return updateSystemMessage(notice, type, message);
  }
  if (const Handler handler = handlerFor(type)) {
    // Starts as true, so a handler that has nothing to write, or is offline, reports success
    // without touching the flag.
    bool written = true;
    auto dictionary = (this->*handler)(notice, online, written);
    if (!written) ZXU_LOG_ERROR("group notice {} not written to the stores", type);
    // A handler without a dictionary drops the notice from display, but its write result still
    // travels on to the receiving path.
    if (!dictionary) return IMNoticeOutcome(nullptr, written);
    return IMNoticeOutcome(updateSystemMessage(*dictionary, type, message), written);
  }
  // Everything that is not a group command goes to the friend handler; if none is set, the message
  // is handed back as it came.
  return sources_.friendNotices ? sources_.friendNotices(message) : IMNoticeOutcome(message);
}

// Changes the given message in place and returns the same pointer, so every holder of that message
// sees the new content. The original notice JSON is lost at this point, and a handler must have
// read all it needs before.
std::shared_ptr<IMSMessage> MyGroupsCoreMessageHandle::updateSystemMessage(
    const plat::Value& dictionary, int type, const std::shared_ptr<IMSMessage>& message) {
  if (!message) return message;
  message->content = dictionary.toJSON();
  message->ext.set("notifyType", type);
  return message;
}

void MyGroupsCoreMessageHandle::postSystemMessageWithDictionary(const plat::Value& dictionary, int type) {
  // Works on a copy so that "isShow" can be forced to 0 without changing the caller's dictionary.
  // A value that is no dictionary is replaced by an empty one, which leaves a notice with just
  // "isShow" and its type.
  plat::Value copy = dictionary.isDictionary() ? dictionary : plat::Value::dictionary();
  copy.set("isShow", 0);
  auto message = IMSMessage::messageWithText(copy.toJSON());
  if (!message) return;
  updateSystemMessage(copy, type, message);
  if (sources_.postMessageReceive) sources_.postMessageReceive(message);
}

// Login seconds are shifted into the upper half to match message times. With a login at second 100
// the limit is 100 * 2^32 = 429496729600: that exact time still counts as offline, one more is
// online. Before a login the limit is 0, so every nonzero time is online.
bool MyGroupsCoreMessageHandle::isOffLineMessage(std::uint64_t time) const {
  const std::uint64_t auth = sources_.authTime ? sources_.authTime() : 0;
  return time <= (auth << 32);
}

// Falls back to the URI itself when the lookup has no name or an empty one, so the display shows
// "42" for user 42 rather than a blank. An empty URI stays empty and is not looked up.
std::string MyGroupsCoreMessageHandle::getUserNameBy(const std::string& uri) const {
  if (uri.empty()) return {};
  if (sources_.userName) {
    if (auto name = sources_.userName(unsignedOf(uri)); name && !name->empty()) return *name;
  }
  return uri;
}

// Keeps one name per URI in the same order, so "uriNames" and "uris" in a dictionary can be
// matched by index.
plat::Value MyGroupsCoreMessageHandle::userNames(const std::vector<std::string>& uris) const {
  plat::Value names = plat::Value::array();
  for (const auto& uri : uris)
    names.push_back(getUserNameBy(uri));
  return names;
}

// Asks the local group table alone, despite the name; a missing or empty name gives the fallback
// text with the id.
std::string MyGroupsCoreMessageHandle::getGroupNameDBNetGroupId(std::uint64_t gid) const {
  if (sources_.groupDB) {
    if (auto name = sources_.groupDB->getGroupNameByGid(gid); name && !name->empty()) return *name;
  }
  return fallbackGroupName(gid);
}

// Takes the name from the group facade's detail instead of the local table, for groups that may
// have no local row. The facade is held weakly, and once it is gone the fallback text is used.
std::string MyGroupsCoreMessageHandle::getGroupNameTemp(std::uint64_t gid) const {
  if (const auto groups = sources_.myGroups.lock()) {
    if (auto detail = groups->getGroupDetailByGroupId(gid); detail && !detail->name.empty())
      return detail->name;
  }
  return fallbackGroupName(gid);
}

// Walks the facade's stored list for the first entry with this id. A group not listed, or a facade
// that is gone, gives 999, so callers must ask before the change they announce can alter that
// list.
std::int64_t MyGroupsCoreMessageHandle::getGroupTypeByGroupId(std::uint64_t gid) const {
  if (const auto groups = sources_.myGroups.lock()) {
    for (const auto& group : groups->groupListFromDB()) {
      if (group.groupId == gid) return group.tag;
    }
  }
  return kUnknownCategory;
}

std::string MyGroupsCoreMessageHandle::getGroupAvatarUrl(std::uint64_t gid) const {
  return sources_.groupAvatarUrl ? sources_.groupAvatarUrl(gid) : std::string();
}

// Both deletions are run into their own variables before they are combined, so a failure on the
// group row does not leave the member rows untried. A store that is not set counts as success.
bool MyGroupsCoreMessageHandle::removeGroupAndGrouMembers(std::uint64_t gid) const {
  const bool group = !sources_.groupDB || sources_.groupDB->deleteGroupInfo(gid);
  const bool members = !sources_.memberDB || sources_.memberDB->removeGroupMembers(gid);
  return group && members;
}

// Sets `written` to false on failure and otherwise leaves it alone, so an earlier failure noted by
// the caller is kept. Offline it does nothing but read the avatar address.
std::string MyGroupsCoreMessageHandle::dropGroup(std::uint64_t gid, bool online, bool& written) const {
  std::string avatar = getGroupAvatarUrl(gid);
  if (online && !removeGroupAndGrouMembers(gid)) written = false;
  return avatar;
}

// Deletes the member rows first and stops if that fails, leaving the stored detail as it was.
// Without a member store that step is skipped; without the facade, the group store or an answer,
// the refresh is skipped and still counts as success.
bool MyGroupsCoreMessageHandle::removeMembers(std::uint64_t gid, const std::vector<std::string>& uris) const {
  if (sources_.memberDB && !sources_.memberDB->removeGroupMembers(uris, gid)) return false;
  const auto groups = sources_.myGroups.lock();
  if (!groups || !sources_.groupDB) return true;
  // The detail is refreshed when the service answers; without an answer the next read asks again.
  if (auto detail = groups->getGroupDetailByGroupId(gid)) return sources_.groupDB->saveGroupDetail(*detail);
  return true;
}

// Stores the user's entry and then the detail, both taken from "info"; if the entry cannot be
// saved, the detail is not tried. The user's role is 3 when she is the creator and 1 otherwise,
// the same 3 that roleChanged treats as ownership.
std::optional<plat::Value> MyGroupsCoreMessageHandle::groupCreated(const plat::Value& notice, bool online,
                                                                   bool& written) {
  const GroupDetail detail = detailOf(notice);
  const std::vector<std::string> members = uriList(notice["members"]);
  const std::string owner = detail.createUri;
  if (online && sources_.groupDB) {
    written = sources_.groupDB->saveGroup(newGroupEntry(detail.gid, owner == currentUri_ ? 3 : 1, detail)) &&
              sources_.groupDB->saveGroupDetail(detail);
  }
  // Hidden when the notice names no members or the group agent made the group; with two members
  // and a person as owner it is 1.
  const int isShow = members.empty() || isGroupAgent(owner) ? 0 : 1;
  return plat::Value::dictionary({{"gid", detail.gid},
                                  {"type", detail.categoryId},
                                  {"gname", detail.name},
                                  {"isShow", isShow},
                                  {"operatorName", getUserNameBy(owner)},
                                  {"uriNames", userNames(members)},
                                  {"uris", uriArray(members)},
                                  {"operator", owner},
                                  {"has_more", notice["has_more"]}});
}

// The display values come from the notice itself, not from the tables, so they survive the removal
// in dropGroup. Groups of category 1 are dismissed without being shown.
std::optional<plat::Value> MyGroupsCoreMessageHandle::groupDismissed(const plat::Value& notice, bool online,
                                                                     bool& written) {
  const GroupDetail detail = detailOf(notice);
  const std::string avatar = dropGroup(detail.gid, online, written);
  return plat::Value::dictionary({{"convid", detail.conversationId},
                                  {"gid", detail.gid},
                                  {"groupAvatarUrl", avatar},
                                  {"type", detail.categoryId},
                                  {"gname", detail.name},
                                  {"isShow", detail.categoryId == 1 ? 0 : 1}});
}

// Serves both the user's own entry into a group and the arrival of others. The group id is read
// from the top level of the notice, as "info" may be absent, and each write is tried even if an
// earlier one failed.
std::optional<plat::Value> MyGroupsCoreMessageHandle::membersAdded(const plat::Value& notice, bool online,
                                                                   bool& written) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  const GroupDetail detail = detailOf(notice);
  const std::vector<std::string> members = uriList(notice["members"]);
  const std::string operatorUri = uriText(notice["operator"]);
  const bool includesMe = std::find(members.begin(), members.end(), currentUri_) != members.end();
  std::string avatar;
  if (online) {
    avatar = getGroupAvatarUrl(gid);
    // A group entry is stored only when the user is among those added, with role 1; for other
    // members' arrival her existing entry keeps its role.
    if (includesMe && sources_.groupDB && !sources_.groupDB->saveGroup(newGroupEntry(gid, 1, detail)))
      written = false;
    // The member list is read again from the server on its next use.
    if (const auto groups = sources_.myGroups.lock()) groups->removeSyncMemberValue(gid);
    // A detail with gid 0 describes no group, so it is not stored; the notice is still displayed.
    if (sources_.groupDB && detail.gid != 0 && !sources_.groupDB->saveGroupDetail(detail)) written = false;
  }
  return plat::Value::dictionary({{"gid", gid},
                                  {"type", detail.categoryId},
                                  {"addType", notice["type"].unsignedLongLongValue()},
                                  {"operator", operatorUri},
                                  {"gname", detail.name},
                                  {"uris", uriArray(members)},
                                  {"groupAvatarUrl", avatar},
                                  {"isShow", isGroupAgent(operatorUri) ? 0 : 1},
                                  {"has_more", notice["has_more"]},
                                  {"operatorName", getUserNameBy(operatorUri)},
                                  {"uriNames", userNames(members)}});
}

// Saves the one member carried by the notice. If "member" cannot be parsed nothing is written and
// that is not reported as a failure; the dictionary passes the raw values on either way.
std::optional<plat::Value> MyGroupsCoreMessageHandle::memberInfoChanged(const plat::Value& notice,
                                                                        bool online, bool& written) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  if (online && sources_.memberDB) {
    if (auto member = IMSGroupMember::fromJSON(notice["member"])) {
      // The id from the notice wins over whatever the member's JSON gave, so that the row is filed
      // under the group named by the notice.
      member->groupId = gid;
      written = sources_.memberDB->saveGroupMembers({*member}, gid);
    }
  }
  return plat::Value::dictionary(
      {{"gid", gid}, {"operator", notice["operator"]}, {"member", notice["member"]}});
}

// Handles others being removed by an operator. The notice brings no detail that is used here, so
// name and category come from local data.
std::optional<plat::Value> MyGroupsCoreMessageHandle::membersRemoved(const plat::Value& notice, bool online,
                                                                     bool& written) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  const std::vector<std::string> members = uriList(notice["members"]);
  const std::string operatorUri = uriText(notice["operator"]);
  // Both lookups precede removeMembers, which can overwrite the stored detail with the server's
  // answer.
  const std::string name = getGroupNameDBNetGroupId(gid);
  const std::int64_t category = getGroupTypeByGroupId(gid);
  if (online && !removeMembers(gid, members)) written = false;
  return plat::Value::dictionary({{"gid", gid},
                                  {"gname", name},
                                  {"type", category},
                                  {"operator", operatorUri},
                                  {"uris", uriArray(members)},
                                  {"isShow", isGroupAgent(operatorUri) ? 0 : 1},
                                  {"operatorName", getUserNameBy(operatorUri)},
                                  {"uriNames", userNames(members)}});
}

// Here "operator" is the person who left, so it serves as the single member to remove and as the
// "uri" to display. The notice is rewritten but marked as not shown.
std::optional<plat::Value> MyGroupsCoreMessageHandle::memberExit(const plat::Value& notice, bool online,
                                                                 bool& written) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  const std::string leaver = uriText(notice["operator"]);
  const std::string name = getGroupNameDBNetGroupId(gid);
  const std::int64_t category = getGroupTypeByGroupId(gid);
  if (online && !removeMembers(gid, {leaver})) written = false;
  return plat::Value::dictionary({{"gid", gid},
                                  {"type", category},
                                  {"uri", leaver},
                                  {"gname", name},
                                  {"isShow", 0},
                                  {"uriName", getUserNameBy(leaver)}});
}

// Asks the user to decide on an applicant, so nothing is stored and the online state is ignored.
// The applicant's own text in "note" becomes "message".
std::optional<plat::Value> MyGroupsCoreMessageHandle::joinRequest(const plat::Value& notice, bool, bool&) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  const std::string applicant = uriText(notice["uri"]);
  return plat::Value::dictionary({{"gid", gid},
                                  {"gname", getGroupNameDBNetGroupId(gid)},
                                  {"uri", applicant},
                                  {"message", notice["note"].stringValue()},
                                  {"isShow", 1},
                                  {"uriName", getUserNameBy(applicant)}});
}

// Applies one grade to all listed members. Grade 3 also moves ownership in the stored detail, and
// a change to the user's own role updates her group entry too. The steps are independent: a failed
// one clears `written` and the rest still run.
std::optional<plat::Value> MyGroupsCoreMessageHandle::roleChanged(const plat::Value& notice, bool online,
                                                                  bool& written) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  const std::vector<std::string> members = uriList(notice["members"]);
  const std::int64_t grade = notice["member_grade"].integerValue();
  const std::string name = getGroupNameDBNetGroupId(gid);
  plat::Value names = plat::Value::array();
  for (const auto& member : members) {
    // Ownership is kept as createUri in the detail. If grade 3 came with several members, each
    // would be saved in turn and the last would remain as creator.
    if (grade == 3) {
      auto detail = sources_.groupDB ? sources_.groupDB->getGroupDetailByGroupId(gid) : std::nullopt;
      if (detail) {
        detail->createUri = member;
        if (online && !sources_.groupDB->saveGroupDetail(*detail)) written = false;
      } else {
        ZXU_LOG_ERROR("群(id={})等级变更,没有群信息", gid);
      }
    }
    // Limited to online notices, because an old one could put back a role that has since changed.
    if (member == currentUri_ && online) {
      // The share session was granted to the old role.
      if (sources_.groupDB && !sources_.groupDB->removeSessionByGroupID(gid)) written = false;
      // The facade is preferred, so that it takes part in the change; the table is written
      // directly only when the facade no longer exists.
      if (const auto groups = sources_.myGroups.lock()) {
        if (!groups->setGroupRole(gid, grade)) written = false;
      } else if (sources_.groupDB && !sources_.groupDB->updateGroupRoleLevel(gid, grade)) {
        written = false;
      }
    }
    names.push_back(getUserNameBy(member));
  }
  // Member rows are updated in one call after the loop, since the grade is the same for all of
  // them.
  if (online && sources_.memberDB && !sources_.memberDB->setGroupMemberGrade(gid, members, grade))
    written = false;
  return plat::Value::dictionary({{"gid", gid},
                                  {"gname", name},
                                  {"uris", uriArray(members)},
                                  {"roleLevel", grade},
                                  {"isShow", grade == 3 ? 1 : 0},
                                  {"uriNames", names}});
}

// Checks that the user has the group before anything else, and does so offline as well, so a
// notice for an unknown group is neither stored nor shown.
std::optional<plat::Value> MyGroupsCoreMessageHandle::groupInfoChanged(const plat::Value& notice, bool online,
                                                                       bool& written) {
  const GroupDetail detail = detailOf(notice);
  // Only a group the user is in is hers to change and to show again.
  const auto group =
      sources_.groupDB && detail.gid != 0 ? sources_.groupDB->getGroupByGroupId(detail.gid) : std::nullopt;
  // A row marked with the deleted category counts as absent; saving a detail over it could bring
  // back a group the user has left. The drop keeps `written` true, as no change was due.
  if (!group || group->tag == IMGroupInfoDao::kDeletedCategory) {
    ZXU_LOG_INFO("group information notice for gid {} the user is not in dropped", detail.gid);
    return std::nullopt;
  }
  // groupDB needs no test here, because `group` can be found only when it is set.
  if (online && !sources_.groupDB->saveGroupDetail(detail)) written = false;
  // The whole "info" is passed on as "extraInfo", so a receiver can read fields this class does
  // not pick out.
  return plat::Value::dictionary({{"gid", detail.gid},
                                  {"type", detail.categoryId},
                                  {"extraInfo", notice["info"]},
                                  {"gname", detail.name},
                                  {"isShow", 0}});
}

// An invitation changes no store, since the user has not joined yet. The group is described
// entirely by "info": "uid" is its creator, while "operator" is the one who invites, and the two
// can differ.
std::optional<plat::Value> MyGroupsCoreMessageHandle::invited(const plat::Value& notice, bool, bool&) {
  const GroupDetail detail = detailOf(notice);
  const std::string operatorUri = uriText(notice["operator"]);
  return plat::Value::dictionary({{"gid", detail.gid},
                                  {"type", detail.categoryId},
                                  {"operator", operatorUri},
                                  {"uid", detail.createUri},
                                  {"gname", detail.name},
                                  {"message", ""},
                                  {"isShow", 1},
                                  {"operatorName", getUserNameBy(operatorUri)}});
}

// Reports that the person in "uri" accepted; marked as not shown, and no member row is added here.
std::optional<plat::Value> MyGroupsCoreMessageHandle::inviteAccepted(const plat::Value& notice, bool, bool&) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  return plat::Value::dictionary({{"gid", gid},
                                  {"gname", getGroupNameDBNetGroupId(gid)},
                                  {"uid", uriText(notice["uri"])},
                                  {"isShow", 0}});
}

// Unlike an acceptance this is shown. The person who refused fills both "uid" and "operator", so
// the display can name them as the one who acted.
std::optional<plat::Value> MyGroupsCoreMessageHandle::inviteRefused(const plat::Value& notice, bool, bool&) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  const std::string uri = uriText(notice["uri"]);
  return plat::Value::dictionary({{"gid", gid},
                                  {"gname", getGroupNameDBNetGroupId(gid)},
                                  {"uid", uri},
                                  {"message", ""},
                                  {"isShow", 1},
                                  {"operator", uri},
                                  {"operatorName", getUserNameBy(uri)}});
}

// Marked as not shown and without a display name for the operator; no group entry is stored by
// this handler.
std::optional<plat::Value> MyGroupsCoreMessageHandle::requestAccepted(const plat::Value& notice, bool,
                                                                      bool&) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  return plat::Value::dictionary({{"gid", gid},
                                  {"gname", getGroupNameDBNetGroupId(gid)},
                                  {"operator", uriText(notice["operator"])},
                                  {"isShow", 0}});
}

// The detail lookup goes through the facade, which may have to wait for the service, so this
// handler can block even though it writes nothing.
std::optional<plat::Value> MyGroupsCoreMessageHandle::requestRefused(const plat::Value& notice, bool, bool&) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  const std::string operatorUri = uriText(notice["operator"]);
  // The user is no member, so only the server knows the name.
  return plat::Value::dictionary({{"gid", gid},
                                  {"gname", getGroupNameTemp(gid)},
                                  {"operator", operatorUri},
                                  {"message", ""},
                                  {"isShow", 1},
                                  {"operatorName", getUserNameBy(operatorUri)}});
}

// The user herself is the one removed, so "uri" is currentUri_ and not a value from the notice.
// Online, the group and all its member rows go, not just hers.
std::optional<plat::Value> MyGroupsCoreMessageHandle::removedFromGroup(const plat::Value& notice, bool online,
                                                                       bool& written) {
  const GroupDetail detail = detailOf(notice);
  const std::string operatorUri = uriText(notice["operator"]);
  const std::string avatar = dropGroup(detail.gid, online, written);
  return plat::Value::dictionary({{"convid", detail.conversationId},
                                  {"gid", detail.gid},
                                  {"groupAvatarUrl", avatar},
                                  {"operator", operatorUri},
                                  {"gname", detail.name},
                                  {"uri", currentUri_},
                                  {"isShow", 1},
                                  {"operatorName", getUserNameBy(operatorUri)}});
}

// Same removal as removedFromGroup, but by the user's own action: there is no operator to name,
// and the category is passed on instead.
std::optional<plat::Value> MyGroupsCoreMessageHandle::leftGroup(const plat::Value& notice, bool online,
                                                                bool& written) {
  const GroupDetail detail = detailOf(notice);
  const std::string avatar = dropGroup(detail.gid, online, written);
  return plat::Value::dictionary({{"convid", detail.conversationId},
                                  {"gid", detail.gid},
                                  {"groupAvatarUrl", avatar},
                                  {"type", detail.categoryId},
                                  {"uri", currentUri_},
                                  {"gname", detail.name},
                                  {"isShow", 1}});
}

// Passes on the address that the avatar source gives now, or "" without one; no table is written.
std::optional<plat::Value> MyGroupsCoreMessageHandle::groupIconChanged(const plat::Value& notice, bool,
                                                                       bool&) {
  const std::uint64_t gid = notice["gid"].unsignedLongLongValue();
  return plat::Value::dictionary({{"gid", gid}, {"groupAvatarUrl", getGroupAvatarUrl(gid)}, {"isShow", 0}});
}
