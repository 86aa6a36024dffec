#pragma once
// Writes lines into the current file of a log-file manager and rolls it: as soon as the file
// holds `maximumFileSize` bytes or more after a write, or is `rollingFrequency` old (checked on
// every write and by a timer on the current clock), it is closed and handed to the manager for
// compression; the next line starts a new file. With reuse allowed, the first line after a
// restart continues the newest unfinished file of the folder while it is still within both
// limits; every other uncompressed file found then is compressed. A current file that was
// deleted (the log folder zipped away) is noticed at the next write, which starts a new file.
//
// Lines may be held and written together: append() holds a line (counted against the size limit
// at once) and writePending() writes everything held in one system call. The logging queue
// appends every line of a batch of messages and writes them at the end of the batch, so a line
// costs a copy, not a write and a stat. Held lines are written before the file rolls or closes.
//
// Every member may be called from any thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"

class ZXUCompressingLogFileManager;

class ZXUFileLogger : public std::enable_shared_from_this<ZXUFileLogger> {
 public:
  static constexpr std::uint64_t kDefaultMaximumFileSize = 1'048'576;
  static constexpr std::chrono::seconds kDefaultRollingFrequency{86'400};

  // `timerQueue`: where the age timer rolls the file (the logging queue when none is given).
  explicit ZXUFileLogger(std::shared_ptr<ZXUCompressingLogFileManager> manager,
                         plat::DispatchQueuePtr timerQueue = nullptr);
  ~ZXUFileLogger();
  ZXUFileLogger(const ZXUFileLogger&) = delete;
  ZXUFileLogger& operator=(const ZXUFileLogger&) = delete;

  const std::shared_ptr<ZXUCompressingLogFileManager>& logFileManager() const { return manager_; }

  std::uint64_t maximumFileSize() const;
  void setMaximumFileSize(std::uint64_t bytes);
  std::chrono::seconds rollingFrequency() const;
  void setRollingFrequency(std::chrono::seconds age);
  // Whether the first line after a restart may continue an earlier file (default yes).
  bool reuseLogFiles() const;
  void setReuseLogFiles(bool reuse);

  // At most this much is held before it is written regardless.
  static constexpr std::size_t kMaximumPendingBytes = 64 * 1024;

  // Appends one line and writes it; a line break is added when the line has none.
  void write(std::string_view line);
  // Appends one line without writing it yet (see above).
  void append(std::string_view line);
  // Writes the held lines.
  void writePending();
  // Writes the held lines and waits until the file's data is on disk.
  void flush();
  // Ends the current file now.
  void rollLogFile();
  // The file lines go to ("" before the first line and right after a roll).
  std::string currentLogFilePath() const;

 private:
  using TimePoint = std::chrono::system_clock::time_point;
  void appendLocked(std::string_view line);
  void writePendingLocked();
  bool openFileLocked(TimePoint now);
  bool reuseEarlierFileLocked(TimePoint now);
  void rollLocked();
  void closeLocked();
  void armTimerLocked(TimePoint now);
  void timerFired();

  const std::shared_ptr<ZXUCompressingLogFileManager> manager_;
  const plat::DispatchQueuePtr timerQueue_;
  mutable std::mutex mutex_;
  std::uint64_t maximumFileSize_ = kDefaultMaximumFileSize;
  std::chrono::seconds rollingFrequency_ = kDefaultRollingFrequency;
  bool reuse_ = true;
  bool startChecked_ = false;
  int fd_ = -1;
  std::string path_;
  std::uint64_t size_ = 0;  // of the current file, held lines included
  std::string pending_;
  TimePoint created_;
  plat::TimerHandle rollTimer_;
};
