/*
 * Keeps a process-wide record of the file-creation mask and copies files with modes derived from
 * that mask, not from the source. The record is filled by the first query or by a set, whichever
 * comes first, and later queries read only the atomic. Copying settles the options against what
 * stands at the target, then leaves the writing to AtomicFile.
 */
#include "platform/files/FileModes.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/files/AtomicFile.h"

namespace plat {

namespace {

constexpr int kUnknown = -1;
std::atomic<int> knownMask{kUnknown};

mode_t startingMask() {
  // Where Linux shows it: a line "Umask:\t0022".
  const auto status = AtomicFile::read("/proc/self/status");
  if (!status) return 077;
  const auto at = status->find("\nUmask:");
  if (at == std::string::npos) return 077;
  // The 7 skips the newline and "Umask:", strtoul skips the tab, and base 8 turns "0022" into 022.
  return static_cast<mode_t>(std::strtoul(status->c_str() + at + 7, nullptr, 8)) & 0777;
}

}  // namespace

mode_t fileCreationMask() {
  const int known = knownMask.load();
  if (known != kUnknown) return static_cast<mode_t>(known);
  int expected = kUnknown;
  // The exchange succeeds only while nothing is recorded, so a mask set by another thread during
  // the read of the status file wins; the load below returns whichever value stayed.
  knownMask.compare_exchange_strong(expected, static_cast<int>(startingMask()));
  return static_cast<mode_t>(knownMask.load());
}

void setFileCreationMask(mode_t mask) {
  ::umask(mask & 0777);
  knownMask.store(static_cast<int>(mask & 0777));
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              std::filesystem::copy_options options, std::error_code& error) {
  using Options = std::filesystem::copy_options;
  error.clear();
  const bool any =
      (options & (Options::skip_existing | Options::overwrite_existing | Options::update_existing)) !=
      Options::none;
  std::error_code ignored;
  // The link itself is looked at, so a dangling link at the target counts as an existing file.
  const auto existing = std::filesystem::symlink_status(to, ignored);
  bool replace = any;
  if (std::filesystem::exists(existing)) {
    if ((options & Options::skip_existing) != Options::none) return false;
    if ((options & Options::update_existing) != Options::none &&
        std::filesystem::last_write_time(from, ignored) <= std::filesystem::last_write_time(to, ignored))
      return false;
    if (!any) {
      error = std::make_error_code(std::errc::file_exists);
      return false;
    }
  } else {
    replace = false;  // nothing to replace: a file that appears meanwhile is kept
  }
  Error failure;
  if (AtomicFile::copy(from.string(), to.string(), 0666, replace, &failure)) return true;
  // A failed copy that gives no error of its own is reported as EIO.
  error = std::error_code(failure ? static_cast<int>(failure.code) : EIO, std::generic_category());
  return false;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  return copyFile(from, to, std::filesystem::copy_options::none, error);
}

}  // namespace plat
