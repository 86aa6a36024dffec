#include "appframework/ImageCache.h"

#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"

namespace appfw {

plat::Image ImageCache::imageForURL(const std::string& url) const {
  const auto manager = plat::WebImageManager::sharedManager();
  plat::Image image = manager->imageFromMemoryCacheForKey(url);
  if (image.isEmpty()) image = manager->imageFromDiskCacheForKey(url);
  return image;
}

void ImageCache::storeImage(const plat::Image& image, const std::string& url, bool toDisk) const {
  plat::WebImageManager::sharedManager()->storeImage(image, url, toDisk);
}

std::string ImageCache::diskPathForURL(const std::string& url) const {
  return plat::WebImageManager::sharedManager()->diskPathForKey(url);
}

void ImageCache::loadIntoImageView(const std::shared_ptr<plat::ImageView>& view, const std::string& url,
                                   const plat::Image& placeholder, bool retryFailed,
                                   Completion completion) const {
  // Through the view's own load, which holds the download while the view asks for it (so a load
  // waiting for the network answers once it is back) and drops the answer of an address the view
  // no longer asks for (a reused row's last picture).
  plat::setImageWithURL(view, url, placeholder, retryFailed ? plat::WebImageManager::kRetryFailed : 0u,
                        [completion](const plat::Image& image, const plat::Error& error, const std::string&) {
                          if (completion) completion(image, error.code);
                        });
}

}  // namespace appfw
