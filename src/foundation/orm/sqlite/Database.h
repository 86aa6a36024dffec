#pragma once
// One connection to an SQLite database file. A connection is used by one thread at a time (it is
// opened without SQLite's own per-call locking): the app reaches it through a DatabaseQueue,
// which runs every unit of work on one serial queue.
//
// The statements the app runs again and again (one insert per saved object) are prepared once
// and kept, keyed by their text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/orm/sqlite/Rows.h"
#include "foundation/orm/sqlite/Statement.h"
#include "platform/base/Error.h"

struct sqlite3;

namespace sqlite {
namespace detail {
struct Api;
}

inline constexpr const char* kErrorDomain = "SQLite";

class Database {
 public:
  // Opens the file, creating it when missing (its folder must exist). nullptr on failure.
  static std::unique_ptr<Database> open(const std::string& path, plat::Error* error = nullptr);
  // Opens the file through the page-encrypting SQLite (SQLCipher) under `key`: a new file is
  // written encrypted. A wrong key, a plain file under a key or a keyed file under the empty key
  // fails (code 26, a description naming the file) before anything is written, so the file stays
  // as it was. The empty key reads and writes a plain file through that SQLite (what converting a
  // plain file into a keyed one needs). The key is never logged.
  static std::unique_ptr<Database> openKeyed(const std::string& path, const std::string& key,
                                             plat::Error* error = nullptr);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& path() const { return path_; }
  // Whether the connection was opened under a key.
  bool isKeyed() const { return keyed_; }

  // Runs one statement with `args` bound in order to its "?" parameters; answers success.
  // Text holding more than one statement is refused.
  [[nodiscard]] bool executeUpdate(std::string_view sql, const std::vector<plat::Value>& args = {});
  // Runs one statement of `parameters` parameters that `bind(Statement&)` binds itself, every one
  // of 1..parameters, straight from the caller's own data: a row saved again and again reaches
  // SQLite with no value made for each cell. Text and bytes may be bound borrowed; they must
  // outlive the call. `bind` answers false when a value cannot be bound (the statement has
  // recorded why), and the update then fails as an update of values does.
  template <class Bind>
  [[nodiscard]] bool executeUpdateBinding(std::string_view sql, int parameters, Bind&& bind) {
    Statement* statement = cached(sql);
    return statement && executeUpdateBinding(*statement, parameters, std::forward<Bind>(bind));
  }
  // The same with a statement of cachedStatement(), found once for a run of many rows.
  template <class Bind>
  [[nodiscard]] bool executeUpdateBinding(Statement& statement, int parameters, Bind&& bind) {
    if (!statement.takesParameters(parameters) || !bind(statement)) return bindingFailed(statement);
    return stepUpdate(statement);
  }
  // The kept statement of the text, prepared on first use; it lives as long as the connection.
  // nullptr when the text does not prepare (the failure is recorded).
  Statement* cachedStatement(std::string_view sql) { return cached(sql, true); }
  // Runs one query and reads all its rows; nothing on failure.
  std::optional<Rows> executeQuery(std::string_view sql, const std::vector<plat::Value>& args = {});
  // Runs one query and reads each row straight into a dictionary of column name to cell (NULL
  // cells as null values), without the intermediate Rows; nothing on failure.
  std::optional<plat::Value::Array> executeQueryDictionaries(std::string_view sql,
                                                             const std::vector<plat::Value>& args = {});
  // Runs one query and hands each row to `row` as the statement stands on it, so a large read
  // takes only the cells it maps, with no value made for each; false on failure.
  using RowReader = std::function<void(const Statement& row)>;
  bool executeQueryEach(std::string_view sql, const std::vector<plat::Value>& args, const RowReader& row);
  // The first cell of the first row; null when there is no row, nothing on failure.
  std::optional<plat::Value> executeScalar(std::string_view sql, const std::vector<plat::Value>& args = {});
  // Runs a script of statements without parameters (schema set-up).
  [[nodiscard]] bool executeStatements(std::string_view sql);

  // How many statements the connection keeps prepared: at most kKeptStatements of those no
  // caller was handed to hold, and every one that was (cachedStatement).
  std::size_t keptStatements() const { return cache_.size(); }
  static constexpr std::size_t kKeptStatements = 256;

  // A statement of the caller's own, not shared with the cache.
  std::optional<Statement> prepare(std::string_view sql);

  // The last failure on this connection: domain kErrorDomain, the SQLite result code and the
  // message as localized description ("no such table: Book").
  plat::Error lastError() const;
  const std::string& lastErrorMessage() const { return lastMessage_; }
  int lastErrorCode() const { return lastCode_; }
  // Whether a statement since the last clearDamageReport() answered that the file is corrupt or
  // no database: its store then has the whole file checked (sqlite::rebuildIfDamaged).
  bool damageReported() const { return damageReported_; }
  void clearDamageReport() { damageReported_ = false; }

  std::int64_t lastInsertRowId() const;
  int changes() const;
  // Whether a transaction is open (autocommit is off).
  bool inTransaction() const;

 private:
  static std::unique_ptr<Database> openWith(const detail::Api& api, const std::string& path,
                                            plat::Error* error);
  Database(const detail::Api& api, sqlite3* db, std::string path);
  // The kept statement of the text. Of those not `pinned` (handed out to be held) only the most
  // recently used are kept: a store of one table per conversation names each table in its own
  // statements, and every change of the schema makes SQLite walk every statement the connection
  // holds, so keeping them all would make each new table cost more than the one before.
  Statement* cached(std::string_view sql, bool pinned = false);
  void evictLeastRecentlyUsed();
  std::optional<Statement> compile(std::string_view sql);
  void fail(int code, std::string message);
  bool run(Statement& statement, const std::vector<plat::Value>& args, Rows* rows,
           plat::Value* first = nullptr, plat::Value::Array* dictionaries = nullptr,
           const RowReader* each = nullptr);
  // What executeUpdateBinding does around the caller's binding.
  bool bindingFailed(Statement& statement);
  bool stepUpdate(Statement& statement);

  const detail::Api* api_ = nullptr;
  sqlite3* db_ = nullptr;
  std::string path_;
  bool keyed_ = false;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  struct Kept {
    std::unique_ptr<Statement> statement;
    std::uint64_t lastUse = 0;
    bool pinned = false;
  };
  std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> cache_;
  Kept* last_ = nullptr;  // the statement run last: a loop of one insert finds it at once
  std::uint64_t uses_ = 0;
  std::size_t unpinned_ = 0;
  int running_ = 0;  // statements being stepped: none is evicted under a row reader
  std::string lastMessage_;
  int lastCode_ = 0;
  bool damageReported_ = false;
};

}  // namespace sqlite
