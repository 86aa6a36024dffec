#pragma once
// Names and paths of files that come from outside (servers, messages, pages).

#include <filesystem>
#include <optional>
#include <string_view>

namespace plat {

// Whether `name` names one file inside its folder: not empty, not "." or "..", and without a
// separator ('/' or '\') or NUL, so that joining it to a folder cannot leave that folder.
bool isPlainFileName(std::string_view name);

// The form a path is judged by: absolute, with every link followed. Where the file does not exist
// yet, its deepest existing parent is resolved and the rest appended with "." and ".." folded.
// Nothing when the path is empty, holds a NUL or cannot be resolved.
std::optional<std::filesystem::path> resolvedPath(std::string_view path);

// Whether `path` lies below `folder` once both are resolved, so that neither ".." nor a link
// inside the folder leads out of it. The folder itself is not inside unless `folderItself`.
bool isInsideFolder(std::string_view path, std::string_view folder, bool folderItself = false);

}  // namespace plat
