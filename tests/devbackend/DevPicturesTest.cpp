// The seeded pictures the development backend draws where the real services keep designed ones.
#include <gtest/gtest.h>

#include "devbackend/DevPictures.h"
#include "platform/image/Image.h"

namespace {

plat::Image decoded(const std::string& png) {
  return plat::Image::decode(plat::Data(png.begin(), png.end()));
}

// How many white pixels the column at `x` holds.
int whiteIn(const plat::Image& image, int x) {
  int white = 0;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    const auto px = image.pixelAt(x, y);
    white += px[0] > 240 && px[1] > 240 && px[2] > 240;
  }
  return white;
}

}  // namespace

// An advertisement's words are written on its banner, short or long, and stay inside it.
TEST(DevPictures, ABannersCaptionIsWrittenWithinItsRightTwoThirds) {
  for (const std::string caption :
       {"Open day", "Winter reading week: join now, every afternoon in the library"}) {
    const plat::Image banner = decoded(DevPictures::png("pin", "art", "microblog-1", 320, 100, caption));
    ASSERT_FALSE(banner.isEmpty()) << caption;
    EXPECT_EQ(banner.pixelWidth(), 640);
    int written = 0;
    for (int x = banner.pixelWidth() / 3 + 4; x < banner.pixelWidth() - 20; ++x)
      written += whiteIn(banner, x);
    EXPECT_GT(written, 500) << caption;
    for (int x = banner.pixelWidth() - 12; x < banner.pixelWidth(); ++x)
      EXPECT_EQ(whiteIn(banner, x), 0) << caption << ": the words reach the right edge at " << x;
  }
}
