#include "foundation/ZXUFileLogger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXULogRouter.h"
#include "platform/dispatch/Clock.h"

namespace fs = std::filesystem;

ZXUFileLogger::ZXUFileLogger(std::shared_ptr<ZXUCompressingLogFileManager> manager,
                             plat::DispatchQueuePtr timerQueue)
    : manager_(std::move(manager)),
      timerQueue_(timerQueue ? std::move(timerQueue) : ZXULogRouter::shared().queue()) {}

ZXUFileLogger::~ZXUFileLogger() {
  std::lock_guard lock(mutex_);
  rollTimer_.cancel();
  writePendingLocked();
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t ZXUFileLogger::maximumFileSize() const {
  std::lock_guard lock(mutex_);
  return maximumFileSize_;
}

void ZXUFileLogger::setMaximumFileSize(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  maximumFileSize_ = bytes;
}

std::chrono::seconds ZXUFileLogger::rollingFrequency() const {
  std::lock_guard lock(mutex_);
  return rollingFrequency_;
}

void ZXUFileLogger::setRollingFrequency(std::chrono::seconds age) {
  std::lock_guard lock(mutex_);
  rollingFrequency_ = age;
  if (fd_ >= 0) armTimerLocked(plat::Clock::current().now());
}

bool ZXUFileLogger::reuseLogFiles() const {
  std::lock_guard lock(mutex_);
  return reuse_;
}

void ZXUFileLogger::setReuseLogFiles(bool reuse) {
  std::lock_guard lock(mutex_);
  reuse_ = reuse;
}

std::string ZXUFileLogger::currentLogFilePath() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void ZXUFileLogger::write(std::string_view line) {
  std::lock_guard lock(mutex_);
  appendLocked(line);
  writePendingLocked();
}

void ZXUFileLogger::append(std::string_view line) {
  std::lock_guard lock(mutex_);
  appendLocked(line);
  if (pending_.size() >= kMaximumPendingBytes) writePendingLocked();
}

void ZXUFileLogger::writePending() {
  std::lock_guard lock(mutex_);
  writePendingLocked();
}

void ZXUFileLogger::flush() {
  std::lock_guard lock(mutex_);
  writePendingLocked();
  if (fd_ >= 0) ::fdatasync(fd_);
}

void ZXUFileLogger::appendLocked(std::string_view line) {
  const auto now = plat::Clock::current().now();
  if (fd_ >= 0 && now - created_ >= rollingFrequency_) rollLocked();
  if (fd_ < 0 && !openFileLocked(now)) return;
  const std::size_t before = pending_.size();
  pending_.append(line);
  if (line.empty() || line.back() != '\n') pending_.push_back('\n');
  size_ += pending_.size() - before;
  if (size_ >= maximumFileSize_) rollLocked();
}

void ZXUFileLogger::writePendingLocked() {
  if (pending_.empty()) return;
  if (fd_ >= 0) {
    struct stat info {};
    // Deleted under us: the held lines start a new file in a re-created folder.
    if (::fstat(fd_, &info) != 0 || info.st_nlink == 0) closeLocked();
  }
  if (fd_ < 0) {
    if (!openFileLocked(plat::Clock::current().now())) {
      pending_.clear();
      return;
    }
    size_ += pending_.size();
  }
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      pending_.clear();
      closeLocked();  // the next line tries a fresh file
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

void ZXUFileLogger::rollLogFile() {
  std::lock_guard lock(mutex_);
  rollLocked();
}

bool ZXUFileLogger::openFileLocked(TimePoint now) {
  if (!startChecked_) {
    startChecked_ = true;
    if (reuseEarlierFileLocked(now)) return true;
  }
  const std::string path = manager_->createNewLogFile(now);
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  fd_ = fd;
  path_ = path;
  size_ = 0;
  created_ = now;
  manager_->setCurrentLogFile(path_);
  manager_->scheduleDeleteOldLogFiles();
  armTimerLocked(now);
  return true;
}

bool ZXUFileLogger::reuseEarlierFileLocked(TimePoint now) {
  auto leftovers = manager_->unarchivedLogFilePaths();
  bool reused = false;
  if (reuse_ && !leftovers.empty()) {
    const std::string& newest = leftovers.front();
    TimePoint created;
    std::error_code ec;
    const auto size = fs::file_size(newest, ec);
    if (!ec &&
        ZXUCompressingLogFileManager::parseLogFileName(fs::path(newest).filename().string(), &created) &&
        size < maximumFileSize_ && now - created < rollingFrequency_) {
      const int fd = ::open(newest.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (fd >= 0) {
        fd_ = fd;
        path_ = newest;
        size_ = size;
        created_ = created;
        manager_->setCurrentLogFile(path_);
        armTimerLocked(now);
        reused = true;
      }
    }
  }
  // Files an earlier run rolled, or left behind, are compressed like any rolled file.
  for (const auto& path : leftovers) {
    if (!reused || path != path_) manager_->didRollAndArchiveLogFile(path);
  }
  return reused;
}

void ZXUFileLogger::rollLocked() {
  writePendingLocked();
  if (fd_ < 0) return;
  const std::string rolled = path_;
  closeLocked();
  manager_->didRollAndArchiveLogFile(rolled);
}

void ZXUFileLogger::closeLocked() {
  rollTimer_.cancel();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
  size_ = 0;
  manager_->setCurrentLogFile({});
}

void ZXUFileLogger::armTimerLocked(TimePoint now) {
  const auto remaining = std::max(plat::Duration::zero(), plat::Duration(created_ + rollingFrequency_ - now));
  rollTimer_ = timerQueue_->schedule(remaining, [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->timerFired();
  });
}

void ZXUFileLogger::timerFired() {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0 && plat::Clock::current().now() - created_ >= rollingFrequency_) rollLocked();
}
