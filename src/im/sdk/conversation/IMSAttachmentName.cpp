#include "im/sdk/conversation/IMSAttachmentName.h"

#include <algorithm>
#include <cctype>

namespace IMSAttachmentName {

bool isValidMD5(std::string_view md5) {
  return md5.size() == 32 && std::all_of(md5.begin(), md5.end(),
                                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool isValidExtension(std::string_view extension) {
  return !extension.empty() && extension.size() <= 10 &&
         std::all_of(extension.begin(), extension.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::optional<std::string> safeComponent(std::string_view name) {
  const std::size_t cut = name.find('\0');
  if (cut != std::string_view::npos) name = name.substr(0, cut);
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  while (!name.empty() && (name.front() == '.' || name.front() == ' '))
    name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ')
    name.remove_suffix(1);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> pathInside(const std::string& folder, std::string_view component) {
  const auto safe = safeComponent(component);
  if (!safe || *safe != component) return std::nullopt;
  return folder + "/" + *safe;
}

}  // namespace IMSAttachmentName
