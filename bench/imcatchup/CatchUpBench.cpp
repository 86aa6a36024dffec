// The store's part of a first sign-in's catch-up: six arrivals in each of 150, 500 and 1,500
// conversations the device has never seen, each looked up and stored with its inbox record as
// the message handle does, against the same rows written by raw statements in one transaction
// (each conversation's table with its indexes, its rows, its recent row and the inbox records).
// The catch-up's cost must follow the number of conversations: each step of the three sizes is
// held within 1.5 of linear.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMInboxDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentConversationInfo.h"

namespace fs = std::filesystem;

namespace {

constexpr int kArrivalsEach = 6;
constexpr std::uint64_t kFirstSecond = 1798000000;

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

template <int size>
void catchUpOurs(benchmark::State& state) {
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto manager = gStore->fresh();
    ok = manager && ok;
    IMChatMsgDao messages;
    messages.setDatabaseSource(manager);
    state.ResumeTiming();
    for (int c = 0; ok && c < size; ++c) {
      IMRecentConversationInfo conversation;
      conversation.conversationID = conversationOf(c);
      conversation.contactURI = IMSURI::initWithStringUid("2002");
      conversation.contactName = "Peer " + std::to_string(c);
      for (int m = 0; ok && m < kArrivalsEach; ++m) {
        auto message = IMSMessage::messageWithText(contentOf(m));
        message->content = contentOf(m);
        message->conversationId = conversation.conversationID;
        message->time = timeOf(c, m);
        message->isRead = m < kArrivalsEach - 2;
        message->msgId = static_cast<std::uint64_t>(m + 1);
        message->inbox_msgId = inboxIdOf(c, m);
        message->status = IMSMessageStatusDone;
        message->sender = IMSURI::initWithStringUid("2002");
        message->messageType = IMSMessageTypeText;
        bool inboxStored = false;
        ok = !messages.conv_isMessageExist(*message) &&
             messages.conv_addReceivedMessage(*message, conversation,
                                              {message->inbox_msgId, message->time >> 32}, inboxStored) &&
             inboxStored;
      }
    }
    state.PauseTiming();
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
          "six arrivals stored in each of " + size +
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
