/*
 * Rewrites the digits that zxu_md5String returns in upper case; the digest itself is computed
 * there.
 */
#include "appframework/TextDigest.h"

#include <cctype>

#include "foundation/categories/ZXUDataEncrypt.h"

namespace appfw {

std::string md5Upper(std::string_view text) {
  std::string hex = zxu_md5String(text);
  for (char& c : hex)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

}  // namespace appfw
