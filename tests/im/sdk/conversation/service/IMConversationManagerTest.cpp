// The conversation manager: resolving conversations by type, the cache and the list, the
// conversation config file, mute flags, read cursors and the unread total; and the read state
// of a conversation.

#include <gtest/gtest.h>

#include <filesystem>

#include "ConversationServiceFixture.h"
#include "platform/files/AtomicFile.h"

using namespace convtest;

namespace {

class ManagerTest : public ConversationServiceTest {
 protected:
  // Stores a received unread message with the server id in the conversation.
  void receive(const std::string& convId, std::uint64_t serverId, const std::string& from = "2002") {
    // Enters at the message handle, past the core sender, with the server id doubling as inbox id.
    // The effect may be queued, so settle before checking counts or rows.
    manager->messageHandle()->onCoreMessageArrived(
        arrival(convId, from, serverId, serverId, textContent("m")));
  }
};

TEST_F(ManagerTest, ResolvesConversationsByKind) {
  directory->friends["f"] = "2002";
  directory->groups["g"] = 77;
  directory->accounts["oa"] = {"News", "281474976730001"};
  // The detail names both sides of the chat. Since "1000" is the signed-in user, the contact
  // expected below is the other one, "3003", and 55 stays available as the group id.
  directory->p2p["p"] = {55, "1000", "3003"};
  directory->entities["e"] = {"88", 3};

  auto f = manager->getConversation("f");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->entityGroupType(), 0);
  EXPECT_EQ(f->contactURI()->uriString(), "2002");
  auto g = manager->getConversation("g");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->entityGroupType(), 1);
  EXPECT_EQ(g->groupId(), 77u);
  auto oa = manager->getConversation("oa");
  ASSERT_TRUE(oa);
  EXPECT_EQ(oa->contactName(), "News");
  auto p = manager->getConversation("p", 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->contactURI()->uriString(), "3003");
  EXPECT_EQ(p->groupId(), 55u);
  auto e = manager->getConversation("e");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->entityGroupType(), 3);
  EXPECT_EQ(e->groupId(), 88u);

  // A second request answers the cached object without looking anything up.
  const int lookups = directory->lookups;
  // Compares pointers, so an equal but newly built conversation would fail here.
  EXPECT_EQ(manager->getConversation("f"), f);
  EXPECT_EQ(directory->lookups, lookups);
}

TEST_F(ManagerTest, UnknownIdsAreNotCachedUntilTheyResolve) {
  EXPECT_FALSE(manager->getConversation("x"));
  EXPECT_FALSE(manager->getConversation("x", 1));
  EXPECT_FALSE(manager->getCacheConversation("x"));
  EXPECT_FALSE(manager->getConversation(""));
  directory->friends["x"] = "2002";
  auto x = manager->getConversation("x");
  ASSERT_TRUE(x);
  EXPECT_EQ(x->contactURI()->uriString(), "2002");

  // Unlike type 1 above, type 5 yields a conversation with no directory entry behind it, and that
  // conversation is cached at once.
  auto other = manager->getConversation("y", 5);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->entityGroupType(), 5);
  EXPECT_EQ(manager->getCacheConversation("y"), other);
}

TEST_F(ManagerTest, TheListHoldsConversationsWithALatestMessageAndSurvivesARestart) {
  directory->friends["a"] = "2002";
  directory->friends["b"] = "2003";
  auto a = manager->getConversation("a");
  // This one is resolved and cached but has no message, which is why the list below holds one
  // conversation and not two.
  ASSERT_TRUE(manager->getConversation("b"));
  // The send is never answered; a message still waiting for the server is enough to put its
  // conversation in the list.
  a->sendMessage(textMessage("hi"));
  settle();
  auto list = manager->getAllConversations();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], a);

  // A new session loads the stored conversation without resolving it.
  directory->friends.clear();
  makeManager();
  list = manager->getAllConversations();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->conversationID(), "a");

  // Removing keeps the messages; asking again makes a new object.
  EXPECT_TRUE(manager->removeConversation("a"));
  EXPECT_TRUE(manager->getAllConversations().empty());
  directory->friends["a"] = "2002";
  auto again = manager->getConversation("a");
  ASSERT_TRUE(again);
  // The list was taken before the removal and still owns the old object, so its address cannot
  // have been reused and the comparison is sound.
  EXPECT_NE(again, list[0]);
  EXPECT_EQ(again->getMessagesBefore(nullptr, 10).size(), 1u);
}

