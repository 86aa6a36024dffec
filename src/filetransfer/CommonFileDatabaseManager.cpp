/*
 * Opens one user's records file and brings its schema up to date. setupDatabase finds the path,
 * opens the file, makes the action queue and puts the upgrade on it before returning, so
 * statements sent through that queue afterwards find the table in place. The upgrade reads the
 * file's user_version, lets the version helper run the newer steps and stores the new number in
 * the same transaction.
 */
#include "filetransfer/CommonFileDatabaseManager.h"

#include <filesystem>
#include <system_error>

#include "filetransfer/CommonFileDbVersionHelper.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;

bool CommonFileDatabaseManager::setupDatabase() {
  databasePath_ = getDataBasePathWithUid(currentUserId_);
  dataBaseQueue_ = openDatabaseWithPath(databasePath_);
  // Made before the open is checked, so that after a failed open CommonFileDB still has a queue to
  // run on and can report its "not open" error.
  dbActionQueue_ = plat::DispatchQueue::serial(kActionQueueLabel);
  if (!dataBaseQueue_) {
    ZXU_LOG_ERROR("cannot open the file-transfer records at {}", databasePath_);
    return false;
  }
  // The manager must already be owned by a shared_ptr here; otherwise the weak pointer is empty
  // and the upgrade is skipped.
  std::weak_ptr<CommonFileDatabaseManager> weak = weak_from_this();
  dbActionQueue_->async([weak] {
    if (auto self = weak.lock()) self->upgrade();
  });
  return true;
}

std::string CommonFileDatabaseManager::getDataBasePathWithUid(std::uint64_t uid) {
  // Always the production folder: the records sit beside the user's IM databases.
  const std::string folder =
      plat::Sandbox::documents() + "/" + IMSSandBox::kDomainLabel + "/" + std::to_string(uid) + "/db";
  // A folder that cannot be made fails the opening of the file in it, which says so.
  ZXU_LOG_IF_NOT_WRITTEN(touch(folder), "the file in it cannot be opened");
  return folder + "/" + kFileName;
}

bool CommonFileDatabaseManager::touch(const std::string& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  // Checks again instead of using the result of create_directories, which is also false when the
  // folder already exists, for example because someone else made it in between.
  return fs::is_directory(folder, ec);
}

std::shared_ptr<sqlite::DatabaseQueue> CommonFileDatabaseManager::openDatabaseWithPath(
    const std::string& path) {
  auto queue = sqlite::DatabaseQueue::open(path, "CommonFileDatabase");
  if (queue)
    queue->inDatabase([](sqlite::Database& db) {
      // The timeout is in milliseconds, so a locked file is waited for up to a minute. It belongs
      // to the connection, not the file, and has to be set after every open.
      ZXU_LOG_IF_NOT_WRITTEN(db.executeStatements("PRAGMA busy_timeout = 60000"),
                             "a statement meeting another writer fails at once");
    });
  return queue;
}

std::int64_t CommonFileDatabaseManager::getCurrentDatabaseUserVersionWithDb(sqlite::Database& db) {
  const auto rows = db.executeQuery("PRAGMA user_version");
  // A new SQLite file also reports 0, so a failed read is treated like a new file and every step
  // runs.
  if (!rows || rows->empty()) return 0;
  return (*rows)[0]["user_version"].integerValue();
}

bool CommonFileDatabaseManager::setCurrentDatabaseUserVersion(std::int64_t version, sqlite::Database& db) {
  // A pragma takes no bound value; the number is ours, not outside input.
  return db.executeStatements("PRAGMA user_version = " + std::to_string(version));
}

void CommonFileDatabaseManager::upgrade() {
  // New schema steps are appended to this list in ascending version order.
  CommonFileDbVersionHelper helper({std::make_shared<CommonFileDbVersion1>()});
  ZXU_LOG_IF_NOT_WRITTEN(dataBaseQueue_->inTransaction([&](sqlite::Database& db, bool& rollback) {
    // Rollback is the default, so every early return undoes the steps already run. A new file goes
    // from 0 to 20150914; on the next start both numbers match and nothing is written.
    rollback = true;
    const auto current = static_cast<std::uint64_t>(getCurrentDatabaseUserVersionWithDb(db));
    if (!helper.performUpgradeFromVersion(current, db)) return;
    if (current == helper.latestVersion()) {
      rollback = false;
    } else if (setCurrentDatabaseUserVersion(static_cast<std::int64_t>(helper.latestVersion()), db)) {
      rollback = false;
    }
  }),
                         "the file keeps its layout until the next start");
}
