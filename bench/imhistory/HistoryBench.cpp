// The chat's pull for earlier messages as the message store answers it: the 20 messages before the
// oldest one shown, 95,000 deep in a conversation of 100,000, against the plainest indexed read of
// the same rows. A second pair holds the deep page to what a page at the newest end costs, so the
// cost of a page cannot grow with the messages it does not show.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMSQL.h"
#include "platform/files/Sandbox.h"

namespace {

constexpr int kMessages = 100'000;
constexpr int kDepth = 95'000;  // messages newer than the oldest one shown
constexpr int kPage = 20;
constexpr std::uint64_t kFirstSecond = 1'798'000'000;
const std::string kConversation = "p20001";

std::uint64_t timeOf(int index) {
  return (kFirstSecond + static_cast<std::uint64_t>(index)) << 32;
}

// One conversation of kMessages text messages, oldest first, stored in a single transaction into
// the table the store made for it.
class History {
 public:
  History() {
    manager_ = std::make_shared<IMMsgDataBaseManager>();
    if (!manager_->setupDatabase(plat::Sandbox::documents() + "/bench/1001")) return;
    dao_.setDatabaseSource(manager_);
    if (!manager_->conv_isTableExistInDatabase(kConversation, 0)) return;
    const std::string table = IMSQL::quoteIdentifier(IMMsgDataBaseManager::messageTableName(0, kConversation));
    ok_ = manager_->dataBaseQueue()->inTransaction([&](sqlite::Database& db, bool& rollback) {
      for (int i = 0; i < kMessages && !rollback; ++i) {
        const std::string content = IMSMessage::composeContent("text/plain", "第 " + std::to_string(i) + " 条消息");
        rollback = !db.executeUpdate("INSERT INTO " + table +
                                         " (content, sender, time, isRead, isAck, isListen, status, messageType, "
                                         "messageId) values (?,?,?,1,1,0,?,?,?)",
                                     {content, std::string("20001"), IMSQL::timeBound(timeOf(i)),
                                      static_cast<long long>(IMSMessageStatusDone),
                                      static_cast<long long>(IMSMessageTypeText), static_cast<long long>(i + 1)});
      }
    });
    path_ = manager_->dataBasePath();
  }

  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }

  // The page before the message `depth` messages from the newest end.
  IMMessageDB::Messages pageBefore(int depth) {
    IMSMessage shown;
    shown.conversationId = kConversation;
    shown.time = timeOf(kMessages - depth);
    return dao_.conv_getMessageEarlierThan(shown, kPage);
  }

 private:
  std::shared_ptr<IMMsgDataBaseManager> manager_;
  IMChatMsgDao dao_;
  std::string path_;
  bool ok_ = false;
};

History* gHistory = nullptr;

void pageAt(benchmark::State& state, int depth) {
  if (!gHistory->ok()) return state.SkipWithError("the conversation was not stored");
  std::size_t read = 0;
  for (auto _ : state) {
    const auto page = gHistory->pageBefore(depth);
    read = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  if (read != kPage) state.SkipWithError("the page did not hold 20 messages");
}

void deepOurs(benchmark::State& state) {
  pageAt(state, kDepth);
}

void newestOurs(benchmark::State& state) {
  pageAt(state, 1);
}

// The same 20 rows by one prepared statement on the time index, every column read.
void deepLimit(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  const std::string sql = "SELECT * FROM " +
                          IMSQL::quoteIdentifier(IMMsgDataBaseManager::messageTableName(0, kConversation)) +
                          " WHERE time < ? ORDER BY time DESC LIMIT 20";
  if (!gHistory->ok() ||
      sqlite3_open_v2(gHistory->path().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return state.SkipWithError("no raw read of the table");
  }
  int read = 0;
  for (auto _ : state) {
    sqlite3_bind_int64(select, 1, IMSQL::timeBound(timeOf(kMessages - kDepth)));
    read = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(select); ++c)
        benchmark::DoNotOptimize(sqlite3_column_text(select, c));
      ++read;
    }
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (read != kPage) state.SkipWithError("the raw read did not find 20 rows");
}

}  // namespace

int main(int argc, char** argv) {
  campus_bench::BenchSandbox sandbox;
  for (const auto& [ours, limit] :
       {campus_bench::registerPair("history_deep",
                                   "the 20 messages before one 95,000 deep of 100,000 / one prepared indexed SELECT",
                                   campus_bench::Bound::ratioAtMost(1.5), deepOurs, deepLimit),
        campus_bench::registerPair("history_ends",
                                   "a page 95,000 deep / the page at the newest end, both through the store",
                                   campus_bench::Bound::ratioAtMost(2.0), deepOurs, newestOurs)}) {
    ours->Unit(benchmark::kMicrosecond);
    limit->Unit(benchmark::kMicrosecond);
  }
  History history;
  gHistory = &history;
  return campus_bench::runBenchmarks(argc, argv);
}
