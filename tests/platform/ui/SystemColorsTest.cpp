// A colour that tiles a picture keeps the picture's name, and draws as the picture's mean colour,
// so a bar tiled with a blue surface is drawn blue.
#include <gtest/gtest.h>

#include "platform/ui/SystemColors.h"

namespace {

TEST(PatternColour, DrawsAsTheTilesMeanColourAndKeepsItsName) {
  // One opaque red pixel, one opaque blue, one clear pixel that counts towards coverage only.
  const plat::Image tile = plat::Image::fromPixels(3, 1, {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 0});
  const plat::Color colour = plat::colorWithPatternImage(tile);
  EXPECT_NEAR(colour.red(), 128 / 255.0, 1e-3);
  EXPECT_NEAR(colour.green(), 0, 1e-3);
  EXPECT_NEAR(colour.blue(), 128 / 255.0, 1e-3);
  EXPECT_NEAR(colour.alpha(), 2 / 3.0, 1e-3);
  EXPECT_EQ(plat::patternImageName(colour), tile.name());

  // A picture that was not found: a light grey that still names it.
  const plat::Color missing = plat::colorWithPatternImage(plat::Image::named("no_such_surface"));
  EXPECT_NEAR(missing.red(), 0.9, 1e-3);
  EXPECT_EQ(plat::patternImageName(missing), "no_such_surface");
  EXPECT_FALSE(plat::patternImageName(plat::Color::white(0.9)));
}

}  // namespace
