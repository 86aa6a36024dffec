/*
 * Redraws an image, stretched without regard to its proportions, on a canvas whose sides are cut
 * down to whole pixels: 99.9 × 50.2 gives 99 × 50.
 */
#include "uikit/qrcode/QRScale.h"

#include <cairo.h>

#include <cmath>

#include "platform/image/CairoSurface.h"

namespace QRScale {

plat::Image TransformtoSize(const plat::Image& image, plat::Size size) {
  if (image.isEmpty()) return {};
  auto canvas = plat::CairoSurface::blank(static_cast<int>(std::floor(size.width)),
                                          static_cast<int>(std::floor(size.height)));
  if (!canvas) return {};
  cairo_t* cr = cairo_create(canvas.get());
  plat::cairoDrawImage(cr, image, 0, 0, canvas.pixelWidth(), canvas.pixelHeight());
  cairo_destroy(cr);
  return plat::imageFromCairoSurface(canvas.get(), 1);
}

}  // namespace QRScale
