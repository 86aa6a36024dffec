// The store's part of a first sign-in's catch-up: six arrivals in each of 150, 500 and 1,500
// conversations the device has never seen, fetched in pages of 100 and taken in by the message
// handle as the catch-up hands them over (each decoded, its conversation resolved, checked for a
// duplicate and stored with its inbox record, a page in one transaction), against the same rows
// written by raw statements in one transaction (each conversation's table with its indexes, its
// rows, its recent row and the inbox records: the layout the file has once each conversation was
// written to; the catch-up leaves a new table's indexes to its first write). The catch-up's cost
// must follow the number of conversations: each step of the three sizes is held within 1.5 of
// linear.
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
      auto item = IMCoreMessage::initWithType(IMCoreNotifyConversationMessageArrived);
      auto& i = item->content;
      const std::string content = contentOf(m);
      i.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_ID, conversationOf(c));
      i.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE, "0");
      i.set(kCN_CONV_MSG_ARRIVED_SENDER_ID, kPeer);
      i.set(kCN_CONV_MSG_ARRIVED_MSG_ID, static_cast<unsigned long long>(m + 1));
      i.set(kCN_CONV_MSG_ARRIVED_MSG_TIME, static_cast<unsigned long long>(timeOf(c, m)));
      i.set(kCN_CONV_MSG_ARRIVED_CONTENT, plat::Data(content.begin(), content.end()));
      i.set(kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID, static_cast<unsigned long long>(inboxIdOf(c, m)));
      i.set(kCN_CONV_MSG_ARRIVED_IS_READ, m < kArrivalsEach - 2);
      i.set(kCN_CONV_MSG_ARRIVED_NEED_ACK, true);
      items.push_back(item);
      if (static_cast<int>(items.size()) == kPageSize) close();
    }
  }
  if (items.size() > 0) close();
  return pages;
}

template <int size>
void catchUpOurs(benchmark::State& state) {
  bool ok = true;
  const auto pages = pagesOf(size);
  const auto nowhere = std::make_shared<Nowhere>();
  for (auto _ : state) {
    state.PauseTiming();
    auto manager = gStore->fresh();
    ok = manager && ok;
    IMConversationManager::Services services;
    services.uid = 1000;
    services.docPath = gStore->docPath();
    services.dispatcher = nowhere;
    services.coreSender = nowhere;
    auto messages = std::make_shared<IMChatMsgDao>();
    messages->setDatabaseSource(manager);
    services.db = messages;
    auto recent = std::make_shared<IMRecentDao>();
    recent->setDatabaseSource(manager);
    services.recentDB = recent;
    auto inbox = std::make_shared<IMInboxDao>();
    inbox->setDatabaseSource(manager);
    services.inboxDb = inbox;
    services.directory = std::make_shared<Friends>();
    auto conversations = IMConversationManager::managerWithServices(services);
    state.ResumeTiming();
    for (const auto& page : pages)
      conversations->messageHandle()->handleReceiveInboxMessage(page);
    state.PauseTiming();
    ok = ok && inbox->inbox_getAllMessage().size() == static_cast<std::size_t>(size * kArrivalsEach);
    conversations.reset();
    manager.reset();  // the file closes outside the time
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("an arrival was not stored");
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
              " new conversations / the same rows written with raw statements in one transaction",
          campus_bench::Bound::ratioAtMost(3.0), ours, limit);
      o->Unit(benchmark::kMillisecond);
      l->Unit(benchmark::kMillisecond);
    };
    pair("150", catchUpOurs<150>, catchUpLimit<150>);
    pair("500", catchUpOurs<500>, catchUpLimit<500>);
    pair("1500", catchUpOurs<1500>, catchUpLimit<1500>);
    campus_bench::declareGrowth(
        "msg_catchup", 1.5, {{"msg_catchup_150", 150}, {"msg_catchup_500", 500}, {"msg_catchup_1500", 1500}});
    result = campus_bench::runBenchmarks(argc, argv);
    gStore = nullptr;
  }
  return result;
}
