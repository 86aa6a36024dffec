// The post row: its card and sub views, its height arithmetic, the header and the bottom bar.

#include <gtest/gtest.h>

#include "PostListFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/postlist/PostListBaseCell.h"

namespace {

// A row whose card sits 20 points lower, as a row with a line above its card has it.
class LoweredCell : public PostListBaseCell {
 public:
  using PostListBaseCell::PostListBaseCell;
  // The base call comes first because it builds the card whose frame is changed here. The origin
  // moves from 9 to 29 and the size stays, so a height that still comes out right must have read
  // the card's real position.
  void initSubViews() override {
    PostListBaseCell::initSubViews();
    auto card = cellBackImageView()->frame();
    card.origin.y = 29;
    cellBackImageView()->setFrame(card);
  }
};

class PostListCellTest : public PostListTest {};

TEST_F(PostListCellTest, TheCardStacksItsSubViewsAndTheHeightAddsThemUp) {
  // Two widths show that the frames follow the screen. The screen is set before the row is
  // created, because the card already has its width (W - 10) when create returns.
  for (const double W : {320.0, 375.0}) {
    SCOPED_TRACE(W);
    setScreen(W);
    auto cell = PostListBaseCell::create();
    const auto text = post("p1", "hello");
    EXPECT_EQ(cell->cellBackImageView()->frame().origin, (plat::Point{5, 9}));
    EXPECT_EQ(cell->cellBackImageView()->frame().width(), W - 10);
    EXPECT_EQ(cell->cellBackImageView()->image().capInsets(), (plat::Image::EdgeInsets{3, 3, 3, 3}));

    const double height = cell->calculateCellHeightWithPostInfo(text, {});
    const double content = cell->contentSubCell()->frame().height();
    EXPECT_GT(content, 0);
    // The 121 is every fixed part from the row's top: 9 above the card, 59 down to the content, 5
    // below the content and 48 for the bar. The content's own height is read back, so the check
    // does not depend on font metrics.
    EXPECT_DOUBLE_EQ(height, 121 + content);
    const plat::ViewPtr parts[] = {cell->userInfoSubCell(), cell->contentSubCell(), cell->commentSubCell(),
                                   cell->getMoreSubCell(), cell->bottomSubCell()};
    for (const auto& part : parts) {
      EXPECT_EQ(part->frame().x(), 2);
      // The card is W - 10 wide and leaves 2 points on each side of its sub views: 320 gives a
      // card of 310 and parts of 306.
      EXPECT_EQ(part->frame().width(), W - 14);
      EXPECT_EQ(part->superview(), cell->cellBackImageView());
    }
    EXPECT_EQ(cell->userInfoSubCell()->frame().height(), 48);
    EXPECT_DOUBLE_EQ(cell->contentSubCell()->frame().y(), 59);
    EXPECT_RECT(cell->bottomSubCell()->frame(), (plat::Rect{2, 59 + content + 5, W - 14, 48}));
    EXPECT_TRUE(cell->getMoreSubCell()->isHidden());

    auto lowered = PostListBaseCell::create<LoweredCell>();
    // The card's extra 20 points go straight into the height, 121 + 20 = 141. The content height
    // of the first row can be reused because text and screen width are the same.
    EXPECT_DOUBLE_EQ(lowered->calculateCellHeightWithPostInfo(text, {}), 141 + content);
  }
}

TEST_F(PostListCellTest, RepliesAddTheirHeightAndTwoOfThemTheMoreRow) {
  auto cell = PostListBaseCell::create();
  const auto text = post("p1", "hello");
  // Taken from the same row with no replies, so the differences below are due to the replies
  // alone.
  const double bare = cell->calculateCellHeightWithPostInfo(text, {});
  const auto first = reply("first reply");
  const auto second = reply("second reply");
  // The reply view measures itself, which keeps the expected value free of text metrics. The view
  // is already there although the row has been measured without replies.
  const double one =
      cell->commentSubCell()->commentViewArray()[0]->calculateCellHeightWithCommentInfo(*first);

  EXPECT_DOUBLE_EQ(cell->calculateCellHeightWithPostInfo(text, {first}), bare + one + 10);
  EXPECT_TRUE(cell->getMoreSubCell()->isHidden());

  const double both = cell->calculateCellHeightWithPostInfo(text, {first, second});
  // Read after the two-reply measurement, since measuring is what lays out the reply block.
  const double replies = cell->commentSubCell()->frame().height();
  EXPECT_DOUBLE_EQ(both, bare + replies + 40);
  EXPECT_FALSE(cell->getMoreSubCell()->isHidden());
  // The more row touches the reply block above and the bar below, so a change to its height moves
  // the bar and the row's total with it.
  EXPECT_DOUBLE_EQ(cell->getMoreSubCell()->frame().y(), cell->commentSubCell()->frame().maxY());
  EXPECT_DOUBLE_EQ(cell->bottomSubCell()->frame().y(), cell->getMoreSubCell()->frame().maxY());

  // Drawing lays out the same way, and a redraw without replies hides the more row again.
  cell->drawCellWithPostInfo(text, {first, second}, false);
  EXPECT_EQ(cell->getMoreSubCell()->comments().size(), 2u);
  cell->drawCellWithPostInfo(text, {}, false);
  EXPECT_TRUE(cell->getMoreSubCell()->isHidden());
  EXPECT_EQ(cell->forumPostInfo(), text);
}

TEST_F(PostListCellTest, TheBarSplitsInTwoButtonsAndPraiseFlipsAtOnce) {
  auto cell = PostListBaseCell::create();
  const auto bar = cell->bottomSubCell();
  // The bar is 306 points wide, a 320-point screen less 14, and each button takes half: 153.
  EXPECT_EQ(bar->commentButton()->frame(), (plat::Rect{0, 0, 153, 48}));
  EXPECT_EQ(bar->praiseButton()->frame(), (plat::Rect{153, 0, 153, 48}));
  EXPECT_EQ(bar->praiseButton()->imageEdgeInsets(), (plat::EdgeInsets{0, 0, 0, 10}));
  EXPECT_EQ(bar->praiseButton()->titleEdgeInsets(), (plat::EdgeInsets{0, 10, 0, 0}));

  auto page = std::make_shared<plat::ViewController>();
  // The bar is the lowest part of the row, so the row gets its full computed height to keep the
  // buttons inside its bounds for the taps.
  cell->setFrame({0, 0, kWidth, cell->calculateCellHeightWithPostInfo(post("p1", "x"), {})});
  page->view()->addSubview(cell);
  ui.show(page);

  auto text = post("p1", "x");
  text->postInfo.commentNum = 3;
  cell->drawCellWithPostInfo(text, {}, false);
  // A count of 0 is shown as no title at all, while the 3 comments set before drawing appear as a
  // number.
  EXPECT_EQ(bar->praiseButton()->currentTitle(), "");
  EXPECT_EQ(bar->commentButton()->currentTitle(), "3");
  EXPECT_EQ(bar->praiseButton()->currentImage().name(), "microblog_praise.png");

  std::vector<std::pair<std::string, bool>> praised;
  std::vector<std::string> commented;
  // Set once, after the first draw. The later redraws leave the callbacks in place, which the
  // comment tap at the end relies on.
  bar->setPraiseBlock([&](const std::shared_ptr<UIForumPostInfo>& p, bool state) {
    praised.emplace_back(p->postInfo.uuid.value_or(""), state);
  });
  bar->setCommentBlock([&](const std::string& id) { commented.push_back(id); });

  // The model, the title and the icon are checked right after the tap without waiting: the bar
  // changes them itself, 0 to 1 here and back to 0 on the next tap, and passes the new state to
  // the callback.
  ASSERT_TRUE(ui.tap(bar->praiseButton())) << ui.lastFailure();
  EXPECT_TRUE(text->isPraised);
  EXPECT_EQ(bar->praiseButton()->currentTitle(), "1");
  EXPECT_EQ(bar->praiseButton()->currentImage().name(), "microblog_praise_select.png");
  ASSERT_TRUE(ui.tap(bar->praiseButton())) << ui.lastFailure();
  EXPECT_EQ(bar->praiseButton()->currentTitle(), "");
  EXPECT_EQ(praised, (std::vector<std::pair<std::string, bool>>{{"p1", true}, {"p1", false}}));

  // A counter that says "praised" with a count of 0 never wraps below 0.
  text->isPraised = true;
  text->praiseNum = 0;
  cell->drawCellWithPostInfo(text, {}, false);
  // The post counts as praised, so this tap withdraws the praise and would take one off a count
  // that is already 0.
  ASSERT_TRUE(ui.tap(bar->praiseButton())) << ui.lastFailure();
  EXPECT_EQ(text->praiseNum, 0u);
  EXPECT_EQ(bar->praiseButton()->currentTitle(), "");

  text->praiseNum = 10000;
  cell->drawCellWithPostInfo(text, {}, false);
  EXPECT_EQ(bar->praiseButton()->currentTitle(), "10k");

  ASSERT_TRUE(ui.tap(bar->commentButton())) << ui.lastFailure();
  EXPECT_EQ(commented, (std::vector<std::string>{"p1"}));
}

TEST_F(PostListCellTest, TheHeaderShowsOneLineOfNameInItsWidthAndReportsTheAuthor) {
  // The breaks are dropped and not turned into spaces, so the label must read "AnnLee". The name
  // is set before the first draw, which starts the lookup.
  people->names[kAuthor] = "An\r\nn\nLee";
  auto cell = PostListBaseCell::create();
  const auto header = cell->userInfoSubCell();
  auto page = std::make_shared<plat::ViewController>();
  cell->setFrame({0, 0, kWidth, 200});
  page->view()->addSubview(cell);
  ui.show(page);

  const auto text = post("p1", "x");
  cell->drawCellWithPostInfo(text, {}, false);
  EXPECT_EQ(header->avatarView()->frame(), (plat::Rect{9, 9, 39, 39}));
  // The label starts 9 points after the avatar (9 + 39 + 9 = 57) and ends 9 points before the
  // header's right edge: (W - 14) - (57 + W - 80) = 9.
  EXPECT_EQ(header->nameLabel()->frame(), (plat::Rect{57, 10, kWidth - 80, 20}));
  EXPECT_EQ(header->nameWidth(), kWidth - 80);
  // The first lookup answers later, so the test has to wait for the name.
  ASSERT_TRUE(until([&] { return header->nameLabel()->text() == "AnnLee"; })) << header->nameLabel()->text();
  EXPECT_EQ(header->nameLabel()->frame().width(), kWidth - 80) << "the width does not follow the name";
  EXPECT_EQ(header->timeLabel()->frame().width(), header->getLabelWidthWithText(header->timeLabel()->text()));
  EXPECT_TRUE(header->deleteLabel()->isHidden());

  // Known by now, the name shows at once: a hot row's label is exactly as wide as it.
  cell->drawCellWithPostInfo(text, {}, true);
  EXPECT_EQ(header->nameLabel()->text(), "AnnLee");
  EXPECT_EQ(header->nameLabel()->frame().width(),
            plat::TextMetrics::width("AnnLee", plat::Font::systemFont(18)));

  std::vector<std::uint64_t> opened;
  header->setJumpToUserHome([&](std::uint64_t uid) { opened.push_back(uid); });
  ASSERT_TRUE(ui.tap(header->avatarView())) << ui.lastFailure();
  EXPECT_EQ(opened, (std::vector<std::uint64_t>{kAuthor}));

  // A reused row shows nothing of the previous author before the new one loads.
  auto other = post("p2", "y");
  // Nobody is known under uid 77, so the lookup cannot supply a name that would cover up a
  // leftover "AnnLee".
  other->postInfo.uid = 77;
  cell->drawCellWithPostInfo(other, {}, false);
  EXPECT_NE(header->nameLabel()->text(), "AnnLee");
}

}  // namespace
