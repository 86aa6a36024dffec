#include "tools/pictures/PictureList.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"
#include "platform/image/ImageSlicing.h"
#include "tools/pictures/PictureCanvas.h"

namespace fs = std::filesystem;

namespace pictures {

namespace {

// What an icon's tile colour is chosen by: the name without folders, extension and scale, in
// lower case, and without the chat screens' prefix (so their tiles keep their colours).
std::string tileKey(const std::string& name) {
  std::string s = fs::path(name).filename().string();
  for (const char* ext : {".png", ".jpg"})
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ext) == 0) s.resize(s.size() - 4);
  if (s.size() > 3 && s[s.size() - 3] == '@') s.resize(s.size() - 3);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const std::string noise : {"chatinterface", "interface"})
    if (const auto at = s.find(noise); at != std::string::npos) s.erase(at, noise.size());
  return s;
}

// The further words of a line into the drawing; the reason when one is not understood.
std::string readWords(std::istringstream& fields, Drawing& drawing) {
  static const std::regex sized("([0-9]+(?:\\.[0-9]+)?)x([0-9]+(?:\\.[0-9]+)?)");
  for (std::string word; fields >> word;) {
    std::smatch size;
    if (word == "pressed") {
      drawing.pressed = true;
    } else if (word == "disabled") {
      drawing.disabled = true;
    } else if (std::regex_match(word, size, sized)) {
      drawing.size = Picture{std::stod(size[1].str()), std::stod(size[2].str())};
    } else if (namedColour(word)) {
      drawing.colour = word;
    } else {
      return "an unknown word '" + word + "'";
    }
  }
  return {};
}

}  // namespace

std::optional<std::vector<ListedPicture>> readList(std::istream& list, std::string& error) {
  std::vector<ListedPicture> all;
  int number = 0;
  for (std::string line; std::getline(list, line);) {
    ++number;
    std::istringstream fields(line);
    std::string folder, name;
    if (!(fields >> folder) || folder.front() == '#') continue;
    Drawing drawing;
    std::string problem;
    if (!(fields >> name >> drawing.role >> drawing.subject))
      problem = "a line needs a folder, a name, a role and a subject";
    if (problem.empty()) problem = readWords(fields, drawing);
    if (problem.empty()) problem = problemWith(drawing);
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + (name.empty() ? "" : " (" + name + ")") + ": " + problem;
      return std::nullopt;
    }
    // A blank inside a name (the resources have one) is written "%20" in the list.
    for (std::size_t at; (at = name.find("%20")) != std::string::npos;)
      name.replace(at, 3, " ");
    drawing.tile = tileKey(name);
    const fs::path asked(name);
    std::string stem = asked.stem().string();
    std::string ext = asked.extension().string();
    if (ext != ".png" && ext != ".jpg") {
      stem = asked.filename().string();
      ext = ".png";
    }
    if (stem.size() > 3 && stem[stem.size() - 3] == '@') stem.resize(stem.size() - 3);
    const fs::path dir = fs::path(folder) / asked.parent_path();
    ListedPicture picture{name, std::move(drawing), {}};
    for (const double scale : {1.0, 2.0})
      picture.files.push_back({(dir / (stem + (scale == 1 ? "" : "@2x") + ext)).lexically_normal(), scale});
    all.push_back(std::move(picture));
  }
  return all;
}

plat::Data drawFile(const ListedPicture& listed, const ListedPicture::File& file) {
  const Picture picture = sizeOf(listed.drawing);
  auto canvas = plat::CairoSurface::blank(static_cast<int>(picture.width * file.scale + 0.5),
                                          static_cast<int>(picture.height * file.scale + 0.5));
  if (!canvas) return {};
  const bool jpeg = file.path.extension() == ".jpg";
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(canvas.get()), &cairo_destroy);
    cairo_scale(cr.get(), file.scale, file.scale);
    if (jpeg) {
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_paint(cr.get());
    }
    draw(cr.get(), listed.drawing, picture);
  }
  const plat::Image image = plat::imageFromCairoSurface(canvas.get(), file.scale);
  return jpeg ? image.encodeJPEG(0.9) : image.encodePNG();
}

std::vector<SlicingFile> slicingFiles(const std::vector<ListedPicture>& pictures) {
  // Folder -> file name -> line; a file the list names twice is drawn last by its last line.
  std::map<fs::path, std::map<std::string, std::string>> folders;
  for (const auto& picture : pictures) {
    const fs::path& first = picture.files.front().path;
    auto& lines = folders[first.parent_path()];
    const std::string file = first.filename().string();
    if (const auto caps = capsOf(picture.drawing))
      lines[file] = plat::slicing::lineFor(file, {caps->top, caps->left, caps->bottom, caps->right});
    else
      lines.erase(file);
  }
  std::vector<SlicingFile> out;
  for (const auto& [folder, lines] : folders) {
    std::string text;
    if (!lines.empty())
      text =
          "# The caps (top left bottom right, in points) of the pictures here drawn with rounded ends,\n"
          "# written by campus-pictures from its list.\n";
    for (const auto& [file, line] : lines)
      text += line + "\n";
    out.push_back({folder / plat::slicing::kFileName, std::move(text)});
  }
  return out;
}

}  // namespace pictures
