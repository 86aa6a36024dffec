#include "platform/files/BoundedFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat {

namespace {

BoundedRead readRegular(const std::string& path, std::size_t maxBytes, bool prefix) {
  BoundedRead result;
  // Opened without blocking: opening a FIFO with no writer would wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.failure =
        errno == ENOENT || errno == ENOTDIR ? BoundedReadFailure::NotFound : BoundedReadFailure::Unreadable;
    return result;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat facts {};
  if (::fstat(fd, &facts) != 0) {
    result.failure = BoundedReadFailure::Unreadable;
    return result;
  }
  if (!S_ISREG(facts.st_mode)) {
    result.failure = BoundedReadFailure::NotRegular;
    return result;
  }
  if (facts.st_size < 0 || (!prefix && static_cast<std::size_t>(facts.st_size) > maxBytes)) {
    result.failure = BoundedReadFailure::TooLarge;
    return result;
  }
  std::string content;
  content.reserve(std::min(static_cast<std::size_t>(facts.st_size), maxBytes));
  char buffer[64 * 1024];
  for (;;) {
    const ::ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.failure = BoundedReadFailure::Unreadable;
      return result;
    }
    if (got == 0) break;
    // The file may grow while it is read: the bound holds for what is read, not what was seen.
    if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
      if (!prefix) {
        result.failure = BoundedReadFailure::TooLarge;
        return result;
      }
      content.append(buffer, maxBytes - content.size());
      result.cut = true;
      break;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  result.content = std::move(content);
  return result;
}

}  // namespace

BoundedRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  return readRegular(path, maxBytes, false);
}

BoundedRead readRegularFilePrefix(const std::string& path, std::size_t maxBytes) {
  return readRegular(path, maxBytes, true);
}

}  // namespace plat
