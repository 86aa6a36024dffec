#pragma once
// How the group rows load a person's display name and avatar, and a group's avatar, by id: the
// user centre's label loader and the round avatar's loaders; and how the group pages look a user
// up in the user-information cache. Rows cancel the pending load before
// starting the next, so a reused row never shows a late answer for its earlier id. Tests install
// loaders of their own; the process-wide reset puts the real ones back.

#include <cstdint>
#include <functional>
#include <memory>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/Label.h"
#include "usercenter/sdk/UCUser.h"

struct GroupUserLoaders {
  std::function<void(const std::shared_ptr<plat::Label>& label, std::uint64_t uid)> setTextWithUid;
  std::function<void(const plat::Label& label)> cancelCurrentTextLoad;
  std::function<void(const std::shared_ptr<CircleAvatarView>& view, std::uint64_t uid)> setImageWithUid;
  std::function<void(CircleAvatarView& view)> cancelCurrentUidImageLoad;
  // The group's avatar address by id, "face_group.png" until it arrives or when there is none.
  std::function<void(const std::shared_ptr<CircleAvatarView>& view, std::uint64_t gid)> setGrpAvatarWithGid;
  // The cached user from memory only; nothing when absent.
  std::function<std::shared_ptr<UCUser>(std::uint64_t uid)> userInfoFromMemoryWithUid;
  // Memory, then disk, then the network: never on the main thread. Nothing when not found.
  std::function<std::shared_ptr<UCUser>(std::uint64_t uid)> userInfoSyncWithUid;

  static GroupUserLoaders& shared();
  static GroupUserLoaders real();
  static void reset();
};
