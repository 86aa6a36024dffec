#include <algorithm>
#include <set>
#include <thread>

#include "im/db/IMDbTestSupport.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMSQL.h"

using namespace imdb;

namespace {

struct Shown {
  std::uint64_t time;
  std::uint16_t unread;
  friend bool operator==(const Shown&, const Shown&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{time " << s.time << ", unread " << s.unread << "}";
  }
};

std::vector<std::uint64_t> timesOf(const IMMessageDB::Messages& messages) {
  std::vector<std::uint64_t> times;
  for (const auto& message : messages)
    times.push_back(message->time);
  return times;
}

}  // namespace

class IMChatMsgDaoTest : public IMDbTest {
 protected:
  Shown shown(const std::string& convId) {
    const auto row = recentOf(convId);
    EXPECT_TRUE(row) << convId;
    if (!row || !row->latestMessage) return {0, row ? row->unreadMessageAmount : std::uint16_t(0)};
    return {row->latestMessage->time, row->unreadMessageAmount};
  }
  IMSMessage::Ptr stored(const std::string& convId, std::uint64_t time) {
    return messages->conv_getMessageByTime(time, convId);
  }
};

TEST_F(IMChatMsgDaoTest, AddsKeepTheRecentRowInStep) {
  struct Case {
    const char* what;
    std::uint64_t time;
    bool isRead;
    std::uint64_t msgId;
    std::uint64_t expectedDbId;
    std::uint64_t expectedMsgId;
    Shown expectedRow;
  };
  const Case cases[] = {
      {"first message, unread, without id", 100, false, 0, 1, 1, {100, 1}},
      {"newer read message takes the next provisional id from the cache", 200, true, 0, 2, 2, {200, 1}},
      {"older unread message only counts", 150, false, 5000, 3, 5000, {200, 2}},
      {"a provisional id follows the highest server id", 300, false, 0, 4, 5001, {300, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto message = textMessage("c1", c.time, c.isRead, c.msgId);
    ASSERT_TRUE(messages->conv_addMessage(*message, conversationOf("c1")));
    EXPECT_EQ(message->dbId, c.expectedDbId);
    EXPECT_EQ(message->msgId, c.expectedMsgId);
    EXPECT_EQ(shown("c1"), c.expectedRow);
  }
  const auto row = recentOf("c1");
  EXPECT_EQ(row->contactName, "Contact c1");
  EXPECT_EQ(row->contactURI->uriString(), "2002");

  // A new launch starts without the cache and finds the newest stored id.
  setUpManager();
  auto next = add("c1", 400, true);
  EXPECT_EQ(next->msgId, 5002u);

  // The first message of a conversation that is read leaves nothing unread.
  add("c2", 50, true);
  EXPECT_EQ(shown("c2"), (Shown{50, 0}));
}

TEST_F(IMChatMsgDaoTest, StoredStatusIsSentOrFailed) {
  auto sending = textMessage("s", 10, true);
  sending->status = IMSMessageStatusSending;
  ASSERT_TRUE(messages->conv_addMessage(*sending, conversationOf("s")));
  EXPECT_EQ(stored("s", 10)->status, IMSMessageStatusFailed);
  EXPECT_EQ(recentOf("s")->latestMessage->status, IMSMessageStatusFailed);

  sending->status = IMSMessageStatusDone;
  sending->msgId = 7000;
  ASSERT_TRUE(messages->conv_updateMessage(*sending));
  const auto back = stored("s", 10);
  EXPECT_EQ(back->status, IMSMessageStatusDone);
  EXPECT_EQ(back->msgId, 7000u);
  EXPECT_EQ(back->sender->uriString(), "1001");
  EXPECT_EQ(recentOf("s")->latestMessage->status, IMSMessageStatusDone);
  EXPECT_EQ(messages->dicForLatestMsg().at("Msg_0_s"), 7000u);
}

TEST_F(IMChatMsgDaoTest, UpdatingAnOldMessageLeavesTheRecentRowOnTheNewest) {
  auto old = add("u", 100, true);
  add("u", 200, true);
  old->isListen = true;
  ASSERT_TRUE(messages->conv_updateMessage(*old));
  EXPECT_EQ(shown("u").time, 200u);
  EXPECT_TRUE(stored("u", 100)->isListen);

  // An update that makes a message the newest does move the row.
  old->time = 300;
  ASSERT_TRUE(messages->conv_updateMessage(*old));
  EXPECT_EQ(shown("u").time, 300u);
}

TEST_F(IMChatMsgDaoTest, ReadCursorsAndReadingAllRecountTheRow) {
  for (std::uint64_t i = 1; i <= 3; ++i)
    add("r", i * 100, false, i * 1000);
  ASSERT_TRUE(messages->conv_updateReadMessage("r", 0, 500));
  EXPECT_EQ(shown("r").unread, 3) << "a cursor below every id marks nothing";
  ASSERT_TRUE(messages->conv_updateReadMessage("r", 0, 2000));
  EXPECT_EQ(shown("r").unread, 1);
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("r", 0), 1);
  EXPECT_EQ(messages->conv_getEarliesttUnreadMessage("r", 0)->time, 300u);
  EXPECT_EQ(messages->conv_getMaxUnreadMessage("r", 0)->msgId, 3000u);
  ASSERT_TRUE(messages->conv_setAllMessagesRead("r", 0));
  EXPECT_EQ(shown("r").unread, 0);
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("r", 0), 0);
  EXPECT_FALSE(messages->conv_getEarliesttUnreadMessage("r", 0));
}

