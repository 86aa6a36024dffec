#include "im/sdk/conversation/IMSAttachment.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "contentservice/CSDentry.h"
#include "im/sdk/conversation/IMSAttachmentName.h"

namespace IMSAttachmentPath {

std::uint64_t number(const std::optional<std::string>& text) {
  if (!text) return 0;
  std::uint64_t value = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  while (begin != end && *begin == ' ')
    ++begin;
  std::from_chars(begin, end, value);
  return value;
}

std::string text(const std::optional<std::string>& text) {
  return text.value_or(std::string());
}

bool holdsWholeCopy(const std::string& from, const std::string& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(to, error)) return false;
  const auto size = std::filesystem::file_size(from, error);
  if (error) return false;
  const auto held = std::filesystem::file_size(to, error);
  return !error && held == size;
}

std::string extension(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return std::string(name.substr(dot + 1));
}

std::string localPath(const std::string& folder, std::string_view md5, std::string_view extension) {
  if (!IMSAttachmentName::isValidMD5(md5)) return {};
  if (!extension.empty() && !IMSAttachmentName::isValidExtension(extension)) return {};
  std::string name(md5);
  if (!extension.empty()) name += "." + std::string(extension);
  return IMSAttachmentName::pathInside(folder, name).value_or(std::string());
}

std::string downloadURL(const std::string& dentryId, std::int64_t size) {
  if (dentryId.empty()) return {};
  return CSDentry::getDownURLWithSession("", dentryId, "", size).value_or(std::string());
}

}  // namespace IMSAttachmentPath
