// The system group's smileys are told apart at a glance in the panel: every picture its
// catalogue names ships at both scales, and no two of them are so alike that a reader would
// pick one for another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "support/ShippedTexts.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "uikit/smiley/QYVSmileyUnit.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBundle = fs::path(campus::test::shippedResources()) / QYVSmileyUnit::kBundleFolder;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

plat::Image load(const fs::path& path, double scale) {
  const std::string bytes = readText(path);
  return plat::Image::decode(plat::Data(bytes.begin(), bytes.end()), scale);
}

// The share of pixels where the two pictures differ plainly (a channel by more than a fifth,
// once each is laid over white, so a clear pixel counts as white).
double differingShare(const plat::Image& a, const plat::Image& b) {
  const auto& p = a.pixels();
  const auto& q = b.pixels();
  const std::size_t count = p.size() / 4;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < count; ++i) {
    int largest = 0;
    for (int c = 0; c < 3; ++c) {
      const auto overWhite = [&](const plat::Data& px) {
        const int alpha = px[i * 4 + 3];
        return (px[i * 4 + c] * alpha + 255 * (255 - alpha)) / 255;
      };
      largest = std::max(largest, std::abs(overWhite(p) - overWhite(q)));
    }
    if (largest > 51) ++differing;
  }
  return count ? double(differing) / double(count) : 0;
}

}  // namespace

TEST(SmileyPictures, EachSystemSmileyShipsAtBothScalesAndLooksUnlikeEveryOther) {
  const auto unit =
      QYVSmileyUnit::createObjWithContents(readText(kBundle / QYVSmileyManager::kSysSmileyFile));
  ASSERT_TRUE(unit);
  ASSERT_GE(unit->indexKeyArr.size(), 100u);
  struct Shown {
    std::string name;
    plat::Image picture;
  };
  std::vector<Shown> shown;
  for (const auto& record : unit->indexKeyArr) {
    ASSERT_TRUE(record->filename && record->en);
    const fs::path one = kBundle / (*record->filename + "." + unit->imageTypeExt);
    const fs::path two = kBundle / (*record->filename + "@2x." + unit->imageTypeExt);
    const plat::Image single = load(one, 1), twice = load(two, 2);
    ASSERT_FALSE(single.isEmpty()) << one;
    ASSERT_FALSE(twice.isEmpty()) << two;
    EXPECT_EQ(single.pixelWidth(), 28) << one;
    EXPECT_EQ(single.pixelHeight(), 28) << one;
    EXPECT_EQ(twice.pixelWidth(), 56) << two;
    EXPECT_EQ(twice.pixelHeight(), 56) << two;
    shown.push_back({*record->filename + " (" + *record->en + ")", single});
  }
  // At the small scale, where the panel's cells are smallest and look-alikes are hardest to tell.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_GT(differingShare(shown[i].picture, shown[j].picture), 0.025)
          << shown[i].name << " and " << shown[j].name << " look alike";
}
