#include "platform/files/BoundedFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"

namespace plat {

namespace {

std::optional<std::string> realPathOf(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

bool within(const std::string& root, const std::string& path) {
  if (root.empty() || path.size() <= root.size() || path.compare(0, root.size(), root) != 0) return false;
  return root.back() == '/' || path[root.size()] == '/';
}

// The file an open descriptor reaches, as the kernel names it.
std::optional<std::string> pathOfDescriptor(int fd) {
  std::array<char, PATH_MAX> buffer{};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ::ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size() - 1);
  if (length <= 0) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void fail(BoundedReadFailure* failure, BoundedReadFailure why) {
  if (failure) *failure = why;
}

BoundedRead readRegular(const std::string& path, std::size_t maxBytes, bool prefix) {
  BoundedRead result;
  auto file = AppFile::open(path, &result.failure);
  if (!file) return result;
  if (!prefix && file->size() > maxBytes) {
    result.failure = BoundedReadFailure::TooLarge;
    return result;
  }
  std::string content;
  content.reserve(std::min(static_cast<std::size_t>(file->size()), maxBytes));
  char buffer[64 * 1024];
  for (;;) {
    const ::ssize_t got = ::read(file->fd(), buffer, sizeof buffer);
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

bool isInsideAppFolders(const std::string& realPath) {
  for (const std::string& folder : {Sandbox::root(), Bundle::main().resourcePath()}) {
    if (folder.empty()) continue;
    if (const auto root = realPathOf(folder); root && within(*root, realPath)) return true;
  }
  return false;
}

std::optional<AppFile> AppFile::open(const std::string& path, BoundedReadFailure* failure) {
  // Looked at before it is opened: opening a device or a pipe can itself do something.
  struct stat facts {};
  if (path.empty() || ::stat(path.c_str(), &facts) != 0) {
    fail(failure, errno == ENOENT || errno == ENOTDIR || path.empty() ? BoundedReadFailure::NotFound
                                                                      : BoundedReadFailure::Unreadable);
    return std::nullopt;
  }
  if (!S_ISREG(facts.st_mode)) {
    fail(failure, BoundedReadFailure::NotRegular);
    return std::nullopt;
  }
  const auto real = realPathOf(path);
  if (!real || !isInsideAppFolders(*real)) {
    fail(failure, BoundedReadFailure::OutsideApp);
    return std::nullopt;
  }
  // The resolved name is opened without following a last link, without blocking (a FIFO
  // swapped in would wait for a writer) and without becoming the controlling terminal.
  const int fd = ::open(real->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    fail(failure, errno == ENOENT || errno == ENOTDIR ? BoundedReadFailure::NotFound
                  : errno == ELOOP                    ? BoundedReadFailure::OutsideApp
                                                      : BoundedReadFailure::Unreadable);
    return std::nullopt;
  }
  AppFile file(fd, 0, *real);
  if (::fstat(fd, &facts) != 0) {
    fail(failure, BoundedReadFailure::Unreadable);
    return std::nullopt;
  }
  if (!S_ISREG(facts.st_mode)) {
    fail(failure, BoundedReadFailure::NotRegular);
    return std::nullopt;
  }
  // What was opened is where it was meant to be (a folder on the way swapped for a link meanwhile
  // would lead elsewhere).
  if (const auto opened = pathOfDescriptor(fd); opened && !isInsideAppFolders(*opened)) {
    fail(failure, BoundedReadFailure::OutsideApp);
    return std::nullopt;
  }
  // Reading blocks again from here: a regular file answers at once.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.size_ = facts.st_size < 0 ? 0 : static_cast<std::uint64_t>(facts.st_size);
  return file;
}

AppFile& AppFile::operator=(AppFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    size_ = other.size_;
    realPath_ = std::move(other.realPath_);
    other.fd_ = -1;
  }
  return *this;
}

AppFile::~AppFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string AppFile::openName() const {
  return "/proc/self/fd/" + std::to_string(fd_);
}

BoundedRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  return readRegular(path, maxBytes, false);
}

BoundedRead readRegularFilePrefix(const std::string& path, std::size_t maxBytes) {
  return readRegular(path, maxBytes, true);
}

std::optional<std::string> linkForOpening(const std::string& source, const std::string& folder,
                                          const std::string& name, BoundedReadFailure* failure) {
  const auto file = AppFile::open(source, failure);
  if (!file) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string target = (std::filesystem::path(folder) / name).string();
  std::filesystem::remove(target, ec);
  // The open file itself is linked, not whatever its name leads to by now.
  if (::linkat(AT_FDCWD, file->openName().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
      ::link(file->realPath().c_str(), target.c_str()) == 0 ||
      ::symlink(file->realPath().c_str(), target.c_str()) == 0)
    return target;
  fail(failure, BoundedReadFailure::Unreadable);
  return std::nullopt;
}

}  // namespace plat
