/*
 * Parses the list into ListedPicture records, then turns a record's files into image bytes and the
 * whole set into cap lines by folder. readList checks the drawings with problemWith, so those it
 * hands on have a known role and subject, which draw and capsOf test again. drawFile picks the
 * encoding from the path's extension that readList settled. slicingFiles relies on readList
 * putting the unscaled file first in a picture's files. Nothing here touches the disk: callers get
 * paths, bytes and text.
 */
#include "tools/pictures/PictureList.h"

#include <cairo.h>
#include <gif_lib.h>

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
  for (const char* ext : {".png", ".jpg", ".gif"})
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ext) == 0) s.resize(s.size() - 4);
  if (s.size() > 3 && s[s.size() - 3] == '@') s.resize(s.size() - 3);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  // The longer word comes first; the other way round, "chatinterface" would lose its "interface"
  // and leave "chat" in the key.
  for (const std::string noise : {"chatinterface", "interface"})
    if (const auto at = s.find(noise); at != std::string::npos) s.erase(at, noise.size());
  return s;
}

// The further words of a line into the drawing; the reason when one is not understood.
std::string readWords(std::istringstream& fields, Drawing& drawing) {
  // The whole word must match, so "25x25" and "12.5x30" are sizes while "25x" falls through to the
  // colours and then to the error.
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
      // Whether the role takes a colour is not settled here: problemWith refuses one for a role
      // other than "mark". When a line names two colours, the last one stays.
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
    // Blank and comment lines count too, so the number in an error is the line's place in the
    // list.
    ++number;
    std::istringstream fields(line);
    std::string folder, name;
    if (!(fields >> folder) || folder.front() == '#') continue;
    Drawing drawing;
    std::string problem;
    if (!(fields >> name >> drawing.role >> drawing.subject))
      problem = "a line needs a folder, a name, a role and a subject";
    if (problem.empty()) problem = readWords(fields, drawing);
    // Runs after readWords because it also judges the colour set there.
    if (problem.empty()) problem = problemWith(drawing);
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + (name.empty() ? "" : " (" + name + ")") + ": " + problem;
      return std::nullopt;
    }
    // A blank inside a name (the resources have one) is written "%20" in the list.
    for (std::size_t at; (at = name.find("%20")) != std::string::npos;)
      name.replace(at, 3, " ");
    // Taken once the blanks are back in the name, and before the drawing is moved into the picture
    // below.
    drawing.tile = tileKey(name);
    const fs::path asked(name);
    std::string stem = asked.stem().string();
    std::string ext = asked.extension().string();
    // A dot need not start an extension: "v1.5" splits into "v1" and ".5", so the whole file name
    // is taken back and the picture becomes "v1.5.png".
    if (ext != ".png" && ext != ".jpg" && ext != ".gif") {
      stem = asked.filename().string();
      ext = ".png";
    }
    if (stem.size() > 3 && stem[stem.size() - 3] == '@') stem.resize(stem.size() - 3);
    const fs::path dir = fs::path(folder) / asked.parent_path();
    ListedPicture picture{name, std::move(drawing), {}};
    // Scale 1 must stay first: slicingFiles takes the front file's name for the cap line.
    for (const double scale : {1.0, 2.0})
      picture.files.push_back({(dir / (stem + (scale == 1 ? "" : "@2x") + ext)).lexically_normal(), scale});
    all.push_back(std::move(picture));
  }
  return all;
}

