#pragma once
// The forum's own image download manager, one for the process: it keeps only reduced pictures
// (downloads of 320 points or more on a side become full-size reductions, smaller ones
// thumbnails), and refuses pictures whose header gives more than kMaxPixels pixels before
// decoding them.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/webimage/WebImageManager.h"

class ForumPrivateClass : public plat::WebImageManagerDelegate {
 public:
  static constexpr std::uint64_t kMaxPixels = 8192ull * 8192ull;
  static constexpr double kFullSizeSide = 320;

  static std::shared_ptr<ForumPrivateClass> sharedInstance();
  // A fresh instance on next use (tests).
  static void reset();

  const std::shared_ptr<plat::WebImageManager>& imageManager() const { return imageManager_; }

  // imageManager:transformDownloadedImage:withURL:
  plat::Image transformDownloadedImage(plat::WebImageManager& manager, const plat::Image& image,
                                       const std::string& url) override;

 private:
  std::shared_ptr<plat::WebImageManager> imageManager_ = std::make_shared<plat::WebImageManager>();
};
