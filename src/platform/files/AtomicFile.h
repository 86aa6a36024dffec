#pragma once
// Whole-file reads and writes. A write goes to a new file beside the target and is renamed over
// it, so a reader (or a crash) sees either the old content or the new one, never a mix.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Error.h"

namespace plat {

// What a whole-file read found. It reads like an optional text (true, `*`, `->`, value_or) where
// only the content matters; a store that writes back what it read also asks why there is none:
// a file that is not there holds nothing, but one that could not be read for want of a resource
// (no descriptor free, no memory, an I/O error) may hold anything and must not be taken for
// empty.
class FileRead {
 public:
  enum class Outcome {
    Read,         // the whole content
    Absent,       // no file there (ENOENT, ENOTDIR)
    Unavailable,  // not read for want of a resource (EMFILE, ENFILE, EIO, ENOMEM...): try again
    Unreadable,   // there, but not to be read (a folder, no permission, not its owner's)
  };

  FileRead(std::string content) : outcome_(Outcome::Read), content_(std::move(content)) {}
  FileRead(Outcome outcome, int code) : outcome_(outcome), code_(code) {}
  // The outcome of a failed open or read with this errno.
  static FileRead failure(int code);

  Outcome outcome() const { return outcome_; }
  bool absent() const { return outcome_ == Outcome::Absent; }
  bool unavailable() const { return outcome_ == Outcome::Unavailable; }
  // The errno of a failure; 0 once read.
  int code() const { return code_; }

  bool has_value() const { return outcome_ == Outcome::Read; }
  explicit operator bool() const { return has_value(); }
  const std::string& operator*() const& { return content_; }
  std::string&& operator*() && { return std::move(content_); }
  const std::string* operator->() const { return &content_; }
  const std::string& value() const { return content_; }
  std::string value_or(std::string fallback) const { return has_value() ? content_ : std::move(fallback); }
  // Equal to a text only when read and holding it, as an optional text compares.
  friend bool operator==(const FileRead& read, std::string_view text) {
    return read && read.content_ == text;
  }
  std::optional<std::string> optional() const& {
    return has_value() ? std::optional<std::string>(content_) : std::nullopt;
  }

 private:
  Outcome outcome_;
  int code_ = 0;
  std::string content_;
};

class AtomicFile {
 public:
  static constexpr const char* kErrorDomain = "NSPOSIXErrorDomain";

  // Creates the parent folders as needed; the new file gets `mode` less the process's
  // file-creation mask, as a file made by open(2) would. On failure the target is unchanged and
  // the error carries the errno as its code. A file whose last read here failed for want of a
  // resource (FileRead::unavailable) is not written over until it has been read, or is gone:
  // what its writer would put there was made without what it holds (a store that started empty).
  [[nodiscard]] static bool write(const std::string& path, std::string_view bytes, mode_t mode = 0644,
                                  Error* error = nullptr);
  // Copies the regular file at `from` the same way: the copy is made beside `path` and renamed
  // over it only once whole and flushed, so a copy cut short (a full disk) leaves what `path`
  // held. With `replace` false a file already at `path` is kept and the copy fails (EEXIST).
  [[nodiscard]] static bool copy(const std::string& from, const std::string& path, mode_t mode, bool replace,
                                 Error* error = nullptr);
  // Removes the files a write to `path` left beside it when the process was killed between making
  // one and renaming it ("<name>.tmp-" and six characters). A store calls it when it opens its
  // file, before any write of its own can be in flight.
  static void removeLeftovers(const std::string& path);
  // The whole content, or why there is none.
  static FileRead read(const std::string& path, Error* error = nullptr);
  // The same for a file only its owner may read (a secret): a link is not followed, a file that
  // is not a regular one of this user is Unreadable, and a mode that lets others in is tightened
  // to 0600 before anything is read.
  static FileRead readOwn(const std::string& path, Error* error = nullptr);

 private:
  // Makes a new file beside `path`, has `fill` write it, and puts it at `path`.
  static bool replaceWith(const std::string& path, mode_t mode, bool replace, Error* error,
                          const std::function<bool(int fd, std::string& failure)>& fill);
};

}  // namespace plat