TEST_F(IMChatMsgDaoTest, RecallMarksEveryRowOfItsTimeAndFlagsTheRowOnlyWhenShown) {
  add("rc", 500, false);
  add("rc", 500, false);
  add("rc", 600, false);
  auto notice = textMessage("rc", 500, false);
  ASSERT_TRUE(messages->conv_setRecallFlag(*notice));
  EXPECT_TRUE(notice->isRecall);
  const auto recalled =
      messages->conv_getMessagesFrom(*textMessage("rc", 501, false), *textMessage("rc", 500, false));
  ASSERT_EQ(recalled.size(), 2u);
  for (const auto& message : recalled) {
    EXPECT_TRUE(message->isRecall);
    EXPECT_TRUE(message->isRead);
    EXPECT_EQ(message->messageType, 0);
  }
  EXPECT_EQ(shown("rc"), (Shown{600, 1}));
  EXPECT_FALSE(recentOf("rc")->latestMessage->isRecall) << "the row shows a newer message";

  auto newest = textMessage("rc", 600, false);
  ASSERT_TRUE(messages->conv_setRecallFlag(*newest));
  EXPECT_TRUE(recentOf("rc")->latestMessage->isRecall);
  EXPECT_EQ(shown("rc").unread, 0);
}

TEST_F(IMChatMsgDaoTest, ReplacingDropsOnlyTheOlderMessageWithTheKey) {
  auto keyed = textMessage("rp", 100, false);
  keyed->setReplaceId("box-1");
  ASSERT_TRUE(messages->conv_addMessage(*keyed, conversationOf("rp")));
  add("rp", 100, false);  // unrelated, same time

  auto same = textMessage("rp", 100, false);
  same->setReplaceId("box-1");
  EXPECT_FALSE(messages->conv_deleteMessageReplaceId(*same)) << "the stored one is as new";
  EXPECT_EQ(messages->conv_getLatestCountMessage("rp", 10, 0).size(), 2u);

  auto newer = textMessage("rp", 200, false);
  newer->setReplaceId("box-1");
  EXPECT_TRUE(messages->conv_deleteMessageReplaceId(*newer));
  const auto left = messages->conv_getLatestCountMessage("rp", 10, 0);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0]->replaceId().empty());
  EXPECT_EQ(shown("rp").unread, 1);

  auto unkeyed = textMessage("rp", 300, false);
  unkeyed->setReplaceId("box-2");
  EXPECT_TRUE(messages->conv_deleteMessageReplaceId(*unkeyed)) << "nothing to replace";
}

