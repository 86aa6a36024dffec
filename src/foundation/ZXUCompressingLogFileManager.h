#pragma once
// The folder of one family of log files and the rules they live by: how a new file is named,
// which files count as log files, newest first, and which old ones go. A rolled file is
// gzip-compressed in the background into "<name>.gz" beside it and the uncompressed file is then
// deleted; afterwards at most `maximumNumberOfLogFiles` files remain and, counted newest first,
// no more than `logFilesDiskQuota` bytes in all. The current file is never deleted.
//
// File names: "<bundle identifier> <yyyy-MM-dd HH-mm>.log" from the UTC creation time; a second
// file in the same minute gets " 1", " 2", ... before ".log".

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"

class ZXUCompressingLogFileManager : public std::enable_shared_from_this<ZXUCompressingLogFileManager> {
 public:
  static constexpr std::size_t kDefaultMaximumNumberOfLogFiles = 5;
  static constexpr std::uint64_t kDefaultLogFilesDiskQuota = 20'971'520;
  static constexpr const char* kLogsFolderName = "Logs";

  // `logsDirectory` empty: the default folder of the class.
  explicit ZXUCompressingLogFileManager(std::string logsDirectory = {});
  virtual ~ZXUCompressingLogFileManager() = default;
  ZXUCompressingLogFileManager(const ZXUCompressingLogFileManager&) = delete;
  ZXUCompressingLogFileManager& operator=(const ZXUCompressingLogFileManager&) = delete;

  // <caches>/"Logs".
  virtual std::string defaultLogsDirectory() const;
  // The folder in use; created when missing.
  std::string logsDirectory() const;

  std::size_t maximumNumberOfLogFiles() const;
  void setMaximumNumberOfLogFiles(std::size_t count);
  std::uint64_t logFilesDiskQuota() const;
  void setLogFilesDiskQuota(std::uint64_t bytes);

  // The name a file created at `created` gets before uniqueness is considered.
  std::string newLogFileName(std::chrono::system_clock::time_point created) const;
  // Creates a new, empty log file named for `created` and answers its path ("" on failure).
  std::string createNewLogFile(std::chrono::system_clock::time_point created);

  // Log files (current and rolled, compressed or not), newest first.
  std::vector<std::string> sortedLogFilePaths() const;
  std::vector<std::string> sortedLogFileNames() const;
  // The uncompressed ones, newest first.
  std::vector<std::string> unarchivedLogFilePaths() const;
  // The creation time a log file's name tells, and whether the name is one of ours.
  static bool parseLogFileName(const std::string& name, std::chrono::system_clock::time_point* created,
                               int* sequence = nullptr, bool* compressed = nullptr);

  // The file being written, which clean-up never deletes.
  void setCurrentLogFile(std::string path);
  // Queues the compression of a rolled file, then the clean-up (held by a shared_ptr).
  void didRollAndArchiveLogFile(const std::string& path);
  // Queues the clean-up alone.
  void scheduleDeleteOldLogFiles();
  // Deletes old files now, on the calling thread.
  void deleteOldLogFiles();

  // The queue compressions and clean-ups of every manager run on.
  static const plat::DispatchQueuePtr& compressionQueue();
  // Gzips `path` into "<path>.gz" and deletes `path` once the compressed file is complete.
  static bool compressLogFile(const std::string& path);

 private:
  std::string prefix() const;

  const std::string configuredDirectory_;
  mutable std::mutex mutex_;
  std::size_t maximumNumberOfLogFiles_ = kDefaultMaximumNumberOfLogFiles;
  std::uint64_t logFilesDiskQuota_ = kDefaultLogFilesDiskQuota;
  std::string currentLogFile_;
};
