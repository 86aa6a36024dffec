#include "foundation/ZXULog.h"

#include <syslog.h>
#include <unistd.h>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/sinks/syslog_sink.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXUCustomLogFormatter.h"
#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXUFileMonitor.h"
#include "foundation/ZXULogRouter.h"
#include "foundation/ZXUZipArchive.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileNames.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;

namespace {

// Process-wide state besides the two level words; guarded by `mutex`.
struct LogState {
  std::mutex mutex;
  bool started = false;
  std::optional<std::string> logPath;
  std::unique_ptr<ZXUFileMonitor> monitor;
  std::vector<ZXULogRouter::LoggerId> loggers;
};

LogState& state() {
  static LogState s;
  return s;
}

std::uint64_t currentThreadID() {
  static thread_local const std::uint64_t id = static_cast<std::uint64_t>(::gettid());
  return id;
}

// A random (version 4) UUID in the platform's canonical upper-case text.
std::string newUUID() {
  static std::mutex mutex;
  static std::mt19937_64 engine{std::random_device{}()};
  std::uint64_t high, low;
  {
    std::lock_guard lock(mutex);
    high = engine();
    low = engine();
  }
  high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
  low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
  return fmt::format("{:08X}-{:04X}-{:04X}-{:04X}-{:012X}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFFFFFFFFFFULL);
}

}  // namespace

std::uint64_t ZXULog::maskForLevel(long long level) noexcept {
  switch (level) {
    case 1:
      return 0;
    case 2:
      return ZXULogFlagError;
    case 3:
      return ZXULogFlagError | ZXULogFlagWarning;
    case 4:
      return ZXULogFlagError | ZXULogFlagWarning | ZXULogFlagInfo;
    case 5:
      return ZXULogFlagError | ZXULogFlagWarning | ZXULogFlagInfo | ZXULogFlagDebug;
    case 6:
      return ZXULogFlagError | ZXULogFlagWarning | ZXULogFlagInfo | ZXULogFlagDebug | ZXULogFlagVerbose;
    case 7:
      return ZXULogLevelAll;
    default:
      return kDefaultMask;
  }
}

void ZXULog::setLevel(long long value) noexcept {
  zxuLogLevel_.store(maskForLevel(value), std::memory_order_relaxed);
  logDefineValue_.store(value, std::memory_order_relaxed);
}

void ZXULog::start(const Outputs& outputs) {
  {
    std::lock_guard lock(state().mutex);
    if (state().started) return;
    state().started = true;
  }
  initializeZXUDynamicLogLevel();
  initializeZXUDynamicLogOutStream(outputs);
}

void ZXULog::stop() {
  flush();
  std::vector<ZXULogRouter::LoggerId> loggers;
  std::unique_ptr<ZXUFileMonitor> monitor;
  {
    std::lock_guard lock(state().mutex);
    loggers.swap(state().loggers);
    monitor = std::move(state().monitor);
    state().logPath.reset();
    state().started = false;
  }
  for (const auto id : loggers)
    ZXULogRouter::shared().removeLogger(id);
  monitor.reset();
  logDefineValue_.store(0, std::memory_order_relaxed);
  zxuLogLevel_.store(kDefaultMask, std::memory_order_relaxed);
}

void ZXULog::initializeZXUDynamicLogLevel() {
  logLevelMonitor();
  parseLogLevel();
}

void ZXULog::logLevelMonitor() {
  const std::string path = logPath();
  std::lock_guard lock(state().mutex);
  if (state().monitor) return;
  state().monitor = std::make_unique<ZXUFileMonitor>(path);
  // Runs on the main queue, the only writer of the level.
  state().monitor->setChangeBlock([](ZXUFileMonitor&, ZXUFileMonitorChangeType change) {
    if (change == ZXUFileMonitorChangeDeleted) {
      logDefineValue_.store(0, std::memory_order_relaxed);
    } else if (change == ZXUFileMonitorChangeWritten) {
      parseLogLevel();
    }
  });
}

void ZXULog::parseLogLevel() {
  const auto content = plat::AtomicFile::read(logPath());
  if (!content) return;
  // Empty, malformed or non-object content, and a missing key, all read as 0.
  const plat::Value json = plat::Value::fromJSON(*content);
  setLevel(json.isDictionary() ? json[kLevelKey].integerValue() : 0);
}

std::string ZXULog::logPath() {
  std::lock_guard lock(state().mutex);
  if (state().logPath) return *state().logPath;
  const fs::path folder = fs::path(plat::Sandbox::documents()) / kLevelFolderName;
  const fs::path file = folder / kLevelFileName;
  std::error_code ignored;
  if (!fs::exists(folder, ignored)) fs::create_directories(folder, ignored);
  if (!fs::exists(file, ignored)) std::ofstream(file).close();
  state().logPath = file.string();
  return *state().logPath;
}

void ZXULog::initializeZXUDynamicLogOutStream(const Outputs& outputs) {
  auto& router = ZXULogRouter::shared();
  std::vector<ZXULogRouter::LoggerId> ids;
  if (outputs.systemLog) {
    ids.push_back(router.addLogger(std::make_shared<spdlog::sinks::syslog_sink_mt>(
                                       ZXUCustomLogFormatter::processName(), LOG_PID, LOG_USER, true),
                                   std::make_unique<ZXUCustomLogFormatter>(), ZXULogLevelAll));
  }
  if (outputs.terminal) {
    ids.push_back(router.addLogger(std::make_shared<spdlog::sinks::stderr_sink_mt>(),
                                   std::make_unique<ZXUCustomLogFormatter>(), ZXULogLevelAll));
  }
  if (outputs.files) {
    auto fileLogger = std::make_shared<ZXUFileLogger>(std::make_shared<ZXUCompressingLogFileManager>());
    ids.push_back(
        router.addFileLogger(fileLogger, std::make_unique<ZXUCustomLogFormatter>(), ZXULogLevelAll));
  }
  std::lock_guard lock(state().mutex);
  state().loggers.insert(state().loggers.end(), ids.begin(), ids.end());
}

std::string ZXULog::logsDirectory() {
  return ZXUCompressingLogFileManager().logsDirectory();
}

std::string ZXULog::compressLogFileWithResultPath(const std::string& folder, plat::Error* error) {
  const std::string zipPath = fmt::format("{}/{}.zip", folder, newUUID());
  ZXU_LOG_ERROR("output compress zip log file path = {}", zipPath);
  const std::string logs = logsDirectory();
  ZXU_LOG_ERROR("origin compress log directory = {}", logs);

  // Removing the log folder would take the archive with it.
  if (plat::isInsideFolder(zipPath, logs, true)) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, kErrorArchiveInsideLogs,
                                                "the archive cannot be written inside the log folder"));
    return {};
  }
  bool written = false;
  std::string failure;
  auto& router = ZXULogRouter::shared();
  // On the logging queue, so no line is written while the folder is packed and removed; the lines
  // queued before (the two above included) are in the archive.
  router.runExclusively([&] {
    ZXUCompressingLogFileManager::compressionQueue()->sync([] {});
    written = zxu_writeZipArchiveOfFolder(logs, zipPath, &failure);
    if (written) {
      std::error_code ignored;
      fs::remove_all(logs, ignored);
    }
  });
  if (!written) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorArchiveFailed, failure));
    ZXU_LOG_ERROR("compress log files failed: {}", failure);
    return {};
  }
  return zipPath;
}

bool ZXULog::flush() {
  return ZXULogRouter::shared().flush();
}

void ZXULog::write(std::uint64_t flag, int context, const char* file, const char* function, int line,
                   std::string message) {
  ZXULogMessage out;
  out.flag = flag;
  out.level = maybeDynamicLogLevel();
  out.context = context;
  out.timestamp = plat::Clock::current().now();
  out.threadID = currentThreadID();
  out.file = file ? file : "";
  out.function = function ? function : "";
  out.line = line;
  out.message = std::move(message);
  ZXULogRouter::shared().post(std::move(out));
}
