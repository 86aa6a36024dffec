#pragma once
// The process-wide owner of the attachment grid's picture downloads. Downloaded pictures are
// re-encoded for their display scene before the cache keeps them, so a later disk lookup under
// the same address answers the smaller picture.

#include <memory>

#include "platform/webimage/WebImageManager.h"

class MicroPrivateClass : public plat::WebImageManagerDelegate,
                          public std::enable_shared_from_this<MicroPrivateClass> {
 public:
  // Pictures with a side of at least this many points keep the full-size scene.
  static constexpr double kFullSceneSide = 320;

  static std::shared_ptr<MicroPrivateClass> sharedInstance();
  // Tests start from a fresh instance.
  static void reset();

  const std::shared_ptr<plat::WebImageManager>& imageManager() const { return imageManager_; }

  plat::Image transformDownloadedImage(plat::WebImageManager& manager, const plat::Image& image,
                                       const std::string& url) override;

 private:
  std::shared_ptr<plat::WebImageManager> imageManager_ = std::make_shared<plat::WebImageManager>();
};