TEST_F(ManagerTest, ScreenSettingsPersistInTheConfigFile) {
  directory->friends["a"] = "2002";
  auto a = manager->getConversation("a");
  EXPECT_FALSE(a->ext());
  // With no settings on the conversation there is nothing to save, and the call reports false.
  EXPECT_FALSE(manager->updateConversationConfig(a));
  a->setExt(plat::Value::dictionary({{"draft_text", "half a thought"}}));
  ASSERT_TRUE(manager->updateConversationConfig(a));
  EXPECT_EQ(manager->configFilePath(), docPath + "/config/convconfig.plist");
  EXPECT_TRUE(std::filesystem::exists(manager->configFilePath()));

  makeManager();
  // The new manager has an empty cache, so the settings have to come from the file; the object a
  // still holds its own copy and proves nothing.
  auto reloaded = manager->getConversation("a");
  ASSERT_TRUE(reloaded && reloaded->ext());
  EXPECT_EQ((*reloaded->ext())["draft_text"].stringValue(), "half a thought");
}

TEST_F(ManagerTest, AnUnreadableConfigFileStartsEmpty) {
  ASSERT_TRUE(plat::AtomicFile::write(docPath + "/config/convconfig.plist", "not a property list"));
  directory->friends["a"] = "2002";
  auto a = manager->getConversation("a");
  EXPECT_FALSE(a->ext());
  a->setExt(plat::Value::dictionary({{"k", "v"}}));
  // A successful save shows that the bad content does not block later writes.
  EXPECT_TRUE(manager->updateConversationConfig(a));
}

TEST_F(ManagerTest, MuteFlagsComeFromTheMuteList) {
  directory->friends["a"] = "2002";
  ASSERT_TRUE(mutes->setNoDisturbSetting("a", true));
  auto a = manager->getConversation("a");
  EXPECT_TRUE(a->isMuteNotification());
  ASSERT_TRUE(mutes->setNoDisturbSetting("a", false));
  // The conversation is already cached with the old flag, so the changed store has to be carried
  // over to it by this call.
  manager->updateMuteSettings();
  EXPECT_FALSE(a->isMuteNotification());
}

TEST_F(ManagerTest, ReadCursorsUpdateUnreadCountsAndTheTotalIsReported) {
  directory->friends["a"] = "2002";
  directory->friends["b"] = "2003";
  auto a = manager->getConversation("a");
  auto b = manager->getConversation("b");
  auto observer = observe(a);
  for (std::uint64_t id = 1; id <= 3; ++id)
    receive("a", id);
  settle();
  ASSERT_EQ(a->unreadMessageAmount(), 3);

  manager->sendConvReadCursorBatchRequest();
  auto requests = sender->ofType(IMCoreNotifyReadCursorBatch);
  ASSERT_EQ(requests.size(), 1u);
  // Only a has unread messages, so b is left out of the request. The total goes out in the same
  // call: 3 for a plus 0 for b.
  const auto& ids = requests[0].message->content[kCN_GET_CONV_READ_CURSOR_BATCH_CONV_IDS];
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].stringValue(), "a");
  auto totals = sender->ofType(IMCoreNotifySyncUnreadTotal);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0].message->content[kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE].integerValue(), 3);

  // Cursor 2 covers messages 1 and 2 of three, leaving 3 - 2 = 1 unread. The id "gone" belongs to
  // no conversation and must not upset the handling of a.
  ASSERT_TRUE(sender->answer(IMCoreNotifyReadCursorBatch, [](plat::Value& c) {
    c.set(kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_IDS,
          plat::Value::array(
              {plat::Value::dictionary({{kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_ID, "a"},
                                        {kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_CURSOR, 2}}),
               plat::Value::dictionary({{kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_ID, "gone"},
                                        {kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_CURSOR, 9}})}));
  }));
  settle();
  EXPECT_EQ(a->unreadMessageAmount(), 1);
  // The three arrivals did not raise this count; the one change comes from the cursor.
  EXPECT_EQ(observer->unreadChanges, 1);

  // The same cursor again changes nothing and tells nobody.
  a->updateReadCursor(2);
  settle();
  EXPECT_EQ(observer->unreadChanges, 1);
  EXPECT_EQ(b->unreadMessageAmount(), 0);
}

