/*
 * Turns text into QR pictures in two ways that share encode(), which asks libqrencode for the
 * modules. One draws black vector squares with cairo on a canvas of the asked size; the other
 * writes one pixel a module straight into an RGBA buffer. In both, a failed encode ends in an
 * empty image.
 */
#include "uikit/qrcode/QRCodeGenerator.h"

#include <cairo.h>
#include <qrencode.h>

#include <cmath>
#include <memory>

namespace {

QRecLevel levelOf(QRCodeGenerator::Level level) {
  switch (level) {
    case QRCodeGenerator::Level::L:
      return QR_ECLEVEL_L;
    case QRCodeGenerator::Level::M:
      return QR_ECLEVEL_M;
    case QRCodeGenerator::Level::Q:
      return QR_ECLEVEL_Q;
    case QRCodeGenerator::Level::H:
      return QR_ECLEVEL_H;
  }
  // Reached only by a value outside the enumeration.
  return QR_ECLEVEL_L;
}

// Lets unique_ptr release the code through libqrencode, on the failing path of encode() too.
struct CodeFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::optional<QRModules> QRCodeGenerator::encode(const std::string& text, Level level) {
  if (text.empty()) return std::nullopt;
  // Version 0 lets the library choose the size. The text passes as a C string, so it ends at its
  // first NUL byte.
  std::unique_ptr<QRcode, CodeFree> code(QRcode_encodeString(text.c_str(), 0, levelOf(level), QR_MODE_8, 1));
  if (!code || code->width <= 0) return std::nullopt;
  QRModules modules;
  modules.width = code->width;
  const auto count = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
  modules.data.assign(code->data, code->data + count);
  return modules;
}

plat::Image QRCodeGenerator::qrImageForString(const std::string& text, double imageSize) {
  const auto code = encode(text, Level::L);
  if (!code) return {};
  const int side = static_cast<int>(std::trunc(imageSize));
  auto canvas = plat::CairoSurface::blank(side, side);
  if (!canvas) return {};
  cairo_t* cr = cairo_create(canvas.get());
  drawQRCode(*code, cr, side);
  cairo_destroy(cr);
  return plat::imageFromCairoSurface(canvas.get(), 1);
}

void QRCodeGenerator::drawQRCode(const QRModules& code, cairo_t* context, double size) {
  // For size 270 and width 21, z is 270 ÷ 27 = 10, and module (0, 0) starts at (30, 30).
  const float z = static_cast<float>(size) / static_cast<float>(code.width + 6);
  cairo_set_source_rgb(context, 0, 0, 0);
  for (int y = 0; y < code.width; ++y) {
    for (int x = 0; x < code.width; ++x) {
      // Only bit 0 tells dark from light; libqrencode uses the other bits for the module's role.
      if ((code.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(code.width) +
                     static_cast<std::size_t>(x)] &
           1) == 0)
        continue;
      cairo_rectangle(context, z * static_cast<float>(x + 3), z * static_cast<float>(y + 3), z, z);
    }
  }
  // The loop only gathers rectangles in the path; this one call paints them.
  cairo_fill(context);
}

plat::Image QRCodeGenerator::filterImageForString(const std::string& text) {
  const auto code = encode(text, Level::M);
  if (!code) return {};
  const int side = code->width + 2 * kQuietZone;
  // Every byte starts at 0xff, opaque white, so the quiet zone needs no drawing and dark modules
  // clear just red, green and blue. Width 21 gives a side of 29.
  plat::Data rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 0xff);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      if ((code->data[static_cast<std::size_t>(y) * static_cast<std::size_t>(code->width) +
                      static_cast<std::size_t>(x)] &
           1) == 0)
        continue;
      const auto at = (static_cast<std::size_t>(y + kQuietZone) * static_cast<std::size_t>(side) +
                       static_cast<std::size_t>(x + kQuietZone)) *
                      4;
      rgba[at] = rgba[at + 1] = rgba[at + 2] = 0;
    }
  }
  return plat::Image::fromPixels(side, side, std::move(rgba), 1);
}