TEST_F(IMChatMsgDaoTest, DeletingMovesOrRemovesTheRowAndRecountsIt) {
  auto first = add("d", 100, false);
  auto second = add("d", 200, true);
  auto third = add("d", 300, false);
  ASSERT_EQ(shown("d"), (Shown{300, 2}));

  ASSERT_TRUE(messages->conv_deleteMessage(*first));
  EXPECT_EQ(shown("d"), (Shown{300, 1})) << "an unread message that goes is no longer counted";
  ASSERT_TRUE(messages->conv_deleteMessage(*third));
  EXPECT_EQ(shown("d"), (Shown{200, 0})) << "the row moves to the next newest";
  ASSERT_TRUE(messages->conv_deleteMessage(*second));
  EXPECT_FALSE(recentOf("d")) << "no message left, no row";

  add("d", 400, false);
  add("d", 500, false);
  ASSERT_TRUE(messages->conv_deleteAllMessage("d", 0));
  EXPECT_FALSE(recentOf("d"));
  EXPECT_TRUE(messages->conv_getLatestCountMessage("d", 10, 0).empty());
  EXPECT_FALSE(messages->dicForLatestMsg().contains("Msg_0_d"));
}

TEST_F(IMChatMsgDaoTest, ReadsPageByTimeAndSkipRowsWithoutAMessage) {
  for (std::uint64_t t = 1; t <= 6; ++t)
    add("p", t * 10, true);
  // A row whose content gives no message.
  manager->dataBaseQueue()->inDatabase([](sqlite::Database& db) {
    EXPECT_TRUE(db.executeUpdate("INSERT INTO Msg_0_p (content, time, isRead) values ('', 45, 0)"));
  });
  EXPECT_TRUE(messages->conv_getLatestCountMessage("p", 0, 0).empty());
  EXPECT_EQ(timesOf(messages->conv_getLatestCountMessage("p", 3, 0)),
            (std::vector<std::uint64_t>{60, 50, 40}));
  EXPECT_EQ(timesOf(messages->conv_getMessageEarlierThan(*textMessage("p", 55, true), 3)),
            (std::vector<std::uint64_t>{50, 40, 30}));
  EXPECT_TRUE(messages->conv_getMessageEarlierThan(*textMessage("p", 0, true), 3).empty());
  EXPECT_EQ(timesOf(messages->conv_getMessagesFrom(*textMessage("p", 40, true), *textMessage("p", 20, true))),
            (std::vector<std::uint64_t>{30, 20}));
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("p", 0), 1) << "an unreadable row still counts";
  EXPECT_TRUE(messages->conv_getAllPictureMessage("p", 0).empty());
  EXPECT_TRUE(messages->conv_isMessageExist(*textMessage("p", 0, true, 3)));
  EXPECT_FALSE(messages->conv_isMessageExist(*textMessage("p", 0, true, 99)));
}

