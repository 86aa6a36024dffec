// The section's post row: its top and fine tags by the post's flag and the name they narrow.

#include <gtest/gtest.h>

#include "PostListFixture.h"
#include "platform/ui/SystemColors.h"
#include "social/forum/postlist/SectionPostCell.h"

namespace {

// Drives one post row through flag after flag and reads back which tags show, where they stand and
// how wide the name stays. changeStatusByFlag settles the tags; drawCellWithPostInfo, called after
// it with a post of the same flag, settles the name's width. The row is not reset between flags,
// so what one call leaves behind is where the next begins.
class SectionPostCellTest : public PostListTest {
 protected:
  std::shared_ptr<SectionPostCell> cell = PostListBaseCell::create<SectionPostCell>();
  const std::shared_ptr<plat::Label>& top() const { return cell->popLabel(); }
  const std::shared_ptr<plat::Label>& fine() const { return cell->fineLabel(); }
  double nameWidthFor(std::uint32_t flag) {
    const auto text = post("p1", "x", "", flag);
    cell->changeStatusByFlag(flag);
    cell->drawCellWithPostInfo(text, {}, false);
    return cell->userInfoSubCell()->nameLabel()->frame().width();
  }
};

TEST_F(SectionPostCellTest, TheTagsStandInTheHeadersTopRightCorner) {
  EXPECT_EQ(top()->text(), "置顶");
  EXPECT_EQ(fine()->text(), "精华");
  EXPECT_EQ(top()->superview(), cell->userInfoSubCell());
  EXPECT_EQ(top()->frame(), (plat::Rect{267, 10, 29, 15}));
  EXPECT_EQ(fine()->frame(), (plat::Rect{267, 10, 29, 15}));
  EXPECT_TRUE(top()->isHidden());
  EXPECT_TRUE(fine()->isHidden());
  ASSERT_TRUE(top()->backgroundColor());
  EXPECT_EQ(plat::patternImageName(*top()->backgroundColor()).value_or("none").find("tag_erciyuan"), 0u);

  struct Case {
    long flag;
    bool top, fine;
    double topX;
  };
  // One cell runs through the cases, so their order matters. Flag 3 moves the top tag to 233,
  // where its 29 points end at 262, five short of the fine tag at 267. Flag 0 then hides both but
  // moves nothing, hence 233 again.
  for (const Case c : {Case{1, true, false, 267}, Case{2, false, true, 267}, Case{3, true, true, 233},
                       Case{0, false, false, 233}, Case{5, true, false, 267}, Case{6, false, true, 267}}) {
    SCOPED_TRACE(c.flag);
    cell->changeStatusByFlag(c.flag);
    EXPECT_EQ(top()->isHidden(), !c.top);
    EXPECT_EQ(fine()->isHidden(), !c.fine);
    EXPECT_EQ(top()->frame().x(), c.topX);
    EXPECT_EQ(fine()->frame().x(), 267);
  }
  cell->changeStatusByFlag(3);
  cell->changeStatusByFlag(-1);
  EXPECT_FALSE(top()->isHidden());
  EXPECT_FALSE(fine()->isHidden());
  EXPECT_EQ(top()->frame().x(), 233) << "a negative flag leaves the tags";
}

TEST_F(SectionPostCellTest, TheNameIsNarrowedForTheTags) {
  EXPECT_EQ(nameWidthFor(0), 240);
  EXPECT_EQ(nameWidthFor(1), 206);
  EXPECT_EQ(nameWidthFor(2), 206);
  EXPECT_EQ(nameWidthFor(3), 186);
  // Flags 5 and 6 show one tag yet leave the name its full 240: the width goes by the whole values
  // 1, 2 and 3, not by bits.
  EXPECT_EQ(nameWidthFor(5), 240);
  EXPECT_EQ(nameWidthFor(6), 240);

  cell->changeStatusByFlag(0);
  cell->drawCellWithSendingPostInfo(sending("local", false), {}, false);
  EXPECT_TRUE(top()->isHidden());
  EXPECT_EQ(cell->userInfoSubCell()->nameLabel()->frame().width(), 240);
}

}  // namespace
