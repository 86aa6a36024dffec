// A share bar draws its track over its whole width and its fill over the share: the two
// pictures must not look alike, or every share reads as all of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/image/Image.h"
#include "support/ShippedTexts.h"

namespace {

plat::Image shipped(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return plat::Image::decode(plat::Data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

TEST(ShippedShareBars, EachTrackStandsApartFromItsFill) {
  const std::filesystem::path bundle =
      std::filesystem::path(campus::test::shippedResources()) / "rar.od.irodov.weibo_skin.bundle";
  const std::pair<const char*, const char*> bars[] = {
      {"social_note_result_normal_blue", "social_note_result_ratio_blue"},
      {"social_note_result_normal_orange", "social_note_result_ratio_orange"}};
  for (const auto& [track, fill] : bars) {
    for (const char* scale : {".png", "@2x.png"}) {
      SCOPED_TRACE(std::string(track) + scale);
      const auto under = shipped(bundle / (std::string(track) + scale));
      const auto over = shipped(bundle / (std::string(fill) + scale));
      ASSERT_FALSE(under.isEmpty());
      ASSERT_FALSE(over.isEmpty());
      // The middle pixel: away from the rounded ends.
      const auto a = under.pixelAt(under.pixelWidth() / 2, under.pixelHeight() / 2);
      const auto b = over.pixelAt(over.pixelWidth() / 2, over.pixelHeight() / 2);
      int apart = 0;
      for (std::size_t c = 0; c < 3; ++c)
        apart += std::abs(int{a[c]} - int{b[c]});
      EXPECT_GT(apart, 120);
    }
  }
}

}  // namespace
