// 10,000 model objects saved by the object mapper in one transaction, against raw SQLite
// prepared INSERTs of the same rows in one transaction. Both files live in the same temporary
// folder, are opened with the same flags and pragmas (SQLite's defaults) and hold tables of the
// same schema: the limit copies the statement the mapper made its table with.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "common/HeapPeakReport.h"
#include "foundation/orm/ZXUModel.h"
#include "foundation/orm/ZXUSQLiteORM.h"
#include "platform/files/Sandbox.h"

namespace {

constexpr int kRows = 10'000;

// The row both sides store. The mapper reads it through describe, while RawDatabase::insertAll
// binds the members by hand, so a new member has to be added in both places and in the INSERT's
// column list.
struct StoredMessage : ZXUModel<StoredMessage> {
  long long ident = 0;
  std::string conversationId;
  std::string sender;
  std::string senderName;
  std::string text;
  long long time = 0;
  std::int32_t unread = 0;
  std::int32_t type = 0;
  std::string avatar;

  static ZXUClassBuilder<StoredMessage> describe() {
    // This name is also the table's name in the DELETE, DROP and INSERT statements and in the
    // schema lookup; they have to change together.
    return ZXUClassBuilder<StoredMessage>("StoredMessage")
        .property("ident", &StoredMessage::ident)
        .property("conversationId", &StoredMessage::conversationId)
        .property("sender", &StoredMessage::sender)
        .property("senderName", &StoredMessage::senderName)
        .property("text", &StoredMessage::text)
        .property("time", &StoredMessage::time)
        .property("unread", &StoredMessage::unread)
        .property("type", &StoredMessage::type)
        .property("avatar", &StoredMessage::avatar)
        .primaryKeys({"ident"});
  }
};

// Made once and shared by both sides, so building the rows stays out of the timings. The rows live
// until the process ends, which lets insertAll bind their strings without copies. Row 38 has ident
// 1000038, conv-1, sender u9038, unread 0 and type 2.
const std::vector<std::shared_ptr<StoredMessage>>& messages() {
  static const auto rows = [] {
    std::vector<std::shared_ptr<StoredMessage>> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      auto m = std::make_shared<StoredMessage>();
      m->ident = 1'000'000 + i;
      m->conversationId = "conv-" + std::to_string(i % 37);
      m->sender = "u" + std::to_string(9000 + i % 211);
      m->senderName = "Student " + std::to_string(i);
      m->text = "See you at the library after the lecture, room " + std::to_string(i);
      m->time = 1'700'000'000'000LL + i * 1000LL;
      m->unread = i % 3 == 0;
      m->type = i % 4;
      m->avatar = "http://127.0.0.1/avatars/u" + std::to_string(9000 + i % 211) + ".png";
      out.push_back(std::move(m));
    }
    return out;
  }();
  return rows;
}

std::string databasePath(const std::string& name) {
  return plat::Sandbox::documents() + "/" + name;
}

// SQLite's own heap above what it held when counting started.
struct SQLiteHeap {
  // Read before the constructor body resets the high-water mark to the current use. If SQLite
  // holds 300 KB here and later reaches 900 KB, peak gives 600 KB.
  long long start = sqlite3_memory_used();
  SQLiteHeap() { sqlite3_memory_highwater(1); }
  long long peak() const { return sqlite3_memory_highwater(0) - start; }
};

// The path is worked out on the first call and the handle is then kept, so that call has to come
// after main has made the sandbox.
std::shared_ptr<ZXUSQLiteORM> mapperDatabase() {
  static const auto orm = ZXUSQLiteORM::ormWithPath(databasePath("mapper.db"));
  return orm;
}

bool clearMapperTable() {
  const auto orm = mapperDatabase();
  return orm && orm->executeUpdate(R"(DELETE FROM "StoredMessage")");
}

// The first save builds the mapper's table, which the limit's table copies.
bool buildMapperTable() {
  const auto orm = mapperDatabase();
  // Saving makes the table and clearing takes the rows out again, which leaves the schema in
  // sqlite_master for storeLimit to copy.
  return orm && orm->addOrUpdateObjects(messages()) && clearMapperTable();
}

