/*
 * Registers a file logger with the shared log router, feeds it flagged records and packs its
 * folder into a zip archive. One function-local state, guarded by its mutex, remembers whether the
 * logger is in place and under which id, so installing and uninstalling can be repeated in any
 * order. Records travel through the router, and packing runs exclusively on that same router.
 * Writing does not check for installation, so the logger has to be installed first for records to
 * reach its file.
 */
#include "contentservice/CSLog.h"

#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <random>

#include "contentservice/CSCompressingLogFileManager.h"
#include "contentservice/CSCustomLogFormatter.h"
#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXULogRouter.h"
#include "foundation/ZXUZipArchive.h"
#include "platform/base/ResetRegistry.h"

namespace fs = std::filesystem;

namespace {

struct Installed {
  std::mutex mutex;
  bool installed = false;
  ZXULogRouter::LoggerId id = 0;
};

// Built on first use, so it is ready even when called during the start-up of other static objects.
Installed& installed() {
  static Installed s;
  return s;
}

}  // namespace

void CSLog::initializeCSDynamicLogOutStream() {
  auto& s = installed();
  std::lock_guard lock(s.mutex);
  // Checked under the lock, so two threads starting together cannot add two loggers and write each
  // record twice.
  if (s.installed) return;
  auto logger = std::make_shared<ZXUFileLogger>(std::make_shared<CSCompressingLogFileManager>());
  logger->setReuseLogFiles(true);
  s.id = ZXULogRouter::shared().addFileLogger(logger, std::make_unique<CSCustomLogFormatter>(), kRecordFlag);
  s.installed = true;
  // Registers the removal with the reset registry, which takes the installed state back along with
  // the other resets.
  plat::ResetRegistry::addOnce<&CSLog::uninstall>();
}

void CSLog::uninstall() {
  auto& s = installed();
  std::lock_guard lock(s.mutex);
  if (!s.installed) return;
  // Flushed before the removal, while the logger is still attached to receive the queued records.
  ZXULogRouter::shared().flush();
  ZXULogRouter::shared().removeLogger(s.id);
  s.installed = false;
}

bool CSLog::isInstalled() {
  auto& s = installed();
  std::lock_guard lock(s.mutex);
  return s.installed;
}

void CSLog::write(std::string record, const char* function, int line) {
  ZXULog::write(kRecordFlag, kRecordContext, __FILE__, function, line, std::move(record));
}

std::string CSLog::logsDirectory() {
  return CSCompressingLogFileManager().defaultLogsDirectory();
}

bool CSLog::flush() {
  return ZXULogRouter::shared().flush();
}

std::string CSLog::newUUID() {
  static std::mutex mutex;
  static std::mt19937_64 engine{std::random_device{}()};
  std::uint64_t high = 0, low = 0;
  {
    // The engine is shared and not thread-safe; both halves are drawn under one lock.
    std::lock_guard lock(mutex);
    high = engine();
    low = engine();
  }
  // Puts the version digit 4 in bits 12 to 15, so the third group reads 4xxx.
  high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
  // Sets the top two bits to binary 10, the UUID variant, so the fourth group starts with 8, 9, A
  // or B.
  low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
  return fmt::format("{:08X}-{:04X}-{:04X}-{:04X}-{:012X}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFFFFFFFFFFULL);
}

std::optional<std::string> CSLog::compressLogFileWithResultPath(const std::string& folder) {
  const std::string zipPath = fmt::format("{}/{}.zip", folder, newUUID());
  ZXU_LOG_DEBUG("output compress zip log file path = {}", zipPath);
  const std::string logs = logsDirectory();
  ZXU_LOG_DEBUG("origin compress log directory = {}", logs);

  std::optional<std::string> answer;
  // On the logging queue: no record is written while the folder is packed and removed, so none
  // is lost between the two; the file logger starts a new file with the next record.
  ZXULogRouter::shared().runExclusively([&] {
    // The non-throwing overload: a missing folder sets the error code and leaves the loop without
    // a pass, instead of raising an exception.
    std::error_code ec;
    bool visible = false;
    for (const auto& entry : fs::directory_iterator(logs, ec)) {
      if (!entry.path().filename().string().starts_with('.')) {
        visible = true;
        break;
      }
    }
    if (ec || !visible) return;
    // A rolled file still being compressed would be half in the archive.
    ZXUCompressingLogFileManager::compressionQueue()->sync([] {});
    std::string failure;
    if (!zxu_writeZipArchiveOfFolder(logs, zipPath, &failure)) {
      ZXU_LOG_ERROR("compress cs log files failed: {}", failure);
      return;
    }
    // Reached only after the archive was written; a failed archive returns above with the records
    // still in place.
    fs::remove_all(logs, ec);
    answer = zipPath;
  });
  return answer;
}
