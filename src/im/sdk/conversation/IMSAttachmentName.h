#pragma once
// Checks for attachment attributes received from peers (md5, file name, extension) before any of
// them becomes part of a path under the user's folders.

#include <optional>
#include <string>
#include <string_view>

namespace IMSAttachmentName {

// Exactly 32 hexadecimal digits.
bool isValidMD5(std::string_view md5);
// 1 - 10 ASCII letters or digits.
bool isValidExtension(std::string_view extension);
// One safe file-name component: the last component of `name`, without NUL, separators, leading
// dots or a ".." remainder; nothing when no usable character is left.
std::optional<std::string> safeComponent(std::string_view name);
// `folder` + "/" + `component` when the component is safe, nothing otherwise.
std::optional<std::string> pathInside(const std::string& folder, std::string_view component);

}  // namespace IMSAttachmentName
