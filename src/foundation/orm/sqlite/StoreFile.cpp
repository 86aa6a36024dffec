#include "foundation/orm/sqlite/StoreFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Api.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"

namespace fs = std::filesystem;

namespace sqlite {

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string quotedName(std::string_view name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Where the damaged file goes: one copy is kept, the latest.
std::string asidePathFor(const std::string& path) {
  return path + ".damaged";
}

// Removes what earlier damages left beside `path` other than the main file at `aside`: older
// numbered copies, their companions and scratch copies.
void removeOlderCopies(const std::string& path, const std::string& aside) {
  std::error_code ec;
  const fs::path file(path);
  const std::string prefix = file.filename().string() + ".damaged";
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::vector<fs::path> old;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path() != fs::path(aside)) old.push_back(entry.path());
  }
  for (const auto& stale : old)
    fs::remove(stale, ec);
}

// Moves the file and its companions aside, over the copy an earlier damage left; false when the
// file itself could not be moved (the earlier copy then stays).
bool moveAside(const std::string& path, const std::string& aside) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    ZXU_LOG_ERROR("the damaged database {} cannot be moved aside: {}", path, ec.message());
    return false;
  }
  removeOlderCopies(path, aside);
  for (const char* suffix : kCompanions) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return true;
}

// Copies one table's rows in rowid order. A page that cannot be read ends a scan; the next one
// starts past it (seeking ever further ahead), so the rows behind a damaged page are kept too.
std::size_t carryRows(Database& from, Database& to, const std::string& table) {
  const std::string name = quotedName(table);
  const auto last = from.executeScalar("SELECT max(rowid) FROM " + name);
  auto read = from.prepare("SELECT rowid, * FROM " + name + " WHERE rowid > ? ORDER BY rowid");
  if (!read || !last) {
    read = from.prepare("SELECT 0, * FROM " + name);  // a table without rowids: one plain scan
    if (!read) return 0;
  }
  const int columns = read->columnCount() - 1;
  if (columns <= 0) return 0;
  std::string insert = "INSERT INTO " + name + " VALUES (";
  for (int c = 0; c < columns; ++c)
    insert += c ? ",?" : "?";
  insert += ")";
  const std::int64_t end = last ? last->integerValue() : 0;
  std::int64_t after = std::numeric_limits<std::int64_t>::min();
  std::int64_t skip = 1;
  std::size_t carried = 0;
  std::vector<plat::Value> cells(static_cast<std::size_t>(columns));
  for (;;) {
    read->reset();
    if (last) read->bind(1, plat::Value(static_cast<long long>(after)));
    Statement::Step step;
    bool moved = false;
    while ((step = read->step()) == Statement::Step::Row) {
      after = read->columnValue(0).integerValue();
      moved = true;
      for (int c = 0; c < columns; ++c)
        cells[static_cast<std::size_t>(c)] = read->columnValue(c + 1);
      if (to.executeUpdate(insert, cells)) ++carried;
    }
    if (step == Statement::Step::Done || !last || after >= end) break;
    skip = moved ? 1 : skip * 2;
    if (after == std::numeric_limits<std::int64_t>::min()) after = 0;
    if (end - after <= skip) break;
    after += skip;
  }
  return carried;
}

// A file cut short still says in its header how many pages it had, and SQLite then reads none of
// it. A scratch copy beside it whose header says the pages it has is read instead (the kept file
// stays as it was found); nothing when the header is whole or no SQLite header.
std::optional<std::string> copyOfItsOwnLength(const std::string& aside) {
  std::ifstream in(aside, std::ios::binary);
  std::array<unsigned char, 100> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return std::nullopt;
  const std::uint32_t pageSize = header[16] << 8 | header[17];
  const std::uint64_t page = pageSize == 1 ? 65536 : pageSize;
  const std::uint32_t said =
      static_cast<std::uint32_t>(header[28]) << 24 | header[29] << 16 | header[30] << 8 | header[31];
  std::error_code ec;
  const std::uint64_t pages = page ? fs::file_size(aside, ec) / page : 0;
  if (ec || pages == 0 || pages >= said) return std::nullopt;
  const std::string copy = aside + ".reading";
  if (!fs::copy_file(aside, copy, fs::copy_options::overwrite_existing, ec)) return std::nullopt;
  std::fstream out(copy, std::ios::in | std::ios::out | std::ios::binary);
  const unsigned char count[4] = {static_cast<unsigned char>(pages >> 24),
                                  static_cast<unsigned char>(pages >> 16),
                                  static_cast<unsigned char>(pages >> 8), static_cast<unsigned char>(pages)};
  out.seekp(28);
  out.write(reinterpret_cast<const char*>(count), sizeof count);
  if (!out) {
    fs::remove(copy, ec);
    return std::nullopt;
  }
  return copy;
}

