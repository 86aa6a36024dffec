/*
 * Recolours images by composing fills and draws on an off-screen canvas whose bitmap becomes the
 * result. The tint functions work at the screen scale and differ only in the blend mode they hand
 * to the shared three-argument form. Painting a rectangle works on stored pixels at the image's
 * own scale instead, and the stretchable form draws nothing, only choosing the insets. The order
 * of the canvas calls matters, since each blend reads what the earlier ones left.
 */
#include "foundation/categories/ZXUImageColor.h"

#include "platform/app/Device.h"

namespace {

double screenScale() {
  return plat::Device::current(&plat::DeviceFacts::screenScale);
}

}  // namespace

plat::Image zxu_imageWithTintColor(const plat::Image& image, const std::optional<plat::Color>& tintColor) {
  return zxu_imageWithTintColor(image, tintColor, ZXUBlendMode::DestinationIn);
}

plat::Image zxu_imageWithGradientTintColor(const plat::Image& image,
                                           const std::optional<plat::Color>& tintColor) {
  return zxu_imageWithTintColor(image, tintColor, ZXUBlendMode::Overlay);
}

plat::Image zxu_imageWithTintColor(const plat::Image& image, const std::optional<plat::Color>& tintColor,
                                   ZXUBlendMode blendMode) {
  if (!tintColor || image.isEmpty()) return image;
  const plat::Rect bounds{{0, 0}, {image.width(), image.height()}};
  ZXUImageCanvas canvas(bounds.size, screenScale());
  // The colour has to go down first: destination-in then keeps it only in proportion to the
  // image's alpha, so a pixel of alpha 0.5 ends as the colour at half strength.
  canvas.fillRect(bounds, *tintColor);
  canvas.drawImage(image, bounds, blendMode);
  // Drawing once more keeps the image's own transparency whatever the mode did.
  if (blendMode != ZXUBlendMode::DestinationIn) canvas.drawImage(image, bounds, ZXUBlendMode::DestinationIn);
  return canvas.makeImage();
}

plat::Image zxu_imageWithColor(const plat::Image& image, const plat::Color& color, const plat::Rect& rect,
                               double level) {
  if (image.isEmpty()) return image;
  // The stored pixels are coloured and the orientation is carried over, so the result shows
  // the way the image did.
  const plat::Size stored{image.pixelWidth() / image.scale(), image.pixelHeight() / image.scale()};
  ZXUImageCanvas canvas(stored, image.scale());
  canvas.drawImage(image, plat::Rect{{0, 0}, stored}, ZXUBlendMode::Normal, 1, false);
  // Source-atop leaves the alpha already on the canvas unchanged, so transparent pixels stay
  // transparent. The rectangle is measured on the stored, unturned picture.
  canvas.fillRect(rect, color, ZXUBlendMode::SourceAtop, level);
  return canvas.makeImage(image.orientation());
}

plat::Image zxu_imageWithColor(const plat::Color& color, plat::Size size) {
  ZXUImageCanvas canvas(size, screenScale());
  canvas.fillRect(plat::Rect{{0, 0}, size}, color);
  return canvas.makeImage();
}

plat::Image zxu_stretchableImageWithCapInsets(const plat::Image& image, plat::EdgeInsets capInsets) {
  if (capInsets.bottom == 0 && capInsets.right == 0) {
    // Leaves one point between the caps: height 30 with top 10 gives bottom 19, and 10 + 19 = 29.
    // If either inset is non-zero, both are used as given.
    capInsets.bottom = image.height() - (capInsets.top + 1);
    capInsets.right = image.width() - (capInsets.left + 1);
  }
  return image.resizableImage(
      plat::Image::EdgeInsets{capInsets.top, capInsets.left, capInsets.bottom, capInsets.right});
}