TEST_F(ManagerTest, WithoutUnreadMessagesOnlyTheTotalIsSentAndItSumsBeyondSixteenBits) {
  manager->sendConvReadCursorBatchRequest();
  EXPECT_TRUE(sender->ofType(IMCoreNotifyReadCursorBatch).empty());
  ASSERT_EQ(sender->ofType(IMCoreNotifySyncUnreadTotal).size(), 1u);
  EXPECT_EQ(sender->ofType(IMCoreNotifySyncUnreadTotal)[0]
                .message->content[kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE]
                .integerValue(),
            0);

  // The counts add up to 1 + 2 + 40000 = 40003. That is above 32767, so a sum squeezed through a
  // signed 16-bit value would come out negative. Type 7 needs no directory entries.
  for (const auto& [id, count] : {std::pair{"a", 1}, std::pair{"b", 2}, std::pair{"c", 40000}}) {
    auto conversation = manager->getConversation(id, 7);
    conversation->setUnreadMessageAmount(static_cast<std::uint16_t>(count));
  }
  manager->sendUnreadTotalToServer();
  // The total of 0 from the first call is still recorded, so the newest one is taken from the
  // back.
  EXPECT_EQ(sender->ofType(IMCoreNotifySyncUnreadTotal)
                .back()
                .message->content[kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE]
                .integerValue(),
            40003);
}

TEST_F(ManagerTest, MarkingReadSendsTheUnscaledIdAndMarksRowsUpToIt) {
  directory->friends["a"] = "2002";
  auto a = manager->getConversation("a");
  for (std::uint64_t id = 1; id <= 3; ++id)
    receive("a", id);
  settle();
  auto stored = a->getMessagesBefore(nullptr, 10);  // newest first
  ASSERT_EQ(stored.size(), 3u);
  // Newest first puts ids 3, 2, 1 at indexes 0, 1, 2, so this marks message 2. It arrived as 2000,
  // and the request is expected to carry the id divided back to "2".
  EXPECT_TRUE(a->setMessageRead(stored[1]));
  auto marks = sender->ofType(IMCoreNotifyMarkRead);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].message->content[kCN_MARK_READ_CONV_MSG_REQ_MSG_ID].stringValue(), "2");
  EXPECT_EQ(marks[0].message->content[kCN_MARK_READ_CONV_MSG_REQ_CONV_ID].stringValue(), "a");
  // The two counts differ on purpose: the database marks rows 1 and 2 and keeps one unread, while
  // the count in memory only drops from 3 to 2. Marking everything read brings both to 0.
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("a", 0), 1);
  EXPECT_EQ(a->unreadMessageAmount(), 2);  // one less, as the screen saw it

  EXPECT_TRUE(a->setAllMessagesRead());
  EXPECT_EQ(a->unreadMessageAmount(), 0);
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("a", 0), 0);
  EXPECT_EQ(sender->ofType(IMCoreNotifyMarkRead)
                .back()
                .message->content[kCN_MARK_READ_CONV_MSG_REQ_MSG_ID]
                .stringValue(),
            "3");
  // Reading an already read message sends nothing.
  EXPECT_TRUE(a->setMessageRead(a->getMessagesBefore(nullptr, 1).at(0)));
  // Still the two requests from above. The call returns true although it sent nothing, so true
  // does not mean that a request went out.
  EXPECT_EQ(sender->ofType(IMCoreNotifyMarkRead).size(), 2u);
}

TEST_F(ManagerTest, MuteSwitchWithoutIdFailsAndWithIdStoresTheFlag) {
  auto noId = std::make_shared<IMSConversation>("");
  int code = 0;
  // The code is checked without settling, so the failure block has to run before the call returns.
  // A null success block is accepted here.
  noId->setMuteNotification(true, nullptr, [&](const plat::Error& e) { code = static_cast<int>(e.code); });
  EXPECT_EQ(code, 400);

  class Answering : public FakeDirectory {
   public:
    void postNoDisturb(const std::string&, bool, Success success, Failure) override {
      // Answers at once on the calling thread, which is why the checks below need no settle.
      success(plat::Value::dictionary());
    }
  };
  auto answering = std::make_shared<Answering>();
  answering->friends["a"] = "2002";
  // The manager from SetUp was built with the old directory, so the swap takes effect only through
  // makeManager.
  directory = answering;
  makeManager();
  auto a = manager->getConversation("a");
  bool ok = false;
  a->setMuteNotification(
      true, [&](const plat::Value&) { ok = true; }, nullptr);
  // A successful switch must show in three places: the caller's block, the conversation's flag and
  // the stored mute list.
  EXPECT_TRUE(ok);
  EXPECT_TRUE(a->isMuteNotification());
  EXPECT_TRUE(mutes->getNoDisturbSetting("a"));
}

}  // namespace
