/*
 * Pins the layout and the texts of one gift box row. The row's height is worked out statically
 * from the wish document, while the cell places its own parts, so both sides are checked against
 * the same numbers. The cell is built without a table: a test sets a wish, a name or a quantity
 * and reads the frames or label texts back. Names need an explicit layout pass first, whereas the
 * wish and the quantity are read straight after their setters.
 */
#include <gtest/gtest.h>

#include "BackpackScreenFixture.h"
#include "platform/base/Text.h"
#include "social/backpack/ui/BPGiftBoxCell.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

class BPGiftBoxCellTest : public BackpackScreenTest {
 protected:
  std::shared_ptr<BPGiftBoxCell> cell = BPGiftBoxCell::create();
};

std::shared_ptr<QYVDocument> documentOf(const std::string& text) {
  auto document = std::make_shared<QYVDocument>();
  auto element = std::make_shared<QYVTextElement>();
  element->setText(text);
  document->childElements = std::vector<QYVElementPtr>{element};
  return document;
}

TEST_F(BPGiftBoxCellTest, TheRowGrowsOnlyWithTheWishAndKeepsItsPartsInPlace) {
  // No wish gives the base height of 162; the bubble ends at 147 and the buttons, 26 high, at 135.
  EXPECT_EQ(BPGiftBoxCell::cellHeightForDocument(nullptr), 162);
  cell->setWishDocument(nullptr);
  EXPECT_EQ(cell->wishDocumentView()->frame().size.height, 0);
  EXPECT_DOUBLE_EQ(cell->wishDocumentView()->frame().minY(), 39.5);
  EXPECT_EQ(cell->rightImageView()->frame().maxY(), 147);
  EXPECT_EQ(cell->thankButton()->frame().minY(), 109);
  EXPECT_EQ(cell->thankButton()->frame().maxY(), 135);
  EXPECT_EQ(cell->returnButton()->frame().maxY(), 135);
  // The left column is a share of the width: 0.178125 * 375 is 66.796875, which scales to 57 at a
  // width of 320. The avatar is 12 narrower.
  EXPECT_DOUBLE_EQ(cell->leftView()->frame().size.width, 0.178125 * 375);
  EXPECT_DOUBLE_EQ(cell->avatarImageView()->frame().size.width, 0.178125 * 375 - 12);
  EXPECT_DOUBLE_EQ(BPGiftBoxCell::create()->leftView()->frame().size.width * 320 / 375, 57);

  // A long wish: laid out once, the row grows by what it is taller than 60.
  auto document = documentOf(std::string(2000, 'w'));
  cell->calculateWishDocumentHeight(document);
  const auto builder = document->builder;
  const double h = document->size().height;
  // The growth formula checked below only applies above 60, so a shorter text would prove nothing.
  // A wish 100 high would make the row 162 + 100 - 60 = 202.
  ASSERT_GT(h, 60);
  cell->calculateWishDocumentHeight(document);
  // The same builder after a second call shows that the document was not laid out again.
  EXPECT_EQ(document->builder, builder);
  EXPECT_DOUBLE_EQ(BPGiftBoxCell::cellHeightForDocument(document), 162 + h - 60);
  cell->setWishDocument(document);
  EXPECT_DOUBLE_EQ(cell->wishDocumentView()->frame().size.height, h);
}

// A name keeps its font: one that is wider than the picture's column takes a second line and
// the quantity moves down under it, still inside the bubble.
TEST_F(BPGiftBoxCellTest, AGiftsNameWrapsUnderThePictureInItsOwnFont) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  } const cases[] = {
      {"Rose", {"Rose"}},
      {"Library coupon", {"Library ", "coupon"}},
      {"A coupon for the whole reading room", {"A coupon ", "for the w…"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cell->giftNameLabel()->setText(c.name);
    // Marks the layout as stale, so that layoutIfNeeded places the label for the new text.
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    const auto& name = *cell->giftNameLabel();
    // Equal sizes mean the text was not shrunk to fit; the third name is cut with an ellipsis on
    // its second line instead.
    EXPECT_EQ(name.displayedFont().pointSize(), name.font().pointSize());
    std::vector<std::string> shown;
    for (const auto& line : name.displayedLines())
      shown.push_back(line.text);
    EXPECT_EQ(shown, c.lines);
    EXPECT_DOUBLE_EQ(name.frame().minY(), 93);
    EXPECT_GE(name.frame().height(), 19.5);
    // The quantity follows the name's lower edge, so a two-line name pushes it down.
    EXPECT_DOUBLE_EQ(cell->giftNumLabel()->frame().minY(), name.frame().maxY());
    EXPECT_LE(cell->giftNumLabel()->frame().maxY(), cell->rightImageView()->frame().height());
  }
}

TEST_F(BPGiftBoxCellTest, TheQuantityShowsItsNumberColouredAndShortensFromTenThousand) {
  struct Case {
    std::int64_t n;
    const char* shown;
  } const cases[] = {{1, "1"}, {9999, "9999"}, {10000, "9999+"}, {123456, "9999+"}};
  for (const auto& c : cases) {
    cell->setGiftNumber(c.n);
    EXPECT_EQ(cell->giftNumLabel()->text(), text("Backpack_Label_Title_Num") + "：" + c.shown);
    const auto& marked = cell->giftNumLabel()->attributedText();
    ASSERT_TRUE(marked);
    // Attribute positions count UTF-16 units, not bytes: the full-width colon is one unit but
    // three bytes in UTF-8. This offset is the first digit, which is coloured, while the title at
    // 0 is not.
    const std::size_t at = plat::text::utf16Length(text("Backpack_Label_Title_Num") + "：");
    ASSERT_TRUE(marked->attributesAt(at).foregroundColor);
    EXPECT_EQ(marked->attributesAt(at).foregroundColor->key(), "giftbox_itemCount");
    EXPECT_FALSE(marked->attributesAt(0).foregroundColor);
  }
}

}  // namespace
