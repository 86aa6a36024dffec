// The post cell with the real parts installed: the author row, the post body and the vote grid.
#include <gtest/gtest.h>

#include "DetailFixture.h"
#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"
#include "social/microblog/common/MicroblogPostCellParts.h"
#include "social/microblog/detail/MicroblogPersonInfoView.h"
#include "social/microblog/detail/MicroblogPostCellInstaller.h"
#include "social/microblog/postview/MicroblogVoteParts.h"
#include "social/microblog/postview/MicroblogWeiboContentView.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextResultCell.h"

namespace {

// Keeps the user ids of avatar clicks, which shows that a tap in the row travels through the cell
// to its handler.
class RecordingHandler : public MicroBlogBaseCellHandler {
 public:
  using MicroBlogBaseCellHandler::MicroBlogBaseCellHandler;
  void userAvatarDidClick(std::uint64_t uid) override { avatars.push_back(uid); }
  std::vector<std::uint64_t> avatars;
};

class PostCellInstallerTest : public DetailTest {
 protected:
  PostCellInstallerTest() { MicroblogPostCellInstaller::install(); }
  ~PostCellInstallerTest() override {
    MicroblogPostCellPartMakers::reset();
    MicroblogVoteParts::reset();
  }
  std::shared_ptr<MicroblogBaseViewController> page = std::make_shared<MicroblogBaseViewController>();
  // Members are initialised in the order they are declared, and the handler takes the page, so the
  // page has to stay declared above it.
  std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>(page, nullptr);
};

TEST_F(PostCellInstallerTest, TheCellDrawsTheRealAuthorRowAndBodyAndMeasuresWhatItDraws) {
  auto cell =
      std::make_shared<MicroblogBaseWeiboCell>(plat::TableViewCell::Style::Default, "WeiboCell", 0, handler);
  // The cell's views are holders, and part() is null when no maker was installed. It is checked
  // before the next lines go through it.
  ASSERT_TRUE(cell->personInfoView()->part());
  ASSERT_TRUE(cell->weiboContentView()->part());
  const auto row = std::dynamic_pointer_cast<MicroblogPersonInfoView>(cell->personInfoView()->part()->view());
  const auto body =
      std::dynamic_pointer_cast<MicroblogWeiboContentView>(cell->weiboContentView()->part()->view());
  ASSERT_TRUE(row);
  ASSERT_TRUE(body);
  EXPECT_EQ(MicroblogCellPersonRow::getPersonInfoViewHeight(), 41);

  auto shown = post("p1", 42);
  shown->document = document("a post long enough to wrap over more than one line of the card, and then some");
  // The height is measured before the cell has drawn the post, as a table asks for heights before
  // it shows rows. Measuring and drawing must agree: the drawn card plus 10 points equals the
  // measured height.
  const double measured = cell->calculateCellHeightWithUIMicroblog(*shown);
  cell->drawCellWithUIMicroblog(shown);
  EXPECT_DOUBLE_EQ(cell->microBlogBbView()->frame().size.height + 10, measured);
  EXPECT_EQ(row->nameLabel()->text(), "42");
  EXPECT_EQ(cell->getUserName(), "42");
  EXPECT_EQ(row->frame().size.height, 41);
  // The body's height is asked of a fresh view without a delegate, so the expected number does not
  // depend on what this cell has already drawn. The check above zero stops two zeros from counting
  // as a match.
  const double bodyHeight =
      MicroblogWeiboContentView::initWithDelegate(nullptr)->getWeiboContentViewHeightWithUIMicroblogInfo(
          shown, 0);
  EXPECT_GT(bodyHeight, 0);
  EXPECT_EQ(cell->weiboContentView()->frame().size.height, bodyHeight);

  window->addSubview(cell);
  // The cell gets the height it measured, so the avatar lies inside its bounds when it is tapped.
  cell->setFrame({0, 0, kWidth, measured});
  ui.settle();
  ASSERT_TRUE(ui.tap(row->avatarView()));
  EXPECT_EQ(handler->avatars, (std::vector<std::uint64_t>{42}));
}

TEST_F(PostCellInstallerTest, TheVoteCardUsesTheVoteScreensGridAndCard) {
  const auto parts = MicroblogVoteParts::current();
  EXPECT_EQ(parts.makeGrid(2, 8)->view()->className(), "MicroBlogVoteDetailVoteOptionView");
  EXPECT_EQ(parts.makeHeader()->view()->className(), "MicroblogEditVoteView");
}

TEST_F(PostCellInstallerTest, WithoutTheInstallerTheStandInsDraw) {
  MicroblogPostCellPartMakers::reset();
  auto cell =
      std::make_shared<MicroblogBaseWeiboCell>(plat::TableViewCell::Style::Default, "WeiboCell", 0, handler);
  EXPECT_FALSE(cell->personInfoView()->part());
  auto shown = post("p1", 42);
  shown->microblog.content = "plain";
  cell->drawCellWithUIMicroblog(shown);
  EXPECT_EQ(cell->weiboContentView()->textLabel()->text(), "plain");
}

TEST_F(PostCellInstallerTest, AFreshHeadCellDrawsItsVoteResultsWholeOnItsFirstDraw) {
  // The head of the detail page is drawn once when no later answer comes to draw it again.
  auto cell = std::make_shared<MicroblogBaseWeiboCell>(plat::TableViewCell::Style::Default, "HeadCell",
                                                       MicroblogBaseWeiboCell::kDetailPageType, handler);
  auto shown = post("p1", 42);
  MicroblogVoteInfo vote;
  vote.title = "The spring trip";
  vote.dead_line = MicroblogVoteInfo::kNoDeadLine;
  MicroblogVoteInfoAndResult record;
  for (const char* text : {"The science museum", "The botanical garden", "The harbour"}) {
    MicroblogVoteItem item;
    // The id is taken before the item is added, so the three items get 1, 2 and 3. The result
    // below repeats the id, which ties a count to its option.
    item.item_Id = vote.items.size() + 1;
    item.item_text = text;
    vote.items.push_back(item);
    MicroblogVoteResult result;
    result.item_Id = item.item_Id;
    result.num = 1;
    record.voteResults.push_back(result);
  }
  // This copies the vote, so it has to come after the loop: items added to the local later would
  // not reach the record.
  record.voteInfo = vote;
  shown->voteInfoAndResult = record;
  window->addSubview(cell);
  cell->setFrame({0, 0, kWidth, cell->calculateCellHeightWithUIMicroblog(*shown)});
  // The single draw of this test. A layout that came right only on a second draw would fail the
  // width checks below.
  cell->drawCellWithUIMicroblog(shown);
  ui.settle();

  const auto body =
      std::dynamic_pointer_cast<MicroblogWeiboContentView>(cell->weiboContentView()->part()->view());
  ASSERT_TRUE(body);
  const auto& card = body->voteView();
  EXPECT_GT(card->frame().width(), kWidth / 2);
  // The card leaves 20 points of the body's width free. The looser check before it catches a card
  // that was never given a real width.
  EXPECT_DOUBLE_EQ(card->frame().width(), body->frame().width() - 20);
  std::vector<std::string> read;
  for (const auto& view : card->optionView()->view()->subviews()) {
    const auto row = std::dynamic_pointer_cast<MicroBlogVoteDetailTextResultCell>(view);
    ASSERT_TRUE(row);
    for (const auto& label : {row->titleLabel(), row->resultLabel()}) {
      // The label's bounds are converted into the card's coordinates, so 0 and the card's width
      // are the limits within which a label counts as not cut off at the sides.
      const auto seen = label->convertRectTo(label->bounds(), card.get());
      SCOPED_TRACE(label->text());
      EXPECT_GT(seen.width(), 0);
      EXPECT_GE(seen.minX(), 0);
      EXPECT_LE(seen.maxX(), card->bounds().width());
    }
    read.push_back(row->titleLabel()->text() + " " + row->resultLabel()->text());
  }
  // Three options with one vote apiece make 3 votes, and 1 of 3 is shown as 33.3%.
  EXPECT_EQ(read, (std::vector<std::string>{"The science museum 1 (33.3%)", "The botanical garden 1 (33.3%)",
                                            "The harbour 1 (33.3%)"}));
}

}  // namespace
