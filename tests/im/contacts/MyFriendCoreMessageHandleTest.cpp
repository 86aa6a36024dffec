/*
 * Checks how MyFriendCoreMessageHandle turns server notices about friends, friend groups and the
 * blacklist into changes of two stores, the tables behind IMFriendDao and the lists held by
 * IMSMyFriends, and into rewritten messages for display. The fixture fills a fresh database, puts
 * IMSMyFriends on the same dao and gives the handler callbacks that record what it sends out. A
 * test builds a message with notice(), passes it to the handler, then compares the result with the
 * stores. Lists are requested from IMSMyFriends before the notice goes in, so that the effect on
 * them can be seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ContactsTestSupport.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/MyFriendCoreMessageHandle.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "platform/base/Value.h"
#include "support/TempSandbox.h"

namespace {

using contacts_test::contentOf;
using contacts_test::typeOf;

constexpr std::uint32_t kAuthTime = 100;
// A message time carries its seconds in the upper 32 bits. With login at second 100 this is 100 *
// 4294967296 + 1 = 429496729601, one step past login, which is enough to count as online.
const std::uint64_t kOnline = (std::uint64_t{kAuthTime} << 32) + 1;

class MyFriendCoreMessageHandleTest : public ::testing::Test {
 protected:
  // The order matters: the dao needs an opened database, IMSMyFriends needs the filled dao, and
  // the handler needs both. If an ASSERT fails here, handle stays null, and gtest does not run the
  // test body.
  void SetUp() override {
    manager = std::make_shared<IMGroupDataBaseManager>();
    ASSERT_TRUE(manager->setupDatabase(sandbox.path("Documents/im/1001")));
    friendDao = std::make_shared<IMFriendDao>();
    friendDao->setDatabaseSource(manager);
    // Both friends start in friend group 1, whose stored amount below is therefore 2. A change to
    // this seed must keep the two in step, because the removal test expects the amount to fall to
    // 1.
    ASSERT_TRUE(friendDao->saveFriendList(
        {IMSFriend{"2001", "c1", 1, "", "", ""}, IMSFriend{"2002", "c2", 1, "", "", ""}}, 0));
    ASSERT_TRUE(friendDao->saveFriendGroupList({IMSFriendGroup{1, "A", "", "", 2}}, 0));
    friends =
        std::make_shared<IMSMyFriends>(IMSMyFriends::Sources{1001, friendDao, nullptr, nullptr, nullptr});
    // Friend groups and the blacklist are requested here for every test. The friend list is not,
    // so a test that checks isMyFriend first calls getFriendListByPage itself.
    friends->getFriendGroupList(nullptr, nullptr);
    friends->getBlackListByPage(0, 10, nullptr, nullptr);
    handle = std::make_unique<MyFriendCoreMessageHandle>(MyFriendCoreMessageHandle::Sources{
        1001, friendDao, friends, [] { return kAuthTime; },
        [](const std::string& uri) { return uri == "2001" ? std::string("Alice") : std::string(); },
        [this](const auto& message) { posted.push_back(message); },
        [this](const auto& message) {
          // Counts the messages the handler leaves to the next one. Returning the same pointer
          // lets a test compare identity and not just content.
          ++passedOn;
          return message;
        },
        [this](std::uint64_t uid) { changedAvatars.push_back(uid); },
        [this](std::uint64_t uid) { changedRecords.push_back(uid); }});
  }

  // The defaults describe a notice that takes effect: sent by the system, after login. Tests
  // override the sender type or the time to get one that must leave the stores alone.
  std::shared_ptr<IMSMessage> notice(const std::string& json, std::int64_t senderType = IMSURITypeSystem,
                                     std::uint64_t time = kOnline) {
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = json;
    message->time = time;
    message->sender = IMSURI::initWithStringUid("10");
    message->sender->setUriType(senderType);
    return message;
  }
  TempSandbox sandbox;
  std::shared_ptr<IMGroupDataBaseManager> manager;
  std::shared_ptr<IMFriendDao> friendDao;
  std::shared_ptr<IMSMyFriends> friends;
  std::unique_ptr<MyFriendCoreMessageHandle> handle;
  std::vector<std::shared_ptr<IMSMessage>> posted;
  int passedOn = 0;
  std::vector<std::uint64_t> changedAvatars;
  std::vector<std::uint64_t> changedRecords;
};

}  // namespace

TEST_F(MyFriendCoreMessageHandleTest, RemovalFromAServerDropsTheFriendEverywhere) {
  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 0, nullptr, nullptr);
  const auto result = handle->handleFrdSystemMessage(notice(R"({"cmd":"NTF_FRD_DELETE","uri":"2001"})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(typeOf(result), 5);
  EXPECT_EQ(contentOf(result), plat::Value::fromJSON(R"({"uri":"2001","isShow":0,"uriName":"Alice"})"));
  EXPECT_FALSE(friends->isMyFriend("2001"));
  EXPECT_EQ(friendDao->getFriendList().size(), 1u);
  // The amount kept with the group follows the removal: 2 from the seed, minus 2001, leaves 1.
  EXPECT_EQ(friends->getFriendGroupByFrdGrpId(1)->friendAmount, 1u);
}

TEST_F(MyFriendCoreMessageHandleTest, NoticesFromPeopleOrOfflineChangeNothing) {
  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 0, nullptr, nullptr);
  // Each row breaks one condition: the first two have a sender that is not the system, the third a
  // time of 5, whose upper half is 0 and so lies before login second 100. Three rows times three
  // notices give nine messages, and the stores are checked once after all of them.
  struct Case {
    std::int64_t senderType;
    std::uint64_t time;
  } const cases[] = {{IMSURITypePerson, kOnline}, {IMSURITypeUnknown, kOnline}, {IMSURITypeSystem, 5}};
  for (const auto& c : cases) {
    for (const char* json :
         {R"({"cmd":"NTF_FRD_DELETE","uri":"2001"})", R"({"cmd":"NTF_BLK_ADD","uri":"2002"})",
          R"({"cmd":"NTF_FRD_WITHOUT_APPROVAL","friend":{"uri":"2009","tag_id":1}})"}) {
      const auto result = handle->handleFrdSystemMessage(notice(json, c.senderType, c.time));
      ASSERT_TRUE(result) << json;  // still rewritten for display
    }
  }
  EXPECT_TRUE(friends->isMyFriend("2001"));
  EXPECT_FALSE(friends->isMyFriend("2009"));
  EXPECT_FALSE(friends->isInblackList("2002"));
  EXPECT_TRUE(friendDao->getBlackList().empty());
  EXPECT_EQ(friendDao->getFriendList().size(), 2u);
}

// A person's new avatar, or her changed record (the nickname): applied for the person it names
// when the system sends it online about someone the user knows (herself, a friend, a member of one
// of her groups), never shown and never passed on; from anyone else, offline, about a stranger or
// without a user id it changes nothing. Each notice reaches its own redraw only.
TEST_F(MyFriendCoreMessageHandleTest, AnAvatarOrRecordNoticeRedrawsThePersonItNamesAndIsNotShown) {
  struct Case {
    const char* body;
    std::int64_t senderType;
    std::uint64_t time;
    bool applied;
  } const cases[] = {
      {R"("uri":"2001")", IMSURITypeSystem, kOnline, true},
      {R"("uri":"1001")", IMSURITypeSystem, kOnline, true},
      {R"("uri":"3003")", IMSURITypeSystem, kOnline, true},
      {R"("uri":"4004")", IMSURITypeSystem, kOnline, true},
      {R"("uri":"2001")", IMSURITypePerson, kOnline, false},
      {R"("uri":"2001")", IMSURITypeOfficialAccount, kOnline, false},
      {R"("uri":"2001")", IMSURITypeFileAssistant, kOnline, false},
      {R"("uri":"2001")", IMSURITypeSystem, 5, false},
      {R"("uri":"-1")", IMSURITypeSystem, kOnline, false},
      {R"("uri":"184467440737095516160")", IMSURITypeSystem, kOnline, false},
      {R"("other":1)", IMSURITypeSystem, kOnline, false},
  };
  for (const bool avatar : {true, false}) {
    for (const auto& c : cases) {
      // The recording vectors belong to the fixture and would otherwise still hold the uid of the
      // previous row.
      changedAvatars.clear();
      changedRecords.clear();
      // The row supplies just the inner pair, so the first pass builds
      // {"cmd":"USR_ICON_CHANGED","uri":"2001"} and the second pass the same with
      // USR_INFO_CHANGED.
      const std::string json = std::string(R"({"cmd":")") +
                               (avatar ? "USR_ICON_CHANGED" : "USR_INFO_CHANGED") + "\"," + c.body + "}";
      EXPECT_FALSE(handle->handleFrdSystemMessage(notice(json, c.senderType, c.time))) << json;
      const std::string uri = plat::Value::fromJSON(json)["uri"].stringValue();
      // std::stoull runs for applied rows alone, and it has to stay that way: it throws on the
      // empty string of the row without a uri and on 184467440737095516160, which is ten times
      // 2^64, and it would turn "-1" into a huge valid number.
      const auto expected =
          c.applied ? std::vector<std::uint64_t>{std::stoull(uri)} : std::vector<std::uint64_t>{};
      EXPECT_EQ(avatar ? changedAvatars : changedRecords, expected) << json << " from " << c.senderType;
      EXPECT_TRUE((avatar ? changedRecords : changedAvatars).empty()) << json;
    }
  }
  EXPECT_EQ(passedOn, 0);
}

TEST_F(MyFriendCoreMessageHandleTest, BlacklistingFromAServerAddsTheUriOnce) {
  // The second, identical notice is still rewritten and returned for display, but neither the
  // list, the count nor the table may gain a second 3003.
  for (int i = 0; i < 2; ++i) {
    const auto result = handle->handleFrdSystemMessage(notice(R"({"cmd":"NTF_BLK_ADD","uri":"3003"})"));
    ASSERT_TRUE(result);
    EXPECT_EQ(typeOf(result), 12);
    EXPECT_EQ(contentOf(result)["uriName"].stringValue(), "3003");  // no display name: the uri
  }
  EXPECT_EQ(friends->blackList(), std::vector<std::string>{"3003"});
  EXPECT_EQ(friends->blackCount(), 1u);
  EXPECT_EQ(friendDao->getBlackList(), std::vector<std::string>{"3003"});
}

TEST_F(MyFriendCoreMessageHandleTest, RequestsAndApprovalsAreShown) {
  auto result =
      handle->handleFrdSystemMessage(notice(R"({"cmd":"NTF_FRD_REQUEST","uri":"2001","message":"hi"})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(typeOf(result), 6);
  EXPECT_EQ(contentOf(result),
            plat::Value::fromJSON(R"({"uri":"2001","message":"hi","isShow":1,"uriName":"Alice"})"));
  EXPECT_FALSE(friends->myNewFriendList());  // no request list loaded yet

  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 0, nullptr, nullptr);
  // The sender of the request is 1001, the user herself, so the new friend is the receiver: 2005
  // is both the uri shown and the one added.
  result = handle->handleFrdSystemMessage(notice(
      R"({"cmd":"FRD_APPROVAL","friend_sender":{"uri":"1001"},"friend_receiver":{"uri":"2005","tag_id":1}})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(typeOf(result), 39);
  EXPECT_EQ(contentOf(result)["uri"].stringValue(), "2005");
  EXPECT_TRUE(friends->isMyFriend("2005"));

  // An acceptance yields no message at all, so nothing is shown for 2005 a second time.
  EXPECT_FALSE(handle->handleFrdSystemMessage(notice(R"({"cmd":"NTF_FRD_ACCEPT","uri":"2005"})")));
}

TEST_F(MyFriendCoreMessageHandleTest, GroupDeletionKeepsTheFriendsGroupId) {
  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 0, nullptr, nullptr);
  const auto result = handle->handleFrdSystemMessage(notice(R"({"cmd":"NTF_TAG_DELETE","tag_id":1})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(typeOf(result), 10);
  EXPECT_FALSE(friends->getFriendGroupByFrdGrpId(1));
  EXPECT_TRUE(friendDao->getFriendGroupList().empty());
  // The group is gone from memory and table, yet 2001 still refers to id 1. Code that looks up a
  // friend's group must therefore cope with getFriendGroupByFrdGrpId finding nothing.
  EXPECT_EQ(friends->getFiendByUri("2001")->friendGroupId, 1u);
}

TEST_F(MyFriendCoreMessageHandleTest, OtherMessagesPassOn) {
  const auto other = notice(R"({"cmd":"NTF_OA_SUBSCRIBE"})");
  // A system message with a command the friend handler does not know goes through the pass-on
  // callback, whereas the text message below comes straight back and leaves the counter at 1.
  EXPECT_EQ(handle->handleFrdSystemMessage(other), other);
  EXPECT_EQ(passedOn, 1);
  const auto text = std::make_shared<IMSTextMessage>();
  EXPECT_EQ(handle->handleFrdSystemMessage(text), text);
  EXPECT_EQ(passedOn, 1);
}

TEST_F(MyFriendCoreMessageHandleTest, AnnouncementsReachTheObserversWithTheirType) {
  // An empty dictionary still gets isShow 0, so observers receive the announcement without it
  // being displayed.
  handle->postSystemMessageWithDictionary(plat::Value::dictionary(), IMSMyFriends::kNoticeBlackList);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(typeOf(posted[0]), 3);
  EXPECT_EQ(contentOf(posted[0]), plat::Value::fromJSON(R"({"isShow":0})"));
}

// A friend notice's change is reported written only when the tables took it.
TEST_F(MyFriendCoreMessageHandleTest, ANoticeReportsWhetherItsChangeWasWritten) {
  const struct {
    const char* name;
    const char* refusal;  // a trigger that makes a table refuse, or none
    std::string body;
    bool written;
  } cases[] = {
      {"friend removed", "BEFORE DELETE ON friendlist", R"({"cmd":"NTF_FRD_DELETE","uri":"2001"})", false},
      {"blacklisted", "BEFORE INSERT ON blacklist", R"({"cmd":"NTF_BLK_ADD","uri":"3003"})", false},
      {"blacklist removal", "BEFORE DELETE ON blacklist", R"({"cmd":"NTF_BLK_DELETE","uri":"3004"})", false},
      {"friend group added", "BEFORE INSERT ON friendgrouplist",
       R"({"cmd":"NTF_TAG_ADD","tag":{"tag_id":7,"title":"B"}})", false},
      {"friend group deleted", "BEFORE DELETE ON friendgrouplist", R"({"cmd":"NTF_TAG_DELETE","tag_id":1})",
       false},
      {"friend approved", "BEFORE INSERT ON friendlist",
       R"({"cmd":"FRD_APPROVAL","friend_sender":{"uri":"1001"},"friend_receiver":{"uri":"2009","tag_id":1}})",
       false},
      {"a request: nothing to write", "BEFORE INSERT ON friendlist",
       R"({"cmd":"NTF_FRD_REQUEST","uri":"2005","message":"hi"})", true},
      {"tables that take it", nullptr, R"({"cmd":"NTF_FRD_DELETE","uri":"2002"})", true},
  };
  // SQLite triggers fire per row, so a BEFORE DELETE trigger refuses only if a row matches. The
  // blacklist removal case needs 3004 to be stored, just as the group deletion case relies on
  // group 1 from SetUp.
  ASSERT_TRUE(friendDao->saveBlackListMember("3004", 0));
  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 10, nullptr, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The trigger is created through a separate handle, which goes out of scope before the
      // handler writes. The refusal lives in the database file, so it also applies to the
      // connection behind the dao.
      auto db = sqlite::Database::open(manager->dataBasePath());
      ASSERT_TRUE(db);
      if (c.refusal) {
        ASSERT_TRUE(db->executeUpdate(std::string("CREATE TRIGGER refuse ") + c.refusal +
                                      " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
      }
    }
    EXPECT_EQ(handle->applyFrdSystemMessage(notice(c.body)).written, c.written);
    auto db = sqlite::Database::open(manager->dataBasePath());
    // The trigger has the same name in each round, so a leftover would make the next CREATE fail
    // and would also refuse later writes. IF EXISTS covers the last row, which creates none.
    ASSERT_TRUE(db->executeUpdate("DROP TRIGGER IF EXISTS refuse"));
  }
}
