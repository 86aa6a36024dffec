#pragma once
// Images for the e-learning views: bundle images by name, one-point colour images, image views
// placed in a frame, stretchable images, and pictures downloaded from an address, optionally
// through the framework's image cache. The downloads block: they run on background queues, and
// the two filling calls dispatch them there and come back to the main queue.

#include <memory>
#include <optional>
#include <string>

#include "appframework/ImageCache.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class JWImgServer {
 public:
  // Where an image sits in a frame (GetImgVwByImageName): 0 centred, 1 and 3 left and
  // vertically centred, 2 right and vertically centred, 4 and 5 bottom left, others top left.
  enum : long long { kAlignCenter = 0, kAlignLeft = 1, kAlignRight = 2, kAlignBottom = 4 };

  static std::shared_ptr<JWImgServer> shareInstance();

  // The bundle image of that name; the type is not used.
  plat::Image getImageByName(const std::string& name, const std::string& type) const;
  // One point square of the colour.
  plat::Image createImageWithColor(const plat::Color& color) const;

  // A new image view with the bundle image in its own size, placed in the frame by the mode (a
  // frame side of 0 takes the image's), added to the parent.
  static std::shared_ptr<plat::ImageView> GetImgVwByImageName(const std::string& name,
                                                              const std::shared_ptr<plat::View>& parentView,
                                                              plat::Rect borderFrame, long long mode);
  // A new image view of the frame with the bundle image stretchable from its centre, added to
  // the parent behind its other subviews.
  static std::shared_ptr<plat::ImageView> GetBorderImgVwByImgName(
      const std::string& name, const std::shared_ptr<plat::View>& parentView, plat::Rect borderFrame);
  // The bundle image resizable from its centre (caps of half the side less 1) with the mode (0
  // tile, 1 stretch); on systems before 6 stretchable with caps of half the side.
  static plat::Image GetImage(const std::string& name, long long resizeMode);

  // Shows the picture of the address in the image view once it has come; no address shows the
  // default bundle image; an address that gives no picture leaves the view as it was. Returns at
  // once.
  static void setImageViewContent_parentView(const std::shared_ptr<plat::ImageView>& imageView,
                                             const std::optional<std::string>& imageUrl,
                                             const std::string& defaultImageName, bool saveCache);

  // The picture of the address, from the cache when it holds one (a downloaded one is stored
  // there); nothing for no address or an unreadable one. Blocks: background queues only.
  static plat::Image ImageFromUrl(const std::optional<std::string>& url, const appfw::ImageCache* cache);
};
