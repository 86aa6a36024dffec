// The Me page's rows drawn on their own: which marker a menu row shows, where its name and remark
// go for names and remarks of every width, the stand-alone settings row, and a reused row.

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "social/me/ui/MeMenuTableViewCell.h"
#include "social/me/ui/MePageFixture.h"
#include "social/me/ui/MePageTitleCell.h"

namespace {

using Marker = MeMenuTableViewCell::Marker;
// The three settings cases below carry this address. With the new-app flag set the row shows the
// dot, with it clear the same address gets the plain arrow.
constexpr const char* kSettings = "cmp://rar.od.irodov.appsetting/appsetting";

// The fixture points the icons' content service at the loopback server.
class MeRowsTest : public MePageTest {
 protected:
  // Sets the frame before drawing and lays out at once, so callers can read frames straight from
  // the returned cell. The height of 43 is behind the vertical numbers below: a 30-point icon sits
  // at (43 - 30) / 2 = 6.5.
  std::shared_ptr<MeMenuTableViewCell> row(const MeUIMyPageItemInfo& item, bool icons = false,
                                           bool newApp = false) {
    auto cell = std::make_shared<MeMenuTableViewCell>();
    cell->setFrame({0, 0, width(), 43});
    cell->drawCellWithItemInfo(item, icons, newApp);
    cell->layoutIfNeeded();
    return cell;
  }
  static double width() { return plat::Screen::main().bounds().size.width; }
  // The jump of 1 gives an item without count or tip the arrow; a test that wants no marker has to
  // set it to 0.
  static MeUIMyPageItemInfo itemOf(const std::string& name, const std::string& remark = "") {
    MeUIMyPageItemInfo item;
    item.itemName = name;
    item.remarkString = remark;
    item.jumpStatu = 1;
    return item;
  }
};

// One item state and the marker it must give. An empty bubble also means that the badge is hidden,
// and newApp is passed to the draw call instead of being stored in the item.
struct MarkerCase {
  const char* what;
  std::string address;
  std::int64_t jump;
  std::int64_t count;
  std::int64_t hasTip;
  bool newApp;
  Marker marker;
  const char* bubble;
};

class MeRowMarkerTest : public MeRowsTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MeRowMarkerTest, ShowsTheMarkerOfItsCase) {
  const MarkerCase& c = GetParam();
  MeUIMyPageItemInfo item;
  item.itemName = "Mail";
  item.adressString = c.address;
  item.jumpStatu = c.jump;
  item.count = c.count;
  item.hasTip = c.hasTip;
  const auto cell = row(item, false, c.newApp);
  EXPECT_EQ(cell->marker(), c.marker);
  EXPECT_EQ(cell->badgeView()->text(), c.bubble);
  // Text and visibility are checked together, since an empty bubble left visible would pass the
  // text check alone.
  EXPECT_EQ(cell->badgeView()->isHidden(), std::string(c.bubble).empty());
  const std::string image = cell->tagImageView()->image().name();
  switch (c.marker) {
    case Marker::Arrow:
      EXPECT_NE(image.find("me_menucell_more"), std::string::npos) << image;
      break;
    case Marker::Dot:
      EXPECT_NE(image.find("me_cell_notify"), std::string::npos) << image;
      // The dot is 14 points square, so it sits at (43 - 14) / 2 = 14.5. Its left edge is the same
      // 20 points from the card's right edge as in the cases without an image.
      EXPECT_EQ(cell->tagImageView()->frame(), (plat::Rect{width() - 8 - 20, 14.5, 14, 14}));
      break;
    // Count and None both land here: neither has a tag image, and the empty view keeps an 8 by 12
    // frame at (43 - 12) / 2 = 15.5.
    default:
      EXPECT_EQ(image, "");
      EXPECT_EQ(cell->tagImageView()->frame(), (plat::Rect{width() - 8 - 20, 15.5, 8, 12}));
  }
}

