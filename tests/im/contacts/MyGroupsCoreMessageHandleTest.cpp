/*
 * Checks how MyGroupsCoreMessageHandle applies server notices about groups to the group and member
 * tables and rewrites them into the dictionary and notice type used for display. The fixture opens
 * a fresh database, builds both daos on it and passes them to the handler in a Sources struct,
 * with callbacks that stand for login time, names, avatars and the friend handler. A test usually
 * stores a group with seedGroup(), sends a notice() and reads the result back through the same
 * daos. Sender type, time relative to login and the command decide whether a notice is applied,
 * dropped or passed on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/contacts/MyGroupsCoreMessageHandle.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "platform/base/Value.h"
#include "support/LogCapture.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace {

constexpr std::uint64_t kMe = 1001;
constexpr std::uint64_t kLoginSecond = 1000;
// Seconds go into the upper 32 bits of a message time. With login at second 1000, kOnline stands
// for second 1005 and kOffline for second 995.
constexpr std::uint64_t kOnline = (kLoginSecond + 5) << 32;
constexpr std::uint64_t kOffline = (kLoginSecond - 5) << 32;

// Builds the group information object that notices carry under "info" and that seedGroup parses
// into a detail. For example, info(7, "3003") gives gid 7, convid "c7", owner 3003 and tag 0. The
// owner is placed between quotes without escaping, so pass a plain uri.
std::string info(std::uint64_t gid, const std::string& owner, int tag = 0) {
  return R"({"gid":)" + std::to_string(gid) + R"(,"gname":"Team","tag":)" + std::to_string(tag) +
         R"(,"convid":"c)" + std::to_string(gid) + R"(","owner_uri":")" + owner +
         R"(","create_time":"2016-05-01T10:00:00.000+08:00"})";
}

class MyGroupsCoreMessageHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_shared<IMGroupDataBaseManager>();
    ASSERT_TRUE(manager->setupDatabase(sandbox.path("Documents/im/1001")));
    groupDB = std::make_shared<IMGroupInfoDao>();
    groupDB->setDatabaseSource(manager);
    memberDB = std::make_shared<IMGroupMemberDao>();
    memberDB->setDatabaseSource(manager);
    // Sources not set here keep their defaults. The tests rely on that: with no facade present, a
    // notice that brings no group information shows kUnknownCategory as its type.
    MyGroupsCoreMessageHandle::Sources sources;
    sources.uid = kMe;
    sources.groupDB = groupDB;
    sources.memberDB = memberDB;
    sources.authTime = [] { return kLoginSecond; };
    // Only 2002 has a name. For everyone else nullopt makes the handler fall back to the uri,
    // which is why a member list of 1001 and 2002 is displayed as "1001" and "Bob".
    sources.userName = [](std::uint64_t uid) -> std::optional<std::string> {
      if (uid == 2002) return "Bob";
      return std::nullopt;
    };
    sources.groupAvatarUrl = [](std::uint64_t gid) {
      return "http://127.0.0.1/avatar/" + std::to_string(gid);
    };
    // Records what is handed on to the friend handler and returns the same pointer, so a test can
    // tell a forwarded message from a dropped one.
    sources.friendNotices = [this](const std::shared_ptr<IMSMessage>& message) {
      friendNotices.push_back(message);
      return message;
    };
    sources.postMessageReceive = [this](const std::shared_ptr<IMSMessage>& message) {
      posted.push_back(message);
    };
    handle = std::make_unique<MyGroupsCoreMessageHandle>(std::move(sources));
  }

  // By default the notice comes from the system after login, which is the case that changes the
  // tables. Time comes before sender type in the parameters, so a test that varies the sender has
  // to name the time too.
  static std::shared_ptr<IMSMessage> notice(const std::string& json, std::uint64_t time = kOnline,
                                            std::int64_t senderType = IMSURITypeSystem) {
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = json;
    message->time = time;
    message->sender = std::make_shared<IMSURI>("10000");
    message->sender->setUriType(senderType);
    return message;
  }
  // The display dictionary and type of a handled notice.
  static plat::Value shown(const std::shared_ptr<IMSMessage>& message) {
    // A dropped notice gives an empty value here instead of a null dereference, so a test that
    // only reads display fields fails on its expectations and does not crash.
    return message ? plat::Value::fromJSON(message->content) : plat::Value();
  }
  static std::int64_t typeOf(const std::shared_ptr<IMSMessage>& message) {
    // Returns -1 for a dropped notice, which keeps it apart from 0, the value for a command that
    // is no group notice.
    return message ? message->ext["notifyType"].integerValue() : -1;
  }

  // Stores a group in its three parts: list row, detail and members. The owner in the detail is
  // 3003 whether or not 3003 is among the members, so a test can recognise an ownership change by
  // any other value. The function returns void because the ASSERT macros need it; a failure ends
  // this helper but not the calling test.
  void seedGroup(std::uint64_t gid, const std::vector<std::string>& members, int tag = 0) {
    ASSERT_TRUE(groupDB->saveGroup(IMSGroup{gid, "Team", "", "", tag, 1, 11, "c" + std::to_string(gid)}));
    ASSERT_TRUE(
        groupDB->saveGroupDetail(*GroupDetail::fromJSON(plat::Value::fromJSON(info(gid, "3003", tag)))));
    std::vector<IMSGroupMember> rows;
    for (const auto& uri : members) {
      IMSGroupMember member;
      member.uri = uri;
      member.groupId = gid;
      rows.push_back(member);
    }
    ASSERT_TRUE(memberDB->saveGroupMembers(rows, gid));
  }
  // Keeps the order in which the dao returns the rows. Several tests compare the whole vector, so
  // they depend on that order as well as on the content.
  std::vector<std::string> memberUris(std::uint64_t gid) {
    std::vector<std::string> uris;
    for (const auto& member : memberDB->getGroupMembers(gid))
      uris.push_back(member.uri);
    return uris;
  }

  // Declared first, so it is constructed before the other members of the fixture and destroyed
  // after them.
  ManualClockScope time;
  TempSandbox sandbox;
  std::shared_ptr<IMGroupDataBaseManager> manager;
  std::shared_ptr<IMGroupInfoDao> groupDB;
  std::shared_ptr<IMGroupMemberDao> memberDB;
  std::vector<std::shared_ptr<IMSMessage>> friendNotices;
  std::vector<std::shared_ptr<IMSMessage>> posted;
  // Declared last, so it is destroyed first, while the vectors that its callbacks reach through
  // this still exist.
  std::unique_ptr<MyGroupsCoreMessageHandle> handle;
};

}  // namespace

TEST_F(MyGroupsCoreMessageHandleTest, CommandsMapToNoticeTypes) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"GRP_MB_ADDED", 17},
      {"GRP_MB_GRD_CHANGED", 22},
      {"GRP_INFO_CHANGED", 23},
      {"GRP_MB_DELETED", 19},
      {"GRP_MB_EXIT", 20},
      {"GRP_CREATED", 15},
      {"NTF_GRP_DISMISSED", 16},
      {"NTF_GRP_MB_DELETED", 29},
      {"NTF_GRP_MB_EXIT", 30},
      {"NTF_GRP_REQUEST", 21},
      {"NTF_GRP_INVITE", 24},
      {"NTF_GRP_INVITE_ACCEPTED", 25},
      {"NTF_GRP_INVITE_REFUSED", 26},
      {"NTF_GRP_REQUEST_ACCEPTED", 27},
      {"NTF_GRP_REQUEST_REFUSED", 28},
      {"POL_ND_CHANGE", 41},
      {"GRP_ICON_CHANGED", 45},
      {"NTF_FRD_REQUEST", 0},
      {"grp_mb_added", 0},
  };
  // The last two rows fix the limits of the mapping: a friend command is not a group notice, and
  // the comparison is case-sensitive, so "grp_mb_added" gives 0. Content that is not JSON also
  // gives 0 and does not fail.
  for (const auto& [cmd, type] : cases) {
    EXPECT_EQ(MyGroupsCoreMessageHandle::getSystemNotifyTypeFromCmd(*notice(R"({"cmd":")" + cmd + R"("})")),
              type)
        << cmd;
  }
  EXPECT_EQ(MyGroupsCoreMessageHandle::getSystemNotifyTypeFromCmd(*notice("not json")), 0);
}

TEST_F(MyGroupsCoreMessageHandleTest, OtherCommandsGoToTheFriendHandlerAndOtherMessagesPassThrough) {
  const auto friendNotice = notice(R"({"cmd":"NTF_FRD_REQUEST"})");
  EXPECT_EQ(handle->handleGrpMessage(friendNotice), friendNotice);
  ASSERT_EQ(friendNotices.size(), 1u);

  // The content is a valid group command, but the message is a text. The handler must decide by
  // message type first, or a user typing such a text would see it rewritten.
  auto text = std::make_shared<IMSMessage>();
  text->messageType = IMSMessageTypeText;
  text->content = R"({"cmd":"NTF_GRP_DISMISSED"})";
  EXPECT_EQ(handle->handleGrpMessage(text), text);
  EXPECT_EQ(text->content, R"({"cmd":"NTF_GRP_DISMISSED"})");
}

TEST_F(MyGroupsCoreMessageHandleTest, ANoticeFromAPersonChangesNothing) {
  seedGroup(7, {"1001", "2002"});
  const auto forged =
      notice(R"({"cmd":"NTF_GRP_DISMISSED","info":)" + info(7, "3003") + "}", kOnline, IMSURITypePerson);
  // Copied before the call because the handler receives the same object through a shared pointer;
  // comparing the content with itself afterwards would prove nothing.
  const std::string content = forged->content;
  EXPECT_EQ(handle->handleGrpMessage(forged), forged);
  EXPECT_EQ(forged->content, content);
  EXPECT_FALSE(forged->ext.contains("notifyType"));
  EXPECT_TRUE(groupDB->getGroupByGroupId(7));
  EXPECT_EQ(memberUris(7).size(), 2u);
}

// Official accounts, other agents and the file assistant speak from the servers but not for the
// group service: their group notices are dropped, changing nothing.
TEST_F(MyGroupsCoreMessageHandleTest, AGroupNoticeFromAServerSenderOtherThanTheSystemIsDropped) {
  seedGroup(7, {"1001", "2002"});
  for (const std::int64_t type : {IMSURITypeOfficialAccount, IMSURITypeOtherAgent, IMSURITypeFileAssistant}) {
    SCOPED_TRACE(type);
    const std::string renamed = R"({"cmd":"GRP_INFO_CHANGED","info":{"gid":7,"gname":"Forged","tag":0}})";
    // Here the result is null, while the same kind of notice from a person comes back unchanged.
    // It is not offered to the friend handler either, as the last check of the test shows.
    EXPECT_EQ(handle->handleGrpMessage(notice(renamed, kOnline, type)), nullptr);
    EXPECT_EQ(handle->handleGrpMessage(
                  notice(R"({"cmd":"NTF_GRP_DISMISSED","info":)" + info(7, "3003") + "}", kOnline, type)),
              nullptr);
    EXPECT_EQ(groupDB->getGroupDetailByGroupId(7)->name, "Team");
    EXPECT_EQ(memberUris(7).size(), 2u);
  }
  EXPECT_TRUE(friendNotices.empty());
}

// The system's news of a group the user is not in (never was, or has left) is not hers to keep.
TEST_F(MyGroupsCoreMessageHandleTest, GroupInformationOnlyForAGroupTheUserIsIn) {
  // Group 8 is stored with tag 999 and counts as one the user is not in, although 1001 has a
  // member row; group 9 has no rows at all. Both notices name 2002 as owner, so a stored owner
  // that is still 3003 proves that group 8 was left alone.
  seedGroup(8, {"1001"}, 999);
  for (const std::uint64_t gid : {std::uint64_t{8}, std::uint64_t{9}}) {
    SCOPED_TRACE(gid);
    EXPECT_EQ(
        handle->handleGrpMessage(notice(R"({"cmd":"GRP_INFO_CHANGED","info":)" + info(gid, "2002") + "}")),
        nullptr);
  }
  EXPECT_EQ(groupDB->getGroupDetailByGroupId(8)->createUri, "3003");
  EXPECT_FALSE(groupDB->getGroupDetailByGroupId(9));
}

TEST_F(MyGroupsCoreMessageHandleTest, MembersAddedThatListTheUserStoreTheGroup) {
  // The list contains 1001, the user, so this is news of her own joining and the group is stored
  // from "info". The name "type" changes its meaning on the way: the 2 sent as type is displayed
  // as addType, and the displayed type is the tag 4 from the information.
  const auto result = handle->handleGrpMessage(notice(R"({"cmd":"GRP_MB_ADDED","gid":8,"type":2,"has_more":0,
      "members":["1001","2002"],"operator":"2002","info":)" +
                                                      info(8, "3003", 4) + "}"));
  ASSERT_TRUE(result);
  EXPECT_EQ(typeOf(result), 17);
  const plat::Value display = shown(result);
  EXPECT_FALSE(display.contains("cmd"));
  EXPECT_EQ(display["isShow"].integerValue(), 1);
  EXPECT_EQ(display["addType"].integerValue(), 2);
  EXPECT_EQ(display["type"].integerValue(), 4);
  EXPECT_EQ(display["operatorName"].stringValue(), "Bob");
  EXPECT_EQ(display["uriNames"], plat::Value::array({"1001", "Bob"}));
  EXPECT_EQ(display["groupAvatarUrl"].stringValue(), "http://127.0.0.1/avatar/8");
  const auto group = groupDB->getGroupByGroupId(8);
  ASSERT_TRUE(group);
  // The information names 3003 as owner, so the user joins with role 1. The conversation id c8 is
  // taken from the same information.
  EXPECT_EQ(group->role, 1);
  EXPECT_EQ(group->messageConfig, 11);
  EXPECT_EQ(group->convId, "c8");
  ASSERT_TRUE(groupDB->getGroupDetailByGroupId(8));
  EXPECT_EQ(groupDB->getGroupDetailByGroupId(8)->createUri, "3003");
}

TEST_F(MyGroupsCoreMessageHandleTest, MembersAddedByTheAgentOrOfflineAreQuiet) {
  const std::string body = R"({"cmd":"GRP_MB_ADDED","gid":8,"members":["1001"],"operator":")" +
                           std::string(MyGroupsCoreMessageHandle::kGroupAgentUri) + R"(","info":)" +
                           info(8, "3003") + "}";
  // Second 995 lies before login at 1000. The notice is still returned with its type of display
  // data, but with isShow 0 and no avatar address, and the group is not stored even though the
  // list names the user.
  const plat::Value offline = shown(handle->handleGrpMessage(notice(body, kOffline)));
  EXPECT_EQ(offline["isShow"].integerValue(), 0);
  EXPECT_EQ(offline["groupAvatarUrl"].stringValue(), "");
  EXPECT_FALSE(groupDB->getGroupByGroupId(8));
  // A notice sent exactly at the login second is offline too.
  handle->handleGrpMessage(notice(body, kLoginSecond << 32));
  EXPECT_FALSE(groupDB->getGroupByGroupId(8));
}

TEST_F(MyGroupsCoreMessageHandleTest, MembersRemovedOnlineOnly) {
  seedGroup(9, {"1001", "2002", "3003"}, 5);
  const std::string body = R"({"cmd":"GRP_MB_DELETED","gid":9,"members":["2002"],"operator":"3003"})";
  // The offline notice has to go first: it is displayed but leaves all three members, which could
  // not be seen once the online one had removed 2002.
  const auto offline = handle->handleGrpMessage(notice(body, kOffline));
  EXPECT_EQ(shown(offline)["isShow"].integerValue(), 1);
  EXPECT_EQ(memberUris(9).size(), 3u);

  const plat::Value display = shown(handle->handleGrpMessage(notice(body)));
  EXPECT_EQ(memberUris(9), (std::vector<std::string>{"1001", "3003"}));
  // The notice carries only the gid, so the name comes from the stored group.
  EXPECT_EQ(display["gname"].stringValue(), "Team");
  // Without a facade the group's category is unknown.
  EXPECT_EQ(display["type"].integerValue(), MyGroupsCoreMessageHandle::kUnknownCategory);
  EXPECT_EQ(display["uris"], plat::Value::array({"2002"}));

  // In an exit notice the operator is the member who left, so 3003 is removed and shown as uri,
  // leaving 1001 alone. Unlike a removal, it is not displayed.
  const plat::Value exit =
      shown(handle->handleGrpMessage(notice(R"({"cmd":"GRP_MB_EXIT","gid":9,"operator":"3003"})")));
  EXPECT_EQ(memberUris(9), std::vector<std::string>{"1001"});
  EXPECT_EQ(exit["isShow"].integerValue(), 0);
  EXPECT_EQ(exit["uri"].stringValue(), "3003");
}

TEST_F(MyGroupsCoreMessageHandleTest, OwnershipMovesWithARoleChangeToThree) {
  seedGroup(10, {"1001", "2002", "3003"});
  // Grade 3 means ownership, so two tables change: the detail's owner moves from 3003 to 2002, and
  // the member row of 2002 gets role 3.
  const plat::Value display = shown(handle->handleGrpMessage(
      notice(R"({"cmd":"GRP_MB_GRD_CHANGED","gid":10,"members":["2002"],"member_grade":3})")));
  EXPECT_EQ(display["isShow"].integerValue(), 1);
  EXPECT_EQ(display["roleLevel"].integerValue(), 3);
  EXPECT_EQ(groupDB->getGroupDetailByGroupId(10)->createUri, "2002");
  EXPECT_EQ(memberDB->getGroupMemberByGroupId(10, "2002")->role, 3);
}

TEST_F(MyGroupsCoreMessageHandleTest, ARoleChangeToAdministratorKeepsTheOwnerAndUpdatesTheUsersRole) {
  seedGroup(11, {"1001", "2002"});
  // Saved first so that there is a session to lose. When the user's own role changes, the stored
  // session must no longer be returned; value_or makes a missing one and an empty one count alike.
  ASSERT_TRUE(groupDB->saveGroupSession("secret", 4000000000ULL, 11));
  const auto result = handle->handleGrpMessage(
      notice(R"({"cmd":"GRP_MB_GRD_CHANGED","gid":11,"members":["1001"],"member_grade":2})"));
  EXPECT_EQ(shown(result)["isShow"].integerValue(), 0);
  EXPECT_EQ(groupDB->getGroupDetailByGroupId(11)->createUri, "3003");
  // The user's role is kept twice, in the group row and in her member row. Both must become 2, or
  // screens reading different tables would disagree.
  EXPECT_EQ(groupDB->getGroupByGroupId(11)->role, 2);
  EXPECT_EQ(memberDB->getGroupMemberByGroupId(11, "1001")->role, 2);
  EXPECT_FALSE(groupDB->getSessionByGroupId(11).value_or("").size());
}

TEST_F(MyGroupsCoreMessageHandleTest, AnOwnershipChangeWithoutDetailLogsAndStillSetsRoles) {
  LogCapture log;
  // Group 12 gets a member row but neither a list row nor a detail. The handler cannot record a
  // new owner then, so it logs that, shows the id in place of the name and still sets the role.
  ASSERT_TRUE(memberDB->saveGroupMembers({IMSGroupMember{"2002", 1, "", 0, 0, 0, 12}}, 12));
  const plat::Value display = shown(handle->handleGrpMessage(
      notice(R"({"cmd":"GRP_MB_GRD_CHANGED","gid":12,"members":["2002"],"member_grade":3})")));
  EXPECT_NE(log.all().find("群(id=12)等级变更,没有群信息"), std::string::npos);
  EXPECT_EQ(display["gname"].stringValue(), "群组id:12");
  EXPECT_EQ(memberDB->getGroupMemberByGroupId(12, "2002")->role, 3);
}

TEST_F(MyGroupsCoreMessageHandleTest, DismissedAndLeftGroupsAreRemoved) {
  struct Case {
    std::string cmd;
    int tag;
    int type;
    std::int64_t isShow;
  };
  const std::vector<Case> cases = {{"NTF_GRP_DISMISSED", 0, 16, 1},
                                   {"NTF_GRP_DISMISSED", 1, 16, 0},
                                   {"NTF_GRP_MB_DELETED", 0, 29, 1},
                                   {"NTF_GRP_MB_EXIT", 0, 30, 1}};
  for (const auto& c : cases) {
    // The group is stored again in each round because the notice of the previous round removed it
    // together with its members.
    seedGroup(13, {"1001", "2002"}, c.tag);
    const auto result = handle->handleGrpMessage(
        notice(R"({"cmd":")" + c.cmd + R"(","operator":"2002","info":)" + info(13, "3003", c.tag) + "}"));
    EXPECT_EQ(typeOf(result), c.type) << c.cmd;
    const plat::Value display = shown(result);
    // A dismissed group is displayed with tag 0 but not with tag 1; the removal from the tables is
    // the same in both cases.
    EXPECT_EQ(display["isShow"].integerValue(), c.isShow) << c.cmd << c.tag;
    EXPECT_EQ(display["convid"].stringValue(), "c13");
    EXPECT_EQ(display["groupAvatarUrl"].stringValue(), "http://127.0.0.1/avatar/13");
    EXPECT_FALSE(groupDB->getGroupNameByGid(13)) << c.cmd;
    EXPECT_TRUE(memberUris(13).empty()) << c.cmd;
  }
}

TEST_F(MyGroupsCoreMessageHandleTest, ACreatedGroupIsStoredAndShownOnlyWithMembers) {
  // With an empty member list the notice is not displayed, but the group is stored all the same.
  // The owner is 2002, so the user has role 1.
  const plat::Value quiet = shown(handle->handleGrpMessage(
      notice(R"({"cmd":"GRP_CREATED","members":[],"info":)" + info(14, "2002") + "}")));
  EXPECT_EQ(quiet["isShow"].integerValue(), 0);
  EXPECT_EQ(groupDB->getGroupByGroupId(14)->role, 1);

  // Here the owner is the user, which gives role 3. The body has no operator, so the displayed
  // operator 1001 is taken from the owner in the information.
  const plat::Value shownNotice = shown(handle->handleGrpMessage(
      notice(R"({"cmd":"GRP_CREATED","members":["2002"],"has_more":1,"info":)" + info(15, "1001") + "}")));
  EXPECT_EQ(shownNotice["isShow"].integerValue(), 1);
  EXPECT_EQ(shownNotice["operator"].stringValue(), "1001");
  EXPECT_EQ(shownNotice["has_more"].integerValue(), 1);
  const auto group = groupDB->getGroupByGroupId(15);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->role, 3);
  EXPECT_EQ(group->messageConfig, 11);
  EXPECT_TRUE(groupDB->getGroupDetailByGroupId(15));
}

TEST_F(MyGroupsCoreMessageHandleTest, NoDisturbChangesAreDroppedOfflineAndKeptOnline) {
  const std::string body = R"({"cmd":"POL_ND_CHANGE","convid":77,"no_disturb":1})";
  EXPECT_EQ(handle->handleGrpMessage(notice(body, kOffline)), nullptr);
  const auto result = handle->handleGrpMessage(notice(body));
  ASSERT_TRUE(result);
  // The numeric convid 77 becomes the message's conversation id as a string. The content itself
  // stays as sent, with cmd still in it and no isShow added, unlike the other notices.
  EXPECT_EQ(result->conversationId, "77");
  EXPECT_EQ(typeOf(result), 41);
  EXPECT_EQ(shown(result), plat::Value::fromJSON(body));
}

TEST_F(MyGroupsCoreMessageHandleTest, InformationNoticesChangeNoTables) {
  seedGroup(16, {"1001"});
  // The uri is sent as a number and displayed as the string "2002", and the note is displayed
  // under "message".
  const plat::Value request = shown(handle->handleGrpMessage(
      notice(R"({"cmd":"NTF_GRP_REQUEST","gid":16,"uri":2002,"note":"let me in"})")));
  EXPECT_EQ(request["uri"].stringValue(), "2002");
  EXPECT_EQ(request["uriName"].stringValue(), "Bob");
  EXPECT_EQ(request["message"].stringValue(), "let me in");
  EXPECT_EQ(request["isShow"].integerValue(), 1);
  const plat::Value refused = shown(
      handle->handleGrpMessage(notice(R"({"cmd":"NTF_GRP_REQUEST_REFUSED","gid":99,"operator":"2002"})")));
  EXPECT_EQ(refused["gname"].stringValue(), "群组id:99");
  // The user is in group 16, so this information is stored: the owner changes from 3003 to 2002.
  // The member rows stay as they are.
  const plat::Value changed = shown(
      handle->handleGrpMessage(notice(R"({"cmd":"GRP_INFO_CHANGED","info":)" + info(16, "2002") + "}")));
  EXPECT_EQ(changed["extraInfo"]["owner_uri"].stringValue(), "2002");
  EXPECT_EQ(groupDB->getGroupDetailByGroupId(16)->createUri, "2002");
  EXPECT_EQ(memberUris(16), std::vector<std::string>{"1001"});
}

TEST_F(MyGroupsCoreMessageHandleTest, PostedNoticesAreNeverShown) {
  // The caller passes isShow 1 on purpose: posting must overwrite it with 0 while leaving other
  // entries, such as count, untouched.
  handle->postSystemMessageWithDictionary(plat::Value::dictionary({{"isShow", 1}, {"count", 3}}), 14);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(typeOf(posted[0]), 14);
  EXPECT_EQ(shown(posted[0])["isShow"].integerValue(), 0);
  EXPECT_EQ(shown(posted[0])["count"].integerValue(), 3);
}

// A notice's change is reported written only when the tables took it: the receiving path leaves
// one that was not unacknowledged, and the server gives it again.
TEST_F(MyGroupsCoreMessageHandleTest, ANoticeReportsWhetherItsChangeWasWritten) {
  const struct {
    const char* name;
    const char* refusal;  // a trigger that makes a table refuse, or none
    std::string body;
    std::uint64_t time;
    bool written;
  } cases[] = {
      {"removed from a group", "BEFORE DELETE ON grouplist",
       R"({"cmd":"NTF_GRP_MB_DELETED","operator":"2002","info":)" + info(9, "3003") + "}", kOnline, false},
      {"group dismissed", "BEFORE DELETE ON grouplist",
       R"({"cmd":"NTF_GRP_DISMISSED","info":)" + info(9, "3003") + "}", kOnline, false},
      {"left a group", "BEFORE DELETE ON groupmember",
       R"({"cmd":"NTF_GRP_MB_EXIT","info":)" + info(9, "3003") + "}", kOnline, false},
      {"members removed", "BEFORE DELETE ON groupmember",
       R"({"cmd":"GRP_MB_DELETED","gid":9,"members":["2002"],"operator":"3003"})", kOnline, false},
      {"member left", "BEFORE DELETE ON groupmember", R"({"cmd":"GRP_MB_EXIT","gid":9,"operator":"2002"})",
       kOnline, false},
      {"group created", "BEFORE INSERT ON grouplist",
       R"({"cmd":"GRP_CREATED","members":["2002"],"info":)" + info(12, "3003") + "}", kOnline, false},
      {"members added", "BEFORE INSERT ON grouplist",
       R"({"cmd":"GRP_MB_ADDED","gid":12,"members":["1001"],"operator":"3003","info":)" + info(12, "3003") +
           "}",
       kOnline, false},
      {"role changed", "BEFORE UPDATE ON groupmember",
       R"({"cmd":"GRP_MB_GRD_CHANGED","gid":9,"members":["2002"],"member_grade":2})", kOnline, false},
      {"information changed", "BEFORE UPDATE ON grouplist",
       R"({"cmd":"GRP_INFO_CHANGED","info":)" + info(9, "3003") + "}", kOnline, false},
      {"offline: nothing to write", "BEFORE DELETE ON grouplist",
       R"({"cmd":"NTF_GRP_MB_DELETED","operator":"2002","info":)" + info(9, "3003") + "}", kOffline, true},
      {"no effect to write", "BEFORE DELETE ON grouplist",
       R"({"cmd":"NTF_GRP_REQUEST","gid":9,"uri":"2002"})", kOnline, true},
      {"tables that take it", nullptr, R"({"cmd":"NTF_GRP_DISMISSED","info":)" + info(9, "3003") + "}",
       kOnline, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored before the trigger exists, since a trigger on insert or update could refuse the
    // seeding itself. Repeating it each round restores what an earlier notice removed or changed.
    // The insert cases use group 12 because group 9 already has its row.
    seedGroup(9, {"2002", "3003"});
    {
      auto db = sqlite::Database::open(manager->dataBasePath());
      ASSERT_TRUE(db);
      if (c.refusal) {
        // RAISE(ABORT) makes the statement fail and undoes it, so the handler meets a real write
        // error. The trigger fires only for a row that is touched, which is why an offline notice
        // or a join request still reports written as true under it.
        ASSERT_TRUE(db->executeUpdate(std::string("CREATE TRIGGER refuse ") + c.refusal +
                                      " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
      }
    }
    const IMNoticeOutcome outcome = handle->applyGrpMessage(notice(c.body, c.time));
    EXPECT_EQ(outcome.written, c.written);
    auto db = sqlite::Database::open(manager->dataBasePath());
    // Without this the trigger would stay in the database file, refuse later writes and make the
    // next CREATE TRIGGER with the same name fail.
    ASSERT_TRUE(db->executeUpdate("DROP TRIGGER IF EXISTS refuse"));
    // This check also guards the std::string constructions below: the one row with a null refusal
    // expects written to be true, so it does not get here. A new row that expects false must name
    // a trigger.
    if (!c.written) {
      // What the refused table kept is still there.
      if (std::string(c.refusal).find("DELETE ON grouplist") != std::string::npos) {
        EXPECT_TRUE(groupDB->getGroupByGroupId(9));
      }
      if (std::string(c.refusal).find("DELETE ON groupmember") != std::string::npos) {
        // The two members are 2002 and 3003 from the seeding; the user has no member row in this
        // test.
        EXPECT_EQ(memberUris(9).size(), 2u);
      }
    }
  }
}
