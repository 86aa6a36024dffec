/*
 * Sets up the shared image cache and downloader for avatars, finds the address for a uid, uploads
 * a new avatar and clears stored copies after a change. An upload encodes and sends on a global
 * queue, then returns to the main queue to clear the caches, reload the addresses and report. One
 * avatar has several addresses, by size and by the `real` flag, so clearing and reloading go
 * through both; the calls that take only a uid reach just the sizes in kAvatarSizes.
 */
#include "usercenter/sdk/UCEUserAvtarManager.h"

#include <mutex>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLCache.h"
#include "platform/webimage/MissingPictures.h"
#include "usercenter/sdk/AvatarOperationHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"
#include "usercenter/sdk/UCEWebImageDownloaderOperation.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Guards downloaderSwitched.
std::mutex switchMutex;
bool downloaderSwitched = false;

std::shared_ptr<UCUser> signedInUser() {
  const auto current = UCManager::getCurrentUser();
  return current ? current->user() : nullptr;
}

// The flag is tested and set under one lock, so two threads asking at once install the operation
// class a single time. It is set on the shared downloader, not for one request.
void useRedirectCacheOnce() {
  std::lock_guard lock(switchMutex);
  if (downloaderSwitched) return;
  downloaderSwitched = true;
  UCEWebImageDownloader::sharedDownloader()->setOperationClass(
      [](plat::URLRequest request, UCEWebImageDownloadOperation::Completion completion) {
        return std::make_shared<UCEWebImageDownloaderOperation>(std::move(request), std::move(completion));
      });
}

}  // namespace

void UCEUserAvtarManager::load() {
  const auto cache = UCEImageCache::sharedImageCache();
  cache->setMaxMemoryCost(10'485'760);
  // The server's intent is "keep forever"; the cache clamps it to a finite age.
  cache->setMaxCacheAge(INT64_MAX);
  cache->setMaxCacheSize(1'073'741'824);
  const auto downloader = UCEWebImageDownloader::sharedDownloader();
  downloader->setDownloadTimeout(60);
  downloader->setMaxConcurrentDownloads(20);
  downloader->setExecutionOrder(UCEWebImageDownloader::ExecutionOrder::LIFO);
}

// Only lets the next call install the operation class again; the one already set on the downloader
// stays.
void UCEUserAvtarManager::resetForTesting() {
  std::lock_guard lock(switchMutex);
  downloaderSwitched = false;
}

// The signed-in user's own address comes from the "real" lookup, and the operation class must be
// in place before that address is handed out for loading.
std::optional<std::string> UCEUserAvtarManager::getAvatarURLWithUid(std::uint64_t uid, std::uint64_t size) {
  if (UCUser::uce_isLoginUser(uid)) {
    useRedirectCacheOnce();
    return AvatarOperationHelper::getAvatarRealURLWithUid(uid, size, std::nullopt);
  }
  return AvatarOperationHelper::getAvatarURLWithUid(uid, size, std::nullopt);
}

void UCEUserAvtarManager::uploadUserAvtarWithImage(const std::optional<plat::Image>& image,
                                                   std::function<void(const plat::Image&)> success,
                                                   std::function<void(const plat::Error&)> failure) {
  if (!image || image->isEmpty()) {
    if (failure) failure(plat::Error::withDescription(kInvalidArgumentDomain, 0, kEmptyAvatarDescription));
    return;
  }
  // The block outlives this call, so it needs a copy of its own and not the caller's reference.
  const plat::Image picture = *image;
  plat::DispatchQueue::global()->async([picture, success = std::move(success), failure = std::move(failure)] {
    plat::Error error;
    const auto user = signedInUser();
    bool uploaded = false;
    if (!user || user->uid() == 0) {
      error = plat::Error::withDescription(kInvalidArgumentDomain, 0, "nobody is signed in");
    } else {
      const plat::Data jpeg = picture.encodeJPEG(1.0, &error);
      // Skipped when encoding failed: `uploaded` then stays false and `error` carries the
      // encoder's reason to the failure callback.
      if (!error)
        uploaded = AvatarOperationHelper::uploadUserAvtarWithUid(user->uid(), jpeg, std::nullopt, &error);
    }
    plat::dispatchMainAsync([picture, uploaded, error, success, failure] {
      if (!uploaded) {
        if (failure) failure(error);
        return;
      }
      // The caches are cleared before the success callback, so a caller that loads the avatar
      // again there does not get the old copy from them.
      removeCurrentUserAvatarCache();
      // Her own views of it on show (her lines, a first avatar after none) take the new one too,
      // whether or not the service's news of it comes.
      if (const auto user = signedInUser(); user && user->uid() != 0) userAvatarChanged(user->uid());
      if (success) success(picture);
    });
  });
}

void UCEUserAvtarManager::removeCurrentUserAvatarCache() {
  if (const auto user = signedInUser(); user && user->uid() != 0) removeUserAvatarCache(user->uid());
}

void UCEUserAvtarManager::removeUserAvatarCache(std::uint64_t uid) {
  for (const auto size : kAvatarSizes)
    removeUserAvatarCache(uid, size);
}

void UCEUserAvtarManager::userAvatarChanged(std::uint64_t uid) {
  if (uid == 0) return;
  // Clearing must come before the reloads, which could otherwise be answered from the old copies.
  removeUserAvatarCache(uid);
  const auto images = UCEWebImageManager::sharedManager();
  for (const auto size : kAvatarSizes)
    for (const bool real : {false, true})
      if (const auto address = AvatarOperationHelper::getAvatarURLWithUid(uid, std::nullopt, size, real))
        images->reload(*address);
}

void UCEUserAvtarManager::removeUserAvatarCache(std::uint64_t uid, std::uint64_t size) {
  for (const bool real : {false, true}) {
    const auto address = AvatarOperationHelper::getAvatarURLWithUid(uid, std::nullopt, size, real);
    // A combination without an address is skipped, and the other one is still cleared.
    if (!address) continue;
    // The same address is dropped from each store in turn, as a copy left in one could bring the
    // old picture back.
    plat::URLCache::sharedURLCache()->removeCachedResponseForRequest(plat::URLRequest(*address));
    UCE302ResponseDatabase::shareDatabase()->removeCachedResponseForRequest(*address);
    UCEImageCache::sharedImageCache()->removeImageForKey(*address);
    plat::MissingPictures::forget(*address);
  }
}
