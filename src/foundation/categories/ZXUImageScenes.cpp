/*
 * Turns a picture into the size and JPEG quality that a given use calls for. Each data function
 * measures the picture, scales or cuts it through the image helpers and encodes it; the matching
 * image function decodes those same bytes, so both forms agree. Two switches choose the pair by
 * scene number. The functions for the blog list, long images and rotation stand apart from the
 * switches, and rotation draws straight onto a canvas without any JPEG step.
 */
#include "foundation/categories/ZXUImageScenes.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUImageCanvas.h"
#include "foundation/categories/ZXUImageHelper.h"

namespace {

constexpr float kBaseQuality = 0.51f;

// Measures in points as shown, not in stored pixels. A side of 0 gives an infinite aspect, which
// passes every "long picture" test below without dividing by zero.
struct Sides {
  double width, height, longSide, shortSide;
  explicit Sides(const plat::Image& image)
      : width(image.width()),
        height(image.height()),
        longSide(std::max(width, height)),
        shortSide(std::min(width, height)) {}
  // long / short, infinite for a picture with a side of 0.
  double aspect() const { return shortSide > 0 ? longSide / shortSide : INFINITY; }
};

plat::Image fit(const plat::Image& image, double side) {
  return zxu_imageScaleWithSameProportion(image, plat::Size{side, side});
}

plat::Image decoded(const plat::Data& jpeg) {
  return jpeg.empty() ? plat::Image() : plat::Image::decode(jpeg);
}

plat::Image decodedOr(const plat::Data& jpeg, const plat::Image& fallback) {
  plat::Image image = decoded(jpeg);
  return image.isEmpty() ? fallback : image;
}

// The picture is forced into a square, so proportions are not kept. The quality comes from the
// area before scaling: 320 × 320 for side 640 gives a ratio of 0.25 and a quality of 0.51 × 0.5 =
// 0.255, so an enlarged picture does not cost the bytes of a sharp one.
plat::Data avatar(const plat::Image& image, double side) {
  const Sides s(image);
  const float ratio = static_cast<float>(s.width * s.height) / static_cast<float>(side * side);
  return zxu_imageScaleToSize(image, plat::Size{side, side}).encodeJPEG(zxu_imageQualityForAreaRatio(ratio));
}

}  // namespace

float zxu_imageQualityForAreaRatio(float ratio) {
  // Both branches meet at ratio 1, where the root is 1, so quality does not jump at the reference
  // size.
  return ratio < 1 ? kBaseQuality * std::sqrt(ratio) : kBaseQuality;
}

plat::Data dataWithZXUImageCompressTypeAvatarOrigin(const plat::Image& image) {
  return avatar(image, 640);
}
plat::Data dataWithZXUImageCompressTypeAvatarThumbnail(const plat::Image& image) {
  return avatar(image, 140);
}

plat::Data dataWithZXUImageCompressTypeWeiboAndIMOrigin(const plat::Image& image) {
  const Sides s(image);
  if (s.aspect() >= 4) {
    const double area = s.width * s.height;
    // The two branches join at the limit, as 368640 / 921600 = 0.4. Above it quality falls as area
    // grows: 800 × 3200 is 2560000, which gives 0.144. The picture is encoded at its full size.
    const float quality = area > 921600 ? 368640.0f / static_cast<float>(area) : 0.4f;
    return image.encodeJPEG(quality);
  }
  // The long side is squared, so the short side has no influence: 480 × 300 gives (480 / 960)² =
  // 0.25 and a quality of 0.255.
  const float ratio = static_cast<float>(s.longSide * s.longSide) / (960.0f * 960.0f);
  // The size test is needed because fitting would also enlarge smaller pictures.
  const plat::Image scaled = s.longSide >= 960 ? fit(image, 960) : image;
  return scaled.encodeJPEG(zxu_imageQualityForAreaRatio(ratio));
}

plat::Data dataWithZXUImageCompressTypeWeiboAndIMThumbnail(const plat::Image& image) {
  const Sides s(image);
  // Taken from the whole picture, before any cut or scaling below.
  const float quality =
      zxu_imageQualityForAreaRatio(static_cast<float>(s.longSide * s.longSide) / (200.0f * 200.0f));
  if (s.aspect() >= 4) {
    // The top-left part of three to one along the long side.
    const plat::Size cut = s.height >= s.width ? plat::Size{s.shortSide, 3 * s.shortSide}
                                               : plat::Size{3 * s.shortSide, s.shortSide};
    // A 100 × 500 picture at scale 1 is cut to 100 × 300, then fitted by min(1.98, 0.66) to 66 ×
    // 198.
    return fit(zxu_imageScaleCut(image, cut), 198).encodeJPEG(quality);
  }
  return (s.longSide >= 200 ? fit(image, 200) : image).encodeJPEG(quality);
}

plat::Data zxu_dataWithImageCompressForPanorama(const plat::Image& image) {
  const Sides s(image);
  return (s.longSide >= 2048 ? fit(image, 2048) : image).encodeJPEG(kBaseQuality);
}

