/*
 * Creates the shared instance on first use, under a lock, and makes it the delegate of its own
 * image manager, whose downloads it scales by size.
 */
#include "social/microblog/postview/MicroPrivateClass.h"

#include <mutex>

#include "foundation/categories/ZXUImageScenes.h"

namespace {
std::mutex instanceMutex;
std::shared_ptr<MicroPrivateClass> instance;
}  // namespace

std::shared_ptr<MicroPrivateClass> MicroPrivateClass::sharedInstance() {
  std::lock_guard lock(instanceMutex);
  if (!instance) {
    instance = std::make_shared<MicroPrivateClass>();
    // Done here because the shared_ptr to pass exists only after make_shared returns.
    instance->imageManager_->setDelegate(instance);
  }
  return instance;
}

void MicroPrivateClass::reset() {
  std::lock_guard lock(instanceMutex);
  instance.reset();
}

plat::Image MicroPrivateClass::transformDownloadedImage(plat::WebImageManager&, const plat::Image& image,
                                                        const std::string&) {
  // One long side is enough: 100 x 400 counts as large, 300 x 300 does not.
  const bool large = image.width() >= kFullSceneSide || image.height() >= kFullSceneSide;
  return zxu_scaleImageForScenes(
      image, large ? ZXUImageCompressTypeWeiboAndIMOrigin : ZXUImageCompressTypeWeiboAndIMThumbnail);
}
