// The picture manager's copies are bounded: memory by bytes, the disk folder by size and age.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image/Image.h"
#include "platform/webimage/WebImageManager.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;

// A 10 × 10 picture: 400 bytes of pixels; its PNG differs with `shade` so files differ too.
plat::Image picture(std::uint8_t shade) {
  plat::Data pixels(10 * 10 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(shade + i * 7);
  return plat::Image::fromPixels(10, 10, pixels);
}

class WebImageCacheTest : public ::testing::Test {
 protected:
  ManualClockScope time;
  TempSandbox sandbox;
  std::shared_ptr<plat::WebImageManager> manager = std::make_shared<plat::WebImageManager>();
};

TEST_F(WebImageCacheTest, AtItsMemoryCapacityTheLeastRecentlyUsedPictureGoesFirst) {
  manager->setMemoryCapacity(1200);
  for (const char* key : {"a", "b", "c"})
    manager->storeImage(picture(1), key, false);
  ASSERT_TRUE(manager->imageFromMemoryCacheForKey("a"));  // now the most recent
  manager->storeImage(picture(1), "d", false);
  EXPECT_TRUE(manager->imageFromMemoryCacheForKey("a"));
  EXPECT_FALSE(manager->imageFromMemoryCacheForKey("b"));
  EXPECT_TRUE(manager->imageFromMemoryCacheForKey("c"));
  EXPECT_TRUE(manager->imageFromMemoryCacheForKey("d"));
  EXPECT_EQ(manager->memoryUsage(), 1200u);
  // A picture larger than the whole capacity is not kept in memory.
  manager->storeImage(plat::Image::fromPixels(20, 20, plat::Data(20 * 20 * 4, 1)), "big", false);
  EXPECT_FALSE(manager->imageFromMemoryCacheForKey("big"));
  EXPECT_EQ(manager->memoryUsage(), 1200u);
}

// A disk copy's age counts from its last use (a store or an answer from it): what is shown often
// stays, what nobody shows goes first and, unused past the age, is not answered.
TEST_F(WebImageCacheTest, TheDiskFolderLetsTheLeastRecentlyUsedGoPastItsSizeAndTheUnusedPastItsAge) {
  const auto fileSize = [&](const std::string& key) {
    return std::filesystem::file_size(manager->diskPathForKey(key));
  };
  manager->storeImage(picture(0), "first", true);
  const auto one = fileSize("first");
  manager->setDiskCapacity(one * 4 + one / 2);
  for (int i = 1; i < 4; ++i) {
    time.advance(1s);
    manager->storeImage(picture(static_cast<std::uint8_t>(i)), "k" + std::to_string(i), true);
  }
  // The first stored, shown again: now among the most recently used.
  ASSERT_TRUE(manager->imageFromDiskCacheForKey("first"));
  // The fifth passes the capacity: the least recently used go until three quarters of it are held.
  time.advance(1s);
  manager->storeImage(picture(9), "fifth", true);
  EXPECT_FALSE(manager->imageFromDiskCacheForKey("k1"));
  EXPECT_FALSE(manager->imageFromDiskCacheForKey("k2"));
  EXPECT_TRUE(manager->imageFromDiskCacheForKey("first"));
  EXPECT_TRUE(manager->imageFromDiskCacheForKey("k3"));
  EXPECT_TRUE(manager->imageFromDiskCacheForKey("fifth"));

  // Used within the age it stays, however old it is; unused past it, it is not answered and goes.
  manager->setMaxDiskAge(3600);
  time.advance(3599s);
  EXPECT_TRUE(manager->imageFromDiskCacheForKey("fifth"));
  time.advance(3599s);
  EXPECT_TRUE(manager->imageFromDiskCacheForKey("fifth"));
  time.advance(3601s);
  EXPECT_FALSE(manager->imageFromDiskCacheForKey("fifth"));
  EXPECT_FALSE(std::filesystem::exists(manager->diskPathForKey("fifth")));
}

}  // namespace
