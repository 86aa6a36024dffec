/*
 * Writes a JSON state to a ".partial" sibling and renames it over the real file, and reads it back
 * with a check of its shape and version. Saving reports failures and carries on, whereas loading
 * throws.
 */
#include "devbackend/DevStateFile.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

void DevStateFile::save(const std::filesystem::path& path, const nlohmann::json& state,
                        const std::string& what) {
  if (path.empty()) return;
  const auto partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // here.
    out << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!out.flush()) {
      std::cerr << "campus-devbackend: cannot write the " << what << " " << partial << "\n";
      return;
    }
  }
  // The stream is closed by the end of the block above, so the rename moves a finished file.
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) std::cerr << "campus-devbackend: cannot replace " << path << ": " << ec.message() << "\n";
}

std::optional<nlohmann::json> DevStateFile::load(const std::filesystem::path& path, const std::string& what,
                                                 int version) {
  if (path.empty() || !std::filesystem::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  auto state = nlohmann::json::parse(in, nullptr, false);
  if (!in.good() && !in.eof()) throw unreadable(path, what, "cannot read it");
  // The object test must precede value(), which throws on other JSON types. A missing version
  // counts as 0.
  if (state.is_discarded() || !state.is_object() || state.value("version", 0) != version)
    throw unreadable(path, what, "not its JSON");
  return state;
}

std::runtime_error DevStateFile::unreadable(const std::filesystem::path& path, const std::string& what,
                                            const std::string& why) {
  return std::runtime_error("cannot read the " + what + " " + path.string() + " (" + why +
                            "); --reset starts again from the seed");
}
