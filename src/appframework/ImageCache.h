#pragma once
// The framework's image cache over the platform's image download cache (one storage shared by
// every cache object): the image stored for a URL text, storing one, and loading a URL into an
// image view with a placeholder, optionally retrying addresses that failed before. The failure
// callback gets the error code.

#include <functional>
#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"

namespace appfw {

class ImageCache {
 public:
  using Completion = std::function<void(const plat::Image& image, long long errorCode)>;

  ImageCache() = default;

  plat::Image imageForURL(const std::string& url) const;
  void storeImage(const plat::Image& image, const std::string& url, bool toDisk = true) const;
  // The disk folder of the shared storage.
  std::string diskPathForURL(const std::string& url) const;

  // Shows the placeholder at once, then the loaded image (when the view is still there and still
  // asks for this address: a later load into the same view drops this one's answer). A load that
  // fails for want of a network answers again once it is back.
  void loadIntoImageView(const std::shared_ptr<plat::ImageView>& view, const std::string& url,
                         const plat::Image& placeholder, bool retryFailed,
                         Completion completion = nullptr) const;
};

}  // namespace appfw