// The rows of one damaged file that can be read, into the fresh one; the answer is their number,
// or nothing when not even its layout reads.
std::optional<std::size_t> carryFrom(const std::string& damaged, Database& to) {
  auto from = Database::open(damaged);
  if (!from) return std::nullopt;
  const auto schema = from->executeQuery(
      "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
      "ORDER BY type = 'table' DESC, rowid");
  if (!schema) return std::nullopt;
  std::size_t carried = 0;
  Transaction transaction(to);
  for (const auto row : *schema) {
    const std::string type = row["type"].stringValue();
    if (!to.executeStatements(row["sql"].stringValue())) continue;
    if (type == "table") carried += carryRows(*from, to, row["name"].stringValue());
  }
  if (const auto version = from->executeScalar("PRAGMA user_version"))
    ZXU_LOG_IF_NOT_WRITTEN(
        to.executeStatements("PRAGMA user_version=" + std::to_string(version->integerValue())),
        "the fresh file starts at layout version 0 and its store's upgrades run again");
  // Rows count once they are in the file: a commit that fails (a full disk) keeps none of them.
  if (transaction.began() && !transaction.commit()) {
    ZXU_LOG_ERROR("the rows read from {} could not be committed: {}", damaged, to.lastErrorMessage());
    return std::size_t{0};
  }
  return carried;
}

std::size_t carry(const std::string& aside, Database& to) {
  if (const auto carried = carryFrom(aside, to)) return *carried;
  const auto copy = copyOfItsOwnLength(aside);
  if (!copy) return 0;
  const auto carried = carryFrom(*copy, to);
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    fs::remove(*copy + suffix, ec);
  return carried.value_or(0);
}

}  // namespace

bool readsWhole(Database& db) {
  if (!db.executeScalar("SELECT count(*) FROM sqlite_master")) return false;
  const auto check = db.executeScalar("PRAGMA quick_check(1)");
  return check && check->stringValue() == "ok";
}

namespace {

// What SQLite answers for a file that is no database or whose pages do not read.
bool damagedCode(int code) {
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Moves the damaged file at `path` aside and carries what still reads into a fresh one.
std::unique_ptr<Database> recover(const std::string& path, const plat::Error& failure, plat::Error* error,
                                  bool* recovered) {
  std::error_code ec;
  // A file that is not there cannot be damaged: its folder is what failed.
  if (!fs::exists(path, ec)) {
    plat::setError(error, failure);
    return nullptr;
  }
  const std::string aside = asidePathFor(path);
  if (!moveAside(path, aside)) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, SQLITE_CORRUPT,
                                                       "The database " + path + " is damaged"));
    return nullptr;
  }
  auto fresh = Database::open(path, error);
  if (!fresh) return nullptr;
  const std::size_t rows = carry(aside, *fresh);
  fresh->clearDamageReport();
  ZXU_LOG_WARN("the damaged database {} was moved to {}; {} rows were carried into a fresh file", path, aside,
               rows);
  if (recovered) *recovered = true;
  plat::NotificationCenter::defaultCenter()->post(
      kRecoveredNotification, {},
      plat::Value::dictionary(
          {{"path", path}, {"asidePath", aside}, {"rows", static_cast<long long>(rows)}}));
  return fresh;
}

}  // namespace

std::unique_ptr<Database> openStore(const std::string& path, plat::Error* error, bool* recovered) {
  if (recovered) *recovered = false;
  plat::Error failure;
  auto db = Database::open(path, &failure);
  if (db) {
    // The first read: the file's header and its layout. The rest is read as statements need it.
    if (db->executeScalar("SELECT count(*) FROM sqlite_master")) return db;
    // A file another connection holds locked, or one the device cannot read now, is not damaged:
    // it stays as it is, and its statements fail as they would.
    if (!damagedCode(db->lastErrorCode())) return db;
    failure = db->lastError();
  } else if (!damagedCode(static_cast<int>(failure.code))) {
    plat::setError(error, failure);
    return nullptr;
  }
  db.reset();
  return recover(path, failure, error, recovered);
}