// A time holds its seconds in the upper 32 bits: from 2038 on the stored pattern is negative as a
// signed integer, and such messages must still be the newest.
TEST_F(IMChatMsgDaoTest, TimesPast2038KeepTheirOrder) {
  constexpr std::uint64_t k2037 = 2'130'000'000ull << 32;
  constexpr std::uint64_t k2039 = 2'200'000'000ull << 32;
  constexpr std::uint64_t k2100 = 4'100'000'000ull << 32;
  for (const std::uint64_t t : {k2039, k2037, k2100 + 5, k2037 + 1})
    add("y", t, false);
  EXPECT_EQ(messages->conv_getLatestMessage("y", 0)->time, k2100 + 5);
  EXPECT_EQ(shown("y"), (Shown{k2100 + 5, 4}));
  EXPECT_EQ(timesOf(messages->conv_getLatestCountMessage("y", 4, 0)),
            (std::vector<std::uint64_t>{k2100 + 5, k2039, k2037 + 1, k2037}));
  const struct {
    std::uint64_t before;
    std::vector<std::uint64_t> earlier;
  } cases[] = {
      {k2100, {k2039, k2037 + 1}},
      {k2039, {k2037 + 1, k2037}},
      {k2037 + 1, {k2037}},
      {k2037, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(timesOf(messages->conv_getMessageEarlierThan(*textMessage("y", c.before, true), 2)), c.earlier)
        << c.before;
  EXPECT_EQ(timesOf(messages->conv_getMessagesFrom(*textMessage("y", k2100 + 5, true),
                                                   *textMessage("y", k2037 + 1, true))),
            (std::vector<std::uint64_t>{k2039, k2037 + 1}));
  EXPECT_EQ(messages->conv_getEarliesttUnreadMessage("y", 0)->time, k2037);

  // Deleting the newest moves the row to the next, and the stored times read back unchanged.
  ASSERT_TRUE(messages->conv_deleteMessage(*stored("y", k2100 + 5)));
  EXPECT_EQ(shown("y"), (Shown{k2039, 3}));
  EXPECT_EQ(stored("y", k2039)->time, k2039);
}

// Pages start after the last row read, so rows of one time that a page boundary splits, rows that
// give no message and times on both sides of 2038 must still come once each, in order.
TEST_F(IMChatMsgDaoTest, PagesOfAnySizeReadEveryMessageOnceInOrder) {
  constexpr std::uint64_t k2039 = 2'200'000'000ull << 32;
  for (const std::uint64_t t : std::vector<std::uint64_t>{30, 20, k2039, 10, 20, k2039 + 7, 20, k2039})
    add("w", t, true);
  manager->dataBaseQueue()->inDatabase([&](sqlite::Database& db) {
    for (const std::uint64_t t : std::vector<std::uint64_t>{20, k2039, 5})
      EXPECT_TRUE(db.executeUpdate("INSERT INTO Msg_0_w (content, time, isRead) values ('', ?, 1)",
                                   {IMSQL::timeBound(t)}));
  });
  const auto all = messages->conv_getLatestCountMessage("w", 100, 0);
  ASSERT_EQ(timesOf(all), (std::vector<std::uint64_t>{k2039 + 7, k2039, k2039, 30, 20, 20, 20, 10}));
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (all[i]->time == all[i - 1]->time) {
      EXPECT_LT(all[i]->dbId, all[i - 1]->dbId) << "a tie, newest row first";
    }
  }
  for (std::uint16_t size = 1; size <= all.size(); ++size) {
    const auto page = messages->conv_getLatestCountMessage("w", size, 0);
    ASSERT_EQ(page.size(), size);
    for (std::size_t i = 0; i < page.size(); ++i)
      EXPECT_EQ(page[i]->dbId, all[i]->dbId) << "page of " << size << ", row " << i;
  }
  EXPECT_EQ(timesOf(messages->conv_getMessageEarlierThan(*textMessage("w", k2039, true), 3)),
            (std::vector<std::uint64_t>{30, 20, 20}));
  EXPECT_EQ(timesOf(messages->conv_getMessagesFrom(*textMessage("w", k2039 + 7, true),
                                                   *textMessage("w", 20, true))),
            (std::vector<std::uint64_t>{k2039, k2039, 30, 20, 20, 20}));
}

// The chat pulls earlier messages after the oldest one shown, by its time and row id: rows that share
// a time with a page's edge, rows of time 0 and rows without a time (read as time 0) all come, once
// each and in order, whatever the page size; a range from one message to another keeps the older
// rows of its start's time and every row of its end's time.
TEST_F(IMChatMsgDaoTest, PullingEarlierReadsEveryRowAtAPagesEdge) {
  constexpr std::uint64_t kNoTime = UINT64_MAX;  // stored as NULL below
  const struct {
    const char* what;
    std::vector<std::uint64_t> times;  // in the order they are added
  } layouts[] = {
      {"25 of one time", std::vector<std::uint64_t>(25, 500)},
      {"10, 8 and 15 at three times",
       [] {
         std::vector<std::uint64_t> t(10, 300);
         t.insert(t.end(), 8, 200);
         t.insert(t.end(), 15, 100);
         return t;
       }()},
      {"rows of time 0 and without a time between and below the others",
       {50, 0, kNoTime, 50, kNoTime, 0, 0, 7, kNoTime, 50, 0, kNoTime, 7}},
  };
  int conversation = 0;
  for (const auto& layout : layouts) {
    const std::string convId = "edge" + std::to_string(++conversation);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> expected;  // time as read, row id
    for (const std::uint64_t t : layout.times) {
      const auto message = add(convId, t == kNoTime ? 1 : t, true);
      if (t == kNoTime) {
        manager->dataBaseQueue()->inDatabase([&](sqlite::Database& db) {
          EXPECT_TRUE(db.executeUpdate(
              "UPDATE " + IMSQL::quoteIdentifier("Msg_0_" + convId) + " SET time=NULL WHERE dbId=?",
              {static_cast<long long>(message->dbId)}));
        });
      }
      expected.emplace_back(t == kNoTime ? 0 : t, message->dbId);
    }
    std::sort(expected.rbegin(), expected.rend());
    for (const std::uint16_t pageSize : {1, 3, 20}) {
      SCOPED_TRACE(std::string(layout.what) + ", pages of " + std::to_string(pageSize));
      std::vector<std::pair<std::uint64_t, std::uint64_t>> read;
      auto page = messages->conv_getLatestCountMessage(convId, pageSize, 0);
      for (int pulls = 0; !page.empty() && pulls < 100; ++pulls) {
        for (const auto& m : page)
          read.emplace_back(m->time, m->dbId);
        page = messages->conv_getMessageEarlierThan(*page.back(), pageSize);
      }
      EXPECT_EQ(read, expected);
    }
    // From the third newest down to the second oldest: the rows between, both ends' times whole.
    const auto all = messages->conv_getLatestCountMessage(convId, 100, 0);
    ASSERT_EQ(all.size(), expected.size());
    const auto range = messages->conv_getMessagesFrom(*all[2], *all[all.size() - 2]);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> inRange;
    for (const auto& m : range)
      inRange.emplace_back(m->time, m->dbId);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> between(expected.begin() + 3, expected.end());
    std::erase_if(between, [&](const auto& row) { return row.first < all[all.size() - 2]->time; });
    EXPECT_EQ(inRange, between) << layout.what;
  }
}

// A line whose send failed is not stored (its row id is from 2^63 on): as the start of a pull it
// stands after every stored row of its own time, which all come, as they do after the highest row
// id a stored row can have.
TEST_F(IMChatMsgDaoTest, AFailedLineStandsAfterEveryStoredRowOfItsTime) {
  for (int i = 0; i < 3; ++i)
    add("f", 900, true);
  for (int i = 0; i < 5; ++i)
    add("f", 1000, true);
  const std::vector<std::uint64_t> earlier{1000, 1000, 1000, 1000, 1000, 900, 900, 900};
  for (const std::uint64_t rowId : {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1, UINT64_MAX,
                                    static_cast<std::uint64_t>(INT64_MAX)}) {
    SCOPED_TRACE(rowId);
    auto line = textMessage("f", 1000, true);
    line->dbId = rowId;
    EXPECT_EQ(timesOf(messages->conv_getMessageEarlierThan(*line, 20)), earlier);
    EXPECT_EQ(timesOf(messages->conv_getMessageEarlierThan(*line, 2)),
              (std::vector<std::uint64_t>{1000, 1000}));
    EXPECT_EQ(timesOf(messages->conv_getMessagesFrom(*line, *textMessage("f", 900, true))), earlier);
  }
}

// Every read that pages a conversation's messages walks the time index: none sorts the table, so a
// page deep in a long conversation costs what one at its newest end does. (The earliest unread
// message is found through the read-flag index instead: unread rows are few.)
TEST_F(IMChatMsgDaoTest, EveryReadOfMessagesWalksTheTimeIndexWithoutASort) {
  add("q", 10, false);
  std::vector<std::string> statements;
  messages->setReadObserver([&](const std::string& sql) { statements.push_back(sql); });
  messages->conv_getLatestMessage("q", 0);
  messages->conv_getLatestCountMessage("q", 20, 0);
  messages->conv_getMessageEarlierThan(*textMessage("q", 50, true), 20);
  messages->conv_getMessagesFrom(*textMessage("q", 50, true), *textMessage("q", 5, true));
  messages->conv_getAllPictureMessage("q", 0);
  messages->conv_getMessageByTime(10, "q");
  ASSERT_GE(statements.size(), 6u);
  auto db = openFile(dbPath());
  for (const auto& sql : statements) {
    SCOPED_TRACE(sql);
    const std::vector<plat::Value> parameters(
        static_cast<std::size_t>(std::count(sql.begin(), sql.end(), '?')), plat::Value(0));
    const auto plan = db->executeQuery("EXPLAIN QUERY PLAN " + sql, parameters);
    ASSERT_TRUE(plan) << db->lastErrorMessage();
    ASSERT_FALSE(plan->empty());
    for (const auto step : *plan) {
      const std::string detail = step["detail"].stringValue();
      EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << detail;
      EXPECT_NE(detail.find("USING INDEX idx_Msg_0_q_time"), std::string::npos) << detail;
    }
  }
}

TEST_F(IMChatMsgDaoTest, LookUpByTimeFallsBackToTheGroupTable) {
  auto group = textMessage("g", 77, true, 0, 1);
  ASSERT_TRUE(messages->conv_addMessage(*group, conversationOf("g", 1)));
  const auto found = messages->conv_getMessageByTime(77, "g");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->entityGroupType, 1);
  const auto tables = manager->tableList();
  EXPECT_NE(std::find(tables.begin(), tables.end(), "Msg_0_g"), tables.end());
  EXPECT_FALSE(messages->conv_getMessageByTime(78, "g"));
}

