/*
 * Builds the forum's image manager on first use and reduces what it downloads. The instance is
 * made under a lock, so threads asking at once get the same one, and it then serves as its own
 * manager's delegate, through which transformDownloadedImage is reached.
 */
#include "social/forum/common/ForumPrivateClass.h"

#include <mutex>

#include "foundation/categories/ZXUImageScenes.h"
#include "platform/base/ResetRegistry.h"

namespace {
std::mutex sharedMutex;
std::shared_ptr<ForumPrivateClass> sharedForumPrivate;
}  // namespace

std::shared_ptr<ForumPrivateClass> ForumPrivateClass::sharedInstance() {
  plat::ResetRegistry::addOnce<&ForumPrivateClass::reset>();
  std::lock_guard lock(sharedMutex);
  if (!sharedForumPrivate) {
    sharedForumPrivate = std::make_shared<ForumPrivateClass>();
    sharedForumPrivate->imageManager_->setMaxPixels(kMaxPixels);
    // Set here and not in a constructor, because an object has no shared_ptr to itself until
    // make_shared has returned.
    sharedForumPrivate->imageManager_->setDelegate(
        std::static_pointer_cast<plat::WebImageManagerDelegate>(sharedForumPrivate));
  }
  return sharedForumPrivate;
}

// Drops just the shared reference; a caller still holding the old instance keeps it alive.
void ForumPrivateClass::reset() {
  std::lock_guard lock(sharedMutex);
  sharedForumPrivate.reset();
}

plat::Image ForumPrivateClass::transformDownloadedImage(plat::WebImageManager& /*manager*/,
                                                        const plat::Image& image,
                                                        const std::string& /*url*/) {
  // One long side is enough: 320 by 100 counts as full size, 319 by 319 as a thumbnail.
  const bool fullSize = image.width() >= kFullSizeSide || image.height() >= kFullSizeSide;
  return zxu_scaleImageForScenes(
      image, fullSize ? ZXUImageCompressTypeWeiboAndIMOrigin : ZXUImageCompressTypeWeiboAndIMThumbnail);
}
