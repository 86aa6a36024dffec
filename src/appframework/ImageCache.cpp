#include "appframework/ImageCache.h"

#include "platform/ui/PictureSources.h"
#include "platform/webimage/WebImageManager.h"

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
  if (view) {
    view->setImage(placeholder);
    plat::PictureSources::notePlaceholder(*view, placeholder, url);
  }
  const std::weak_ptr<plat::ImageView> weak = view;
  plat::WebImageManager::sharedManager()->downloadImageWithURL(
      url, retryFailed ? plat::WebImageManager::kRetryFailed : 0u, nullptr,
      [weak, completion, url](const plat::Image& image, const plat::Error& error, auto, const std::string&) {
        const auto target = weak.lock();
        if (target && !image.isEmpty()) {
          target->setImage(image);
          plat::PictureSources::noteLoaded(*target, image, url);
        }
        if (completion) completion(image, error.code);
      });
}

}  // namespace appfw
