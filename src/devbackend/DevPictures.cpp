#include "devbackend/DevPictures.h"

#include <cairo.h>

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"
#include "tools/pictures/PictureShapes.h"

std::string DevPictures::png(const std::string& name, const std::string& role, double width, double height) {
  constexpr double kScale = 2;
  pictures::Picture picture = pictures::pictureFor(name, role);
  if (width > 0 && height > 0) picture = {width, height};
  auto canvas = plat::CairoSurface::blank(static_cast<int>(picture.width * kScale + 0.5),
                                          static_cast<int>(picture.height * kScale + 0.5));
  if (!canvas) return {};
  cairo_t* cr = cairo_create(canvas.get());
  cairo_scale(cr, kScale, kScale);
  pictures::drawPicture(cr, name, picture, role);
  cairo_destroy(cr);
  const plat::Data bytes = plat::imageFromCairoSurface(canvas.get(), kScale).encodePNG();
  return std::string(bytes.begin(), bytes.end());
}
