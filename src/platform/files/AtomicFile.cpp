/*
 * Replaces files whole: the bytes go to a temporary file beside the target, are flushed, and a
 * rename puts them in place, so a reader opening the path finds the old content or the complete
 * new one. Writing and copying share replaceWith and differ in the function that fills the
 * temporary. Reads note by path a failure for want of a resource, and replaceWith refuses such a
 * path until a read succeeds or the file is gone, so content that merely could not be read is not
 * lost.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/NoDestructor.h"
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
  // Leaves -1 behind, so a second call, or the destructor's, closes nothing. The result is kept
  // because close can report a write error.
  int close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// write may take less than it is offered: with 10 bytes offered and 4 taken, the loop offers the
// last 6. An interrupted call is repeated; after any other error errno is left for the caller's
// message.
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

// The files whose last read here failed for want of a resource, with its errno: not written over
// until read (or gone).
class UnreadFiles {
 public:
  static UnreadFiles& shared() {
    static NoDestructor<UnreadFiles> files;  // reads and writes may run while the process exits
    return *files;
  }
  void note(const std::string& path, const FileRead& read) {
    const std::string key = keyOf(path);
    std::lock_guard lock(mutex_);
    // An Unreadable outcome matches neither branch, so an earlier note stays as it was.
    if (read.unavailable())
      codes_[key] = read.code();
    else if (read || read.absent())
      codes_.erase(key);
  }
  // The errno of the read that failed, or 0 when the file may be written.
  int refusal(const std::string& path) {
    const std::string key = keyOf(path);
    std::lock_guard lock(mutex_);
    const auto found = codes_.find(key);
    if (found == codes_.end()) return 0;
    struct stat info {};
    // lstat does not follow links, so a link whose target is missing still counts as something
    // there.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
      codes_.erase(found);  // nothing there to lose
      return 0;
    }
    return found->second;
  }

 private:
  static std::string keyOf(const std::string& path) {
    // Works on the text alone: "a/./b" and "a/x/../b" both become "a/b" and share one entry.
    return std::filesystem::path(path).lexically_normal().string();
  }
  std::mutex mutex_;
  std::map<std::string, int> codes_;
};

constexpr const char* kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // what mkostemp fills in

}  // namespace

// Removes temporaries left by writers that ended midway. The name must be the target's, the infix
// and exactly six more characters: for "a.json", "a.json.tmp-Ab12Cd" goes and "a.json.tmp-1"
// stays. A write in progress uses such a name too, so call this when none is under way for the
// path.
void AtomicFile::removeLeftovers(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + kTemporaryInfix;
  std::error_code ec;
  const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix)) continue;
    // Kept apart from ec, which would end the loop: one file that cannot be removed does not stop
    // the rest.
    std::error_code ignored;
    if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

bool AtomicFile::replaceWith(const std::string& path, mode_t mode, bool replace, Error* error,
                             const std::function<bool(int fd, std::string& failure)>& fill) {
  if (const int code = UnreadFiles::shared().refusal(path)) {
    setError(error, posixError(code, path + " was not written over: it could not be read"));
    return false;
  }
  const std::filesystem::path target(path);
  std::error_code ec;
  // The error is not looked at here; if the folder is missing, mkostemp fails and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  // Beside the target because rename cannot cross file systems.
  std::string pattern = path + kTemporaryInfix + std::string(kTemporarySuffixLength, 'X');
  // mkostemp writes the chosen name into its argument, so it needs a writable buffer ending in a
  // null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    setError(error, posixError(errno, "cannot create a file beside " + path));
    return false;
  }
  const std::string temporary(name.data());
  const auto fail = [&](const std::string& what) {
    // Saved first, since close and unlink may overwrite errno.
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
  std::string failure;
  // fill must leave errno as its failing call set it, because fail reads it.
  if (!fill(fd.get(), failure)) return fail(failure);
  // Flushed before the rename, so that after a crash the target's name does not stand for data
  // that never reached the disk.
  if (::fsync(fd.get()) != 0) return fail("cannot flush " + temporary);
  if (fd.close() != 0) return fail("cannot close " + temporary);
  if (replace) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
    return true;
  }
  // A file that appeared meanwhile is not replaced either.
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Just these two codes lead on to the fallback; any other, such as EEXIST for a file already
  // there, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return fail("cannot put the file at " + path);
  // A file system without the exclusive rename.
  if (::access(path.c_str(), F_OK) == 0) {
    // access succeeded and set no error, so the code that fail reports is set by hand.
    errno = EEXIST;
    return fail("cannot put the file at " + path);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot put the file at " + path);
  return true;
}

bool AtomicFile::write(const std::string& path, std::string_view bytes, mode_t mode, Error* error) {
  return replaceWith(path, mode, true, error, [&](int fd, std::string& failure) {
    if (writeAll(fd, bytes)) return true;
    failure = "cannot write beside " + path;
    return false;
  });
}

bool AtomicFile::copy(const std::string& from, const std::string& path, mode_t mode, bool replace,
                      Error* error) {
  Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (source.get() < 0 || ::fstat(source.get(), &info) != 0) {
    setError(error, posixError(errno, "cannot open " + from));
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    setError(error, posixError(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, "not a regular file: " + from));
    return false;
  }
  // Spares copying the whole source only to be refused; replaceWith still checks when it puts the
  // file in place.
  if (!replace && ::access(path.c_str(), F_OK) == 0) {
    setError(error, posixError(EEXIST, "cannot put the file at " + path));
    return false;
  }
  return replaceWith(path, mode, replace, error, [&](int fd, std::string& failure) {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(source.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = "cannot read " + from;
        return false;
      }
      if (n == 0) return true;
      if (!writeAll(fd, std::string_view(buffer, static_cast<std::size_t>(n)))) {
        failure = "cannot write the copy of " + from + " beside " + path;
        return false;
      }
    }
  });
}

// Sorts an errno by what it says about the file. Absent means nothing is there; Unavailable means
// the read failed for a cause that may pass, such as EMFILE when descriptors run out, and is what
// blocks later writes; the rest, such as EACCES, is Unreadable and blocks none.
FileRead FileRead::failure(int code) {
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      return FileRead(Outcome::Absent, code);
    case EMFILE:
    case ENFILE:
    case EIO:
    case ENOMEM:
    case ENOBUFS:
    case EAGAIN:
    case EINTR:
    case ETIMEDOUT:
    case ENOLCK:
    case ESTALE:
      return FileRead(Outcome::Unavailable, code);
    default:
      return FileRead(Outcome::Unreadable, code);
  }
}

namespace {

FileRead readOpened(int descriptor, const std::string& path, Error* error) {
  // Takes over the descriptor, which is closed on every way out.
  const Descriptor fd(descriptor);
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      setError(error, posixError(code, "cannot read " + path));
      // The file was open, so ENOENT here must not pass for an absent file; as EIO it becomes
      // Unavailable and the path is kept from being overwritten.
      return FileRead::failure(code == ENOENT ? EIO : code);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return FileRead(std::move(content));
}

FileRead openFailure(const std::string& path, Error* error) {
  // Read before anything else, as building the message may change errno.
  const int code = errno;
  setError(error, posixError(code, "cannot open " + path));
  return FileRead::failure(code);
}

}  // namespace

FileRead AtomicFile::read(const std::string& path, Error* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  FileRead result = fd < 0 ? openFailure(path, error) : readOpened(fd, path, error);
  UnreadFiles::shared().note(path, result);
  return result;
}

FileRead AtomicFile::readOwn(const std::string& path, Error* error) {
  // With O_NOFOLLOW a symbolic link as the last part of the path fails to open, and its ELOOP
  // counts as Unreadable.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    FileRead result = openFailure(path, error);
    UnreadFiles::shared().note(path, result);
    return result;
  }
  // The check runs on the open descriptor, so the file cannot be swapped between check and read.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    ::close(fd);
    setError(error, posixError(code, "cannot look at " + path));
    FileRead result = FileRead::failure(code == ENOENT ? EIO : code);
    UnreadFiles::shared().note(path, result);
    return result;
  }
  const bool ours = S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
  // Access for group or others is taken away before reading: 0644 & 077 is 044, so the mode is set
  // to 0600, while 0600 & 077 is 0 and nothing changes. Another user's file, or one that is not
  // regular, is refused without a change.
  if (!ours || ((info.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)) {
    // errno means something only when fchmod failed; a file that is not ours gets EACCES instead.
    const int code = ours ? errno : EACCES;
    ::close(fd);
    setError(error, posixError(code, path + " is not this user's own file"));
    return FileRead(FileRead::Outcome::Unreadable, code);
  }
  FileRead result = readOpened(fd, path, error);
  UnreadFiles::shared().note(path, result);
  return result;
}

}  // namespace plat
