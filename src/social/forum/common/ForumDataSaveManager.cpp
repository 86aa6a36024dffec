/*
 * Keeps a post id in a property-list file and runs the work on that file on one serial queue. The
 * two pid methods enter onQueue, find the path with plistPath, then read or rewrite the file
 * inside that one block. A failure on the way ends the block early: a read gives 0 and a save
 * changes nothing.
 */
#include "social/forum/common/ForumDataSaveManager.h"

#include <filesystem>

#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/AtomicFile.h"
#include "social/forum/common/UIForumImageSession.h"

namespace {

// A missing file, bytes that do not parse and a root that is not a dictionary all give nullopt,
// and callers treat them alike.
std::optional<plat::Value> readDictionary(const std::string& path) {
  const auto bytes = plat::AtomicFile::read(path);
  if (!bytes) return std::nullopt;
  plat::Error error;
  plat::Value value = plat::Value::fromPropertyList(*bytes, &error);
  if (error || !value.isDictionary()) return std::nullopt;
  return value;
}

[[nodiscard]] bool writeDictionary(const std::string& path, const plat::Value& dictionary) {
  plat::Error error;
  const std::string xml = dictionary.toPropertyList(&error);
  return !error && plat::AtomicFile::write(path, xml, 0644, &error);
}

}  // namespace

std::shared_ptr<ForumDataSaveManager> ForumDataSaveManager::currentManager() {
  return plat::SharedInstance<ForumDataSaveManager>::get();
}

void ForumDataSaveManager::resetShared() {
  plat::SharedInstance<ForumDataSaveManager>::reset();
}

ForumDataSaveManager::ForumDataSaveManager() : serviceQueue_(plat::DispatchQueue::serial(kQueueLabel)) {}

// The work has finished when this returns, so blocks may capture the caller's locals by reference.
void ForumDataSaveManager::onQueue(const std::function<void()>& work) {
  // Waiting for the queue from a block already on it would never end.
  if (serviceQueue_->isCurrent())
    work();
  else
    serviceQueue_->sync(work);
}

std::string ForumDataSaveManager::getPlistPath() {
  std::string path;
  onQueue([&] { path = plistPath(); });
  return path;
}

// Asks a fresh session for the sandbox on each call instead of keeping the path. An existing file
// is not opened here; a damaged one is caught later by readDictionary.
std::string ForumDataSaveManager::plistPath() {
  const auto sandbox = UIForumImageSession().sandbox();
  if (!sandbox) return {};
  const std::string path = sandbox->docPath() + "/" + kFileName;
  if (std::filesystem::exists(path)) return path;
  return writeDictionary(path, plat::Value::dictionary()) ? path : std::string();
}

std::uint64_t ForumDataSaveManager::getMaxHotForumPid() {
  std::uint64_t pid = 0;
  onQueue([&] {
    const std::string path = plistPath();
    if (path.empty()) return;
    if (const auto data = readDictionary(path))
      pid = zxu_safeNumberObjectForKey(*data, kMaxHotForumPidKey).unsignedLongLongValue();
  });
  return pid;
}

void ForumDataSaveManager::saveMaxHotForumPid(std::uint64_t pid) {
  // Reading, changing and writing share one block, so no other save slips in between and the
  // dictionary's other keys survive. The id is stored as given, without comparing it with the old
  // one.
  onQueue([&] {
    const std::string path = plistPath();
    if (path.empty()) return;
    auto data = readDictionary(path);
    if (!data) return;
    data->set(kMaxHotForumPidKey, plat::Value(static_cast<unsigned long long>(pid)));
    ZXU_LOG_IF_NOT_WRITTEN(writeDictionary(path, *data), "the forum id is not remembered at the next start");
  });
}
