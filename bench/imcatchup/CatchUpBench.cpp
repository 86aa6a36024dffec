// The store's part of a first sign-in's catch-up: six arrivals in each of 150, 500 and 1,500
// conversations the device has never seen, fetched in pages of 100 and taken in by the message
// handle as the catch-up hands them over (each decoded, its conversation resolved, checked for a
// duplicate and stored with its inbox record, a page in one transaction), then each conversation
// opened once (its newest lines read, then marked read). The catch-up leaves four of a new table's five
// indexes to its next batch or its first write, so that first use is part of the work timed: both sides end
// with the same tables, indexes, rows, recent rows and inbox records. The reference writes the same by raw
// statements, each table with its indexes and every row in one transaction, then opens each conversation in
// the same way. The catch-up's cost must follow the number of conversations: each step of the three sizes is
// held within 1.5 of linear.
//
// Beside it, one conversation's catch-up: 50 and 150 pages of 100 arrivals of the same friend, a
// page in one transaction, against raw statements that check each arrival for a duplicate by its
// index and write it, the table made with its indexes. Its cost must follow the pages.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/conversation/service/IMConversationManager.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMCoreSender.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMInboxDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentDao.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "im/sdk/shared/IMMessageDispatcher.h"

namespace fs = std::filesystem;

namespace {

constexpr int kArrivalsEach = 6;
constexpr int kPageSize = 100;
constexpr std::uint64_t kFirstSecond = 1798000000;
constexpr const char* kPeer = "2002";
constexpr int kIndexesEach = 5;
constexpr int kOpenedLines = 20;  // what a chat shows when it opens

std::string conversationOf(int c) {
  return "p" + std::to_string(c);
}

std::uint64_t timeOf(int c, int m) {
  return (kFirstSecond + static_cast<std::uint64_t>(c) * 600 + static_cast<std::uint64_t>(m)) << 32;
}

std::uint64_t inboxIdOf(int c, int m) {
  return static_cast<std::uint64_t>(c) * kArrivalsEach + static_cast<std::uint64_t>(m) + 1;
}

std::string contentOf(int m) {
  return IMSMessage::composeContent("text/plain", "message " + std::to_string(m));
}

class Store {
 public:
  std::string docPath() const { return sandbox_.root() + "/Documents/user"; }
  std::string dbPath() const { return docPath() + "/db/IMMsg.db"; }

  // A fresh store as a first sign-in sets it up: the fixed tables, no conversation.
  std::shared_ptr<IMMsgDataBaseManager> fresh() const {
    std::error_code error;
    fs::remove_all(docPath(), error);
    auto manager = std::make_shared<IMMsgDataBaseManager>();
    if (!manager->setupDatabase(docPath())) return nullptr;
    return manager;
  }

 private:
  campus_bench::BenchSandbox sandbox_;
};

Store* gStore = nullptr;

// Every conversation is one with a friend.
class Friends : public IMConversationDirectory {
 public:
  std::optional<std::string> friendUriByConvId(const std::string&) override { return kPeer; }
};

// The core and the dispatcher: what the handle sends and tells goes nowhere.
class Nowhere : public IMCoreSender, public IMMessageDispatcher {
 public:
  void sendCoreMessage(const IMCoreMessagePtr&) override {}
  void sendCoreMessage(const IMCoreMessagePtr&, IMCoreSuccessBlock, IMCoreFailureBlock) override {}
  void cancelSendCoreMessage(const IMCoreMessagePtr&) override {}
  void postConnectionStatusChange(std::int64_t) override {}
  void postForceOffLine() override {}
  void postMessageSend(const Message&) override {}
  void postMessageReceive(const Message&) override {}
  void postBatchMessageReceive(const Messages&, std::int32_t) override {}
  void postInboxMessageReceive(const Messages&, std::int32_t) override {}
  void postFileStatusChange(const std::shared_ptr<IMSFile>&, const Message&) override {}
  void postConversationMessageRead(const std::string&) override {}
  void postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>&) override {}
  void postRecallMessage(const Message&) override {}
};

// The m-th line of conversation c from its friend, as the core hands it to the handle.
IMCoreMessagePtr arrivalOf(int c, int m, std::uint64_t inboxId, bool read) {
  auto item = IMCoreMessage::initWithType(IMCoreNotifyConversationMessageArrived);
  auto& i = item->content;
  const std::string content = contentOf(m);
  i.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_ID, conversationOf(c));
  i.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE, "0");
  i.set(kCN_CONV_MSG_ARRIVED_SENDER_ID, kPeer);
  i.set(kCN_CONV_MSG_ARRIVED_MSG_ID, static_cast<unsigned long long>(m + 1));
  i.set(kCN_CONV_MSG_ARRIVED_MSG_TIME, static_cast<unsigned long long>(timeOf(c, m)));
  i.set(kCN_CONV_MSG_ARRIVED_CONTENT, plat::Data(content.begin(), content.end()));
  i.set(kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID, static_cast<unsigned long long>(inboxId));
  i.set(kCN_CONV_MSG_ARRIVED_IS_READ, read);
  i.set(kCN_CONV_MSG_ARRIVED_NEED_ACK, true);
  return item;
}

