/*
 * Builds file paths under the sandbox's caches folder and checks whether the file for an address
 * is there. Names are joined straight onto that folder, and pathForUrl sends its hashed name
 * through the same call, so hasCachedImage tests exactly the path pathForUrl hands out.
 */
#include "elearning/downloads/Document/View/ZUQImageFileUtil.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "foundation/orm/ZXUSystemLog.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/Sandbox.h"

std::shared_ptr<ZUQImageFileUtil> ZUQImageFileUtil::shareInstance() {
  return plat::SharedInstance<ZUQImageFileUtil>::get();
}

void ZUQImageFileUtil::createPathInDocumentDirectory() const {
  const std::filesystem::path folder = std::filesystem::path(plat::Sandbox::caches()) / kCacheFolderName;
  std::error_code ignored;
  // The error_code overloads report a failure instead of throwing it, so a folder that cannot be
  // made does not stop the caller.
  if (!std::filesystem::exists(folder, ignored)) std::filesystem::create_directories(folder, ignored);
  ZXUSystemLog::write(folder.string());
}

std::string ZUQImageFileUtil::pathInDocumentDirectory(const std::string& name) const {
  return pathInCacheDirectory(name);
}

std::string ZUQImageFileUtil::pathInCacheDirectory(const std::string& name) const {
  return (std::filesystem::path(plat::Sandbox::caches()) / name).string();
}

std::string ZUQImageFileUtil::pathForUrl(const std::string& url) const {
  return pathInCacheDirectory("ZUQJW-" + std::to_string(std::hash<std::string>{}(url)));
}

bool ZUQImageFileUtil::hasCachedImage(const std::string& url) const {
  std::error_code ignored;
  return std::filesystem::exists(pathForUrl(url), ignored);
}