plat::Image zxu_ZXUImageCompressTypeAvatarOrigin(const plat::Image& image) {
  // The avatar rules fall back to the input when encoding or decoding fails. The three image rules
  // after them return an empty image instead, so their callers have to check for it.
  return decodedOr(dataWithZXUImageCompressTypeAvatarOrigin(image), image);
}
plat::Image zxu_ZXUImageCompressTypeAvatarThumbnail(const plat::Image& image) {
  return decodedOr(dataWithZXUImageCompressTypeAvatarThumbnail(image), image);
}
plat::Image zxu_ZXUImageCompressTypeWeiboAndIMOrigin(const plat::Image& image) {
  return decoded(dataWithZXUImageCompressTypeWeiboAndIMOrigin(image));
}
plat::Image zxu_ZXUImageCompressTypeWeiboAndIMThumbnail(const plat::Image& image) {
  return decoded(dataWithZXUImageCompressTypeWeiboAndIMThumbnail(image));
}
plat::Image zxu_imageCompressForPanorama(const plat::Image& image) {
  return decoded(zxu_dataWithImageCompressForPanorama(image));
}

plat::Image zxu_scaleImageForScenes(const plat::Image& image, long long scenes) {
  // The scene arrives as a plain integer, so values outside the enumeration are possible and end
  // in the default branch. A new scene needs a case here and in the data switch below.
  switch (scenes) {
    case ZXUImageCompressTypeAvatarOrigin:
      return zxu_ZXUImageCompressTypeAvatarOrigin(image);
    case ZXUImageCompressTypeAvatarThumbnail:
      return zxu_ZXUImageCompressTypeAvatarThumbnail(image);
    case ZXUImageCompressTypeWeiboAndIMOrigin:
      return zxu_ZXUImageCompressTypeWeiboAndIMOrigin(image);
    case ZXUImageCompressTypeWeiboAndIMThumbnail:
      return zxu_ZXUImageCompressTypeWeiboAndIMThumbnail(image);
    case ZXUImageCompressTypePanorama:
      return zxu_imageCompressForPanorama(image);
    default:
      return image;
  }
}

plat::Data zxu_dataWithScaledImageForScenes(const plat::Image& image, long long scenes) {
  switch (scenes) {
    case ZXUImageCompressTypeAvatarOrigin:
      return dataWithZXUImageCompressTypeAvatarOrigin(image);
    case ZXUImageCompressTypeAvatarThumbnail:
      return dataWithZXUImageCompressTypeAvatarThumbnail(image);
    case ZXUImageCompressTypeWeiboAndIMOrigin:
      return dataWithZXUImageCompressTypeWeiboAndIMOrigin(image);
    case ZXUImageCompressTypeWeiboAndIMThumbnail:
      return dataWithZXUImageCompressTypeWeiboAndIMThumbnail(image);
    case ZXUImageCompressTypePanorama:
      return zxu_dataWithImageCompressForPanorama(image);
    default:
      return {};
  }
}

plat::Image zxu_imageScaleForBlog(const plat::Image& image) {
  const Sides s(image);
  if (s.shortSide == 0 || s.longSide <= 240) return image;
  if (s.aspect() <= 3) return fit(image, 240);
  // A tall 100 × 400 picture becomes a strip of 70 × 280, whose top 240 rows are then kept.
  // Scaling first makes the strip scale 1, so points and pixels agree in the cut.
  const plat::Image strip =
      zxu_imageScaleWithSameProportion(image, plat::Size{70, s.longSide * 70 / s.shortSide});
  return zxu_imageScaleCut(strip, plat::Size{70, 240});
}

plat::Data dataWithImageScaleForBlog(const plat::Image& image) {
  return zxu_imageScaleForBlog(image).encodeJPEG(kBaseQuality);
}

plat::Image zxu_imageCompressForLongImageWithEdgeSame(const plat::Image& image) {
  return decodedOr(image.encodeJPEG(kBaseQuality), image);
}

plat::Image zxu_imageCompressForLongImageWithEdge66x198(const plat::Image& image) {
  const Sides s(image);
  const float quality =
      zxu_imageQualityForAreaRatio(static_cast<float>(s.width * s.height) / (66.0f * 198.0f));
  return decodedOr(zxu_imageScaleToSize(image, plat::Size{66, 198}).encodeJPEG(quality), image);
}

plat::Image zxu_imageMiddlePresent(const plat::Image& image, plat::Size size) {
  // Both sides must be small for the image to be left alone. For a size of 100 × 100, a 40 × 40
  // image is returned as it is, while 40 × 60 is enlarged until its height is 100.
  if (image.width() < size.width / 2 && image.height() < size.height / 2) return image;
  return zxu_imageScaleWithSameProportion(image, size);
}

plat::Image zxu_rotateImage(const plat::Image& image, double angle) {
  if (image.isEmpty()) return image;
  const double w = image.width() * image.scale();
  const double h = image.height() * image.scale();
  // Only the size of the box is used, since turning about the origin can move its corner to
  // negative coordinates. A 200 × 100 picture turned by a quarter gives a box of 100 × 200.
  const plat::Rect box = plat::AffineTransform::rotation(angle).apply(plat::Rect{{0, 0}, {w, h}});
  ZXUImageCanvas canvas(box.size, 1);
  // The transform added last acts first, so these calls read backwards: the picture's centre moves
  // to the origin, the picture turns there, then it moves to the middle of the canvas. Swapping
  // them would push the picture off the canvas.
  canvas.concat(plat::AffineTransform::translation(box.width() / 2, box.height() / 2));
  canvas.concat(plat::AffineTransform::rotation(angle));
  canvas.concat(plat::AffineTransform::translation(-w / 2, -h / 2));
  canvas.drawImage(image, plat::Rect{{0, 0}, {w, h}});
  return canvas.makeImage();
}