TEST_F(IMChatMsgDaoTest, UnreadCountsSaturateInsteadOfWrapping) {
  add("sat", 10, false);
  manager->dataBaseQueue()->inDatabase([](sqlite::Database& db) {
    EXPECT_TRUE(db.executeUpdate("UPDATE RecentConversationInfo set unreadMessageAmount=70000"));
  });
  EXPECT_EQ(shown("sat").unread, 65535);
  add("sat", 20, false);
  EXPECT_EQ(shown("sat").unread, 65535);
}

TEST_F(IMChatMsgDaoTest, ConversationIdsThatAreNotBareNamesWorkEverywhere) {
  for (const std::string id :
       {"a\"b", "x]y", "it's", "with blank", "semi;colon", "z\"; DROP TABLE inbox; --"}) {
    SCOPED_TRACE(id);
    auto first = add(id, 100, false, 1000);
    auto keyed = textMessage(id, 200, false, 2000);
    keyed->setReplaceId("k");
    ASSERT_TRUE(messages->conv_addMessage(*keyed, conversationOf(id)));
    EXPECT_TRUE(messages->conv_isMessageExist(*first));
    EXPECT_TRUE(manager->creatTable(IMMsgDataBaseManager::messageTableName(0, id)))
        << "made again harmlessly";
    EXPECT_EQ(messages->conv_getLatestMessage(id, 0)->time, 200u);
    EXPECT_EQ(messages->conv_getMessageEarlierThan(*keyed, 5).size(), 1u);
    EXPECT_EQ(messages->conv_getMessagesFrom(*keyed, *first).size(), 1u);
    EXPECT_TRUE(messages->conv_getAllPictureMessage(id, 0).empty());
    EXPECT_EQ(messages->conv_getUnreadMessageAmount(id, 0), 2);
    EXPECT_EQ(messages->conv_getMaxUnreadMessage(id, 0)->msgId, 2000u);
    EXPECT_TRUE(messages->conv_updateReadMessage(id, 0, 1000));
    EXPECT_EQ(messages->conv_getEarliesttUnreadMessage(id, 0)->time, 200u);
    first->isListen = true;
    EXPECT_TRUE(messages->conv_updateMessage(*first));
    EXPECT_TRUE(messages->conv_setRecallFlag(*first));
    auto replacement = textMessage(id, 300, false);
    replacement->setReplaceId("k");
    EXPECT_TRUE(messages->conv_deleteMessageReplaceId(*replacement));
    EXPECT_TRUE(messages->conv_getMessageByTime(100, id));
    EXPECT_TRUE(messages->conv_setAllMessagesRead(id, 0));
    EXPECT_EQ(shown(id), (Shown{100, 0}));
    EXPECT_TRUE(messages->conv_deleteMessage(*first));
    add(id, 400, true);
    EXPECT_TRUE(messages->conv_deleteAllMessage(id, 0));
    EXPECT_FALSE(recentOf(id));
  }
  auto db = openFile(dbPath());
  EXPECT_EQ(db->executeScalar("select count(*) from inbox")->integerValue(), 0)
      << "the inbox table is still there";
}

