#pragma once
// A service's saved state: one JSON object written beside its file and renamed into place, so a
// crash never leaves half a file, and read back at start. Included by the services' sources only.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class DevStateFile {
 public:
  // Nothing when `path` is empty; a failed write is reported on stderr and keeps the last whole file.
  static void save(const std::filesystem::path& path, const nlohmann::json& state, const std::string& what);
  // Nothing when `path` is empty or there is no file yet; throws std::runtime_error (naming `what`
  // and --reset) when the file is there and holds no JSON object of `version`. The file is left as it is.
  static std::optional<nlohmann::json> load(const std::filesystem::path& path, const std::string& what,
                                            int version);
  // The error a reader of a loaded state throws for a malformed part.
  static std::runtime_error unreadable(const std::filesystem::path& path, const std::string& what,
                                       const std::string& why);
};
