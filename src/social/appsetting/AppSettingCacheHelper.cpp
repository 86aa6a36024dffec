/*
 * Gathers the cache paths of the other components, then measures or deletes what they name. Both
 * getCacheSize and getCachePaths call getCacheInfo first, and clearCache goes through
 * getCachePaths, so they share the set kept in ASCmpLocalEnv until it is dropped. Paths of type 1
 * are kept in that set but neither measured nor deleted.
 */
#include "social/appsetting/AppSettingCacheHelper.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "container/KQPLog.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/files/FileNames.h"
#include "platform/files/Sandbox.h"
#include "social/appsetting/ASCmpLocalEnv.h"
#include "social/appsetting/AppSettingConstants.h"

namespace fs = std::filesystem;

namespace {

// One gathering at a time: the page's measurement, a clearing and the component's own answer
// may each gather on a thread of their own.
std::mutex& gatheringMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

const ZXUFieldTable<ASCache>& ASCache::fields() {
  static const auto table = ZXUFieldTable<ASCache>("ASCache")
                                .field("type", &ASCache::type)
                                .field("paths", &ASCache::paths, zxu_field::listOf(zxu_field::Text{}));
  return table;
}

// Refuses relative paths, paths outside the sandbox and its four top folders themselves: the
// caches folder is refused, a folder below it passes. Both sides are resolved, so another spelling
// of a top folder is recognised too.
bool AppSettingCacheHelper::isDeletablePath(const std::string& text) {
  if (!fs::path(text).is_absolute()) return false;
  // Resolved first, so that a link inside the sandbox cannot point the clearing outside it.
  if (!plat::isInsideFolder(text, plat::Sandbox::root())) return false;
  const auto path = plat::resolvedPath(text);
  for (const std::string& top : {plat::Sandbox::documents(), plat::Sandbox::library(),
                                 plat::Sandbox::caches(), plat::Sandbox::temporary()})
    if (path == plat::resolvedPath(top)) return false;
  return true;
}

void AppSettingCacheHelper::getCacheInfo() {
  const auto env = ASCmpLocalEnv::sharedInstance();
  std::lock_guard lock(gatheringMutex());
  // Tested under the lock, so a thread that waited for another's gathering uses its result and
  // does not ask again.
  if (env->cacheInfoDic()) return;
  const plat::Value answers =
      KQPWendel::instance()->triggerEventSync(plat::Value(), kAppSettingGetCacheInfoEvent, plat::Value());
  std::map<int, std::set<std::string>> sets;
  for (const plat::Value& answer : answers.arrayItems()) {
    if (!answer.isDictionary()) continue;
    const auto groups = ASCache::fields().fromJSONArray(answer["cache_info"]);
    if (!groups) continue;
    for (const ASCache& group : *groups) {
      if (group.type < 1 || group.type > 4) continue;
      // A set, so that a path named by two components under one type is measured once.
      auto& set = sets[static_cast<int>(group.type)];
      for (const std::string& path : group.paths) {
        // Type 1 skips the check because nothing here deletes it.
        if (group.type != 1 && !isDeletablePath(path)) {
          kqplog::console("设置模块 拒绝缓存路径(不在沙盒内或是沙盒的顶层目录): " + path);
          continue;
        }
        set.insert(path);
      }
    }
  }
  ASCmpLocalEnv::CacheInfo info;
  for (const auto& [type, set] : sets)
    info[type] = std::vector<std::string>(set.begin(), set.end());
  // Stored even when empty, so that "no paths" also counts as gathered.
  env->setCacheInfoDic(std::move(info));
}

std::uint64_t AppSettingCacheHelper::getCacheSize() {
  getCacheInfo();
  std::uint64_t total = 0;
  // Another thread may have dropped the set since getCacheInfo returned; the total is then 0.
  for (const auto& [type, paths] :
       ASCmpLocalEnv::sharedInstance()->cacheInfoDic().value_or(ASCmpLocalEnv::CacheInfo{}))
    if (type != 1) total += fileSizeWithPaths(paths);
  return total;
}

std::vector<std::string> AppSettingCacheHelper::getCachePaths() {
  getCacheInfo();
  std::vector<std::string> all;
  for (const auto& [type, paths] :
       ASCmpLocalEnv::sharedInstance()->cacheInfoDic().value_or(ASCmpLocalEnv::CacheInfo{}))
    if (type != 1) all.insert(all.end(), paths.begin(), paths.end());
  return all;
}

void AppSettingCacheHelper::clearCache() {
  for (const std::string& path : getCachePaths()) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone is still removed.
    if (zxu_isEmpty(path) || !fs::exists(fs::symlink_status(path, ec))) continue;
    // For a link this removes the link, not its target. An error does not stop the remaining
    // paths.
    fs::remove_all(path, ec);
  }
}

std::uint64_t AppSettingCacheHelper::fileSizeWithPaths(const std::vector<std::string>& paths) {
  std::uint64_t total = 0;
  for (const std::string& path : paths)
    if (!zxu_isEmpty(path)) total += fileSizeWithPath(path);
  return total;
}

std::uint64_t AppSettingCacheHelper::fileSizeWithPath(const std::string& path) {
  std::error_code ec;
  const auto status = fs::symlink_status(path, ec);
  if (fs::is_regular_file(status)) {
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
  }
  if (!fs::is_directory(status)) return 0;
  std::uint64_t total = 0;
  // A failed step ends the walk, and the sum so far is returned.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryError;
    // Links are skipped, so files they point to add nothing to the size.
    if (it->is_symlink(entryError) || !it->is_regular_file(entryError)) continue;
    const auto size = it->file_size(entryError);
    if (!entryError) total += size;
  }
  return total;
}
