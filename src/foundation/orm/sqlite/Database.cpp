#include "foundation/orm/sqlite/Database.h"

#include "foundation/orm/sqlite/Api.h"
#include "foundation/orm/sqlite/BusyTimeout.h"
#include "foundation/orm/sqlite/UnitDepth.h"
#include "platform/base/ResetRegistry.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

namespace sqlite {

namespace {

std::atomic<std::chrono::milliseconds::rep> busyTimeoutMs{kDefaultBusyTimeout.count()};

// Whether `tail` (what follows the first statement) holds anything but blanks and semicolons.
bool holdsMore(const char* tail) {
  for (; tail && *tail; ++tail) {
    if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Database> Database::openWith(const detail::Api& api, const std::string& path,
                                             plat::Error* error) {
  sqlite3* db = nullptr;
  const int rc = api.open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, rc, db ? api.errmsg(db) : api.errstr(rc)));
    api.close(db);
    return nullptr;
  }
  api.extended_result_codes(db, 0);
  api.busy_timeout(db, static_cast<int>(busyTimeoutMs.load()));
  if (api.strictQuotedNames) {
    // A double-quoted name is always a name: a misspelt column fails instead of turning into text.
    api.db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    api.db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  }
  return std::unique_ptr<Database>(new Database(api, db, path));
}

namespace {
void resetBusyTimeout() {
  busyTimeoutMs = kDefaultBusyTimeout.count();
}
}  // namespace

void setBusyTimeout(std::chrono::milliseconds timeout) {
  busyTimeoutMs = std::max<std::chrono::milliseconds::rep>(timeout.count(), 0);
  plat::ResetRegistry::addOnce<&resetBusyTimeout>();
}

std::chrono::milliseconds busyTimeout() {
  return std::chrono::milliseconds(busyTimeoutMs.load());
}

std::unique_ptr<Database> Database::open(const std::string& path, plat::Error* error) {
  return openWith(detail::systemApi(), path, error);
}

std::unique_ptr<Database> Database::openKeyed(const std::string& path, const std::string& key,
                                              plat::Error* error) {
  auto db = openWith(detail::cipherApi(), path, error);
  if (!db) return nullptr;
  db->keyed_ = !key.empty();
  if (db->keyed_) {
    // The pragma takes no bound value: the key enters as one quoted literal, and the statement is
    // never logged.
    std::string literal = "'";
    for (const char c : key) {
      if (c == '\'') literal += '\'';
      literal += c;
    }
    literal += "'";
    if (!db->executeStatements("PRAGMA key = " + literal)) {
      plat::setError(error, db->lastError());
      return nullptr;
    }
  }
  // The key is only tried by the first read: a wrong key (or a plain file under a key, or a keyed
  // file without one) fails here, before anything could be written to the file.
  if (!db->executeScalar("SELECT count(*) FROM sqlite_master")) {
    plat::setError(error, plat::Error::withDescription(
                              kErrorDomain, SQLITE_NOTADB,
                              (key.empty() ? "The database " + path + " is keyed and no key was given"
                                           : "The key does not open the database " + path) +
                                  " (" + db->lastErrorMessage() + ")"));
    return nullptr;
  }
  return db;
}

Database::Database(const detail::Api& api, sqlite3* db, std::string path)
    : api_(&api), db_(db), path_(std::move(path)) {}

Database::~Database() {
  last_ = nullptr;
  cache_.clear();  // statements go before their connection
  api_->close(db_);
}

void Database::fail(int code, std::string message) {
  // Every failure of the connection passes here, so none that says the file is damaged is missed.
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) damageReported_ = true;
  lastCode_ = code;
  lastMessage_ = std::move(message);
}

std::optional<Statement> Database::compile(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = api_->prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  if (rc != SQLITE_OK) {
    fail(rc, api_->errmsg(db_));
    return std::nullopt;
  }
  if (!stmt) {
    fail(SQLITE_MISUSE, "no statement in the text");
    return std::nullopt;
  }
  if (holdsMore(tail)) {
    api_->finalize(stmt);
    fail(SQLITE_MISUSE, "the text holds more than one statement");
    return std::nullopt;
  }
  return Statement(*api_, db_, stmt, std::string(sql));
}

Statement* Database::cached(std::string_view sql, bool pinned) {
  if (last_ && last_->statement->sql() == sql) {
    last_->lastUse = ++uses_;
    if (pinned && !last_->pinned) last_->pinned = true, --unpinned_;
    return last_->statement.get();
  }
  if (const auto it = cache_.find(sql); it != cache_.end()) {
    last_ = &it->second;
    last_->lastUse = ++uses_;
    if (pinned && !last_->pinned) last_->pinned = true, --unpinned_;
    return last_->statement.get();
  }
  auto compiled = compile(sql);
  if (!compiled) return nullptr;
  if (!pinned && unpinned_ >= kKeptStatements && running_ == 0) evictLeastRecentlyUsed();
  auto [it, inserted] = cache_.emplace(
      std::string(sql), Kept{std::make_unique<Statement>(std::move(*compiled)), ++uses_, pinned});
  if (!pinned) ++unpinned_;
  last_ = &it->second;
  return last_->statement.get();
}

void Database::evictLeastRecentlyUsed() {
  auto oldest = cache_.end();
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (!it->second.pinned && (oldest == cache_.end() || it->second.lastUse < oldest->second.lastUse))
      oldest = it;
  }
  if (oldest == cache_.end()) return;
  if (last_ == &oldest->second) last_ = nullptr;
  cache_.erase(oldest);
  --unpinned_;
}

