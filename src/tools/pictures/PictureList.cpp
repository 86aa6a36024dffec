#include "tools/pictures/PictureList.h"

#include <cairo.h>

#include <sstream>

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"
#include "tools/pictures/PictureShapes.h"

namespace fs = std::filesystem;

namespace pictures {

std::optional<std::vector<ListedPicture>> readList(std::istream& list, std::string& error) {
  std::vector<ListedPicture> all;
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string folder, name, role;
    if (!(fields >> folder >> name) || folder.front() == '#') continue;
    fields >> role;
    if (!role.empty() && !knownRole(role)) {
      error = name + " has an unknown role '" + role + "'";
      return std::nullopt;
    }
    const fs::path asked(name);
    std::string stem = asked.stem().string();
    std::string ext = asked.extension().string();
    if (ext != ".png" && ext != ".jpg") {
      stem = asked.filename().string();
      ext = ".png";
    }
    if (stem.size() > 3 && stem[stem.size() - 3] == '@') stem.resize(stem.size() - 3);
    const fs::path dir = fs::path(folder) / asked.parent_path();
    ListedPicture picture{name, role, {}};
    for (const double scale : {1.0, 2.0})
      picture.files.push_back({(dir / (stem + (scale == 1 ? "" : "@2x") + ext)).lexically_normal(), scale});
    all.push_back(std::move(picture));
  }
  return all;
}

plat::Data drawFile(const ListedPicture& listed, const ListedPicture::File& file) {
  const Picture picture = pictureFor(listed.name, listed.role);
  auto canvas = plat::CairoSurface::blank(static_cast<int>(picture.width * file.scale + 0.5),
                                          static_cast<int>(picture.height * file.scale + 0.5));
  if (!canvas) return {};
  cairo_t* cr = cairo_create(canvas.get());
  cairo_scale(cr, file.scale, file.scale);
  const bool jpeg = file.path.extension() == ".jpg";
  if (jpeg) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  drawPicture(cr, listed.name, picture, listed.role);
  cairo_destroy(cr);
  const plat::Image image = plat::imageFromCairoSurface(canvas.get(), file.scale);
  return jpeg ? image.encodeJPEG(0.9) : image.encodePNG();
}

}  // namespace pictures
