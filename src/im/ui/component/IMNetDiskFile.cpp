/*
 * Converts a cloud-disk file between its JSON dictionary and the struct. Missing or non-text
 * fields are read as empty strings, and an unset size is left out when writing, so unknown does
 * not turn into zero.
 */
#include "im/ui/component/IMNetDiskFile.h"

#include <charconv>

namespace {

std::string textOf(const plat::Value& value) {
  const auto* text = value.asString();
  return text ? *text : std::string();
}

std::optional<std::uint64_t> sizeOf(const plat::Value& value) {
  if (value.isNumber()) return value.unsignedLongLongValue();
  const auto* text = value.asString();
  if (!text || text->empty()) return std::nullopt;
  std::uint64_t size = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), size);
  // The whole text must be digits: "120" gives 120, while "120 KB", "+5" or a number beyond 64
  // bits gives nothing.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return size;
}

}  // namespace

IMNetDiskFile IMNetDiskFile::fromJSONDictionary(const plat::Value& json) {
  IMNetDiskFile file;
  file.localPath = textOf(json["localPath"]);
  file.name = textOf(json["name"]);
  file.size = sizeOf(json["size"]);
  file.md5 = textOf(json["md5"]);
  return file;
}

plat::Value IMNetDiskFile::JSONDictionary() const {
  plat::Value json = plat::Value::dictionary({{"localPath", localPath}, {"name", name}, {"md5", md5}});
  if (size) json.set("size", static_cast<unsigned long long>(*size));
  return json;
}
