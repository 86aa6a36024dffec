// A choice's mark shows whether it is chosen: the picture a cell shows for its chosen state must
// not look like the one it shows unchosen, whatever the pictures are called (the single-choice
// vote's chosen mark is named "…_normal"), or a person taps an option and sees nothing change.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/image/Image.h"
#include "support/ShippedTexts.h"

namespace {

plat::Image shippedMark(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return plat::Image::decode(
      plat::Data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

TEST(ShippedChoiceMarks, EachChosenMarkStandsApartFromItsUnchosenMark) {
  const std::filesystem::path bundle =
      std::filesystem::path(campus::test::shippedResources()) / "rar.od.irodov.weibo_skin.bundle";
  struct Mark {
    const char* where;
    const char* unchosen;
    const char* chosen;
  };
  const Mark marks[] = {
      {"vote text option, single choice", "general_list_addfriend_icon_chose_normal",
       "general_doodle_icon_drag_normal"},
      {"vote text option, multiple choice", "general_list_addfriend_icon_chose_normal",
       "general_list_addfriend_icon_chose_pressed"},
      {"vote picture option, single choice", "social_note_pic_individual_normal",
       "social_note_pic_individual_choose"},
      {"vote picture option, multiple choice", "social_note_pic_tick_normal", "social_note_pic_tick_choose"},
      {"new vote's kind", "general_doodle_icon_regulate_big", "general_doodle_icon_drag_pressed"},
  };
  for (const auto& mark : marks) {
    for (const char* scale : {".png", "@2x.png"}) {
      SCOPED_TRACE(std::string(mark.where) + " " + scale);
      const auto off = shippedMark(bundle / (std::string(mark.unchosen) + scale));
      const auto on = shippedMark(bundle / (std::string(mark.chosen) + scale));
      ASSERT_FALSE(off.isEmpty());
      ASSERT_FALSE(on.isEmpty());
      // The middle pixel: where a chosen disc is filled and an unchosen one is blank.
      const auto a = off.pixelAt(off.pixelWidth() / 2, off.pixelHeight() / 2);
      const auto b = on.pixelAt(on.pixelWidth() / 2, on.pixelHeight() / 2);
      EXPECT_FALSE(off.samePixels(on) || a == b) << mark.chosen << " is drawn as " << mark.unchosen;
    }
  }
}

}  // namespace
