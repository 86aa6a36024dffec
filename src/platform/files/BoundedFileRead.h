#pragma once
// Reading a file whose name came from outside (a page's address, a server's answer, a file a
// person opens): only a regular file is read, never a device, a pipe or a socket (which could
// answer without end or never answer), only up to a bound, and only a file of the app's own
// folders (the sandbox and the bundle): a name that leads out of them, through a symbolic link
// or otherwise, reads nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

enum class BoundedReadFailure { NotFound, NotRegular, TooLarge, Unreadable, OutsideApp };

struct BoundedRead {
  std::optional<std::string> content;
  BoundedReadFailure failure = BoundedReadFailure::NotFound;  // when there is no content
  bool cut = false;  // a prefix read: more followed what `content` holds
};

// The whole content of the regular file at `path` when it holds at most `maxBytes`.
BoundedRead readRegularFile(const std::string& path, std::size_t maxBytes);
// The first `maxBytes` of the regular file at `path`, however long it is (a preview of it).
BoundedRead readRegularFilePrefix(const std::string& path, std::size_t maxBytes);

// A regular file of the app's own folders, open for reading; closed with the object. What is
// opened is checked, not only the name: a file swapped for a link while it was opened is refused
// as much as one that was a link before.
class AppFile {
 public:
  static std::optional<AppFile> open(const std::string& path, BoundedReadFailure* failure = nullptr);
  AppFile(AppFile&& other) noexcept
      : fd_(other.fd_), size_(other.size_), realPath_(std::move(other.realPath_)) {
    other.fd_ = -1;
  }
  AppFile& operator=(AppFile&& other) noexcept;
  AppFile(const AppFile&) = delete;
  AppFile& operator=(const AppFile&) = delete;
  ~AppFile();

  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }
  // Where the file really is (no link in it).
  const std::string& realPath() const { return realPath_; }
  // A name of the open file itself, for a library that opens files by name: whatever the
  // original name points to meanwhile, this one reaches the file checked here.
  std::string openName() const;

 private:
  AppFile(int fd, std::uint64_t size, std::string realPath)
      : fd_(fd), size_(size), realPath_(std::move(realPath)) {}
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string realPath_;
};

// Whether a path without links lies inside the app's own folders.
bool isInsideAppFolders(const std::string& realPath);

// Puts the file at `source` (an app file, as AppFile checks it) under `name` in `folder` (made
// when missing) for a viewer or another app to open, without copying it: a hard link, or where
// the folders do not allow one a symbolic link to where the file really is. Answers the new
// path; nothing on failure.
std::optional<std::string> linkForOpening(const std::string& source, const std::string& folder,
                                          const std::string& name, BoundedReadFailure* failure = nullptr);

}  // namespace plat
