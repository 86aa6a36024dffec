// The comment area and the more-comments row of a post cell, measured and drawn as the cell does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ForumScreenFixture.h"
#include "social/forum/common/PostCommentSubCell.h"
#include "social/forum/common/PostGetMoreCommentSubCell.h"

namespace {

// Wraps a reply in which only the article is set, so replies differ in height by their text alone.
std::shared_ptr<UIForumThreadInfo> reply(const std::string& article) {
  ForumThreadInfo thread;
  thread.article = article;
  return UIForumThreadInfo::initWithForumThreadInfo(thread);
}

class PostCommentRowsTest : public ForumScreenTest {
 protected:
  std::shared_ptr<PostCommentSubCell> area = std::make_shared<PostCommentSubCell>(plat::Rect{0, 0, 306, 100});
  // Replies of one and of three lines in the area's width.
  std::shared_ptr<UIForumThreadInfo> shortReply = reply("ok");
  std::shared_ptr<UIForumThreadInfo> longReply = reply(std::string(120, 'w'));
};

TEST_F(PostCommentRowsTest, TheAreaGrowsWithAtMostTwoReplies) {
  const auto& views = area->commentViewArray();
  // The two reply views exist from the start and are reused. The area hides or shows them and does
  // not create new ones.
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(colorKeyOf(*area), "forum_postcommnetsubcell_backgroundcolor");
  const double h1 = views[0]->calculateCellHeightWithCommentInfo(*shortReply);
  const double h2 = views[1]->calculateCellHeightWithCommentInfo(*longReply);
  // If the two heights were equal, the sums below could not show which reply was measured.
  ASSERT_GT(h2, h1);

  // An empty list gives 0, without the bottom margin of 10, so the area takes no room in the cell.
  EXPECT_EQ(area->calculateCellHeightWithCommentInfoArray({}), 0);
  for (const auto& view : views) {
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(view->frame().height(), 0);
  }

  EXPECT_EQ(area->calculateCellHeightWithCommentInfoArray({shortReply}), h1 + 10);
  EXPECT_EQ(views[0]->frame(), (plat::Rect{0, 0, 306, h1}));
  EXPECT_TRUE(views[1]->isHidden());

  // Five points separate the replies and ten follow the last. Heights of 30 and 70 would give 30 +
  // 5 + 70 + 10 = 115.
  EXPECT_EQ(area->calculateCellHeightWithCommentInfoArray({shortReply, longReply}), h1 + 5 + h2 + 10);
  // The frame goes through its centre: compare within the last bits.
  EXPECT_NEAR(views[1]->frame().y(), h1 + 5, 1e-9);
  EXPECT_NEAR(views[1]->frame().height(), h2, 1e-9);
  EXPECT_FALSE(views[1]->isHidden());

  area->drawCellWithCommentInfoArray({shortReply, longReply, reply("third")});
  EXPECT_EQ(views[1]->commentInfo(), longReply);
  // Measuring follows the same limit as drawing; otherwise the cell would leave room for a reply
  // it does not draw.
  EXPECT_EQ(area->calculateCellHeightWithCommentInfoArray({shortReply, longReply, reply("third")}),
            h1 + 5 + h2 + 10)
      << "the third reply is ignored";
}

TEST_F(PostCommentRowsTest, TheAreaHandsItsBlocksToBothReplies) {
  int clicks = 0;
  area->setCommentClick([&] { ++clicks; });
  area->setJumpToUserHome([](std::uint64_t) {});
  for (const auto& view : area->commentViewArray()) {
    // Ends the test before an unset block would be called.
    ASSERT_TRUE(view->commentClicked());
    view->commentClicked()();
    EXPECT_TRUE(view->jumpToUserHome());
  }
  // Each view was clicked once and both reached the same block.
  EXPECT_EQ(clicks, 2);
}

TEST_F(PostCommentRowsTest, TheMoreRowShowsItsHintAndArrowAndATapDoesNothing) {
  auto page = std::make_shared<plat::ViewController>();
  auto row = std::make_shared<PostGetMoreCommentSubCell>(
      plat::Rect{2, 100, 306, PostGetMoreCommentSubCell::defaultHeight()});
  page->view()->addSubview(row);
  ui.show(page);

  EXPECT_EQ(PostGetMoreCommentSubCell::defaultHeight(), 40);
  EXPECT_EQ(row->clickButton()->frame(), (plat::Rect{0, 0, 306, 40}));
  // The label ends at 153 + 40 = 193 and the arrow follows 4 points later, at 197. Both are
  // centred in the height of 40: (40 - 20) / 2 = 10 and (40 - 9) / 2 = 15.5.
  EXPECT_EQ(row->getMoreLabel()->frame(), (plat::Rect{0, 10, 306.0 / 2 + 40, 20}));
  EXPECT_EQ(row->getMoreLabel()->text(), "More replies");
  EXPECT_EQ(row->getMoreLabel()->textAlignment(), plat::TextAlignment::Right);
  EXPECT_EQ(row->getMoreImageView()->frame(), (plat::Rect{306.0 / 2 + 40 + 4, 15.5, 9, 9}));
  EXPECT_EQ(row->getMoreImageView()->image().name(), "post_more_comment.png");

  // The row gets a post and replies first, so the tap does nothing even when there is data to act
  // on.
  auto post = std::make_shared<UIForumPostInfo>();
  row->setPostInfo(post);
  row->setComments({shortReply, longReply});
  ASSERT_TRUE(ui.tap(row->clickButton())) << ui.lastFailure();
  // The row is still the page's only subview, so the tap has put nothing over it.
  EXPECT_EQ(page->view()->subviews().size(), 1u);
  EXPECT_EQ(row->postInfo(), post);
  EXPECT_EQ(row->comments().size(), 2u);
}

}  // namespace
