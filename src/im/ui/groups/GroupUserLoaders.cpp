/*
 * Keeps one process-wide set of loader functions that forward to the user centre and the avatar
 * view. shared hands out a mutable reference to it, so a replaced member applies to all later
 * callers until reset assigns a fresh real set.
 */
#include "im/ui/groups/GroupUserLoaders.h"

#include "platform/base/NoDestructor.h"
#include "platform/base/ResetRegistry.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

GroupUserLoaders& storage() {
  static plat::NoDestructor<GroupUserLoaders> loaders(GroupUserLoaders::real());
  return *loaders;
}

}  // namespace

GroupUserLoaders GroupUserLoaders::real() {
  GroupUserLoaders loaders;
  loaders.setTextWithUid = [](const std::shared_ptr<plat::Label>& label, std::uint64_t uid) {
    UCUserInterface::setTextWithUid(label, uid);
  };
  loaders.cancelCurrentTextLoad = [](const plat::Label& label) {
    UCUserInterface::cancelCurrentTextLoad(label);
  };
  loaders.setImageWithUid = [](const std::shared_ptr<CircleAvatarView>& view, std::uint64_t uid) {
    view->setImageWithUid(uid);
  };
  loaders.cancelCurrentUidImageLoad = [](CircleAvatarView& view) { view.cancelCurrentUidImageLoad(); };
  loaders.setGrpAvatarWithGid = [](const std::shared_ptr<CircleAvatarView>& view, std::uint64_t gid) {
    view->setGrpAvatarWithGid(gid);
  };
  loaders.userInfoFromMemoryWithUid = [](std::uint64_t uid) {
    return UCEUserInfoCache::sharedUserInfoCache()->userInfoFromMemoryWithUid(uid);
  };
  loaders.userInfoSyncWithUid = [](std::uint64_t uid) {
    return UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid);
  };
  return loaders;
}

GroupUserLoaders& GroupUserLoaders::shared() {
  // Registered before the set is handed out, so whatever a caller installs through the reference
  // is covered by the process-wide reset.
  plat::ResetRegistry::addOnce<&GroupUserLoaders::reset>();
  return storage();
}

void GroupUserLoaders::reset() {
  // Assigns in place, so references obtained earlier from shared stay valid and see the real
  // loaders again.
  storage() = real();
}
