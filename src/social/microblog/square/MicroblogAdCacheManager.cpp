/*
 * Keeps advertisement lists in one property-list file, keyed by list name. Saving reads the whole
 * file, replaces one entry and writes everything back; reading parses the file again on each call
 * and checks the entry's deadline before returning it.
 */
#include "social/microblog/square/MicroblogAdCacheManager.h"

#include <filesystem>
#include <system_error>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/files/AtomicFile.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

plat::Value readFile(const std::string& path) {
  const auto bytes = plat::AtomicFile::read(path);
  // A file that cannot be read gives an empty value, which both callers catch with their
  // isDictionary checks.
  return bytes ? plat::Value::fromPropertyList(*bytes) : plat::Value();
}

}  // namespace

std::string MicroblogAdCacheManager::getFilePath() {
  return MicroBlogComponentHelper::directoryPath(MicroBlogComponentHelper::kPlistFolder) + "/" + kFileName;
}

void MicroblogAdCacheManager::saveMicroblogADListWithADList(const std::optional<MicroblogADList>& list,
                                                            const std::string& name) {
  if (!list) return;
  const std::string path = getFilePath();
  plat::Value stored = readFile(path);
  // With no usable dictionary on disk, saving starts a new one; otherwise the other names' entries
  // are carried over.
  if (!stored.isDictionary()) stored = plat::Value::dictionary();
  stored.set(name, MicroblogADList::dictionWithADList(*list));
  plat::Error error;
  const std::string xml = stored.toPropertyList(&error);
  // Mode 0600 lets only the file's owner read and write it.
  if (error || !plat::AtomicFile::write(path, xml, 0600, &error)) ZXU_LOG_ERROR(kSaveFailedLog);
}

std::optional<MicroblogADList> MicroblogAdCacheManager::getAdListWithName(const std::string& name) {
  const std::string path = getFilePath();
  const plat::Value stored = readFile(path);
  // An absent name leaves here, before the deadline check, so asking for it does not remove the
  // other lists.
  if (!stored.isDictionary() || !stored[name].isDictionary()) return std::nullopt;
  MicroblogADList list = MicroblogADList::adListWithDictionary(stored[name]);
  if (isOutOfTimeWithPassTime(list.cacheEndTime)) {
    // The error-code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return std::nullopt;
  }
  return list;
}

bool MicroblogAdCacheManager::isOutOfTimeWithPassTime(const std::string& deadline) {
  const auto date = zxu_ISO8601DateFormatter().dateFromString(deadline);
  // An unreadable deadline becomes second 0, the start of 1970, and so lies before now.
  const double seconds = date ? date->secondsSince1970 : 0;
  return seconds < plat::Date::now().secondsSince1970;
}
