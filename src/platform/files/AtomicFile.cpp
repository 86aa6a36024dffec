#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/files/FileModes.h"

namespace plat {

namespace {

Error posixError(int code, const std::string& what) {
  return Error::withDescription(AtomicFile::kErrorDomain, code, what + ": " + std::strerror(code));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  int close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

constexpr const char* kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // what mkostemp fills in

}  // namespace

void AtomicFile::removeLeftovers(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + kTemporaryInfix;
  std::error_code ec;
  const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix)) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

bool AtomicFile::write(const std::string& path, std::string_view bytes, mode_t mode, Error* error) {
  const std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  std::string pattern = path + kTemporaryInfix + std::string(kTemporarySuffixLength, 'X');
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    setError(error, posixError(errno, "cannot create a file beside " + path));
    return false;
  }
  const std::string temporary(name.data());
  const auto fail = [&](const std::string& what) {
    const int code = errno;
    fd.close();
    ::unlink(temporary.c_str());
    setError(error, posixError(code, what));
    return false;
  };
  // mkostemp makes the file 0600, so a secret is never readable by others, not even briefly; the
  // mode it ends with is what open would give: a private process (Sandbox::makePrivate) makes no
  // file others can read, whatever mode its writer asks for.
  if (::fchmod(fd.get(), mode & ~fileCreationMask()) != 0) return fail("cannot set the mode of " + temporary);
  if (!writeAll(fd.get(), bytes)) return fail("cannot write " + temporary);
  if (::fsync(fd.get()) != 0) return fail("cannot flush " + temporary);
  if (fd.close() != 0) return fail("cannot close " + temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
  return true;
}

std::optional<std::string> AtomicFile::read(const std::string& path, Error* error) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    setError(error, posixError(errno, "cannot open " + path));
    return std::nullopt;
  }
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, posixError(errno, "cannot read " + path));
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

}  // namespace plat
