#pragma once
// How every store of the app opens its SQLite file and what it does when SQLite says the file is
// damaged. The whole file is checked only then: when the open or the first read of its layout,
// or any later statement, answers that the file is corrupt or no database. A file that fails the
// check is moved aside (with its journal companions) to "<path>.damaged", replacing the copy an
// earlier damage left there, kept for a person to send, and a fresh file takes its place holding
// what could still be read of it: each table's definition and its rows up to the first
// unreadable one, the indexes, and the layout version. kRecoveredNotification is then posted once
// on the default centre, with the user info {"path", "asidePath", "rows"} (the rows written into
// the fresh file and committed there), so the app can say so and a store can learn again what
// the lost rows held.
//
// An open reads the file's first page and its layout, not the file: opening a large store costs
// what opening a small one does.

#include <cstddef>
namespace sqlite {

class Database;

inline constexpr const char* kRecoveredNotification = "SQLiteStoreRecoveredNotification";

// The store's connection, created when missing (its folder must exist); nullptr when not even a
// fresh file can be made. `recovered` (when given) tells whether the file was found damaged and
// replaced by a fresh one.
std::unique_ptr<Database> openStore(const std::string& path, plat::Error* error = nullptr,
                                    bool* recovered = nullptr);

// What a store's queue runs after each unit of work on `db`: when a statement reported damage
// (Database::damageReported) and no transaction is open, the whole file is checked; a file that
// fails is moved aside and rebuilt as at opening, and `db` then is the connection on the fresh
// file. A file that passes the quick check is checked once in full (every index against its
// rows); indexes that disagree with their rows are built again (REINDEX), and only a file that
// still fails is rebuilt. A report on a file the checks answered and that has not changed since
// (its changes and other connections' commits) is not checked again. Answers whether it was
// rebuilt.
bool rebuildIfDamaged(std::unique_ptr<Database>& db);

// The whole-file check: the schema reads and the quick check answers "ok".
bool readsWhole(Database& db);

}  // namespace sqlite
