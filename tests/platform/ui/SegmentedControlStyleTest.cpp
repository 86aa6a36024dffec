// The styled segmented control: the titles' look per state and the selection indicator along the
// selected segment's bottom.
#include <gtest/gtest.h>

#include "platform/ui/SegmentedControl.h"

TEST(SegmentedControlStyleTest, TheSelectedSegmentTakesTheSelectedLookAndCarriesTheIndicator) {
  plat::SegmentedControl control({"studying", "waiting", "done"}, {{0, 0}, {300, 40}});
  const plat::Color blue = plat::Color::rgb255(0x38, 0xAD, 0xFF);
  control.setTitleTextAttributes({plat::Font::systemFont(14), plat::Color::blackColor()}, plat::kStateNormal);
  // Only the colour is given here. The missing font comes from the normal state, so the selected
  // title is blue and still 14 points.
  control.setTitleTextAttributes({std::nullopt, blue}, plat::kStateSelected);
  EXPECT_EQ(control.selectionIndicatorRect(), plat::Rect{});  // nothing selected, nothing set

  control.setSelectedSegmentIndex(1);
  EXPECT_EQ(control.selectionIndicatorRect(), plat::Rect{});  // no colour or height yet
  control.setSelectionIndicatorColor(blue);
  control.setSelectionIndicatorHeight(2);
  // Three segments share 300 points, so segment 1 runs from 100 to 200; a 2-point line at the
  // bottom of a height of 40 starts at 38.
  EXPECT_EQ(control.selectionIndicatorRect(), (plat::Rect{{100, 38}, {100, 2}}));

  const auto selected = control.titleTextAttributesForSegment(1);
  EXPECT_EQ(selected.color, blue);
  ASSERT_TRUE(selected.font);
  EXPECT_EQ(selected.font->pointSize(), 14);
  EXPECT_EQ(control.titleTextAttributesForSegment(0).color, plat::Color::blackColor());

  // Index 3 is one past the last segment, so this appends. Four segments are then 75 wide each and
  // the last starts at 225.
  control.insertSegment("new", 3);
  control.setSelectedSegmentIndex(3);
  EXPECT_EQ(control.selectionIndicatorRect(), (plat::Rect{{225, 38}, {75, 2}}));
  // Without a selection the rect is empty again, although colour and height are still set.
  control.setSelectedSegmentIndex(plat::SegmentedControl::kNoSegment);
  EXPECT_EQ(control.selectionIndicatorRect(), plat::Rect{});
}
