#pragma once
// The avatar address every avatar view uses, the avatar upload of the signed-in user and the
// dropping of every cached copy of an avatar. The signed-in user's own avatar goes through the
// redirecting address (so a new picture shows at once); everyone else's through the static one.
// The first address asked for the signed-in user switches the image downloader to the
// redirect-cache operation for the rest of the process.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"

class UCEUserAvtarManager {
 public:
  static constexpr const char* kInvalidArgumentDomain = "NSInvalidArgumentException";
  static constexpr const char* kEmptyAvatarDescription = "头像不能为空";
  static constexpr std::uint64_t kAvatarSizes[] = {0, 80, 120, 160, 240, 320, 480, 640, 960};

  // The image download cache's settings, made once at start-up.
  static void load();
  // Tests: the downloader switch may happen again.
  static void resetForTesting();

  static std::optional<std::string> getAvatarURLWithUid(std::uint64_t uid, std::uint64_t size = 80);

  // Success(image) or failure(error) on the main queue; no image fails at once on the caller's
  // thread. The old avatar's cached copies go only after a successful upload.
  static void uploadUserAvtarWithImage(const std::optional<plat::Image>& image,
                                       std::function<void(const plat::Image&)> success,
                                       std::function<void(const plat::Error&)> failure);

  static void removeCurrentUserAvatarCache();
  static void removeUserAvatarCache(std::uint64_t uid);
  // The address of both forms from the redirect cache and the image cache.
  static void removeUserAvatarCache(std::uint64_t uid, std::uint64_t size);
  // The service told that the user's avatar changed: every kept copy goes, and every view still
  // showing one of its addresses is answered the new picture.
  static void userAvatarChanged(std::uint64_t uid);
};
