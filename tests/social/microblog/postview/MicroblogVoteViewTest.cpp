/*
 * Checks the vote card of a post: when it offers its options, how high it is, which controls it
 * shows and what its taps report. The header and the option grid are replaced by fakes, installed
 * as factories before the card is built, so heights are simple sums and the fakes record what the
 * card hands them. The clock is set to a known instant and deadlines are given relative to it. A
 * test draws a post, which sizes the card by its own calculation first, and then reads the card,
 * the fakes or the recorded taps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/postview/MicroblogVoteView.h"
#include "social/microblog/postview/PostViewFixture.h"

namespace {

// Deadlines are compared with this instant: `kNow + 1` is still open by one millisecond, and
// `kNow` itself already counts as passed.
constexpr std::uint64_t kNow = 1'700'000'000'000;  // ms

// The whole header is one button, so a tap anywhere on it runs the callback the card gave through
// `setOnClick`.
struct FakeHeader : MicroblogVoteHeader {
  std::shared_ptr<plat::Button> button = std::make_shared<plat::Button>();
  std::vector<bool> reloads;  // whether a vote was given
  plat::ViewPtr view() override { return button; }
  void reloadData(const std::optional<MicroblogVoteInfo>& vote) override {
    reloads.push_back(vote.has_value());
  }
  void setDeleteButtonHidden(bool hidden) override { deleteHidden = hidden; }
  void setOnClick(std::function<void()> onClick) override {
    button->addTarget([onClick](plat::Control&) { onClick(); }, plat::kTouchUpInside);
  }
  bool deleteHidden = false;
};

struct FakeGrid : MicroblogVoteOptionGrid {
  plat::ViewPtr area = std::make_shared<plat::View>();
  // Starts at -1 because 0 is a real answer for picture options, so insets that were not passed on
  // can't be mistaken for it.
  plat::EdgeInsets insets{-1, -1, -1, -1};
  // The card passes a pointer to the list of chosen ids, and this keeps the pointer instead of a
  // copy. A change made in `tick` therefore shows wherever that list lives.
  std::shared_ptr<std::vector<std::string>> selection;
  int shown = 0;
  plat::ViewPtr view() override { return area; }
  void setEdgeInsets(plat::EdgeInsets given) override { insets = given; }
  void setVote(const MicroblogVoteInfoAndResult&, std::shared_ptr<std::vector<std::string>> list) override {
    selection = std::move(list);
    ++shown;
  }
  // What the real grid does on a tap of a single-choice option.
  void tick(const std::string& id) { *selection = {id}; }
};

// 50 points a line of three.
double gridHeight(const MicroblogVoteInfoAndResult& vote, long perLine, double, double) {
  // Rounds up to whole rows: with three to a line, 3 options give 50 points and 4 give 100. A
  // record without a vote counts as no options and gives 0.
  const auto count = static_cast<long>(vote.voteInfo ? vote.voteInfo->items.size() : 0);
  return 50.0 * static_cast<double>((count + perLine - 1) / perLine);
}

struct Taps : MicroblogVoteViewDelegate {
  int headers = 0;
  std::vector<std::vector<std::string>> votes;
  void onClickVoteView(const std::shared_ptr<UIMicroblogInfo>&) override { ++headers; }
  void onClickBottomBtn(const std::shared_ptr<UIMicroblogInfo>&,
                        const std::vector<std::string>& ids) override {
    votes.push_back(ids);
  }
};

class VoteCardTest : public PostViewTest {
 protected:
  VoteCardTest() {
    // Has to precede any draw, since open or closed is decided against the current time.
    time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(kNow)));
    MicroblogVoteParts parts;
    // Each factory also stores what it makes in the fixture, so `header` and `grid` point at the
    // latest parts built for the card. The parts must be installed before the card is created, or
    // it would not be given the fakes.
    parts.makeHeader = [this] { return header = std::make_shared<FakeHeader>(); };
    parts.makeGrid = [this](long, double) { return grid = std::make_shared<FakeGrid>(); };
    parts.gridHeight = gridHeight;
    MicroblogVoteParts::install(std::move(parts));
    card = std::make_shared<MicroblogVoteView>();
    card->delegate = taps;
    page->view()->addSubview(card);
    ui.show(page);
  }

  // Defaults to an open text vote without results on a server post. An `itemType` of 1 gives
  // picture options, and `results` adds a single empty result, which is enough to count as having
  // results.
  static std::shared_ptr<UIMicroblogInfo> post(std::size_t items, std::uint64_t deadLine = kNow + 1,
                                               bool results = false, std::int64_t itemType = 0,
                                               std::string content = "") {
    auto p = serverPost("vote post");
    MicroblogVoteInfoAndResult record;
    MicroblogVoteInfo vote;
    vote.dead_line = deadLine;
    vote.item_type = itemType;
    vote.content = content;
    for (std::size_t i = 0; i < items; ++i) {
      MicroblogVoteItem item;
      // Ids start at 1, so the third option has the id "3" in the selection lists.
      item.item_Id = i + 1;
      vote.items.push_back(item);
    }
    record.voteInfo = vote;
    if (results) record.voteResults.push_back(MicroblogVoteResult{});
    p->voteInfoAndResult = record;
    return p;
  }
  void draw(const std::shared_ptr<UIMicroblogInfo>& p) {
    // The calculated height is applied before drawing, as a host would do it, so taps after
    // `settle` meet the final layout.
    card->setFrame({10, 10, kWidth - 20, MicroblogVoteView::calVoteViewHeightWithInfo(*p)});
    card->drawVoteViewWithInfo(p);
    ui.settle();
  }

  std::shared_ptr<FakeHeader> header;
  std::shared_ptr<FakeGrid> grid;
  std::shared_ptr<Taps> taps = std::make_shared<Taps>();
  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<MicroblogVoteView> card;
};

}  // namespace

TEST_F(VoteCardTest, OptionsShowForSmallOpenOrDecidedVotesOfServerPosts) {
  struct Case {
    std::size_t items;
    std::uint64_t deadLine;
    bool results;
    std::int64_t type;
    bool shown;
  };
  // Four options is the most that are shown, and none at all hides the grid too. A passed deadline
  // hides the options unless results exist, and a vote without a deadline stays open. The last two
  // cases change the type of the post, not of the options: 1 and 2 hide the options even with
  // results present.
  for (const auto& c : {Case{3, kNow + 1, false, 0, true}, Case{4, kNow + 1, false, 0, true},
                        Case{5, kNow + 1, false, 0, false}, Case{0, kNow + 1, false, 0, false},
                        Case{3, kNow, false, 0, false}, Case{3, kNow, true, 0, true},
                        Case{3, MicroblogVoteInfo::kNoDeadLine, false, 0, true},
                        Case{3, kNow + 1, false, 1, false}, Case{3, kNow + 1, true, 2, false}}) {
    auto p = post(c.items, c.deadLine, c.results);
    p->type = c.type;
    SCOPED_TRACE(::testing::Message() << c.items << " items, deadline " << c.deadLine - kNow << ", results "
                                      << c.results << ", type " << c.type);
    EXPECT_EQ(MicroblogVoteView::showsOptions(*p), c.shown);
    draw(p);
    EXPECT_EQ(!grid->area->isHidden(), c.shown);
  }
}

TEST_F(VoteCardTest, HeightsWithAndWithoutResultsAndForPictureOptions) {
  const double width = kWidth - 20;
  const std::string text = "pick the best one of these";
  // The description wraps in the card's width less 28 points, 14 on either side, and adds 16
  // points around its text. It is measured with the same font lookup and fallback so that the sum
  // doesn't depend on the installed fonts.
  const double described =
      plat::TextMetrics::boundingSize(
          text, MicroBlogComponentHelper::fontWithKey("character_5").value_or(plat::Font::systemFont(15)),
          width - 28, 0, plat::LineBreakMode::TruncateTail)
          .height +
      16;
  struct Case {
    std::shared_ptr<UIMicroblogInfo> p;
    double expected;
  };
  // 70.5 is common to these cases. Shown options add the grid, then 85 while the vote is open or
  // 39 once there are results. Three open text options give 70.5 + 50 + 85 + 7.5 = 213; with
  // picture results an extra 13 separates the title from the grid, giving 198.5.
  for (const auto& c : {
           Case{post(3), 70.5 + 50 + 85 + 7.5},                         // open text options
           Case{post(4, kNow + 1, true), 70.5 + 100 + 39 + 26},         // results
           Case{post(3, kNow + 1, true, 1), 70.5 + 50 + 39 + 13 + 26},  // picture results
           Case{post(3, kNow + 1, false, 1), 70.5 + 50 + 85 + 7},       // open picture options
           Case{post(5), 70.5 + 7},                                     // too many: header and text
           Case{post(5, kNow + 1, false, 0, text), 70.5 + described},   //
           Case{post(3, kNow + 1, false, 0, text), 70.5 + 50 + 85 + described + 0.5},
       }) {
    EXPECT_DOUBLE_EQ(MicroblogVoteView::calVoteViewHeightWithInfo(*c.p), c.expected);
  }
  auto none = serverPost("no vote");
  EXPECT_EQ(MicroblogVoteView::calVoteViewHeightWithInfo(*none), 0);
  // A record may exist without a vote inside. It has to measure 0 like a post with no record, or
  // an empty card would take up room.
  none->voteInfoAndResult = MicroblogVoteInfoAndResult{};
  EXPECT_EQ(MicroblogVoteView::calVoteViewHeightWithInfo(*none), 0);
}

TEST_F(VoteCardTest, AnEmptyDescriptionGivesSevenTwentySixOrSevenAndAHalf) {
  const double width = kWidth - 20;
  // The flag tells whether the options are shown. Without them an empty description takes 7
  // points, with results 26, over open text options 7.5 and over open picture options 7.
  EXPECT_EQ(MicroblogVoteView::calContentViewHeightWithInfo(*post(5), false, width), 7);
  EXPECT_EQ(MicroblogVoteView::calContentViewHeightWithInfo(*post(3, kNow, true), true, width), 26);
  EXPECT_EQ(MicroblogVoteView::calContentViewHeightWithInfo(*post(3), true, width), 7.5);
  EXPECT_EQ(MicroblogVoteView::calContentViewHeightWithInfo(*post(3, kNow + 1, false, 1), true, width), 7);
}

TEST_F(VoteCardTest, OpenVotesOfferTheButtonAndResultsReplaceIt) {
  draw(post(3));
  EXPECT_EQ(card->voteTipLabel()->text(),
            MicroBlogComponentHelper::localizedString(MicroblogVoteView::kTipOneKey));
  EXPECT_FALSE(card->voteButton()->isHidden());
  EXPECT_FALSE(card->contentBottomlineView()->isHidden());
  EXPECT_TRUE(card->contentResultTitleView()->isHidden());
  EXPECT_EQ(grid->insets.left, 14);
  EXPECT_EQ(card->optionViewTopConstraint().offset(), 0);
  EXPECT_TRUE(header->deleteHidden);

  // The same card is drawn again, so what the open vote showed has to be undone as well: the
  // button goes, the result title appears and the top offset moves from 0 to 13.
  draw(post(3, kNow, true, 1));
  EXPECT_EQ(card->voteTipLabel()->text(),
            MicroBlogComponentHelper::localizedString(MicroblogVoteView::kTipTwoKey));
  EXPECT_TRUE(card->voteButton()->isHidden());
  EXPECT_FALSE(card->contentResultTitleView()->isHidden());
  EXPECT_EQ(card->optionViewTopConstraint().offset(), 13);
  EXPECT_EQ(card->voteTipLabelTopConstraint().offset(), 12);
  EXPECT_EQ(card->contentLableBottomConstraint().offset(), 17);

  draw(post(3, kNow + 1, false, 1));
  EXPECT_EQ(grid->insets.left, 0);  // picture options without results fill the width
}

TEST_F(VoteCardTest, TapsReachTheDelegateOnlyForServerPosts) {
  auto p = post(3);
  draw(p);
  // The grid changes the list it was given, and the button then reports that list, so the id "2"
  // must come back through the delegate.
  grid->tick("2");
  ASSERT_TRUE(ui.tap(header->button)) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(card->voteButton())) << ui.lastFailure();
  EXPECT_EQ(taps->headers, 1);
  ASSERT_EQ(taps->votes.size(), 1u);
  EXPECT_EQ(taps->votes[0], (std::vector<std::string>{"2"}));

  p->type = 1;
  draw(p);
  ui.tap(header->button);
  // Called directly because the button of a local post can't be relied on to take a tap. This
  // reaches the check on the post's type inside the handler itself.
  card->voteButtonClick();
  EXPECT_EQ(taps->headers, 1);
  EXPECT_EQ(taps->votes.size(), 1u);
}

TEST_F(VoteCardTest, TicksLiveInThePostAcrossRedraws) {
  auto first = post(3);
  auto second = post(2);
  draw(first);
  grid->tick("3");
  EXPECT_EQ(first->voteSelectedIdArray, (std::vector<std::string>{"3"}));
  draw(second);
  // The other post has its own empty list, so the tick must not travel along with the reused card.
  EXPECT_TRUE(grid->selection->empty());
  draw(first);
  EXPECT_EQ(*grid->selection, (std::vector<std::string>{"3"}));
  // Compares addresses, not contents: the grid must work on the post's own list, since a copy
  // would lose the ticks at the next redraw.
  EXPECT_EQ(grid->selection.get(), &first->voteSelectedIdArray);
}
