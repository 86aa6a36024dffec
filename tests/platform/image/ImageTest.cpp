/*
 * Builds pictures in memory, passes them through encoding, decoding, format detection and lookup
 * by file name, and compares the pixels, sizes, scales and error codes that come back. The helpers
 * make known pixels, and bend valid JPEG and PNG bytes just enough to reach one case each: an
 * orientation tag, a false size, a great many scans. The plain tests work on bytes alone. The
 * fixture's tests read files from a sandbox made the resource folder, and lean on two settings
 * shared by the process, the main bundle's resource path and the preferred scale.
 */
#include "platform/image/Image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/files/Bundle.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;
using plat::Data;
using plat::Image;
using Orientation = Image::Orientation;

namespace {

// A w×h picture whose every pixel differs, alpha included.
Image gradient(int w, int h, double scale = 1) {
  // Four bytes a pixel, row by row from the top. Values past 255 wrap in the cast, so large
  // pictures turn into busy patterns; alpha stays at 129 or more even at 64 × 64 (255 - 63 - 63).
  Data rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      rgba.insert(rgba.end(), {std::uint8_t(x * 40), std::uint8_t(y * 60), std::uint8_t(x * y * 7),
                               std::uint8_t(255 - x - y)});
    }
  }
  return Image::fromPixels(w, h, std::move(rgba), scale);
}

Image solid(int w, int h, std::array<std::uint8_t, 4> colour) {
  Data rgba;
  for (int i = 0; i < w * h; ++i)
    rgba.insert(rgba.end(), colour.begin(), colour.end());
  return Image::fromPixels(w, h, std::move(rgba));
}

