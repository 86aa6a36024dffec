/*
 * Takes the extension from a file name and builds device paths from content-service fields. Both
 * path builders check the fields before joining them, so a field that fails yields nothing rather
 * than a path.
 */
#include "im/ui/chatsettings/IMContactFile.h"

#include <algorithm>
#include <cctype>

std::string IMContactFile::extensionOf(const std::string& name) {
  const auto dot = name.rfind('.');
  // "a.tar.gz" gives "gz"; a name that ends in a dot gives an empty extension, as one without a
  // dot does.
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool imcf_isSafeFileNamePart(const std::string& part) {
  if (part.empty() || part == "." || part == "..") return false;
  // The length 3 keeps the NUL in the searched set; without it the literal would end after the
  // backslash.
  return part.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool imcf_isMd5Text(const std::string& md5) {
  // isxdigit needs a non-negative value, hence unsigned char.
  return md5.size() == 32 &&
         std::all_of(md5.begin(), md5.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::optional<std::string> imcf_localPathFor(const std::string& folder, const std::string& md5,
                                             const std::string& ext) {
  if (folder.empty() || !imcf_isMd5Text(md5)) return std::nullopt;
  if (ext.empty()) return folder + "/" + md5;
  if (!imcf_isSafeFileNamePart(ext)) return std::nullopt;
  return folder + "/" + md5 + "." + ext;
}

std::optional<std::string> imcf_dentryPathFor(const std::string& folder, const std::string& dentryId,
                                              const std::string& ext) {
  if (folder.empty() || !imcf_isSafeFileNamePart(dentryId)) return std::nullopt;
  if (!ext.empty() && !imcf_isSafeFileNamePart(ext)) return std::nullopt;
  const std::string name = ext.empty() ? dentryId : dentryId + "." + ext;
  if (!imcf_isSafeFileNamePart(name)) return std::nullopt;
  return folder + "/" + name;
}
