#include "im/sdk/conversation/IMSAttachment.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "im/sdk/conversation/IMSAttachmentName.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSXMLDocument.h"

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

}  // namespace IMSAttachmentPath

void IMSAttachmentFile::markLocal(std::int64_t otherwise) {
  std::error_code error;
  if (!localPath.empty() && std::filesystem::exists(localPath, error)) {
    progress = 1.0;
    transferState = IMSFileTransferStateDone;
  } else {
    progress = 0;
    transferState = otherwise;
  }
}

void IMSPictureRef::read(const IMSXMLElement& img) {
  using namespace IMSAttachmentPath;
  name = text(img.attribute("name"));
  src = text(img.attribute("src"));
  mime = text(img.attribute("mime"));
  if (mime.empty()) mime = "jpg";
  md5 = text(img.attribute("md5"));
  width = number(img.attribute("width"));
  height = number(img.attribute("height"));
  size = number(img.attribute("size"));
  const auto& context = IMSConversationContext::current();
  localPath = IMSAttachmentPath::localPath(context.pictureFolder(), md5, mime);
  thumbPath = IMSAttachmentPath::localPath(context.thumbnailFolder(), md5, mime);
}

void IMSPictureRef::readWithMd5(const std::string& md5Value, const std::string& mimeValue,
                                std::uint64_t widthValue, std::uint64_t heightValue) {
  name = md5Value;
  md5 = md5Value;
  mime = mimeValue.empty() ? "jpg" : mimeValue;
  width = widthValue;
  height = heightValue;
  size = 0;
  const auto& context = IMSConversationContext::current();
  localPath = IMSAttachmentPath::localPath(context.pictureFolder(), md5, mime);
  thumbPath = IMSAttachmentPath::localPath(context.thumbnailFolder(), md5, mime);
}

void IMSPictureRef::write(IMSXMLElement& img) const {
  img.addAttribute("name", name);
  img.addAttribute("mime", mime);
  img.addAttribute("width", std::to_string(width));
  img.addAttribute("height", std::to_string(height));
  img.addAttribute("size", std::to_string(size));
  if (!md5.empty()) img.addAttribute("md5", md5);
}
