#pragma once
// Whole-file reads and writes. A write goes to a new file beside the target and is renamed over
// it, so a reader (or a crash) sees either the old content or the new one, never a mix.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Error.h"

namespace plat {

class AtomicFile {
 public:
  static constexpr const char* kErrorDomain = "NSPOSIXErrorDomain";

  // Creates the parent folders as needed; the new file gets `mode` less the process's
  // file-creation mask, as a file made by open(2) would. On failure the target is unchanged and
  // the error carries the errno as its code.
  [[nodiscard]] static bool write(const std::string& path, std::string_view bytes, mode_t mode = 0644,
                                  Error* error = nullptr);
  // Removes the files a write to `path` left beside it when the process was killed between making
  // one and renaming it ("<name>.tmp-" and six characters). A store calls it when it opens its
  // file, before any write of its own can be in flight.
  static void removeLeftovers(const std::string& path);
  // The whole content, or nothing when the file cannot be read.
  static std::optional<std::string> read(const std::string& path, Error* error = nullptr);
};

}  // namespace plat