namespace {

// Where a file stands: its changes on this connection and the commits of others. A damage report
// on a file that the checks answered and that has not changed since is that same report.
struct ChangeMark {
  std::int64_t changes = -1;
  std::int64_t version = -1;
  bool operator==(const ChangeMark&) const = default;
};

std::optional<ChangeMark> changeMark(Database& db) {
  const auto changes = db.executeScalar("SELECT total_changes()");
  const auto version = db.executeScalar("PRAGMA data_version");
  if (!changes || !version) return std::nullopt;
  return ChangeMark{changes->integerValue(), version->integerValue()};
}

// The files the checks left as they were (found whole, mended, or damaged past what can be done
// here), and where each stood then.
std::mutex checkedMutex;
std::map<std::string, ChangeMark> checkedFiles;

void forgetChecks() {
  std::lock_guard lock(checkedMutex);
  checkedFiles.clear();
}

void rememberChecked(Database& db) {
  plat::ResetRegistry::addOnce<&forgetChecks>();
  const auto mark = changeMark(db);
  std::lock_guard lock(checkedMutex);
  if (mark)
    checkedFiles[db.path()] = *mark;
  else
    checkedFiles.erase(db.path());
}

bool checkedAsItIs(Database& db) {
  const auto mark = changeMark(db);
  std::lock_guard lock(checkedMutex);
  const auto found = checkedFiles.find(db.path());
  return mark && found != checkedFiles.end() && found->second == *mark;
}

enum class FullCheck { Whole, IndexesDisagree, Damaged, NotRun };

// The full check: unlike the quick one it compares every index with its table's rows.
FullCheck checkInFull(Database& db) {
  const auto rows = db.executeQuery("PRAGMA integrity_check");
  if (!rows) return damagedCode(db.lastErrorCode()) ? FullCheck::Damaged : FullCheck::NotRun;
  bool whole = true;
  for (const auto row : *rows) {
    const std::string finding = row[0].stringValue();
    if (finding == "ok") continue;
    whole = false;
    // "row 5 missing from index i", "wrong # of entries in index i", "non-unique entry in index i"
    if (finding.find(" index ") == std::string::npos) return FullCheck::Damaged;
  }
  return whole ? FullCheck::Whole : FullCheck::IndexesDisagree;
}

}  // namespace

bool rebuildIfDamaged(std::unique_ptr<Database>& db) {
  if (!db || !db->damageReported() || db->inTransaction()) return false;
  db->clearDamageReport();
  // A report the checks have answered already, the file unchanged since: not checked again.
  if (checkedAsItIs(*db)) return false;
  const auto check = db->executeScalar("PRAGMA quick_check(1)");
  bool damaged = check ? check->stringValue() != "ok" : damagedCode(db->lastErrorCode());
  // A check that could not run for a lock or an I/O error leaves the file as it is, for now.
  bool checked = check || damaged;
  if (!damaged && check) {
    // The quick check reads every page but compares no index with its rows: an index that misses
    // its rows' entries passes it and refuses every change of those rows. Checked once in full,
    // such an index is built again from its table.
    switch (checkInFull(*db)) {
      case FullCheck::Whole:
        break;
      case FullCheck::IndexesDisagree:
        ZXU_LOG_ERROR("the database {} has indexes that disagree with their rows; they are built again",
                      db->path());
        damaged = !db->executeStatements("REINDEX") || checkInFull(*db) != FullCheck::Whole;
        break;
      case FullCheck::Damaged:
        damaged = true;
        break;
      case FullCheck::NotRun:
        checked = false;
        break;
    }
  }
  db->clearDamageReport();
  if (damaged) {
    ZXU_LOG_ERROR("the database {} failed its check after a statement found it damaged", db->path());
    // A keyed file is never rebuilt into a plain one. The idle connection stays open until a
    // fresh file is there: without one the store goes on with the file it had.
    if (!db->isKeyed()) {
      if (auto fresh = recover(db->path(), db->lastError(), nullptr, nullptr)) {
        db = std::move(fresh);
        return true;
      }
    }
  }
  if (checked) rememberChecked(*db);
  db->clearDamageReport();
  return false;
}

}  // namespace sqlite
