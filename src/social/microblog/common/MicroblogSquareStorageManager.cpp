/*
 * Stores the square's list of each user in one property-list file, keyed by the current user's
 * uid. Reading picks that user's entry, and saving reads the whole file, replaces the one entry
 * and writes everything back.
 */
#include "social/microblog/common/MicroblogSquareStorageManager.h"

#include "foundation/ZXULog.h"
#include "platform/files/AtomicFile.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

// Reading and saving share this text as the key, so a change of its form would leave lists already
// stored out of reach.
std::string uidKey() {
  return std::to_string(static_cast<long long>(MicroBlogComponentHelper::currentUid()));
}

plat::Value readFile(const std::string& path) {
  const auto bytes = plat::AtomicFile::read(path);
  return bytes ? plat::Value::fromPropertyList(*bytes) : plat::Value();
}

}  // namespace

std::string MicroblogSquareStorageManager::getCacheFilePath() {
  return MicroBlogComponentHelper::directoryPath(MicroBlogComponentHelper::kPlistFolder) + "/" + kSquareFile;
}

std::optional<MicroblogSquareCategoryList> MicroblogSquareStorageManager::getMicroblogSquareList() {
  return MicroblogSquareCategoryList::categoryListWithDic(readFile(getCacheFilePath())[uidKey()]);
}

void MicroblogSquareStorageManager::saveMicroblogSquareList(const MicroblogSquareCategoryList& list) {
  const std::string path = getCacheFilePath();
  plat::Value stored = readFile(path);
  // A missing or unreadable file starts an empty dictionary, while a readable one keeps the other
  // users' entries.
  if (!stored.isDictionary()) stored = plat::Value::dictionary();
  stored.set(uidKey(), MicroblogSquareCategoryList::dictionaryWith(list));
  plat::Error error;
  const std::string xml = stored.toPropertyList(&error);
  // The write is skipped when the conversion to XML fails, so the file on disk stays as it was.
  // Callers get no result; a failure is only logged.
  if (error || !plat::AtomicFile::write(path, xml, 0644, &error)) ZXU_LOG_ERROR("4_in_1_Square 缓存数据失败");
}