// The inbox pages the server answers, as the core hands them to the handle.
std::vector<IMCoreMessagePtr> pagesOf(int size) {
  std::vector<IMCoreMessagePtr> pages;
  plat::Value items = plat::Value::array();
  const auto close = [&] {
    auto page = IMCoreMessage::initWithType(IMCoreNotifyGetInboxMessage);
    page->content.set(kCN_CONV_MSG_ARRIVED_MSG_BATCH, items);
    pages.push_back(page);
    items = plat::Value::array();
  };
  for (int c = 0; c < size; ++c) {
    for (int m = 0; m < kArrivalsEach; ++m) {
      items.push_back(arrivalOf(c, m, inboxIdOf(c, m), m < kArrivalsEach - 2));
      if (static_cast<int>(items.size()) == kPageSize) close();
    }
  }
  if (items.size() > 0) close();
  return pages;
}

// One conversation's unread lines, `count` pages of them.
std::vector<IMCoreMessagePtr> pagesOfOne(int count) {
  std::vector<IMCoreMessagePtr> pages;
  for (int p = 0; p < count; ++p) {
    plat::Value items = plat::Value::array();
    for (int m = p * kPageSize; m < (p + 1) * kPageSize; ++m)
      items.push_back(arrivalOf(0, m, static_cast<std::uint64_t>(m) + 1, false));
    auto page = IMCoreMessage::initWithType(IMCoreNotifyGetInboxMessage);
    page->content.set(kCN_CONV_MSG_ARRIVED_MSG_BATCH, items);
    pages.push_back(page);
  }
  return pages;
}