// The cases fix an order of precedence. A new app on the settings row beats a count of 5, a
// positive count beats a tip (99 with hasTip 1 shows "99"), and a tip or a negative count gives
// the dot. The jump decides when none of these apply: 1 gives the arrow, 0 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Markers, MeRowMarkerTest,
    ::testing::Values(MarkerCase{"settings with a new app", kSettings, 1, 5, 0, true, Marker::Dot, ""},
                      MarkerCase{"settings with a new app, no jump", kSettings, 0, 0, 0, true, Marker::Dot,
                                 ""},
                      MarkerCase{"settings without a new app", kSettings, 1, 0, 0, false, Marker::Arrow, ""},
                      MarkerCase{"count 5", "", 1, 5, 0, false, Marker::Count, "5"},
                      MarkerCase{"count 99", "", 1, 99, 1, false, Marker::Count, "99"},
                      MarkerCase{"count 100", "", 0, 100, 0, false, Marker::Count, "99+"},
                      MarkerCase{"a dot", "", 1, 0, 1, false, Marker::Dot, ""},
                      MarkerCase{"a negative count", "", 1, -3, 0, false, Marker::Dot, ""},
                      MarkerCase{"a negative count, no jump", "", 0, -1, 0, false, Marker::Dot, ""},
                      MarkerCase{"nothing with a jump", "", 1, 0, 0, false, Marker::Arrow, ""},
                      MarkerCase{"jump 0 with nothing", "", 0, 0, 0, false, Marker::None, ""}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in these names and needs them unique,
      // so two cases must differ in more than punctuation. "count 5" becomes "count_5".
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(MeRowsTest, CountTextsStopAt99) {
  EXPECT_EQ(MeMenuTableViewCell::countString(5), "5");
  EXPECT_EQ(MeMenuTableViewCell::countString(99), "99");
  EXPECT_EQ(MeMenuTableViewCell::countString(100), "99+");
  EXPECT_EQ(MeMenuTableViewCell::countString(12345), "99+");
}

// Four cases go from no room for the remark to room for both. On a screen 375 wide, available is
// 324.
TEST_F(MeRowsTest, NameAndRemarkShareTheWidthLeftOfTheMarker) {
  // Without icons the text starts at 15 and ends 28 before the card's right edge. Narrow letters
  // are 8 points wide in the name's 16-point font and 5 in the remark's 10-point font.
  const double available = width() - 8 - 15 - 28;
  const auto letters = [](std::size_t n) { return std::string(n, 'a'); };
  // At 324 points this is 40 letters, 320 wide. The 4 points left are less than the gap of 5
  // before a remark.
  const std::size_t longName = static_cast<std::size_t>(available / 8);  // within 5 of the end

  // A name that leaves 5 points or less takes the whole width and hides the remark.
  auto cell = row(itemOf(letters(longName), "remark"));
  EXPECT_EQ(cell->titleLable()->frame(), (plat::Rect{15, (43 - 19.2) / 2, available, 19.2}));
  EXPECT_EQ(cell->remarkLabel()->frame(), plat::Rect{});
  EXPECT_EQ(cell->remarkLabel()->text(), "");

  // A remark left with 10 points or less shows "...".
  const std::size_t name = static_cast<std::size_t>((available - 6) / 8);
  cell = row(itemOf(letters(name), "remark"));
  const double nameWidth = 8.0 * static_cast<double>(name);
  // Taking 6 off before dividing by 8 leaves from 6 up to 14 points after the name, so 1 to 9 once
  // the gap is gone. At 324 points, 39 letters take 312 and the remark gets 7. The asserts keep
  // the case inside its range if the numbers above change.
  ASSERT_GT(available - nameWidth - 5, 0);
  ASSERT_LE(available - nameWidth - 5, 10);
  EXPECT_EQ(cell->titleLable()->frame(), (plat::Rect{15, (43 - 19.2) / 2, nameWidth, 19.2}));
  EXPECT_EQ(cell->remarkLabel()->frame(),
            (plat::Rect{15 + nameWidth + 5, 15.5, available - nameWidth - 5, 12}));
  EXPECT_EQ(cell->remarkLabel()->text(), "...");

  // A remark cut to more than 10 points keeps its text in the width left.
  cell = row(itemOf(letters(20), letters(100)));
  // The name takes 20 * 8 = 160 points. The remark would need 500, so its frame stops at the end
  // of the available width while its text stays whole.
  EXPECT_EQ(cell->remarkLabel()->frame(), (plat::Rect{15 + 160 + 5, 15.5, available - 160 - 5, 12}));
  EXPECT_EQ(cell->remarkLabel()->text(), letters(100));

  // Both fit: each at its measured width, the remark 5 after the name.
  cell = row(itemOf("Mail", "new"));
  EXPECT_EQ(cell->titleLable()->frame(), (plat::Rect{15, (43 - 19.2) / 2, 32, 19.2}));
  // The name ends at 15 + 32 = 47 and the gap brings the remark to 52; three letters of 5 points
  // make it 15 wide.
  EXPECT_EQ(cell->remarkLabel()->frame(), (plat::Rect{52, 15.5, 15, 12}));
  EXPECT_EQ(cell->titleLable()->text(), "Mail");
  EXPECT_EQ(cell->remarkLabel()->text(), "new");
  EXPECT_EQ(cell->bgImageView()->frame(), (plat::Rect{4, 0, width() - 8, 43}));
  // The separator starts under the name.
  EXPECT_EQ(cell->lineView()->frame(), (plat::Rect{15, 42, width() - 8 - 15, 1}));
}

TEST_F(MeRowsTest, WithIconsTheNameStartsAt40) {
  auto cell = row(itemOf("Mail"), true);
  // The icon ends at 5 + 30 = 35, and 5 more points bring the name to 40. Without icons its frame
  // shrinks to nothing at 15, where the name then starts.
  EXPECT_EQ(cell->iconImageView()->frame(), (plat::Rect{5, 6.5, 30, 30}));
  EXPECT_EQ(cell->titleLable()->frame().origin.x, 40);
  cell = row(itemOf("Mail"), false);
  EXPECT_EQ(cell->iconImageView()->frame(), (plat::Rect{15, 0, 0, 0}));
  EXPECT_EQ(cell->titleLable()->frame().origin.x, 15);
}

TEST_F(MeRowsTest, AReusedRowShowsNothingOfThePreviousItem) {
  MeUIMyPageItemInfo first = itemOf("Mail", "new");
  first.count = 7;
  auto cell = row(first);
  EXPECT_EQ(cell->badgeView()->text(), "7");
  MeUIMyPageItemInfo second = itemOf("Notes");
  second.jumpStatu = 0;
  // Draws into the same cell, as row() would make a new one. The second item has no remark, count
  // or jump, so anything still showing must come from the first.
  cell->drawCellWithItemInfo(second, false, false);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->titleLable()->text(), "Notes");
  EXPECT_EQ(cell->remarkLabel()->text(), "");
  EXPECT_EQ(cell->badgeView()->text(), "");
  EXPECT_TRUE(cell->badgeView()->isHidden());
  EXPECT_TRUE(cell->tagImageView()->image().isEmpty());
  EXPECT_EQ(cell->marker(), Marker::None);
}

TEST_F(MeRowsTest, TheSettingsRowShowsTheDotOnlyForANewApp) {
  auto cell = std::make_shared<MeMenuTableViewCell>();
  cell->setFrame({0, 0, width(), 43});
  cell->drawCellWithTitle("Settings", true);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->marker(), Marker::Dot);
  // This row's title has a fixed height of 20, hence 11.5 from the top, and spans the full
  // available width instead of its measured one.
  EXPECT_EQ(cell->titleLable()->frame(), (plat::Rect{15, 11.5, width() - 8 - 15 - 28, 20}));
  EXPECT_EQ(cell->titleLable()->text(), "Settings");
  // The second draw on the same cell checks that the dot is taken away again, not merely left out
  // of a new row.
  cell->drawCellWithTitle("Settings", false);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->marker(), Marker::Arrow);
}

TEST_F(MeRowsTest, TheTitleRowCentresItsLine) {
  auto cell = std::make_shared<MePageTitleCell>();
  cell->setFrame({0, 0, width(), 30});
  cell->titleLable()->setText("Tools");
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->titleLable()->frame(), (plat::Rect{6, 7, width(), 16}));
}

}  // namespace
