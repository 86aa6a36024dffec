#include "foundation/categories/ZXUStringEncrypt.h"

#include "foundation/categories/ZXUDataEncrypt.h"

std::string zxu_md5String32(std::string_view text) {
  if (text.empty()) return {};
  return zxu_md5String(text);
}

std::string zxu_md5String16(std::string_view text) {
  const auto full = zxu_md5String32(text);
  return full.empty() ? full : full.substr(8, 16);
}
