/*
 * Judges names and paths by their text and by what the file system resolves them to. The folder
 * test resolves both sides first, then compares them element by element, and answers false when
 * either cannot be resolved.
 */
#include "platform/files/FileNames.h"

namespace plat {

namespace fs = std::filesystem;

bool isPlainFileName(std::string_view name) {
  // The length 3 keeps the NUL in the set; a plain literal would end before it.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<fs::path> resolvedPath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::error_code error;
  const auto absolute = fs::absolute(fs::path(path), error);
  if (error) return std::nullopt;
  auto resolved = fs::weakly_canonical(absolute, error);
  if (error || resolved.empty()) return std::nullopt;
  // A trailing separator leaves an empty last element; drop it so comparisons see folders alike.
  if (!resolved.has_filename() && resolved.has_parent_path() && resolved != resolved.root_path())
    resolved = resolved.parent_path();
  return resolved;
}

bool isInsideFolder(std::string_view path, std::string_view folder, bool folderItself) {
  const auto root = resolvedPath(folder);
  const auto file = resolvedPath(path);
  if (!root || !file) return false;
  auto r = root->begin();
  auto f = file->begin();
  // Whole elements are compared, so /a/bc is not inside /a/b, though its text starts the same.
  for (; r != root->end(); ++r, ++f) {
    if (r->empty()) continue;
    if (f == file->end() || *f != *r) return false;
  }
  for (; f != file->end(); ++f)
    if (!f->empty()) return true;
  return folderItself;
}

}  // namespace plat
