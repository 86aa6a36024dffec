#include "platform/files/SandboxLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace plat {

namespace {

void say(std::string* failure, std::string text) {
  if (failure) *failure = std::move(text);
}

// The process id the holder wrote, or 0 when the file holds none.
long holderOf(int fd) {
  char buffer[32] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(buffer, &end, 10);
  return end != buffer && pid > 0 ? pid : 0;
}

}  // namespace

std::optional<SandboxLock> SandboxLock::acquire(const std::string& root, std::string* failure) {
  std::error_code ignored;
  if (!std::filesystem::exists(root, ignored)) {
    std::filesystem::create_directories(root, ignored);
    ::chmod(root.c_str(), 0700);
  }
  const std::string path = (std::filesystem::path(root) / kFileName).string();
  // O_NOFOLLOW: a link planted in place of the lock file cannot make the app write elsewhere.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    say(failure, "cannot lock the sandbox " + root + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // flock, not fcntl: its lock belongs to this open file, so no other descriptor of the process
  // closing the file lets it go.
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int code = errno;
    const long holder = code == EWOULDBLOCK ? holderOf(fd) : 0;
    ::close(fd);
    if (code != EWOULDBLOCK) {
      say(failure, "cannot lock the sandbox " + root + ": " + std::strerror(code));
    } else {
      say(failure, "the sandbox " + root + " is in use by another copy of the app" +
                       (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                       ": this copy stops and leaves it as it is. Close that copy, or give this one its own "
                       "--sandbox DIR");
    }
    return std::nullopt;
  }
  // Who holds it, for the copy that finds it held; the lock itself is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return SandboxLock(fd);
}

SandboxLock::SandboxLock(SandboxLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SandboxLock& SandboxLock::operator=(SandboxLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SandboxLock::~SandboxLock() {
  release();
}

void SandboxLock::release() {
  if (fd_ < 0) return;
  // The pid goes first, so a copy started later never names a process that has gone.
  [[maybe_unused]] const int cut = ::ftruncate(fd_, 0);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace plat
