#pragma once
// How every store of the app opens its SQLite file. A file that cannot be opened, whose first
// read fails or that fails a quick integrity check is damaged: it is moved aside (with its
// journal companions) to "<path>.damaged" (".damaged-2", ... when one is there already), kept for
// a person to send, and a fresh file takes its place holding what could still be read of it:
// each table's definition and its rows up to the first unreadable one, the indexes, and the
// layout version. kRecoveredNotification is then posted once on the default centre, with the
// user info {"path", "asidePath", "rows"} (the rows carried), so the app can say so and a store
// can learn again what the lost rows held.

#include <memory>
#include <string>

#include "platform/base/Error.h"

namespace sqlite {

class Database;

inline constexpr const char* kRecoveredNotification = "SQLiteStoreRecoveredNotification";

// The store's connection, created when missing (its folder must exist); nullptr when not even a
// fresh file can be made.
std::unique_ptr<Database> openStore(const std::string& path, plat::Error* error = nullptr);

// Whether the connection reads its file whole enough to be used: the schema reads and the quick
// check answers "ok".
bool readsWhole(Database& db);

}  // namespace sqlite
