#include "foundation/ZXUFileHelpers.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "foundation/ZXULog.h"
#include "platform/files/Bundle.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRetinaMark = "@2x";

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t findRetinaMark(std::string_view text) {
  for (std::size_t i = 0; i + kRetinaMark.size() <= text.size(); ++i) {
    bool match = true;
    for (std::size_t j = 0; j < kRetinaMark.size() && match; ++j)
      match = lower(text[i + j]) == kRetinaMark[j];
    if (match) return i;
  }
  return std::string_view::npos;
}

std::string withoutFirstRetinaMark(std::string text) {
  if (const auto at = findRetinaMark(text); at != std::string::npos) text.erase(at, kRetinaMark.size());
  return text;
}

// The platform's split of "name.ext" into "name" and "ext" (no extension: "name" and "").
void splitExtension(const std::string& fileName, std::string* name, std::string* extension) {
  const fs::path path(fileName);
  *extension = path.has_extension() ? path.extension().string().substr(1) : std::string();
  *name = extension->empty() ? fileName : fileName.substr(0, fileName.size() - extension->size() - 1);
}

bool itemExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

void zxu_addDoNotBackupAttribute(const std::string& path) {
  const char one = 1;
  if (::setxattr(path.c_str(), ZXUSkipBackupAttributeName, &one, 1, 0) != 0) {
    ZXU_LOG_DEBUG("error to set do not backup attribute, error = {}", std::strerror(errno));
  }
}

bool zxu_isRetinaFilePath(const std::string& path) {
  return findRetinaMark(fs::path(path).filename().string()) != std::string::npos;
}

std::string zxu_imageFilePathByFileName(const std::string& name, const std::string& extension,
                                        bool isRetina) {
  if (name.empty() || extension.empty()) return {};
  const std::string file = withoutFirstRetinaMark(name) + (isRetina ? "@2x" : "") + "." + extension;
  return (fs::path(plat::Bundle::main().resourcePath()) / file).string();
}

std::string zxu_imageFilePathByName(const std::string& fileName, bool isRetina) {
  if (fileName.empty()) return {};
  std::string name, extension;
  splitExtension(fileName, &name, &extension);
  return zxu_imageFilePathByFileName(name, extension, isRetina);
}

bool zxu_isRetinaImageFileOnly(const std::string& fileName) {
  std::string name, extension;
  splitExtension(fileName, &name, &extension);
  name = withoutFirstRetinaMark(name);
  return itemExists(zxu_imageFilePathByFileName(name, extension, true)) &&
         !itemExists(zxu_imageFilePathByFileName(name, extension, false));
}

bool zxu_addSkipBackupAttributeToItemAtURL(const std::string& path) {
  if (!itemExists(path)) return false;
  const char one = 1;
  return ::setxattr(path.c_str(), ZXUSkipBackupAttributeName, &one, 1, 0) == 0;
}

int zxu_getSkipBackupAttributeToItemAtURL(const std::string& path) {
  if (!itemExists(path)) return 0;
  char value = 0;
  return static_cast<int>(::getxattr(path.c_str(), ZXUSkipBackupAttributeName, &value, 1));
}

bool zxu_isItemSkipBackup(const std::string& path) {
  return zxu_getSkipBackupAttributeToItemAtURL(path) == 1;
}

bool zxu_isFileExistInPath(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && info.st_size > 10;
}