void writeBytes(const std::string& path, const Data& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // the next line of a test can read it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers: 60000 becomes 00 00 EA
// 60. It never grows the data, so at + 3 must lie inside it.
void put32(Data& d, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    d[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

// A JPEG with an Exif block carrying the orientation tag, in either byte order.
Data jpegWithOrientation(int exifValue, bool littleEndian) {
  const Data plain = solid(4, 2, {10, 20, 30, 255}).encodeJPEG(0.9);
  Data tiff =
      littleEndian
          ? Data{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, std::uint8_t(exifValue),
                 0,   0,   0,  0, 0, 0, 0}
          : Data{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, std::uint8_t(exifValue),
                 0,   0,   0, 0,  0, 0};
  Data segment{'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  // A JPEG segment's length counts its own two bytes but not the marker before them: 6 bytes of
  // Exif header and 26 of TIFF give 34, written as 0, 34.
  const std::size_t length = segment.size() + 2;
  Data out{0xFF, 0xD8, 0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length)};
  out.insert(out.end(), segment.begin(), segment.end());
  // The first two bytes of the plain JPEG are its start marker, which the new file already has;
  // copying them would put a second one after the Exif segment.
  out.insert(out.end(), plain.begin() + 2, plain.end());
  return out;
}

}  // namespace

TEST(Image, PNGKeepsEveryPixelExactly) {
  const auto original = gradient(5, 3);
  plat::Error error;
  const auto png = original.encodePNG(&error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(Image::detectFormat(png), Image::Format::PNG);
  const auto decoded = Image::decode(png, 2, &error);
  ASSERT_TRUE(decoded) << error;
  // The pictures differ in scale, 2 against 1, so this compares the pixels alone. Alpha varies
  // too, so a round trip that premultiplied the colours would show here.
  EXPECT_TRUE(decoded.samePixels(original));
  EXPECT_EQ(decoded.sourceFormat(), Image::Format::PNG);
  EXPECT_EQ(decoded.scale(), 2);
  // Sizes are in points, pixels divided by the scale: 5 / 2 and 3 / 2.
  EXPECT_EQ(decoded.width(), 2.5);
  EXPECT_EQ(decoded.height(), 1.5);
  // The gradient's formula at x = 4, y = 2: 4 * 40, 2 * 60, 4 * 2 * 7 and 255 - 4 - 2. The next
  // check is one column past the right edge, where a pixel reads as all zeros instead of failing.
  EXPECT_EQ(decoded.pixelAt(4, 2), (std::array<std::uint8_t, 4>{160, 120, 56, 249}));
  EXPECT_EQ(decoded.pixelAt(5, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(Image, JPEGIsCloseAndOpaqueAndQualityMatters) {
  // JPEG holds no alpha. The half-transparent source must come back opaque with its colour as it
  // was, not darkened or blended with a background; the tolerance of 3 is for the lossy coding.
  const auto original = solid(16, 8, {200, 100, 50, 128});
  const auto jpeg = original.encodeJPEG(0.95);
  EXPECT_EQ(Image::detectFormat(jpeg), Image::Format::JPEG);
  const auto decoded = Image::decode(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.pixelWidth(), 16);
  EXPECT_EQ(decoded.pixelHeight(), 8);
  const auto p = decoded.pixelAt(7, 3);
  EXPECT_NEAR(p[0], 200, 3);
  EXPECT_NEAR(p[1], 100, 3);
  EXPECT_NEAR(p[2], 50, 3);
  EXPECT_EQ(p[3], 255);

  const auto busy = gradient(64, 64);
  EXPECT_LT(busy.encodeJPEG(0.1).size(), busy.encodeJPEG(1.0).size());
  EXPECT_EQ(busy.encodeJPEG(-3).size(), busy.encodeJPEG(0).size());  // clamped
}

TEST(Image, JPEGOrientationTagBecomesTheOrientation) {
  // The tag's numbers follow the Exif order, which is not a steady turn: 5 to 8 are the four that
  // swap the sides. 42 is outside the range and falls back to Up.
  const std::pair<int, Orientation> cases[] = {
      {1, Orientation::Up},
      {2, Orientation::UpMirrored},
      {3, Orientation::Down},
      {4, Orientation::DownMirrored},
      {5, Orientation::LeftMirrored},
      {6, Orientation::Right},
      {7, Orientation::RightMirrored},
      {8, Orientation::Left},
      {42, Orientation::Up},
  };
  for (const bool little : {true, false}) {
    for (const auto& [tag, orientation] : cases) {
      const auto image = Image::decode(jpegWithOrientation(tag, little));
      ASSERT_TRUE(image) << tag;
      EXPECT_EQ(image.orientation(), orientation) << "tag " << tag << (little ? " II" : " MM");
    }
  }
  const auto turned = Image::decode(jpegWithOrientation(6, true));
  // The pixels stay stored as 4 × 2; the orientation changes only the size reported in points.
  EXPECT_EQ(turned.pixelWidth(), 4);
  EXPECT_EQ(turned.width(), 2);  // shown turned: sides swap
  EXPECT_EQ(turned.height(), 4);
}

TEST(Image, TellsFormatsFromTheirFirstBytes) {
  const std::pair<Data, Image::Format> cases[] = {
      {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, Image::Format::PNG},
      {{0xFF, 0xD8, 0xFF, 0xE0}, Image::Format::JPEG},
      {{'G', 'I', 'F', '8', '9', 'a'}, Image::Format::GIF},
      {{'I', 'I', 42, 0}, Image::Format::TIFF},
      {{'M', 'M', 0, 42}, Image::Format::TIFF},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, Image::Format::WebP},
      {{0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c'}, Image::Format::HEIC},
      {{0x89, 'P', 'N', 'G'}, Image::Format::Unknown},  // cut short
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, Image::Format::Unknown},
      {{}, Image::Format::Unknown},
  };
  for (const auto& [bytes, format] : cases) {
    EXPECT_EQ(Image::detectFormat(bytes), format) << Image::mimeType(format);
  }
  EXPECT_STREQ(Image::mimeType(Image::Format::JPEG), "image/jpeg");
  EXPECT_STREQ(Image::mimeType(Image::Format::Unknown), "application/octet-stream");
}

TEST(Image, BadDataGivesAnEmptyImageAndAnError) {
  Data png = gradient(2, 2).encodePNG();
  // Both cuts keep the opening bytes, so the format is still recognised and the failure is corrupt
  // data, not an unknown format. For the PNG, 40 bytes hold the signature (8) and the whole IHDR
  // chunk (25), and end inside the chunk after it.
  Data cutPng(png.begin(), png.begin() + 40);
  Data jpeg = solid(2, 2, {1, 2, 3, 255}).encodeJPEG(0.5);
  Data cutJpeg(jpeg.begin(), jpeg.begin() + 20);
  // The same picture claiming 60000×60000 pixels (the IHDR checksum mended, so only the size is
  // wrong).
  Data hugePng = png;
  // After the 8-byte signature come the IHDR's length and type, so its width is at 16 and its
  // height at 20.
  put32(hugePng, 16, 60000);
  put32(hugePng, 20, 60000);
  // The checksum covers the chunk's type and its 13 bytes of data, 17 bytes from offset 12, and
  // follows them at 29. Left stale, it could make the file fail as corrupt before its size counts.
  put32(hugePng, 29, static_cast<std::uint32_t>(crc32(0, hugePng.data() + 12, 17)));
  Data hugeJpeg = jpeg;
  // Looks for the baseline frame header, FF C0. Past the marker, two length bytes and one
  // precision byte, the height is at i + 5 and the width at i + 7, high byte first. The bound
  // keeps i + 8 inside the data.
  for (std::size_t i = 2; i + 8 < hugeJpeg.size(); ++i) {
    if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
      hugeJpeg[i + 5] = hugeJpeg[i + 7] = 0xFF;  // 65280 × 65280, within what the format allows
      hugeJpeg[i + 6] = hugeJpeg[i + 8] = 0x00;
      break;
    }
  }
  const std::pair<Data, long long> cases[] = {
      {{'h', 'e', 'l', 'l', 'o'}, Image::kUnknownFormat},
      {{'G', 'I', 'F', '8', '9', 'a', 1, 0}, Image::kCorruptData},
      {cutPng, Image::kCorruptData},
      {cutJpeg, Image::kCorruptData},
      {hugePng, Image::kTooLarge},
      {hugeJpeg, Image::kTooLarge},
  };
  for (const auto& [bytes, code] : cases) {
    // A fresh error for each case, so a code left by the one before cannot satisfy the checks.
    plat::Error error;
    const auto image = Image::decode(bytes, 1, &error);
    EXPECT_TRUE(image.isEmpty()) << code;
    EXPECT_EQ(error.domain, Image::kErrorDomain);
    EXPECT_EQ(error.code, code) << error;
  }
  plat::Error error;
  EXPECT_TRUE(Image().encodePNG(&error).empty());
  EXPECT_EQ(error.code, Image::kEmpty);
  // A 2 × 2 picture needs 16 bytes; one short is refused.
  EXPECT_TRUE(Image::fromPixels(2, 2, Data(15)).isEmpty());
}

// A grey progressive JPEG read in `scans` scans (at least 4): the DC coefficient in two scans by
// successive approximation, then the AC coefficients in bands, each band in two.
Data progressiveJpeg(int scans) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The stock handler ends the process on a fatal error, so the settings and the scan script below
  // must be valid for libjpeg. It must be in place before the compressor is created.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  // The defaults are chosen from the input colour space, so that has to be set first.
  jpeg_set_defaults(&info);
  std::vector<jpeg_scan_info> script;
  const auto scan = [&](int ss, int se, int ah, int al) {
    jpeg_scan_info s{};
    s.comps_in_scan = 1;
    s.Ss = ss;
    s.Se = se;
    s.Ah = ah;
    s.Al = al;
    script.push_back(s);
  };
  // The first scan sends the DC value without its lowest bit (Al = 1); the second adds that bit
  // (Ah = 1, Al = 0).
  scan(0, 0, 0, 1);
  scan(0, 0, 1, 0);
  // Two scans go to DC and each band takes two: 12 scans make 5 bands, 128 make 63. An odd count
  // loses one scan. More than 63 bands would leave some empty, as there are only 63 AC
  // coefficients.
  const int bands = (scans - 2) / 2;
  // Every band is sent coarsely before any is refined, since a refining scan must follow the first
  // scan of the same coefficients.
  for (int pass = 0; pass < 2; ++pass)
    for (int band = 0; band < bands; ++band) {
      // Each band starts right after the one before, and the last ends at 63. Five bands give
      // 1-12, 13-25, 26-37, 38-50 and 51-63; with 63 bands each holds a single coefficient.
      const int from = 1 + band * 63 / bands, to = (band + 1) * 63 / bands;
      scan(from, to, pass, 1 - pass);
    }
  // libjpeg keeps this pointer and reads the script while compressing, so the vector must not
  // change or go away before the compression finishes.
  info.scan_info = script.data();
  info.num_scans = static_cast<int>(script.size());
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(16);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < 16; ++x)
      row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>((x * 16 + info.next_scanline * 3) & 0xFF);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // The buffer and its size are final only after this call. libjpeg allocated the buffer but
  // leaves it to the caller, so it is copied and then freed.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Data out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// A progressive JPEG's scans are each a pass over the whole picture: a picture of a few scans
// decodes, one of more than a hundred is too large to read, however small its file.
TEST(Image, AJPEGOfTooManyScansIsTooLargeToRead) {
  plat::Error error;
  const Image few = Image::decode(progressiveJpeg(12), 1, &error);
  ASSERT_FALSE(few.isEmpty()) << error.localizedDescription();
  EXPECT_EQ(few.pixelWidth(), 16);
  // 2 + 2 * 63 = 128 scans, the most this script can make, one coefficient to a band.
  EXPECT_TRUE(Image::decode(progressiveJpeg(2 + 2 * 63), 1, &error).isEmpty());
  EXPECT_EQ(error.code, Image::kTooLarge) << error.localizedDescription();
}

// Lays out a resource folder whose files mostly differ in pixel width, so the width of a found
// image tells which file was picked. One file sits just outside the folder, and one is a PNG
// signature with nothing usable after it.
class ImageFilesTest : public TempSandboxTest {
 protected:
  void SetUp() override {
    plat::Bundle::main().setResourcePath(sandbox.path("res"));
    writeBytes(sandbox.path("res/icon.png"), gradient(2, 2).encodePNG());
    writeBytes(sandbox.path("res/icon@2x.png"), gradient(4, 4).encodePNG());
    writeBytes(sandbox.path("res/icon@3x.png"), gradient(6, 6).encodePNG());
    writeBytes(sandbox.path("res/only@2x.png"), gradient(8, 2).encodePNG());
    writeBytes(sandbox.path("res/photo.jpg"), solid(3, 3, {9, 9, 9, 255}).encodeJPEG(0.8));
    writeBytes(sandbox.path("res/skin/back.png"), gradient(1, 1).encodePNG());
    writeBytes(sandbox.path("outside.png"), gradient(1, 1).encodePNG());
    writeBytes(sandbox.path("res/broken.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0});
  }
  // The preferred scale is shared by the whole process; without this, one test's choice would
  // carry over to the next.
  void TearDown() override { Image::setPreferredScale(2); }
};

TEST_F(ImageFilesTest, NamedImagesPickTheScaleAndKeepTheirName) {
  struct Case {
    const char* name;
    double preferred;
    int pixelWidth;
    double scale;
  };
  const Case cases[] = {
      {"icon", 2, 4, 2},        {"icon", 1, 2, 1}, {"icon", 3, 6, 3},  {"icon.png", 2, 4, 2},
      {"icon@3x.png", 2, 6, 3}, {"only", 1, 8, 2}, {"photo", 2, 3, 1}, {"skin/back", 2, 1, 1},
  };
  for (const auto& c : cases) {
    Image::setPreferredScale(c.preferred);
    const auto image = Image::named(c.name);
    ASSERT_TRUE(image) << c.name << " @" << c.preferred;
    EXPECT_EQ(image.name(), c.name);
    EXPECT_EQ(image.pixelWidth(), c.pixelWidth) << c.name << " @" << c.preferred;
    EXPECT_EQ(image.scale(), c.scale) << c.name << " @" << c.preferred;
  }
  // The last case left the preferred scale at 2, so this is the 4-pixel file: 4 / 2 = 2 points.
  EXPECT_EQ(Image::named("icon").width(), 2);  // points, whatever the scale picked
  EXPECT_TRUE(Image::named("back", sandbox.path("res/skin")));
}

TEST_F(ImageFilesTest, AnImageNotFoundIsEmptyButKeepsItsName) {
  // Four ways to fail: no such file, a file that does not decode, a file that exists but lies
  // above the resource folder, and an extension that no icon file has.
  for (const char* name : {"missing", "broken", "../outside", "icon.gif"}) {
    const auto image = Image::named(name);
    EXPECT_TRUE(image.isEmpty()) << name;
    EXPECT_EQ(image.name(), name);
    EXPECT_EQ(image.width(), 0);
  }
}

TEST_F(ImageFilesTest, ANameMissingFromASettledFolderIsFoundOnceItsFileArrives) {
  // Folders unchanged for an hour: their misses are remembered.
  const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* folder : {"res", "res/skin"})
    std::filesystem::last_write_time(sandbox.path(folder), hourAgo);
  // The second round asks again for names already missed, when a remembered miss can give the
  // answer.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(Image::named("late").isEmpty());
    EXPECT_TRUE(Image::named("skin/late").isEmpty());
  }
  // Adding a file gives its folder a new modification time in place of the hour-old one, so the
  // earlier misses must not hide the new files.
  writeBytes(sandbox.path("res/late.png"), gradient(3, 3).encodePNG());
  writeBytes(sandbox.path("res/skin/late@2x.png"), gradient(5, 5).encodePNG());
  EXPECT_EQ(Image::named("late").pixelWidth(), 3);
  EXPECT_EQ(Image::named("skin/late").pixelWidth(), 5);

  // A folder that was not there when the name was missed is looked into once it is.
  EXPECT_TRUE(Image::named("new/thing").isEmpty());
  // Writing the file also creates the folder.
  writeBytes(sandbox.path("res/new/thing.png"), gradient(2, 2).encodePNG());
  EXPECT_EQ(Image::named("new/thing").pixelWidth(), 2);
}

TEST_F(ImageFilesTest, FilesGiveTheirScaleFromTheName) {
  const auto image = Image::fromFile(sandbox.path("res/icon@3x.png"));
  EXPECT_EQ(image.scale(), 3);
  // 6 pixels at the scale of 3 read from the name. The name kept is the full path, for a missing
  // file as well.
  EXPECT_EQ(image.width(), 2);
  EXPECT_EQ(image.name(), sandbox.path("res/icon@3x.png"));
  plat::Error error;
  const auto missing = Image::fromFile(sandbox.path("nope.png"), &error);
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_EQ(missing.name(), sandbox.path("nope.png"));
  EXPECT_EQ(error.code, Image::kUnreadableFile);
}

TEST(Image, CapInsetsAndCopiesShareThePixels) {
  const auto image = gradient(10, 20, 2);  // 5 × 10 points
  const auto stretchable = image.stretchableImage(2, 3);
  EXPECT_TRUE(stretchable.isResizable());
  EXPECT_EQ(stretchable.leftCapWidth(), 2);
  EXPECT_EQ(stretchable.topCapHeight(), 3);
  // The insets run top, left, bottom, right. One point is left to stretch between the caps: right
  // is 5 - 2 - 1 = 2 and bottom is 10 - 3 - 1 = 6.
  EXPECT_EQ(stretchable.capInsets(), (Image::EdgeInsets{3, 2, 6, 2}));
  EXPECT_EQ(stretchable.resizingMode(), Image::ResizingMode::Stretch);
  // A left cap of 0 means no caps across, so right is 0 too and not 5 - 0 - 1 = 4; bottom is 10 -
  // 4 - 1 = 5.
  EXPECT_EQ(image.stretchableImage(0, 4).capInsets(), (Image::EdgeInsets{4, 0, 5, 0}));

  const auto resizable = image.resizableImage({1, 2, 3, 4});
  EXPECT_EQ(resizable.capInsets(), (Image::EdgeInsets{1, 2, 3, 4}));
  EXPECT_EQ(resizable.resizingMode(), Image::ResizingMode::Tile);
  EXPECT_FALSE(image.isResizable());

  const auto turned = image.withOrientation(Orientation::Left).withScale(1).withName("n");
  // Compares addresses, not contents: the changed copies must use the very same pixel buffer. At
  // scale 1 the 10 × 20 pixels, turned on their side, are 20 points wide, while the original keeps
  // its own orientation.
  EXPECT_EQ(&turned.pixels(), &image.pixels());
  EXPECT_EQ(turned.width(), 20);
  EXPECT_EQ(turned.name(), "n");
  EXPECT_EQ(image.orientation(), Orientation::Up);
}
