#pragma once
// The images of the smiley bundle, cached in memory by their bundle path. The cache empties
// itself on the platform's memory warning.

#include <memory>
#include <string>

#include "platform/base/MemoryCache.h"
#include "platform/image/Image.h"

class Smiley_AppearanceManager {
 public:
  static std::shared_ptr<Smiley_AppearanceManager> instance();
  static void resetInstance();

  // The image "QYVSmileyBundle.bundle/<name>" of the main bundle, from the cache or loaded and
  // then cached; an empty image when the name is empty or nothing is found.
  static plat::Image imageNamed(const std::string& name);

  plat::MemoryCache& imageCache() { return imageCache_; }

  Smiley_AppearanceManager();
  ~Smiley_AppearanceManager();

 private:
  plat::MemoryCache imageCache_{"Smiley_AppearanceManager"};
};