namespace {

// The GIF library's write callback: UserData is the buffer given to EGifOpen, and returning the
// full count reports success.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<plat::Data*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// The frames as one looping GIF: a pixel less than half opaque is clear, any other takes the
// nearest colour of a fixed 6 x 7 x 6 cube, so the same drawing always gives the same bytes.
plat::Data encodeGif(const std::vector<plat::Image>& frames, int delayHundredths) {
  plat::Data out;
  if (frames.empty()) return out;
  // The first frame sets the size for the whole GIF, and later frames are read at that size, so
  // all must share it.
  const int w = frames.front().pixelWidth(), h = frames.front().pixelHeight();
  constexpr int kClear = 0, kR = 6, kG = 7, kB = 6;
  // Entry 0 is the clear one and the cube fills 1 to 252; the last three stay black and unused, as
  // a GIF table's length is a power of two. White, at levels 5, 6 and 5, is 1 + (5 * 7 + 6) * 6 +
  // 5 = 252.
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (int r = 0; r < kR; ++r)
    for (int g = 0; g < kG; ++g)
      for (int b = 0; b < kB; ++b)
        colours[1 + (r * kG + g) * kB + b] = {static_cast<GifByteType>(r * 255 / (kR - 1)),
                                              static_cast<GifByteType>(g * 255 / (kG - 1)),
                                              static_cast<GifByteType>(b * 255 / (kB - 1))};
  // Rounds to the nearest level: with 6 steps, 128 gives 767 / 255 = 3, which the table holds as
  // 153, while 127 gives 2, held as 102.
  const auto level = [](int value, int steps) { return (value * (steps - 1) + 127) / 255; };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendBytes, &error);
  if (!gif) return {};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  // Must precede the screen description, which writes the header; the loop and frame control
  // extensions belong to the later GIF version.
  EGifSetGifVersion(gif, true);
  bool done = EGifPutScreenDesc(gif, w, h, 8, kClear, map) == GIF_OK;
  // Played again and again, as a sticker is.
  const GifByteType loop[] = {1, 0, 0};
  // The block's 1 marks the loop setting and the two zero bytes are a count of 0, meaning without
  // end.
  done = done && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  std::vector<GifByteType> row(static_cast<std::size_t>(w));
  for (const auto& frame : frames) {
    if (!done) break;
    // Clearing to the background before the next frame keeps the previous position from showing
    // through its clear pixels.
    GraphicsControlBlock control{DISPOSE_BACKGROUND, false, delayHundredths, kClear};
    GifByteType extension[4];
    const auto size = EGifGCBToExtension(&control, extension);
    done = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(size), extension) == GIF_OK &&
           EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; done && y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto p = frame.pixelAt(x, y);
        row[static_cast<std::size_t>(x)] =
            p[3] < 128 ? kClear
                       : static_cast<GifByteType>(1 + (level(p[0], kR) * kG + level(p[1], kG)) * kB +
                                                  level(p[2], kB));
      }
      done = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
  }
  // Closing comes after failures as well, since it releases the writer, and on success it adds the
  // GIF's trailer to the buffer. The library keeps its own copy of the colour map, so ours is
  // freed separately.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return done ? out : plat::Data{};
}

}  // namespace

plat::Data drawFile(const ListedPicture& listed, const ListedPicture::File& file) {
  const Picture picture = sizeOf(listed.drawing);
  // Adding 0.5 rounds to whole pixels: 12.5 points make 13 pixels at scale 1 and 25 at scale 2.
  auto canvas = plat::CairoSurface::blank(static_cast<int>(picture.width * file.scale + 0.5),
                                          static_cast<int>(picture.height * file.scale + 0.5));
  if (!canvas) return {};
  const bool jpeg = file.path.extension() == ".jpg";
  if (file.path.extension() == ".gif") {
    // A sticker: its drawing, then the same a point higher, as it bobs.
    std::vector<plat::Image> frames;
    for (const double lift : {0.0, 1.0}) {
      auto frame = plat::CairoSurface::blank(static_cast<int>(picture.width * file.scale + 0.5),
                                             static_cast<int>(picture.height * file.scale + 0.5));
      if (!frame) return {};
      {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(frame.get()),
                                                                    &cairo_destroy);
        cairo_scale(cr.get(), file.scale, file.scale);
        // Follows the scaling, so the lift is in points: two pixels at scale 2.
        cairo_translate(cr.get(), 0, -lift);
        draw(cr.get(), listed.drawing, picture);
      }
      frames.push_back(plat::imageFromCairoSurface(frame.get(), file.scale));
    }
    return encodeGif(frames, 40);
  }
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(canvas.get()), &cairo_destroy);
    cairo_scale(cr.get(), file.scale, file.scale);
    // JPEG has no transparency, so clear parts need a white ground laid before the drawing.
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
    // Creates the folder's entry even when the picture has no caps, so such a folder still comes
    // out, with an empty text.
    auto& lines = folders[first.parent_path()];
    const std::string file = first.filename().string();
    // A "fill" of 30 by 12 points reaches 6 in from the edges, but its height allows only 5,
    // leaving a middle to stretch: the caps are 5 6 5 6. A later listing without caps removes the
    // earlier line.
    if (const auto caps = capsOf(picture.drawing))
      lines[file] = plat::slicing::lineFor(file, {caps->top, caps->left, caps->bottom, caps->right});
    else
      lines.erase(file);
  }
  std::vector<SlicingFile> out;
  // The maps are sorted, so the order of the list does not change the order of folders or lines.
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
