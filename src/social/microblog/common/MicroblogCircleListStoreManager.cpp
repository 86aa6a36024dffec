/*
 * Keeps the circle list of each user in one property-list archive, a dictionary keyed by user id,
 * and stamps each list with the time it runs out. Writing replaces the current user's entry and
 * leaves the others; reading answers a list only until its pass time, and the lookup of a circle's
 * name goes through the same read.
 */
#include "social/microblog/common/MicroblogCircleListStoreManager.h"

#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/categories/ZXUCalendar.h"
#include "platform/base/DateFormatter.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/KeyedArchive.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

std::string uidKey() {
  return std::to_string(static_cast<long long>(MicroBlogComponentHelper::currentUid()));
}

std::string legacyPath() {
  return ZXUSandbox::sharedInstance()->docPath() + "/" + MicroblogCircleListStoreManager::kLegacyFile;
}

// The archive's root dictionary; nothing for a missing, oversized or damaged file.
std::optional<plat::Value> readArchive(const std::string& path) {
  std::error_code error;
  // The size is checked before the file is loaded, so an oversized file never gets into memory.
  // The error code form makes a missing file a plain failure instead of an exception.
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > MicroblogCircleListStoreManager::kMaxArchiveBytes) return std::nullopt;
  const auto bytes = plat::AtomicFile::read(path);
  if (!bytes) return std::nullopt;
  plat::Value root = plat::Value::fromPropertyList(*bytes);
  if (!root.isDictionary()) return std::nullopt;
  return root;
}

}  // namespace

std::string MicroblogCircleListStoreManager::getCircleFilePath() {
  return MicroBlogComponentHelper::directoryPath(MicroBlogComponentHelper::kPlistFolder) + "/" + kCircleFile;
}

std::optional<MicroblogServiceInfoList> MicroblogCircleListStoreManager::readCirCleListCode() {
  std::optional<plat::Value> root;
  const std::string legacy = legacyPath();
  // An old file takes precedence and is used for one read only: it is deleted whether or not it
  // could be read, and later calls turn to the current file.
  if (std::filesystem::exists(legacy)) {
    root = readArchive(legacy);
    std::error_code error;
    std::filesystem::remove(legacy, error);
  } else {
    root = readArchive(getCircleFilePath());
  }
  if (!root) return std::nullopt;
  const plat::Value& stored = (*root)[uidKey()];
  if (!stored.isDictionary()) return std::nullopt;
  MicroblogServiceInfoList list = MicroblogServiceInfoList::unarchive(stored);
  const auto passTime = plat::DateFormatter(kPassTimeFormat).dateFromString(list.passTime);
  if (!passTime) return std::nullopt;
  const auto left = zxu_currentCalendar().difference(*passTime, plat::Date::now());
  // The difference runs from the pass time to now, so it is negative while the list is still good:
  // two hours before the end, hours is -2. All three at 0 or above mean it has expired.
  if (left.months < 0 || left.days < 0 || left.hours < 0) return list;
  return std::nullopt;
}

void MicroblogCircleListStoreManager::writeCicleListCodeWithCircleList(const MicroblogServiceInfoList& list) {
  MicroblogServiceInfoList copy;
  copy.count = list.count;
  copy.items = list.items;
  // The pass time is one day from now (86,400 seconds); whatever pass time the caller's list
  // carries is ignored.
  copy.passTime = plat::DateFormatter(kPassTimeFormat)
                      .stringFromDate(plat::Date{plat::Date::now().secondsSince1970 + 86'400});
  const std::string path = getCircleFilePath();
  // The stored dictionary is read first to keep the other users' lists; if it can't be read, a new
  // one is started.
  plat::Value root = readArchive(path).value_or(plat::Value::dictionary());
  root.set(uidKey(), copy.archive());
  if (!plat::KeyedArchiver::archiveRootObject(root, path, 0600))
    ZXU_LOG_ERROR("MicroblogComponent 缓存圈子列表失败");
}

std::optional<std::string> MicroblogCircleListStoreManager::getCircleNameWithCircleId(
    const std::string& circleId) {
  if (circleId.empty()) return std::nullopt;
  // An expired list gives no name either, and each call reads the file again.
  const auto list = readCirCleListCode();
  if (!list) return std::nullopt;
  for (const MicroblogServiceInfo& circle : list->items)
    if (circle.serviceUUid == circleId) return circle.serviceName;
  return std::nullopt;
}

// Answers the path alone; the file itself is neither read nor created here.
std::string MicroblogCircleListStoreManager::getLastTimeLineFilePath() {
  return MicroBlogComponentHelper::directoryPath(MicroBlogComponentHelper::kPlistFolder) + "/" +
         kLastTimeLineFile;
}
