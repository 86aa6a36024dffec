// A valid cached first page of 20 rows answered by the cache proxy data source (request key,
// page read, row decode into the page result), against one raw indexed SELECT of the same 20
// rows on the same basic.db, every column read. The page is stored once, before timing, from
// an answer of a keep-alive loopback server; no timed run asks the server.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "common/KeepAliveHttpServer.h"
#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxyFactory.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDbManager.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "platform/notify/Reachability.h"

namespace {

constexpr int kRows = 20;
const VXRApi kApi{"bench", "notices"};

// Builds the server's answer: ids 5000 to 5019, times one minute apart, unread alternating between
// 0 and 1, and scores such as 3.5, so that a row mixes integers, a real number and text.
std::string pageJSON() {
  std::string body = R"({"items": [)";
  for (int i = 0; i < kRows; ++i) {
    if (i > 0) body += ", ";
    body += R"({"id": )" + std::to_string(5000 + i) + R"(, "title": "Library opening hours, week )" +
            std::to_string(i) + R"(", "author": "Campus office", "time": )" +
            std::to_string(1'700'000'000LL + i * 60) + R"(, "unread": )" + std::to_string(i % 2) +
            R"(, "score": )" + std::to_string(i) + R"(.5, "avatar": "http://127.0.0.1/a/)" +
            std::to_string(i) + R"(.png"})";
  }
  return body + "]}";
}

// Started by the first call and shared from then on, so seeding and timing see the same port and
// the same request count.
campus_bench::KeepAliveHttpServer& server() {
  static campus_bench::KeepAliveHttpServer instance(pageJSON());
  return instance;
}

// Seeding and timing both build their source here, with the same address and the same kApi, so
// that the timed one looks for the page that the seeding one stored.
std::shared_ptr<VXRCacheProxyDataSource> dataSource() {
  return VXRCacheProxyDataSource::initWithCacheProxy(VXRCacheProxyFactory::listCacheProxyWithHttpWrapper(
      VXRHttpWrapper::wrapperWithUrl(server().baseUrl() + "/notices"), kApi));
}

// Asks the server once and waits until the page is stored; answers whether it is.
bool seedPage() {
  const auto seeder = dataSource();
  const auto page = seeder->retrieveData(true);
  // The empty block waits its turn behind the storing already queued there, so the page is in the
  // database before anything reads it.
  seeder->cacheProxy()->ioQueue()->sync([] {});
  return page && page->count() == kRows;
}

void cachedPageOurs(benchmark::State& state) {
  const auto source = dataSource();
  // Compared again after the loop: one more request would mean that a round measured the server
  // and not the cache, and the result is then reported as an error.
  const std::size_t asked = server().requestCount();
  bool served = true;
  for (auto _ : state) {
    source->reset();
    const auto page = source->retrieveData(false);
    // One wrong page clears the flag for good; it is judged after the loop, outside the timed
    // part.
    served = page && page->count() == kRows && served;
    benchmark::DoNotOptimize(page);
  }
  if (!served) state.SkipWithError("the data source did not answer the cached page");
  if (server().requestCount() != asked) state.SkipWithError("the cached page was asked of the server");
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Owns one read-only connection and one prepared statement. The connection is opened without
// SQLite's own mutex, so an object must not be used from two threads at once.
class RawSelect {
 public:
  explicit RawSelect(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      // SQLite can hand back a handle even when opening fails, so it is closed here. The null left
      // behind makes prepare answer false and single answer -1.
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~RawSelect() {
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  RawSelect(const RawSelect&) = delete;
  RawSelect& operator=(const RawSelect&) = delete;

  bool prepare(const std::string& sql) {
    return db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &select_, nullptr) == SQLITE_OK;
  }
  // The page row's sequence in the membership table, or -1.
  std::int64_t single(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    // Stays -1 when there is no connection, when the SQL does not compile and when no row matches.
    std::int64_t value = -1;
    if (db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
  }

  // The page's rows, every column read as the database holds it; the rows read.
  int rows(std::int64_t requestSeq, std::string& text, std::int64_t& sum, double& real) {
    // Needs a successful prepare. The sums carry on from call to call and the text keeps the last
    // value read; they are there to give the column reads a result that the caller can hold on to.
    sqlite3_bind_int64(select_, 1, requestSeq);
    int count = 0;
    while (sqlite3_step(select_) == SQLITE_ROW) {
      ++count;
      const int columns = sqlite3_column_count(select_);
      for (int c = 0; c < columns; ++c) {
        // Asking for the stored type first means that each value is read as it is held, with no
        // conversion. A null adds nothing.
        switch (sqlite3_column_type(select_, c)) {
          case SQLITE_INTEGER:
            sum += sqlite3_column_int64(select_, c);
            break;
          case SQLITE_FLOAT:
            real += sqlite3_column_double(select_, c);
            break;
          case SQLITE_TEXT:
            text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select_, c)),
                        static_cast<std::size_t>(sqlite3_column_bytes(select_, c)));
            break;
          default:
            break;
        }
      }
    }
    // Makes the statement ready for the next round, since SQLite refuses to bind a value while a
    // statement is in the middle of its rows.
    sqlite3_reset(select_);
    return count;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

void cachedPageLimit(benchmark::State& state) {
  // Opens the very file that the data source's database queue uses, so both sides read the same
  // stored rows.
  RawSelect db(VXRDbManager::sharedInstance()->getDatabaseQueue()->path());
  const std::string table = "\"" + VXRCacheProxyDb::tableNameForApi(kApi) + "\"";
  const std::int64_t requestSeq = db.single("select req from cp_list_request_mstr where page = 0 limit 1");
  // The join picks the rows that belong to the page and puts them in list order. It is compiled
  // once, outside the timed loop.
  if (requestSeq < 0 ||
      !db.prepare("select t.* from " + table +
                  " t join cp_list_requestd_det d on d.cache_seq = t._cache_seq where d.request_seq = ? "
                  "order by d.list_order")) {
    state.SkipWithError("no stored page to select");
    return;
  }
  std::string text;
  std::int64_t sum = 0;
  double real = 0;
  bool served = true;
  for (auto _ : state) {
    served = db.rows(requestSeq, text, sum, real) == kRows && served;
    benchmark::DoNotOptimize(text);
  }
  // Without a use of the sums after the loop, the compiler could drop the work that fills them.
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(real);
  if (!served) state.SkipWithError("the select did not read the page's rows");
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
  // Declared first and so destroyed last: the database is made inside the sandbox, and the
  // managers are reset below before the folder is removed.
  campus_bench::BenchSandbox sandbox;
  VXRDbManager::sharedInstance()->updateBuiltInSchema();
  plat::Reachability::shared()->startMonitoring();
  // Must follow the schema update and precede the run, as both sides depend on the stored page.
  if (!seedPage()) return 1;
  // With a bound of 3.0, a limit median of 20 microseconds allows ours up to 60.
  auto [ours, limit] = campus_bench::registerPair(
      "cached_page",
      "a valid cached page of 20 rows through the cache proxy data source / one raw indexed SELECT",
      campus_bench::Bound::ratioAtMost(3.0), cachedPageOurs, cachedPageLimit);
  ours->Unit(benchmark::kMicrosecond);
  limit->Unit(benchmark::kMicrosecond);
  const int result = campus_bench::runBenchmarks(argc, argv);
  VXRCacheProxyDb::resetManagerInstance();
  VXRDbManager::resetSharedInstance();
  return result;
}
