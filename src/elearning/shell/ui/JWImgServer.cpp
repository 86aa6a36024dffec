/*
 * Turns bundle names, colours and addresses into images and image views. The bundle helpers work
 * at once on the calling thread, while setImageViewContent_parentView runs the blocking
 * ImageFromUrl on a global queue and hands the result to the main queue. The cache is optional and
 * passed as a pointer, with null meaning a plain download.
 */
#include "elearning/shell/ui/JWImgServer.h"

#include <algorithm>
#include <cstdlib>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ImageLoading.h"
#include "platform/app/Device.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"

std::shared_ptr<JWImgServer> JWImgServer::shareInstance() {
  return plat::SharedInstance<JWImgServer>::get();
}

plat::Image JWImgServer::getImageByName(const std::string& name, const std::string& /*type*/) const {
  return imageFrombundle(name);
}

plat::Image JWImgServer::createImageWithColor(const plat::Color& color) const {
  // Clamped first, because a value outside the byte range must not reach the cast; adding 0.5
  // rounds to nearest, so 0.5 becomes 128.
  auto channel = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
  plat::Data pixel = {channel(color.red()), channel(color.green()), channel(color.blue()),
                      channel(color.alpha())};
  return plat::Image::fromPixels(1, 1, std::move(pixel));
}

std::shared_ptr<plat::ImageView> JWImgServer::GetImgVwByImageName(
    const std::string& name, const std::shared_ptr<plat::View>& parentView, plat::Rect borderFrame,
    long long mode) {
  const plat::Image image = imageFrombundle(name);
  const double iw = image.width();
  const double ih = image.height();
  // A side of 0 takes the image's own, which makes the offset on that axis 0 in every mode.
  const double w = borderFrame.size.width == 0 ? iw : borderFrame.size.width;
  const double h = borderFrame.size.height == 0 ? ih : borderFrame.size.height;
  double dx = 0;
  double dy = 0;
  // A 20 by 10 image in a 100 by 44 frame gets the offset (40, 17) in mode 0 and (80, 17) in mode
  // 2. The image is never shrunk: one larger than the frame gets negative offsets where it is
  // centred and overhangs evenly.
  switch (mode) {
    case 0:
      dx = (w - iw) / 2;
      dy = (h - ih) / 2;
      break;
    case 1:
    case 3:
      dy = (h - ih) / 2;
      break;
    case 2:
      dx = w - iw;
      dy = (h - ih) / 2;
      break;
    case 4:
    case 5:
      dy = h - ih;
      break;
    default:
      break;
  }
  auto view = std::make_shared<plat::ImageView>(
      plat::Rect{{borderFrame.origin.x + dx, borderFrame.origin.y + dy}, {iw, ih}});
  view->setImage(image);
  // Without a parent the view is just returned, and the caller has to place it.
  if (parentView) parentView->addSubview(view);
  return view;
}

std::shared_ptr<plat::ImageView> JWImgServer::GetBorderImgVwByImgName(
    const std::string& name, const std::shared_ptr<plat::View>& parentView, plat::Rect borderFrame) {
  const plat::Image image = imageFrombundle(name);
  auto view = std::make_shared<plat::ImageView>(borderFrame);
  view->setImage(
      image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2)));
  if (parentView) parentView->insertSubview(view, 0);
  return view;
}

plat::Image JWImgServer::GetImage(const std::string& name, long long resizeMode) {
  const plat::Image image = imageFrombundle(name);
  // Reads the leading number only, so "9.3.5" counts as 9.3; text that starts with no number gives
  // 0 and takes the older path below.
  const double version = std::atof(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str());
  if (version >= 6) {
    // Leaves a 2 point strip in the middle to repeat or stretch: a side of 20 has caps of 9 and 9.
    const double v = image.height() / 2 - 1;
    const double hCap = image.width() / 2 - 1;
    return image.resizableImage({v, hCap, v, hCap}, resizeMode == 1 ? plat::Image::ResizingMode::Stretch
                                                                    : plat::Image::ResizingMode::Tile);
  }
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

void JWImgServer::setImageViewContent_parentView(const std::shared_ptr<plat::ImageView>& imageView,
                                                 const std::optional<std::string>& imageUrl,
                                                 const std::string& defaultImageName, bool saveCache) {
  // Loaded before the dispatch, so the background task only carries the finished picture along.
  const plat::Image fallback = imageFrombundle(defaultImageName);
  // The download may outlast the screen; a weak reference lets the view go meanwhile, and the
  // result is then discarded.
  std::weak_ptr<plat::ImageView> weakView = imageView;
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)
      ->async([weakView, imageUrl, fallback, saveCache] {
        if (!imageUrl) {
          plat::dispatchMainAsync([weakView, fallback] {
            if (auto view = weakView.lock()) view->setImage(fallback);
          });
          return;
        }
        // Local to the task, which is enough because ImageFromUrl uses the pointer only while it
        // runs.
        const appfw::ImageCache cache;
        const plat::Image image = ImageFromUrl(imageUrl, saveCache ? &cache : nullptr);
        plat::dispatchMainAsync([weakView, image] {
          auto view = weakView.lock();
          // The fallback is for an absent address only; after a failed download the view keeps
          // what it shows.
          if (!view || image.isEmpty()) return;
          view->setImage(image);
          view->setNeedsLayout();
        });
      });
}

// With a cache, a hit returns without a download and a miss is stored under the address for the
// next call.
plat::Image JWImgServer::ImageFromUrl(const std::optional<std::string>& url, const appfw::ImageCache* cache) {
  if (!url) return {};
  if (cache) {
    if (auto cached = cache->imageForURL(*url)) return cached;
    plat::Image image = elearning_ui::readImageAtURL(*url);
    // An empty result is not stored, so a failed address is tried again next time.
    if (!image.isEmpty()) cache->storeImage(image, *url);
    return image;
  }
  plat::Image image = elearning_ui::readImageAtURL(*url);
  // Reduces any picture without an area to the empty image, so callers need only test isEmpty.
  if (image.width() <= 0 || image.height() <= 0) return {};
  return image;
}
