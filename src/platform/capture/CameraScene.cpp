/*
 * Keeps one process-wide scene, a held picture with the codes zbar found in it and a change
 * counter, plus a separate picture of the camera's own. Holding a picture scans it first, then
 * swaps picture, codes and counter under one lock and posts a notification through the main queue.
 * Readers get copies, each taken under its own lock, so two calls in a row may see different
 * scenes.
 */
#include "platform/capture/CameraScene.h"

#include <zbar.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

namespace {

struct Scene {
  std::optional<Image> picture;
  std::vector<MetadataObject> codes;
  std::uint64_t version = 0;
};

Guarded<Scene>& scene() {
  static Guarded<Scene> s;
  return s;
}

// The post runs later and outside the scene's lock, so observers may call back into CameraScene.
// They see the scene as it is by then: after two quick holds, the first post may already find the
// second picture.
void announce() {
  DispatchQueue::main()->async(
      [] { NotificationCenter::defaultCenter()->post(CameraScene::kDidChangeNotification); });
}

// Null marks a symbol type without a platform name here; readCodes skips such symbols.
const char* typeOf(zbar::zbar_symbol_type_t type) {
  switch (type) {
    case zbar::ZBAR_QRCODE:
      return kMetadataObjectTypeQRCode;
    case zbar::ZBAR_EAN13:
      return kMetadataObjectTypeEAN13Code;
    case zbar::ZBAR_EAN8:
      return kMetadataObjectTypeEAN8Code;
    case zbar::ZBAR_CODE128:
      return kMetadataObjectTypeCode128Code;
    case zbar::ZBAR_CODE39:
      return kMetadataObjectTypeCode39Code;
    case zbar::ZBAR_PDF417:
      return kMetadataObjectTypePDF417Code;
    default:
      return nullptr;
  }
}

struct ScannerFree {
  void operator()(zbar::zbar_image_scanner_t* s) const { zbar::zbar_image_scanner_destroy(s); }
};
struct ImageFree {
  void operator()(zbar::zbar_image_t* i) const { zbar::zbar_image_destroy(i); }
};

}  // namespace

std::vector<MetadataObject> CameraScene::readCodes(const Image& picture) {
  if (picture.isEmpty()) return {};
  const auto& rgba = picture.pixels();
  const auto width = static_cast<std::size_t>(picture.pixelWidth());
  const auto height = static_cast<std::size_t>(picture.pixelHeight());
  // Four bytes per pixel are read below, so a shorter buffer yields no codes instead of a read
  // past its end.
  if (rgba.size() < width * height * 4) return {};
  // Luminance laid over white: a transparent background reads as the paper a code is printed on.
  std::vector<unsigned char> grey(width * height);
  for (std::size_t i = 0; i < grey.size(); ++i) {
    const double alpha = rgba[i * 4 + 3] / 255.0;
    const double y = 0.299 * rgba[i * 4] + 0.587 * rgba[i * 4 + 1] + 0.114 * rgba[i * 4 + 2];
    // The weights add up to 1, so the blend stays within 0 to 255. Opaque black gives 0, black at
    // alpha 128 gives 127, and a fully transparent pixel gives 255 whatever its colour.
    grey[i] = static_cast<unsigned char>(std::lround(y * alpha + 255.0 * (1 - alpha)));
  }
  std::unique_ptr<zbar::zbar_image_scanner_t, ScannerFree> scanner(zbar::zbar_image_scanner_create());
  // ZBAR_NONE applies the setting to all symbologies; typeOf narrows the results afterwards.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
  std::unique_ptr<zbar::zbar_image_t, ImageFree> image(zbar::zbar_image_create());
  zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // No cleanup handler is passed, so zbar only borrows grey. It is declared before image and
  // therefore destroyed after it.
  zbar::zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);
  std::vector<MetadataObject> found;
  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return found;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar::zbar_symbol_next(symbol)) {
    const char* type = typeOf(zbar::zbar_symbol_get_type(symbol));
    if (!type) continue;
    // The symbols belong to image, so their data is copied. The explicit length keeps any zero
    // bytes inside a code.
    found.push_back(MetadataObject::code(
        type, std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol))));
  }
  return found;
}

void CameraScene::hold(Image picture) {
  // Scanned before the lock is taken, so readers do not wait for zbar, and before picture is moved
  // from.
  auto codes = readCodes(picture);
  scene().with([&](Scene& s) {
    s.picture = std::move(picture);
    s.codes = std::move(codes);
    ++s.version;
  });
  ResetRegistry::addOnce<&CameraScene::reset>();
  announce();
}

void CameraScene::clear() {
  scene().with([](Scene& s) {
    s.picture.reset();
    s.codes.clear();
    ++s.version;
  });
  announce();
}

std::optional<Image> CameraScene::heldPicture() {
  return scene().get(&Scene::picture);
}

namespace {
Guarded<std::optional<Image>>& ownPicture() {
  static Guarded<std::optional<Image>> own;
  return own;
}
}  // namespace

void CameraScene::setOwnPicture(std::optional<Image> picture) {
  ownPicture().set(std::move(picture));
  announce();
}

// An empty picture counts as none in both places, so holding one lets the camera's own picture
// show through.
std::optional<Image> CameraScene::sight() {
  if (auto held = heldPicture(); held && !held->isEmpty()) return held;
  auto own = ownPicture().get();
  if (own && own->isEmpty()) own.reset();
  return own;
}

std::vector<MetadataObject> CameraScene::codes() {
  return scene().get(&Scene::codes);
}

std::uint64_t CameraScene::version() {
  return scene().get(&Scene::version);
}

// Also puts the counter back to 0, and posts no notification. The own picture lives outside Scene
// and is untouched.
void CameraScene::reset() {
  scene().set(Scene{});
}

}  // namespace plat
