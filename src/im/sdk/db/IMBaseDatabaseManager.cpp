#include "im/sdk/db/IMBaseDatabaseManager.h"

#include <filesystem>
#include <system_error>

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/JWEncryptoDatabaseQueue.h"
#include "platform/files/Bundle.h"
#include "platform/files/FileModes.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

// While another connection holds a lock, statements retry for this long before they fail.
void setBusyRetry(IMDatabaseQueue& queue) {
  queue.inDatabase([](sqlite::Database& db) {
    ZXU_LOG_IF_NOT_WRITTEN(db.executeUpdate("PRAGMA busy_timeout = 60000"),
                           "a statement meeting another writer fails at once");
  });
}
}  // namespace

bool IMBaseDatabaseManager::createUserDirectory(const std::string& docPath) {
  std::error_code error;
  const fs::path folder = databaseDirectory(docPath);
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

std::shared_ptr<IMDatabaseQueue> IMBaseDatabaseManager::openDatabaseWithPath(const std::string& path) {
  auto queue = IMDatabaseQueue::databaseQueueWithPath(path, IMDatabaseQueue::kDefaultOpenFlags);
  if (queue) setBusyRetry(*queue);
  return queue;
}

std::shared_ptr<JWEncryptoDatabaseQueue> IMBaseDatabaseManager::openEncryptedDatabaseWithPath(
    const std::string& path) {
  auto queue = JWEncryptoDatabaseQueue::databaseQueueWithPath(path, IMDatabaseQueue::kDefaultOpenFlags);
  if (queue) setBusyRetry(*queue);
  return queue;
}

bool IMBaseDatabaseManager::backUpDataBaseWithPath(const std::string& path) {
  for (const char* suffix : kCompanions) {
    const fs::path file = path + suffix;
    std::error_code error;
    if (!fs::exists(file, error)) continue;
    // The copy replaces an older one only once whole.
    const fs::path copy = file.string() + ".bak";
    if (!plat::copyFile(file, copy, fs::copy_options::overwrite_existing, error)) return false;
  }
  return true;
}

bool IMBaseDatabaseManager::overWriteDataBaseWithPath(const std::string& path, const std::string& name) {
  for (const char* suffix : kCompanions) {
    const fs::path file = path + suffix;
    std::error_code error;
    if (fs::exists(file, error) && !fs::remove(file, error)) return false;
  }
  const std::string resource = plat::Bundle::main().pathForResource(name);
  if (resource.empty()) return false;
  std::error_code error;
  return plat::copyFile(resource, path, error);
}