TEST_F(IMChatMsgDaoTest, AddsFromSeveralThreadsSerialise) {
  constexpr int kThreads = 4;
  constexpr int kAdds = 20;
  std::vector<std::vector<std::uint64_t>> sharedIds(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kAdds; ++i) {
          const std::uint64_t time = static_cast<std::uint64_t>(t * 1000 + i + 1);
          auto message = textMessage("shared", time, false);
          EXPECT_TRUE(messages->conv_addMessage(*message, conversationOf("shared")));
          sharedIds[t].push_back(message->msgId);
          const std::string own = "own" + std::to_string(t);
          auto mine = textMessage(own, time, false);
          EXPECT_TRUE(messages->conv_addMessage(*mine, conversationOf(own)));
        }
      });
    }
  }
  std::set<std::uint64_t> ids;
  for (const auto& list : sharedIds)
    ids.insert(list.begin(), list.end());
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(kThreads * kAdds)) << "provisional ids stay distinct";
  EXPECT_EQ(shown("shared"), (Shown{3000 + kAdds, kThreads * kAdds}));
  EXPECT_EQ(recent->getAllRecentConversationInfos().size(), static_cast<std::size_t>(kThreads + 1));
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(shown("own" + std::to_string(t)), (Shown{static_cast<std::uint64_t>(t * 1000 + kAdds), kAdds}));
}

TEST_F(IMChatMsgDaoTest, WithoutADatabaseNothingIsStoredOrRead) {
  IMChatMsgDao detached;
  auto message = textMessage("x", 1, false);
  EXPECT_FALSE(detached.conv_addMessage(*message, conversationOf("x")));
  EXPECT_TRUE(detached.conv_getLatestCountMessage("x", 5, 0).empty());
  auto unset = std::make_shared<IMMsgDataBaseManager>();  // never set up
  detached.setDatabaseSource(unset);
  EXPECT_FALSE(detached.conv_addMessage(*message, conversationOf("x")));
  EXPECT_EQ(detached.conv_getUnreadMessageAmount("x", 0), 0);
  EXPECT_EQ(message->dbId, 0u);
}