// The number a query of one integer answers on the file, or -1.
long long plainCount(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  long long count = -1;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    count = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

constexpr const char* kCountMessageIndexes =
    "SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name LIKE 'Msg\\_%' ESCAPE '\\'";

// The handle and its store, over a fresh file, as a first sign-in has them.
struct Handle {
  std::shared_ptr<IMMsgDataBaseManager> manager;
  std::shared_ptr<IMChatMsgDao> messages;
  std::shared_ptr<IMInboxDao> inbox;
  std::shared_ptr<IMConversationManager> conversations;
};

Handle freshHandle(const std::shared_ptr<Nowhere>& nowhere) {
  Handle h;
  h.manager = gStore->fresh();
  if (!h.manager) return h;
  IMConversationManager::Services services;
  services.uid = 1000;
  services.docPath = gStore->docPath();
  services.dispatcher = nowhere;
  services.coreSender = nowhere;
  h.messages = std::make_shared<IMChatMsgDao>();
  h.messages->setDatabaseSource(h.manager);
  services.db = h.messages;
  auto recent = std::make_shared<IMRecentDao>();
  recent->setDatabaseSource(h.manager);
  services.recentDB = recent;
  h.inbox = std::make_shared<IMInboxDao>();
  h.inbox->setDatabaseSource(h.manager);
  services.inboxDb = h.inbox;
  services.directory = std::make_shared<Friends>();
  h.conversations = IMConversationManager::managerWithServices(services);
  return h;
}

template <int size>
void catchUpOurs(benchmark::State& state) {
  bool ok = true;
  const auto pages = pagesOf(size);
  const auto nowhere = std::make_shared<Nowhere>();
  for (auto _ : state) {
    state.PauseTiming();
    auto h = freshHandle(nowhere);
    ok = h.conversations && ok;
    if (!ok) break;
    state.ResumeTiming();
    for (const auto& page : pages)
      h.conversations->messageHandle()->handleReceiveInboxMessage(page);
    // Each conversation opened: its newest lines read, then read (a write, which makes the
    // indexes a batch left for later).
    for (int c = 0; c < size; ++c) {
      ok = h.messages->conv_getLatestCountMessage(conversationOf(c), kOpenedLines, 0).size() ==
               static_cast<std::size_t>(kArrivalsEach) &&
           ok;
      ok = h.messages->conv_setAllMessagesRead(conversationOf(c), 0) && ok;
    }
    state.PauseTiming();
    ok = ok && h.inbox->inbox_getAllMessage().size() == static_cast<std::size_t>(size * kArrivalsEach);
    ok = ok && plainCount(gStore->dbPath(), kCountMessageIndexes) == size * kIndexesEach;
    h = {};  // the file closes outside the time
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("an arrival was not stored, or a table lacks its indexes");
}

bool exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool step(sqlite3_stmt* statement) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  return done;
}

// The same tables, rows, recent rows and inbox records, in one transaction.
bool plainCatchUp(const std::string& path, int size) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_stmt* recent = nullptr;
  sqlite3_stmt* inbox = nullptr;
  bool ok =
      exec(db, "BEGIN") &&
      sqlite3_prepare_v2(db,
                         "INSERT INTO RecentConversationInfo (conversationID, entityGroupType, groupId, "
                         "contactUri, contactName, unreadMessageAmount, messageDbId, time, content, "
                         "isRecall, status, sender, messageext, messageId) "
                         "VALUES (?,0,0,'2002',?,2,?,?,?,0,2,'2002','{}',?)",
                         -1, &recent, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "INSERT INTO inbox (inboxMessageId, time) VALUES (?,?)", -1, &inbox, nullptr) ==
          SQLITE_OK;
  for (int c = 0; ok && c < size; ++c) {
    const std::string t = "Msg_0_" + conversationOf(c);
    ok = exec(db, "CREATE TABLE [" + t +
                      "] ([sender] xmlText,[time] integer,[isRead] boolean,[isAck] boolean,[isListen] "
                      "boolean,[status] integer,[content] xmlText,[ext] xmlText,[messageType] integer,"
                      "[messageId] integer,[inboxMessageId] integer,[dbId] integer PRIMARY KEY,"
                      "[replaceId] TEXT,[isRecall] boolean);"
                      "CREATE INDEX [idx_" +
                      t + "_ack] ON [" + t + "] ([isAck]);CREATE INDEX [idx_" + t + "_time] ON [" + t +
                      "] ([time]);CREATE INDEX [idx_" + t + "_read] ON [" + t +
                      "] ([isRead]);CREATE INDEX [idx_" + t + "_messageId] ON [" + t +
                      "] ([messageId]);CREATE INDEX [idx_" + t + "_replaceId] ON [" + t + "] ([replaceId]);");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db,
                                  ("INSERT INTO [" + t +
                                   "] (content, sender, time, isRead, isAck, isListen, status, messageType, "
                                   "messageId, inboxMessageId, ext, replaceId, isRecall) "
                                   "VALUES (?,'2002',?,?,0,0,2,1,?,?,'{}',NULL,0)")
                                      .c_str(),
                                  -1, &insert, nullptr) == SQLITE_OK;
    for (int m = 0; ok && m < kArrivalsEach; ++m) {
      const std::string content = contentOf(m);
      sqlite3_bind_text(insert, 1, content.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(timeOf(c, m)));
      sqlite3_bind_int(insert, 3, m < kArrivalsEach - 2 ? 1 : 0);
      sqlite3_bind_int64(insert, 4, m + 1);
      sqlite3_bind_int64(insert, 5, static_cast<sqlite3_int64>(inboxIdOf(c, m)));
      ok = step(insert);
      sqlite3_bind_int64(inbox, 1, static_cast<sqlite3_int64>(inboxIdOf(c, m)));
      sqlite3_bind_int64(inbox, 2, static_cast<sqlite3_int64>(IMInboxDao::storedTime(timeOf(c, m))));
      ok = ok && step(inbox);
    }
    sqlite3_finalize(insert);
    const std::string id = conversationOf(c);
    const std::string name = "Peer " + std::to_string(c);
    const std::string content = contentOf(kArrivalsEach - 1);
    sqlite3_bind_text(recent, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(recent, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(recent, 3, sqlite3_last_insert_rowid(db));
    sqlite3_bind_int64(recent, 4, static_cast<sqlite3_int64>(timeOf(c, kArrivalsEach - 1)));
    sqlite3_bind_text(recent, 5, content.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(recent, 6, kArrivalsEach);
    ok = ok && step(recent);
  }
  sqlite3_finalize(recent);
  sqlite3_finalize(inbox);
  ok = ok && exec(db, "COMMIT");
  // Each conversation opened: its newest lines read, then read, the recent row with them.
  sqlite3_stmt* cleared = nullptr;
  ok = ok && sqlite3_prepare_v2(
                 db, "UPDATE RecentConversationInfo SET unreadMessageAmount=0 WHERE conversationID=?", -1,
                 &cleared, nullptr) == SQLITE_OK;
  for (int c = 0; ok && c < size; ++c) {
    const std::string id = conversationOf(c);
    const std::string t = "[Msg_0_" + id + "]";
    sqlite3_stmt* newest = nullptr;
    ok = sqlite3_prepare_v2(db, ("SELECT * FROM " + t + " ORDER BY time DESC, dbId DESC LIMIT ?").c_str(), -1,
                            &newest, nullptr) == SQLITE_OK;
    int lines = 0;
    if (ok) {
      sqlite3_bind_int(newest, 1, kOpenedLines);
      while (sqlite3_step(newest) == SQLITE_ROW)
        ++lines;
    }
    sqlite3_finalize(newest);
    ok = ok && lines == kArrivalsEach && exec(db, "BEGIN") &&
         exec(db, "UPDATE " + t + " SET isRead=1 WHERE isRead=0");
    sqlite3_bind_text(cleared, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    ok = ok && step(cleared) && exec(db, "COMMIT");
  }
  sqlite3_finalize(cleared);
  sqlite3_close(db);
  return ok;
}

template <int size>
void catchUpLimit(benchmark::State& state) {
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    ok = gStore->fresh() != nullptr && ok;  // set up, then closed
    state.ResumeTiming();
    ok = plainCatchUp(gStore->dbPath(), size) && ok;
    state.PauseTiming();
    ok = ok && plainCount(gStore->dbPath(), kCountMessageIndexes) == size * kIndexesEach;
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("the plain catch-up failed");
}

template <int count>
void oneConversationOurs(benchmark::State& state) {
  bool ok = true;
  const auto pages = pagesOfOne(count);
  const auto nowhere = std::make_shared<Nowhere>();
  for (auto _ : state) {
    state.PauseTiming();
    auto h = freshHandle(nowhere);
    ok = h.conversations && ok;
    if (!ok) break;
    state.ResumeTiming();
    for (const auto& page : pages)
      h.conversations->messageHandle()->handleReceiveInboxMessage(page);
    state.PauseTiming();
    ok = ok && h.messages->conv_getUnreadMessageAmount(conversationOf(0), 0) ==
                   static_cast<std::uint16_t>(count * kPageSize);
    ok = ok && plainCount(gStore->dbPath(), kCountMessageIndexes) == kIndexesEach;
    h = {};
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("an arrival was not stored, or the table lacks its indexes");
}

// The same pages by raw statements: the table made with its indexes in the first page's
// transaction, each arrival checked for a duplicate (by its index) and written with its inbox
// record, the recent row written once a page.
bool plainOneConversation(const std::string& path, int count) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  const std::string t = "Msg_0_" + conversationOf(0);
  bool ok =
      exec(db, "BEGIN") &&
      exec(db, "CREATE TABLE [" + t +
                   "] ([sender] xmlText,[time] integer,[isRead] boolean,[isAck] boolean,[isListen] "
                   "boolean,[status] integer,[content] xmlText,[ext] xmlText,[messageType] integer,"
                   "[messageId] integer,[inboxMessageId] integer,[dbId] integer PRIMARY KEY,"
                   "[replaceId] TEXT,[isRecall] boolean);"
                   "CREATE INDEX [idx_" +
                   t + "_ack] ON [" + t + "] ([isAck]);CREATE INDEX [idx_" + t + "_time] ON [" + t +
                   "] ([time]);CREATE INDEX [idx_" + t + "_read] ON [" + t +
                   "] ([isRead]);CREATE INDEX [idx_" + t + "_messageId] ON [" + t +
                   "] ([messageId]);CREATE INDEX [idx_" + t + "_replaceId] ON [" + t + "] ([replaceId]);");
  sqlite3_stmt* seen = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* inbox = nullptr;
  sqlite3_stmt* recent = nullptr;
  ok = ok &&
       sqlite3_prepare_v2(db, ("SELECT dbId FROM [" + t + "] WHERE sender=? AND messageId=? LIMIT 1").c_str(),
                          -1, &seen, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db,
                          ("INSERT INTO [" + t +
                           "] (content, sender, time, isRead, isAck, isListen, status, messageType, "
                           "messageId, inboxMessageId, ext, replaceId, isRecall) "
                           "VALUES (?,'2002',?,0,0,0,2,1,?,?,'{}',NULL,0)")
                              .c_str(),
                          -1, &insert, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db, "INSERT INTO inbox (inboxMessageId, time) VALUES (?,?)", -1, &inbox, nullptr) ==
           SQLITE_OK &&
       sqlite3_prepare_v2(
           db,
           "INSERT OR REPLACE INTO RecentConversationInfo (dbId, conversationID, entityGroupType, "
           "groupId, contactUri, contactName, unreadMessageAmount, messageDbId, time, content, "
           "isRecall, status, sender, messageext, messageId) "
           "VALUES (1,?,0,0,'2002','Peer',?,?,?,?,0,2,'2002','{}',?)",
           -1, &recent, nullptr) == SQLITE_OK;
  for (int p = 0; ok && p < count; ++p) {
    ok = p == 0 || exec(db, "BEGIN");
    int m = p * kPageSize;
    for (; ok && m < (p + 1) * kPageSize; ++m) {
      sqlite3_bind_text(seen, 1, kPeer, -1, SQLITE_STATIC);
      sqlite3_bind_int64(seen, 2, m + 1);
      const bool repeated = sqlite3_step(seen) == SQLITE_ROW;
      sqlite3_reset(seen);
      if (repeated) continue;
      const std::string content = contentOf(m);
      sqlite3_bind_text(insert, 1, content.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(timeOf(0, m)));
      sqlite3_bind_int64(insert, 3, m + 1);
      sqlite3_bind_int64(insert, 4, m + 1);
      ok = step(insert);
      sqlite3_bind_int64(inbox, 1, m + 1);
      sqlite3_bind_int64(inbox, 2, static_cast<sqlite3_int64>(IMInboxDao::storedTime(timeOf(0, m))));
      ok = ok && step(inbox);
    }
    const std::string content = contentOf(m - 1);
    sqlite3_bind_text(recent, 1, conversationOf(0).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(recent, 2, m);
    sqlite3_bind_int64(recent, 3, sqlite3_last_insert_rowid(db));
    sqlite3_bind_int64(recent, 4, static_cast<sqlite3_int64>(timeOf(0, m - 1)));
    sqlite3_bind_text(recent, 5, content.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(recent, 6, m);
    ok = ok && step(recent) && exec(db, "COMMIT");
  }
  sqlite3_finalize(seen);
  sqlite3_finalize(insert);
  sqlite3_finalize(inbox);
  sqlite3_finalize(recent);
  sqlite3_close(db);
  return ok;
}

template <int count>
void oneConversationLimit(benchmark::State& state) {
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    ok = gStore->fresh() != nullptr && ok;
    state.ResumeTiming();
    ok = plainOneConversation(gStore->dbPath(), count) && ok;
    state.PauseTiming();
    ok = ok && plainCount(gStore->dbPath(), kCountMessageIndexes) == kIndexesEach &&
         plainCount(gStore->dbPath(), "SELECT count(*) FROM [Msg_0_p0] WHERE isRead=0") == count * kPageSize;
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("the plain catch-up failed");
}

}  // namespace

int main(int argc, char** argv) {
  int result = 0;
  {
    Store store;
    gStore = &store;
    const auto pair = [](const std::string& size, campus_bench::Function ours, campus_bench::Function limit) {
      auto [o, l] = campus_bench::registerPair(
          "msg_catchup_" + size,
          "six arrivals taken in by the message handle in each of " + size +
              " new conversations, then each opened / the same rows written with raw statements in one "
              "transaction, then each opened",
          campus_bench::Bound::ratioAtMost(3.0), ours, limit);
      o->Unit(benchmark::kMillisecond);
      l->Unit(benchmark::kMillisecond);
    };
    pair("150", catchUpOurs<150>, catchUpLimit<150>);
    pair("500", catchUpOurs<500>, catchUpLimit<500>);
    pair("1500", catchUpOurs<1500>, catchUpLimit<1500>);
    campus_bench::declareGrowth(
        "msg_catchup", 1.5, {{"msg_catchup_150", 150}, {"msg_catchup_500", 500}, {"msg_catchup_1500", 1500}});
    const auto one = [](const std::string& count, campus_bench::Function ours, campus_bench::Function limit) {
      auto [o, l] = campus_bench::registerPair(
          "msg_catchup_one_" + count,
          count +
              " pages of 100 arrivals of one new conversation taken in by the message handle / the same "
              "checked and written with raw statements, the table with its indexes",
          campus_bench::Bound::ratioAtMost(3.0), ours, limit);
      o->Unit(benchmark::kMillisecond);
      l->Unit(benchmark::kMillisecond);
    };
    one("50", oneConversationOurs<50>, oneConversationLimit<50>);
    one("150", oneConversationOurs<150>, oneConversationLimit<150>);
    campus_bench::declareGrowth("msg_catchup_one", 1.5,
                                {{"msg_catchup_one_50", 50}, {"msg_catchup_one_150", 150}});
    result = campus_bench::runBenchmarks(argc, argv);
    gStore = nullptr;
  }
  return result;
}
