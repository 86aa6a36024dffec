/*
 * Keeps name items in one property list per signed-in user, reading the whole file for a lookup
 * and rewriting it whole for a save. Each operation finds its path inside the queue block, so the
 * read, change and write of one save cannot interleave with another call on the same instance. An
 * item saved under one user is not found after another signs in.
 */
#include "social/me/sdk/MeUserDataSaveService.h"

#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "platform/files/AtomicFile.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// A missing file and a root that is not a dictionary both read as empty, so the next save starts
// from an empty dictionary.
plat::Value readRoot(const std::string& path) {
  const auto text = plat::AtomicFile::read(path);
  if (!text) return plat::Value::dictionary();
  plat::Value root = plat::Value::fromPropertyList(*text);
  return root.isDictionary() ? root : plat::Value::dictionary();
}

}  // namespace

MeUserDataSaveService::MeUserDataSaveService() : queue_(plat::DispatchQueue::serial(kQueueLabel)) {}

std::uint64_t MeUserDataSaveService::currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

std::string MeUserDataSaveService::getPlistPath() {
  const auto sandbox = ZXUSandbox::sandboxWithDomain(kDomain, std::to_string(currentUid()));
  if (!sandbox) return "";
  const std::string folder = sandbox->docPath();
  std::error_code ignored;
  // The result is ignored because a folder that could not be made shows up as a failed write
  // below.
  std::filesystem::create_directories(folder, ignored);
  const std::string path = folder + "/" + kFileName;
  if (std::filesystem::exists(path, ignored)) return path;
  const std::string empty = plat::Value::dictionary().toPropertyList();
  plat::Error error;
  if (!plat::AtomicFile::write(path, empty, 0644, &error)) {
    ZXU_LOG_ERROR("create me user data file failed: {}", error.localizedDescription());
    return "";
  }
  return path;
}

std::optional<MeUserNameItem> MeUserDataSaveService::getUserNameItem(std::uint64_t uid) {
  if (uid == 0) return std::nullopt;
  std::optional<MeUserNameItem> item;
  // The block may capture locals by reference because sync returns only after it has run. Calling
  // this from a block already on the serial queue would wait for itself.
  queue_->sync([&] {
    const std::string path = getPlistPath();
    if (path.empty()) return;
    const plat::Value root = readRoot(path);
    item = MeUserNameItem::getUserNameItemValue(root[kNameItemKey][std::to_string(uid)]);
  });
  return item;
}

void MeUserDataSaveService::saveUserNameItem(const std::optional<MeUserNameItem>& item) {
  if (!item || item->uid == 0) return;
  const plat::Value stored = item->getUserNameItemDic();
  const std::string key = std::to_string(item->uid);
  queue_->sync([&] {
    const std::string path = getPlistPath();
    if (path.empty()) return;
    plat::Value root = readRoot(path);
    // Only this uid's entry changes: saving uid 42 sets "42" in the names and carries over the
    // other names and the root's other keys.
    plat::Value names = root[kNameItemKey].isDictionary() ? root[kNameItemKey] : plat::Value::dictionary();
    names.set(key, stored);
    root.set(kNameItemKey, std::move(names));
    plat::Error error;
    if (!plat::AtomicFile::write(path, root.toPropertyList(&error), 0644, &error))
      ZXU_LOG_ERROR("write me user data file failed: {}", error.localizedDescription());
  });
}
