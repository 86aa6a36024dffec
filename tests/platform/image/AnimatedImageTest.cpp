#include "platform/image/AnimatedImage.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/GifBytes.h"

using plat::AnimatedImage;
using plat::Data;
using plat::Image;

namespace {

int writeBytes(GifFileType* gif, const GifByteType* bytes, int n) {
  auto* out = static_cast<Data*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + n);
  return n;
}

struct Frame {
  int left, top, width, height;
  std::vector<GifByteType> pixels;  // palette indices: 0 red, 1 blue, 2 transparent where asked
  int delay;                        // hundredths of a second
  int disposal;
  bool transparent2;
};

// A GIF of a 2 x 2 canvas with a red, blue, green palette.
Data makeGif(const std::vector<Frame>& frames) {
  Data out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, writeBytes, &error);
  EXPECT_TRUE(gif);
  GifColorType colors[4] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  EGifSetGifVersion(gif, true);
  EXPECT_EQ(EGifPutScreenDesc(gif, 2, 2, 2, 0, map), GIF_OK);
  for (const auto& f : frames) {
    GraphicsControlBlock gcb{f.disposal, false, f.delay, f.transparent2 ? 2 : NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    const std::size_t n = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
    EXPECT_EQ(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr), GIF_OK);
    auto row = f.pixels;
    for (int y = 0; y < f.height; ++y)
      EXPECT_EQ(EGifPutLine(gif, row.data() + y * f.width, f.width), GIF_OK);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

std::array<std::uint8_t, 4> px(const Image& i, int x, int y) {
  return i.pixelAt(x, y);
}

TEST(AnimatedImage, GifFramesBuildOnEachOtherWithTheirDelays) {
  const Data gif = makeGif({
      {0, 0, 2, 2, {0, 0, 0, 0}, 50, DISPOSAL_UNSPECIFIED, false},  // all red, half a second
      {1, 1, 1, 1, {1}, 0, DISPOSE_BACKGROUND, false},              // blue at (1,1), no delay given
      {0, 0, 2, 1, {2, 1}, 10, DISPOSAL_UNSPECIFIED, true},         // (0,0) transparent, (1,0) blue
  });
  plat::Error error;
  const AnimatedImage a = AnimatedImage::decode(gif, 2, &error);
  ASSERT_EQ(a.frames.size(), 3u) << error.localizedDescription();
  EXPECT_EQ(a.delays, (std::vector<double>{0.5, AnimatedImage::kDefaultDelay, 0.1}));
  EXPECT_DOUBLE_EQ(a.duration(), 0.7);
  EXPECT_EQ(a.frames[0].scale(), 2);
  EXPECT_EQ(px(a.frames[0], 1, 1), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(px(a.frames[1], 1, 1), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(px(a.frames[1], 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}))
      << "earlier frame shows around";
  // The second frame was disposed to the background; the transparent pixel shows what was there.
  EXPECT_EQ(px(a.frames[2], 1, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(px(a.frames[2], 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(px(a.frames[2], 1, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));

  const Image first = Image::decode(gif);
  EXPECT_TRUE(first.samePixels(a.frames[0]));
  EXPECT_EQ(first.sourceFormat(), Image::Format::GIF);
}

TEST(AnimatedImage, BrokenGifIsAnErrorAndStillPicturesAreOneFrame) {
  Data gif = makeGif({{0, 0, 2, 2, {0, 1, 1, 0}, 10, DISPOSAL_UNSPECIFIED, false}});
  gif.resize(gif.size() / 2);
  plat::Error error;
  EXPECT_TRUE(AnimatedImage::decode(gif, 1, &error).isEmpty());
  EXPECT_EQ(error.code, Image::kCorruptData);

  Data rgba(4 * 4, 200);
  const Data png = Image::fromPixels(2, 2, rgba).encodePNG();
  const AnimatedImage still = AnimatedImage::decode(png);
  ASSERT_EQ(still.frames.size(), 1u);
  EXPECT_EQ(still.duration(), 0);
}

// giflib has no text for the error this picture raises (its one frame has no width and lies
// below its 1 x 1 canvas): reading it is a plain failure, not a crash on the missing text.
TEST(AnimatedImage, GifWhoseErrorHasNoLibraryTextFailsCleanly) {
  const Data gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00,
                    0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                    0xf9, 0x04, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
  for (const bool animated : {false, true}) {
    plat::Error error;
    EXPECT_TRUE(animated ? AnimatedImage::decode(gif, 1, &error).isEmpty()
                         : Image::decode(gif, 1, &error).isEmpty());
    EXPECT_EQ(error.code, Image::kCorruptData);
    EXPECT_NE(error.localizedDescription().find("unknown error"), std::string::npos)
        << error.localizedDescription();
  }
}

// Every frame's declared pixels are charged before the frame is read, the first's as much as a
// later one's: a frame past the bound fails the picture as too large and nothing of it is
// taken, and a picture's first frame alone reads nothing past it. A budget shared by several
// pictures is asked for each frame before it is read, and never grants past what it has.
TEST(AnimatedImage, EveryGifFrameIsChargedBeforeItIsRead) {
  const Data bombFirst = support::gifOfFrames(1, 1, {{40000, 40000}});
  const Data bombSecond = support::gifOfFrames(1, 1, {{1, 1}, {40000, 40000}});
  for (const Data* gif : {&bombFirst, &bombSecond}) {
    plat::Error error;
    EXPECT_TRUE(AnimatedImage::decode(*gif, 1, &error).isEmpty());
    EXPECT_EQ(error.code, Image::kTooLarge) << error.localizedDescription();
  }
  plat::Error error;
  EXPECT_TRUE(Image::decode(bombFirst, 1, &error).isEmpty());
  EXPECT_EQ(error.code, Image::kTooLarge);
  const Image first = Image::decode(bombSecond, 1, &error);
  ASSERT_FALSE(first.isEmpty()) << error.localizedDescription();
  EXPECT_EQ(first.pixelWidth(), 1);

  std::uint64_t left = 24'000'000;
  std::vector<std::uint64_t> asked;
  const auto admit = [&](std::uint64_t pixels) {
    asked.push_back(pixels);
    if (pixels > left) return false;
    left -= pixels;
    return true;
  };
  EXPECT_TRUE(
      Image::decodeAdmitted(support::gifOfFrames(4000, 4000, {{9000, 9000}}), admit, 1, &error).isEmpty());
  EXPECT_EQ(error.code, Image::kTooLarge);
  EXPECT_EQ(asked, (std::vector<std::uint64_t>{16'000'000, 65'000'000}));
  EXPECT_EQ(left, 8'000'000u);
}

// An interlaced frame's lines come in four passes (rows 0, 8, ...; 4, 12, ...; 2, 6, ...; then
// the odd rows) and land in their own rows.
TEST(AnimatedImage, AnInterlacedFramesLinesLandInTheirRows) {
  Data out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, writeBytes, &error);
  ASSERT_TRUE(gif);
  GifColorType colors[2] = {{255, 0, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  ASSERT_EQ(EGifPutScreenDesc(gif, 1, 10, 1, 0, map), GIF_OK);
  ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, 1, 10, true, nullptr), GIF_OK);
  // Row y is blue when y is a multiple of 3.
  for (const int y : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) {
    GifByteType index = y % 3 == 0 ? 1 : 0;
    ASSERT_EQ(EGifPutLine(gif, &index, 1), GIF_OK);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  const Image image = Image::decode(out);
  ASSERT_EQ(image.pixelHeight(), 10);
  for (int y = 0; y < 10; ++y)
    EXPECT_EQ(px(image, 0, y), (y % 3 == 0 ? std::array<std::uint8_t, 4>{0, 0, 255, 255}
                                           : std::array<std::uint8_t, 4>{255, 0, 0, 255}))
        << y;
}

}  // namespace