void storeOurs(benchmark::State& state) {
  const auto orm = mapperDatabase();
  const auto& rows = messages();
  // The rows keep the same primary keys from save to save, so the table is emptied first;
  // otherwise the save would meet existing rows and measure updates, not inserts.
  if (!orm || !clearMapperTable()) {
    state.SkipWithError("the mapper has no table for the rows");
    return;
  }
  bool saved = true;
  campus_bench::reportHeapPeak(state, [&] {
    const SQLiteHeap sqliteHeap;
    saved = orm->addOrUpdateObjects(rows);
    return sqliteHeap.peak();
  });
  for (auto _ : state) {
    state.PauseTiming();
    // The call stands to the left of && so that it still runs after an earlier failure; saved
    // stays false once a step in this loop has failed. Emptying the table is kept off the clock.
    saved = clearMapperTable() && saved;
    state.ResumeTiming();
    saved = orm->addOrUpdateObjects(rows) && saved;
  }
  if (!saved) state.SkipWithError("a save failed");
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Owns one connection and one prepared statement, and cannot be copied because two owners would
// close the same handles. Use it in the order exec for the table, prepare, then insertAll.
class RawDatabase {
 public:
  explicit RawDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails, and it still has to be closed.
      // The null left behind makes exec and prepare return false.
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~RawDatabase() {
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Both calls accept null.
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  bool exec(const std::string& sql) {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  bool prepare(const std::string& sql) {
    // Compiling needs the table to exist already. The new statement replaces the pointer in
    // insert_ without finalizing the old one, so call this once for each object.
    return db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &insert_, nullptr) == SQLITE_OK;
  }

  // One transaction of prepared INSERTs, every value bound.
  bool insertAll(const std::vector<std::shared_ptr<StoredMessage>>& rows) {
    if (!exec("BEGIN")) return false;
    for (const auto& m : rows) {
      // SQLite numbers parameters from 1, hence the pre-increment: ident is 1 and avatar is 9. The
      // order of the binds has to follow the column list in storeLimit.
      int i = 0;
      sqlite3_bind_int64(insert_, ++i, m->ident);
      // SQLITE_STATIC makes SQLite use the string's own memory, so the row has to stay alive and
      // unchanged while the statement runs.
      sqlite3_bind_text(insert_, ++i, m->conversationId.data(), static_cast<int>(m->conversationId.size()),
                        SQLITE_STATIC);
      sqlite3_bind_text(insert_, ++i, m->sender.data(), static_cast<int>(m->sender.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert_, ++i, m->senderName.data(), static_cast<int>(m->senderName.size()),
                        SQLITE_STATIC);
      sqlite3_bind_text(insert_, ++i, m->text.data(), static_cast<int>(m->text.size()), SQLITE_STATIC);
      sqlite3_bind_int64(insert_, ++i, m->time);
      sqlite3_bind_int(insert_, ++i, m->unread);
      sqlite3_bind_int(insert_, ++i, m->type);
      sqlite3_bind_text(insert_, ++i, m->avatar.data(), static_cast<int>(m->avatar.size()), SQLITE_STATIC);
      const bool done = sqlite3_step(insert_) == SQLITE_DONE;
      // A stepped statement has to be reset before it can be bound for the next row. The step's
      // result is taken first, since one failed row rolls back the whole batch.
      sqlite3_reset(insert_);
      if (!done) {
        exec("ROLLBACK");
        return false;
      }
    }
    return exec("COMMIT");
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

// The statement the mapper built its table with.
std::string mapperTableSchema() {
  const auto rows =
      mapperDatabase()->executeQuery("SELECT sql FROM sqlite_master WHERE name = 'StoredMessage'");
  // Empty when the table has not been made yet; storeLimit then skips its run.
  if (!rows || rows->empty()) return {};
  return rows->front()[0].stringValue();
}

void storeLimit(benchmark::State& state) {
  const std::string schema = mapperTableSchema();
  RawDatabase db(databasePath("raw.db"));
  // Each step depends on the one before: drop a table left by an earlier run of this function,
  // create it from the mapper's statement, then compile the INSERT against it.
  if (schema.empty() || !db.exec("DROP TABLE IF EXISTS \"StoredMessage\"") || !db.exec(schema) ||
      !db.prepare(
          R"(INSERT INTO "StoredMessage" ("ident", "conversationId", "sender", "senderName", "text", )"
          R"("time", "unread", "type", "avatar") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))")) {
    state.SkipWithError("no raw table like the mapper's");
    return;
  }
  const auto& rows = messages();
  auto clear = [&] { return db.exec(R"(DELETE FROM "StoredMessage")"); };
  campus_bench::reportHeapPeak(state, [&] {
    const SQLiteHeap sqliteHeap;
    db.insertAll(rows);
    return sqliteHeap.peak();
  });
  bool saved = clear();
  for (auto _ : state) {
    state.PauseTiming();
    saved = clear() && saved;
    state.ResumeTiming();
    saved = db.insertAll(rows) && saved;
  }
  if (!saved) state.SkipWithError("an insert failed");
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
  campus_bench::BenchSandbox sandbox;
  // Done here and not in storeOurs, so that the limit finds a schema to copy even when a
  // command-line filter runs it alone.
  if (!buildMapperTable()) return 1;
  auto [ours, limit] = campus_bench::registerPair(
      "store_rows", "10,000 model objects saved by the mapper in one transaction / raw prepared INSERTs",
      campus_bench::Bound::ratioAtMost(1.3), storeOurs, storeLimit);
  ours->Unit(benchmark::kMillisecond);
  limit->Unit(benchmark::kMillisecond);
  const int result = campus_bench::runBenchmarks(argc, argv);
  // Comes before the return, while the sandbox that holds the database files still exists.
  ZXUSQLiteORM::resetForTesting();
  return result;
}
