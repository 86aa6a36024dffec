/*
 * Loads, scales and draws pictures, with an optional cache between the address and the loader.
 * GetImg ties these together for a view: it loads on a background queue and sets the result on the
 * main one. The loading functions block their caller and answer failure with an empty image.
 */
#include "elearning/shell/ui/ImagePropertyChange.h"

#include "elearning/shell/ui/ImageLoading.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "foundation/categories/ZXUImageCanvas.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"
#include "platform/ui/PictureSources.h"

plat::Image scaleToSize(const plat::Image& image, plat::Size size) {
  // At scale 1 the size is in pixels. The image is drawn into the whole rectangle, so a 200 by 100
  // picture asked for at 50 by 50 loses its proportions.
  ZXUImageCanvas canvas(size, 1);
  if (!canvas.valid()) return {};
  canvas.drawImage(image, {{0, 0}, size});
  return canvas.makeImage();
}

plat::Image ImageFromUrl(const std::optional<std::string>& url, const appfw::ImageCache* cache) {
  return JWImgServer::ImageFromUrl(url, cache);
}

plat::Image ImageFromUrlSBySize(const std::optional<std::string>& url, const appfw::ImageCache* cache,
                                plat::Size size) {
  if (!url) return {};
  const bool valid = plat::URL::parse(*url).has_value();
  // Escape what a URL may not hold, keeping every character that has a meaning in one.
  const std::string address = valid ? *url : plat::percentEscape(*url, ":/?#[]@!$&'()*+,;=%-._~");
  if (cache) {
    if (valid) {
      if (auto cached = cache->imageForURL(*url)) return cached;
    }
    const plat::Image image = elearning_ui::readImageAtURL(address);
    if (image.isEmpty()) return {};
    plat::Image scaled = scaleToSize(image, size);
    if (scaled.isEmpty()) return {};
    // Failed loads and failed scaling have returned by now, so no empty picture is stored. The key
    // is the caller's address, not the escaped one.
    cache->storeImage(scaled, *url);
    return scaled;
  }
  plat::Image image = elearning_ui::readImageAtURL(address);
  if (image.width() <= 0 || image.height() <= 0) return {};
  return image;
}

plat::Image ImgSeparatorStyle(plat::Size barSize, plat::Size canvasSize) {
  // A bar 100 by 2 with a canvas 320 by 44 gives an image 320 by 46: the bar lies at the top from
  // x 14, and the 44 below it stay undrawn.
  ZXUImageCanvas canvas({canvasSize.width, barSize.height + canvasSize.height}, 1);
  if (!canvas.valid()) return {};
  canvas.fillRect({{14, 0}, barSize}, plat::Color::rgb255(64, 149, 209));
  return canvas.makeImage();
}

void GetImg(const std::shared_ptr<plat::ImageView>& view, const std::optional<std::string>& url,
            const plat::Image& defaultImage, bool useCache) {
  // A weak pointer lets the view go away during a slow load; the result is then dropped.
  std::weak_ptr<plat::ImageView> weakView = view;
  plat::DispatchQueue::global()->async([weakView, url, defaultImage, useCache] {
    // The cache object lives in the task, so the pointer passed on stays valid for the whole
    // blocking call.
    const appfw::ImageCache cache;
    const plat::Image image = ImageFromUrl(url, useCache ? &cache : nullptr);
    plat::dispatchMainAsync([weakView, image, defaultImage, url] {
      const auto v = weakView.lock();
      if (!v) return;
      v->setImage(image.isEmpty() ? defaultImage : image);
      if (image.isEmpty()) plat::PictureSources::notePlaceholder(*v, v->image(), url.value_or(""));
    });
  });
}
