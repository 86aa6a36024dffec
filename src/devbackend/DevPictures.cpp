#include "devbackend/DevPictures.h"

#include <cairo.h>

#include <memory>

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"
#include "tools/pictures/PictureShapes.h"

std::string DevPictures::png(const std::string& subject, const std::string& role, const std::string& tile,
                             double width, double height) {
  constexpr double kScale = 2;
  pictures::Drawing drawing{role, subject, {}, false, false, {}, tile};
  if (width > 0 && height > 0) drawing.size = pictures::Picture{width, height};
  if (!pictures::problemWith(drawing).empty()) return {};
  const pictures::Picture picture = pictures::sizeOf(drawing);
  auto canvas = plat::CairoSurface::blank(static_cast<int>(picture.width * kScale + 0.5),
                                          static_cast<int>(picture.height * kScale + 0.5));
  if (!canvas) return {};
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(canvas.get()), &cairo_destroy);
    cairo_scale(cr.get(), kScale, kScale);
    pictures::draw(cr.get(), drawing, picture);
  }
  const plat::Data bytes = plat::imageFromCairoSurface(canvas.get(), kScale).encodePNG();
  return std::string(bytes.begin(), bytes.end());
}
