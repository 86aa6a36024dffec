// The pictures the progress rings show through their bands are one colour all over: the ring
// stretches its picture under the band, so any drawing in it (a face, an icon) shows as stray
// pieces along the arc.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/image/Image.h"
#include "support/ShippedTexts.h"

namespace {

TEST(ShippedRingFills, EachRingPictureIsOneColourAtEveryScale) {
  const std::filesystem::path bundle =
      std::filesystem::path(campus::test::shippedResources()) / "elearning2Bundle.bundle";
  for (const char* file :
       {"course_main_header_progess_finished.png", "course_main_header_progess_finished@2x.png",
        "correct_rate_red.png", "correct_rate_red@2x.png", "course-trainProgress-greenBg.png",
        "course-trainProgress-greenBg@2x.png"}) {
    SCOPED_TRACE(file);
    std::ifstream in(bundle / file, std::ios::binary);
    const plat::Data bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto image = plat::Image::decode(bytes);
    ASSERT_FALSE(image.isEmpty());
    const auto& pixels = image.pixels();
    ASSERT_GE(pixels.size(), 4u);
    for (std::size_t i = 4; i < pixels.size(); i += 4)
      ASSERT_TRUE(std::equal(pixels.begin() + static_cast<long>(i), pixels.begin() + static_cast<long>(i) + 4,
                             pixels.begin()))
          << "pixel " << i / 4;
  }
}

}  // namespace
