// campus-pictures LIST RESOURCES: draws every picture the list names into the resources folder,
// at one and two times the scale ("name.png" and "name@2x.png"; a ".jpg" name as JPEG). Each
// line of the list is "<folder under the resources> <picture name> [role]"; "." is the resources
// folder itself, and the role (see PictureShapes.h) says what the picture is on its screen where
// the name does not. Existing files are replaced, so a change of shape is one run away.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"
#include "tools/pictures/PictureShapes.h"

namespace fs = std::filesystem;

namespace {

bool write(const fs::path& file, const std::string& name, const std::string& role, double scale) {
  const pictures::Picture picture = pictures::pictureFor(name, role);
  auto canvas = plat::CairoSurface::blank(static_cast<int>(picture.width * scale + 0.5),
                                          static_cast<int>(picture.height * scale + 0.5));
  if (!canvas) return false;
  cairo_t* cr = cairo_create(canvas.get());
  cairo_scale(cr, scale, scale);
  const bool jpeg = file.extension() == ".jpg";
  if (jpeg) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  pictures::drawPicture(cr, name, picture, role);
  cairo_destroy(cr);
  const plat::Image image = plat::imageFromCairoSurface(canvas.get(), scale);
  const plat::Data bytes = jpeg ? image.encodeJPEG(0.9) : image.encodePNG();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: campus-pictures LIST RESOURCES\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "campus-pictures: cannot read " << argv[1] << "\n";
    return 1;
  }
  const fs::path resources = argv[2];
  std::string line;
  int drawn = 0;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string folder, name, role;
    if (!(fields >> folder >> name) || folder.front() == '#') continue;
    fields >> role;
    if (!role.empty() && !pictures::knownRole(role)) {
      std::cerr << "campus-pictures: " << name << " has an unknown role '" << role << "'\n";
      return 1;
    }
    fs::path asked(name);
    std::string stem = asked.stem().string();
    std::string ext = asked.extension().string();
    if (ext != ".png" && ext != ".jpg") {
      stem = asked.filename().string();
      ext = ".png";
    }
    if (stem.size() > 3 && stem[stem.size() - 3] == '@') stem.resize(stem.size() - 3);
    const fs::path dir = resources / folder / asked.parent_path();
    fs::create_directories(dir);
    for (const double scale : {1.0, 2.0}) {
      const fs::path file = dir / (stem + (scale == 1 ? "" : "@2x") + ext);
      if (!write(file, name, role, scale)) {
        std::cerr << "campus-pictures: cannot draw " << file << "\n";
        return 1;
      }
      ++drawn;
    }
  }
  std::cout << drawn << " pictures drawn\n";
  return 0;
}