std::optional<Statement> Database::prepare(std::string_view sql) {
  return compile(sql);
}

bool Database::bindingFailed(Statement& statement) {
  statement.clearBindings();
  fail(statement.lastCode(), statement.lastMessage());
  return false;
}

bool Database::stepUpdate(Statement& statement) {
  const UnitDepth running(running_);
  // Every run leaves its statement reset, so this one starts from the top without a reset first.
  Statement::Step step;
  do {
    step = statement.step();
  } while (step == Statement::Step::Row);
  if (step == Statement::Step::Error) fail(statement.lastCode(), statement.lastMessage());
  // As after run(): what was borrowed stays bound until the next run binds every parameter anew.
  statement.reset();
  return step == Statement::Step::Done;
}

bool Database::run(Statement& statement, const std::vector<plat::Value>& args, Rows* rows, plat::Value* first,
                   plat::Value::Array* dictionaries, const RowReader* each) {
  const UnitDepth running(running_);
  statement.reset();
  // `args` outlive this call, and the bindings end before it returns.
  if (!statement.bindAll(args, Statement::Holding::Borrowed)) return bindingFailed(statement);
  const auto columnNames = [&] {
    std::vector<std::string> names;
    for (int c = 0; c < statement.columnCount(); ++c)
      names.push_back(statement.columnName(c));
    return names;
  };
  plat::Value::Dictionary shape;  // for dictionaries
  std::vector<int> order;
  bool ok = true;
  bool firstRow = true;
  for (;;) {
    const Statement::Step step = statement.step();
    if (step == Statement::Step::Done) break;
    if (step == Statement::Step::Error) {
      fail(statement.lastCode(), statement.lastMessage());
      ok = false;
      break;
    }
    if (first && firstRow && statement.columnCount() > 0) *first = statement.columnValue(0);
    if (each) (*each)(statement);
    if (dictionaries) {
      // Every row has the same names: the first row's dictionary is made once with null cells
      // and copied for each row, which takes no name comparisons; the cells are then filled in
      // the dictionary's order. A name selected twice keeps its first column, as Row does.
      if (firstRow) {
        const auto names = columnNames();
        for (std::size_t c = 0; c < names.size(); ++c)
          shape.emplace(names[c], plat::Value());
        for (const auto& [name, cell] : shape)
          order.push_back(static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin()));
      }
      plat::Value::Dictionary row(shape);
      auto column = order.begin();
      for (auto& [name, cell] : row)
        cell = statement.columnValue(*column++);
      dictionaries->emplace_back(std::move(row));
    }
    if (rows) {
      if (firstRow) *rows = Rows(columnNames());
      std::vector<plat::Value> cells;
      cells.reserve(static_cast<std::size_t>(statement.columnCount()));
      for (int c = 0; c < statement.columnCount(); ++c)
        cells.push_back(statement.columnValue(c));
      rows->append(std::move(cells));
    }
    firstRow = false;
  }
  // No row: the column names still tell the caller what the query selects.
  if (ok && rows && firstRow) *rows = Rows(columnNames());
  // The borrowed text and blobs stay bound until the statement's next run, which binds every
  // parameter anew before it steps: nothing else steps a statement of the cache.
  statement.reset();
  return ok;
}

std::optional<plat::Value> Database::executeScalar(std::string_view sql,
                                                   const std::vector<plat::Value>& args) {
  Statement* statement = cached(sql);
  if (!statement) return std::nullopt;
  plat::Value first;
  if (!run(*statement, args, nullptr, &first)) return std::nullopt;
  return first;
}

bool Database::executeUpdate(std::string_view sql, const std::vector<plat::Value>& args) {
  Statement* statement = cached(sql);
  return statement && run(*statement, args, nullptr);
}

std::optional<Rows> Database::executeQuery(std::string_view sql, const std::vector<plat::Value>& args) {
  Statement* statement = cached(sql);
  if (!statement) return std::nullopt;
  Rows rows;
  if (!run(*statement, args, &rows)) return std::nullopt;
  return rows;
}

bool Database::executeQueryEach(std::string_view sql, const std::vector<plat::Value>& args,
                                const RowReader& row) {
  Statement* statement = cached(sql);
  return statement && run(*statement, args, nullptr, nullptr, nullptr, &row);
}

std::optional<plat::Value::Array> Database::executeQueryDictionaries(std::string_view sql,
                                                                     const std::vector<plat::Value>& args) {
  Statement* statement = cached(sql);
  if (!statement) return std::nullopt;
  plat::Value::Array dictionaries;
  if (!run(*statement, args, nullptr, nullptr, &dictionaries)) return std::nullopt;
  return dictionaries;
}

bool Database::executeStatements(std::string_view sql) {
  char* message = nullptr;
  const int rc = api_->exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    fail(rc, message ? message : api_->errmsg(db_));
    api_->free(message);
    return false;
  }
  return true;
}

plat::Error Database::lastError() const {
  return plat::Error::withDescription(kErrorDomain, lastCode_, lastMessage_);
}

std::int64_t Database::lastInsertRowId() const {
  return api_->last_insert_rowid(db_);
}
int Database::changes() const {
  return api_->changes(db_);
}
bool Database::inTransaction() const {
  return api_->get_autocommit(db_) == 0;
}

}  // namespace sqlite
