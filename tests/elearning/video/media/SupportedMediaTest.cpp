/*
 * Checks two small helpers with tables of cases: the tests on a file name's extension, and the
 * sorting of device models into speed categories. The extension tests are plain functions of the
 * text, while speedCategory reads the current device facts and logs a line that a sink collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elearning/video/media/NSString+SupportedMedia.h"
#include "elearning/video/media/UIDevice+SpeedCategory.h"
#include "foundation/orm/ZXUSystemLog.h"
#include "platform/app/Device.h"

namespace {

TEST(SupportedMediaTest, EachTestMatchesItsExtensionsAtTheVeryEndInAnyCase) {
  // The lists overlap, so a row can be true in several columns: oga counts as media and as audio,
  // wav as audio alone. The last column is true when one of the others is.
  struct Case {
    const char* text;
    bool media, audio, avPlayer, subtitle, any;
  };
  const Case cases[] = {
      {"lesson.mp4", true, false, true, false, true},
      {"LESSON.MP3", true, true, true, false, true},  // mp3 is in the media list too
      {"https://cdn.example/v/1/clip.Mp4", true, false, true, false, true},
      {"notes.srt", false, false, false, true, true},
      {"talk.wav", false, true, false, false, true},
      {"clip.oga", true, true, false, false, true},
      {"movie.3gp", true, false, false, false, true},
      {"movie.rmvb", true, false, false, false, true},
      {"https://cdn.example/clip.mp4?t=1", false, false, false, false, false},
      {"mp4", false, false, false, false, false},  // no dot
      {"clip.mp4.part", false, false, false, false, false},
      {"clip.xmp4", false, false, false, false, false},  // the dot stands right before the extension
      {"clip.", false, false, false, false, false},
      {"", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isSupportedMediaFormat(c.text), c.media);
    EXPECT_EQ(isSupportedAudioMediaFormat(c.text), c.audio);
    EXPECT_EQ(isSupportedAVPlayerMediaFormat(c.text), c.avPlayer);
    EXPECT_EQ(isSupportedSubtitleFormat(c.text), c.subtitle);
    EXPECT_EQ(isSupportedFormat(c.text), c.any);
  }
}

class SpeedCategoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZXUSystemLog::setSinkForTesting([this](const std::string& line) { lines_.push_back(line); });
  }
  // The sink's lambda holds this fixture's address, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { ZXUSystemLog::setSinkForTesting({}); }

  std::vector<std::string> lines_;
};

TEST_F(SpeedCategoryTest, ClassifiesByTheFirstMatchingModelPrefix) {
  struct Case {
    const char* machine;
    int category;
  };
  // iPad3,3 and iPad3,4 fall on different sides of a boundary, and an empty model name lands in
  // category 3. The order of the rows matters: the log checks below take the fourth line as the
  // first one of category 2.
  const Case cases[] = {
      {"iPhone3,1", 1}, {"iPod4,1", 1}, {"iPad1,1", 1},   {"iPhone4,1", 2}, {"iPad3,3", 2},
      {"iPad2,5", 2},   {"iPad3,4", 3}, {"iPhone9,1", 3}, {"", 3},
  };
  for (const auto& c : cases) {
    auto facts = plat::Device::current();
    facts.machine = c.machine;
    // The facts are replaced before each call, and the category follows them within one process.
    plat::Device::set(facts);
    EXPECT_EQ(speedCategory(), c.category) << c.machine;
  }
  EXPECT_EQ(lines_.front(), "this is a cat one device");
  EXPECT_EQ(lines_.at(3), "this is a cat two device");
  EXPECT_EQ(lines_.back(), "this is a cat three device");
}

}  // namespace
