#include "foundation/ZXULocalCache.h"

#include <algorithm>
#include <filesystem>

#include "foundation/ZXUSandbox.h"

ZXULocalCache::ZXULocalCache(const std::optional<std::string>& nameSpace,
                             const std::optional<std::string>& rootPath)
    : ZXUBaseCache(nameSpace) {
  if (rootPath && !rootPath->empty()) {
    diskCachePath_ = *rootPath;
  } else {
    diskCachePath_ = (std::filesystem::path(ZXUSandbox::sharedInstance()->libCachePath()) /
                      (std::string(kPrefix) + ".LocalCache." + name()))
                         .string();
  }
}

std::string ZXULocalCache::diskCachePath() const {
  std::lock_guard lock(mutex_);
  return diskCachePath_;
}

void ZXULocalCache::setDiskCachePath(std::string path) {
  std::lock_guard lock(mutex_);
  diskCachePath_ = std::move(path);
}

std::vector<std::string> ZXULocalCache::customPaths() const {
  std::lock_guard lock(mutex_);
  return customPaths_;
}

void ZXULocalCache::setCustomPaths(std::vector<std::string> paths) {
  std::lock_guard lock(mutex_);
  customPaths_.clear();
  for (auto& path : paths) {
    if (std::find(customPaths_.begin(), customPaths_.end(), path) == customPaths_.end())
      customPaths_.push_back(std::move(path));
  }
}

void ZXULocalCache::addReadOnlyCachePath(const std::optional<std::string>& path) {
  if (!path) return;
  std::lock_guard lock(mutex_);
  if (std::find(customPaths_.begin(), customPaths_.end(), *path) == customPaths_.end())
    customPaths_.push_back(*path);
}

bool ZXULocalCache::hasObjectForKey(const std::string&) {
  return false;
}

plat::Value ZXULocalCache::objectForKey(const std::string&, plat::Error*) {
  return {};
}

bool ZXULocalCache::setObject(const plat::Value&, const std::string&, plat::Error* error) {
  handleErrorToNil(error);
  return false;
}

bool ZXULocalCache::setObjectForKeyExpiresIn(const plat::Value&, const std::string&, double,
                                             plat::Error* error) {
  handleErrorToNil(error);
  return false;
}

bool ZXULocalCache::setObjectForKeyExpires(const plat::Value&, const std::string&, plat::Date,
                                           plat::Error* error) {
  handleErrorToNil(error);
  return false;
}

bool ZXULocalCache::removeObjectForKey(const std::string&, plat::Error* error) {
  handleErrorToNil(error);
  return false;
}

bool ZXULocalCache::removeAllObjectsWithError(plat::Error* error) {
  handleErrorToNil(error);
  return false;
}

bool ZXULocalCache::removeExpiredObjectsWithError(plat::Error* error) {
  handleErrorToNil(error);
  return false;
}
