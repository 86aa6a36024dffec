/*
 * Puts the vote grid on a key window, drives it with taps and layout passes, and checks where its
 * elements lie, which option ids are chosen and what a picture opens. Tests hand a vote to
 * showGrid, which builds a new grid on a new page. A vote without results gives option cells and
 * one with results gives result rows, while its item type picks texts or pictures. The chosen ids
 * live in one vector shared by test and grid, so a tap is read back from there. A rebuild drops
 * the marks, so the vector must be handed over after the vote.
 */
#include <gtest/gtest.h>

#include "VoteFixture.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/vote/MicroBlogVoteDetailImageOptionCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailImageResultCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextOptionCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextResultCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailVoteOptionView.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiPhotoZoomView.h"

namespace {

using Grid = MicroBlogVoteDetailVoteOptionView;

class VoteGridTest : public VoteScreenTest {
 protected:
  // A grid 375 wide on screen, showing the vote.
  std::shared_ptr<Grid> showGrid(const MicroblogVoteInfoAndResult& vote, plat::EdgeInsets insets = {},
                                 std::uint64_t perLine = 2, double spacing = 8) {
    auto page = ui.show(std::make_shared<plat::ViewController>());
    auto grid = std::make_shared<Grid>(plat::Rect{{0, 0}, {375, 600}});
    page->view()->addSubview(grid);
    grid->setContentInset(insets);
    grid->setNumberOfItemsEachLine(perLine);
    grid->setItemSpacing(spacing);
    // Builds the elements, so it comes before the chosen ids: marks set earlier would be lost with
    // the old elements.
    grid->setVoteInfoAndResult(vote);
    grid->setSelectedOptionIdArray(chosen);
    // Lays the grid out at once, so that callers can read frames straight away.
    grid->layoutIfNeeded();
    return grid;
  }
  template <class T>
  std::shared_ptr<T> element(const std::shared_ptr<Grid>& grid, std::size_t i) {
    // An index past the last element throws, while an element of another kind gives null, so
    // callers that expect one kind assert the pointer first.
    return std::dynamic_pointer_cast<T>(grid->subviews().at(i));
  }
  bool tapOption(const std::shared_ptr<Grid>& grid, std::size_t i) { return ui.tap(grid->subviews().at(i)); }
  std::vector<std::string> choice() const { return *chosen; }

  // The grid gets this very pointer, not a copy of the ids. Its taps change the vector that
  // choice() reads, and a test can add an id from outside.
  Grid::SelectedIds chosen = std::make_shared<std::vector<std::string>>();
};

TEST_F(VoteGridTest, PictureOptionsLieInLinesOfTheirCountWithTheSpacing) {
  auto grid = showGrid(vote(3, 1), {15, 10, 20, 10});
  // The insets run top, left, bottom, right, so 20 is left plus right and 8 the one gap between
  // two cells: 347 / 2 = 173.5 a side. The second cell then starts at x = 191.5 and the third at y
  // = 196.5.
  const double side = (375 - 20 - 8) / 2.0;
  ASSERT_EQ(grid->subviews().size(), 3u);
  EXPECT_EQ(grid->subviews()[0]->frame(), (plat::Rect{{10, 15}, {side, side}}));
  EXPECT_EQ(grid->subviews()[1]->frame(), (plat::Rect{{10 + side + 8, 15}, {side, side}}));
  EXPECT_EQ(grid->subviews()[2]->frame(), (plat::Rect{{10, 15 + side + 8}, {side, side}}));
  // Two lines with a single gap between them, plus the top and bottom insets: 15 + 347 + 8 + 20 =
  // 390.
  EXPECT_DOUBLE_EQ(grid->heightForWidth(375), 15 + 2 * side + 8 + 20);

  // Three a line: four options make a block of two by two, five make three and two.
  const double third = (375 - 2 * 5) / 3.0;
  // Origins by number of options. With four, the cells keep the width of a third, 121.67, and only
  // the breaking of lines changes, so the third option starts the second line instead of ending
  // the first.
  const std::vector<std::pair<std::size_t, std::vector<plat::Point>>> cases = {
      {4, {{0, 0}, {third + 5, 0}, {0, third + 5}, {third + 5, third + 5}}},
      {5, {{0, 0}, {third + 5, 0}, {2 * (third + 5), 0}, {0, third + 5}, {third + 5, third + 5}}},
  };
  for (const auto& [count, origins] : cases) {
    grid = showGrid(vote(count, 1), {}, 3, 5);
    ASSERT_EQ(grid->subviews().size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_NEAR(grid->subviews()[i]->frame().origin.x, origins[i].x, 1e-9) << count << " #" << i;
      EXPECT_NEAR(grid->subviews()[i]->frame().origin.y, origins[i].y, 1e-9) << count << " #" << i;
      EXPECT_NEAR(grid->subviews()[i]->frame().size.width, third, 1e-9);
    }
  }
}

TEST_F(VoteGridTest, ClassHeightsFollowTheKindOfElement) {
  auto texts = vote(3);
  texts.voteResults = {result(1, 1), result(2, 1), result(3, 1)};
  // Three text result rows of 44 with no gaps make 132; the count a line and the spacing play no
  // part in rows.
  EXPECT_DOUBLE_EQ(Grid::calculateHeightWithVoteInfoAndResult(texts, 2, 8, 375), 132);
  auto pictures = vote(3, 1);
  pictures.voteResults = texts.voteResults;
  // Picture result rows are 50 high with 10 between them: 3 * 50 + 2 * 10 = 170.
  EXPECT_DOUBLE_EQ(Grid::calculateHeightWithVoteInfoAndResult(pictures, 2, 8, 375), 170);
  // A side is (300 - 2 * 5) / 3 = 96.67. The class method counts a gap after each line, the last
  // one included, so two lines give 203.33; heightForWidth on a grid leaves that last gap out.
  EXPECT_DOUBLE_EQ(Grid::calculateHeightWithVoteInfoAndResult(vote(5, 1), 3, 5, 300), (290.0 / 3 + 5) * 2);
  EXPECT_DOUBLE_EQ(Grid::calculateHeightWithVoteInfoAndResult(vote(4, 1), 3, 5, 300), (290.0 / 3 + 5) * 2);

  // Text options: each text measured in 13-point lines within w - 66 and at most 100 high.
  auto options = vote(2);
  options.voteInfo->items[1].item_text = std::string(400, 'x');  // 200 points a line at 15: many lines
  // The expected height is built from the line height of the looked-up font, so it holds whatever
  // the skin says, even when the key is absent and the default font steps in.
  const auto font = MicroBlogComponentHelper::fontWithKey("character_13").value_or(plat::Font());
  const double line = plat::TextMetrics::lineHeight(font);
  // The short text takes one line plus 24, the long one stops at 100 plus 24, and 4 is added once
  // for the whole list.
  EXPECT_DOUBLE_EQ(Grid::calculateHeightWithVoteInfoAndResult(options, 2, 8, 375),
                   4 + (line + 24) + (100 + 24));

  // Nothing to show, or no count a line: no crash and no height.
  EXPECT_EQ(Grid::calculateHeightWithVoteInfoAndResult(vote(0), 2, 8, 375), 0);
  EXPECT_EQ(Grid::calculateHeightWithVoteInfoAndResult(vote(0, 1), 3, 5, 300), 0);
  EXPECT_EQ(Grid::calculateHeightWithVoteInfoAndResult(MicroblogVoteInfoAndResult(), 2, 8, 375), 0);
  // A count of 0 acts as one a line, which keeps the width from being divided by zero: each
  // picture is 300 wide, so (300 + 5) * 2 = 610.
  EXPECT_DOUBLE_EQ(Grid::calculateHeightWithVoteInfoAndResult(vote(2, 1), 0, 5, 300), (300 + 5) * 2);
  auto grid = showGrid(vote(2, 1), {}, 0, 5);
  EXPECT_DOUBLE_EQ(grid->subviews()[0]->frame().size.width, 375);
}

TEST_F(VoteGridTest, SingleChoiceKeepsOnlyTheLastTappedOptionAndATapAgainClearsIt) {
  auto grid = showGrid(vote(3));
  int changes = 0;
  grid->selectionDidChange = [&] { ++changes; };
  ASSERT_TRUE(tapOption(grid, 0)) << ui.lastFailure();
  ASSERT_TRUE(tapOption(grid, 1));
  // The ids are the item ids as strings, counted from 1, so the option at index 1 has the id "2".
  EXPECT_EQ(choice(), std::vector<std::string>{"2"});
  EXPECT_FALSE(element<plat::Control>(grid, 0)->isSelected());
  EXPECT_TRUE(element<MicroBlogVoteDetailTextOptionCell>(grid, 1)->leftImageView()->isHighlighted());
  ASSERT_TRUE(tapOption(grid, 1));
  EXPECT_TRUE(choice().empty());
  // One call for each tap, also for the second, which drops one id and adds another in the same
  // step.
  EXPECT_EQ(changes, 3);
}

TEST_F(VoteGridTest, MultipleChoiceRemovesOnlyTheTappedOptionAndMarksComeBackAfterARebuild) {
  auto grid = showGrid(vote(3, 0, 1));
  for (std::size_t i : {0, 1, 2})
    ASSERT_TRUE(tapOption(grid, i));
  // The vector holds "1", "2", "3" by now; a second tap takes out "2" and leaves the others in
  // their order.
  ASSERT_TRUE(tapOption(grid, 1));
  EXPECT_EQ(choice(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(element<MicroBlogVoteDetailTextOptionCell>(grid, 0)->leftImageView()->highlightedImage().name(),
            "general_list_addfriend_icon_chose_pressed");

  // New elements start unmarked although the vector still holds "1" and "3"; handing the vector
  // over again brings the marks back.
  grid->setVoteInfoAndResult(vote(3, 0, 1));
  EXPECT_FALSE(element<plat::Control>(grid, 0)->isSelected());
  chosen->push_back("99");  // an id of no option is ignored
  grid->setSelectedOptionIdArray(chosen);
  EXPECT_TRUE(element<plat::Control>(grid, 0)->isSelected());
  EXPECT_FALSE(element<plat::Control>(grid, 1)->isSelected());
  EXPECT_TRUE(element<plat::Control>(grid, 2)->isSelected());
}

TEST_F(VoteGridTest, APictureOptionTogglesOnlyFromItsCornerAndOpensThePictureElsewhere) {
  auto grid = showGrid(vote(2, 1));
  auto cell = element<MicroBlogVoteDetailImageOptionCell>(grid, 0);
  ASSERT_TRUE(cell);
  const double w = cell->bounds().size.width;
  // A cell is (375 - 8) / 2 = 183.5 wide, so this touches (173.5, 10), inside the top right corner
  // that toggles the choice.
  ASSERT_TRUE(ui.press(cell, plat::Point{w - 10, 10})) << ui.lastFailure();
  ui.lift();
  EXPECT_EQ(choice(), std::vector<std::string>{"1"});
  EXPECT_TRUE(cell->cornerImageView()->isHighlighted());
  EXPECT_FALSE(cell->multiPhotoController());

  // The middle of the square cell, well away from the corner: the choice must stay as it was and
  // the browser must open.
  ASSERT_TRUE(ui.press(cell, plat::Point{w / 2, w / 2}));
  ui.lift();
  EXPECT_EQ(choice(), std::vector<std::string>{"1"});
  ASSERT_TRUE(cell->multiPhotoController());
  auto browser = cell->multiPhotoController();
  EXPECT_EQ(browser->view()->superview().get(), window.get());
  EXPECT_EQ(MicroBlogVotePictureURL(cell->item(), 640).find("d1") != std::string::npos, true);
  cell->closeQYVMultiPhotoController(*browser);
  EXPECT_FALSE(browser->view()->superview());
}

// A picture option's photo, and a picture result's, opens over every page full size and a tap on
// it closes it again: nothing is left over the window to take the person's taps.
TEST_F(VoteGridTest, APicturesPhotoOpensFullSizeAndATapClosesIt) {
  for (const bool results : {false, true}) {
    SCOPED_TRACE(results ? "a result row" : "an option cell");
    auto pictures = vote(2, 1);
    // Results turn the same vote into result rows, where the photo opens from the mask button and
    // not from a touch on the cell.
    if (results) pictures.voteResults = {result(1, 3), result(2, 1)};
    auto grid = showGrid(pictures);
    std::shared_ptr<QYVMultiPhotoController> browser;
    if (results) {
      auto row = element<MicroBlogVoteDetailImageResultCell>(grid, 0);
      ASSERT_TRUE(row);
      ASSERT_TRUE(ui.tap(row->maskButton())) << ui.lastFailure();
      browser = row->multiPhotoController();
    } else {
      auto cell = element<MicroBlogVoteDetailImageOptionCell>(grid, 0);
      ASSERT_TRUE(ui.press(cell, plat::Point{cell->bounds().width() / 2, cell->bounds().height() / 2}));
      ui.lift();
      browser = cell->multiPhotoController();
    }
    ASSERT_TRUE(browser);
    // The opening has to run to its end first: the checks below need the browser fully appeared
    // and its page laid out at its final size.
    ui.runAnimations();
    time.settle();
    window->layoutPass();
    EXPECT_EQ(browser->view()->superview().get(), window.get());
    EXPECT_EQ(browser->appearance(), plat::ViewController::Appearance::Appeared);
    EXPECT_EQ(browser->numberOfPhotos(), 1);
    const auto shown = browser->visiblePages();
    ASSERT_EQ(shown.size(), 1u) << ui.describe();
    EXPECT_EQ(shown.front()->convertRectTo(shown.front()->bounds(), nullptr), window->bounds());
    // A photo without a URL counts as an empty one here, so both fail.
    EXPECT_NE(browser->photoAtIndex(0)->photoURL().value_or(""), "");

    ASSERT_TRUE(ui.tap(shown.front())) << ui.lastFailure();
    time.advance(std::chrono::seconds(1));
    ui.runAnimations();
    time.settle();
    EXPECT_FALSE(browser->view()->superview()) << ui.describe();
    EXPECT_EQ(browser->appearance(), plat::ViewController::Appearance::Disappeared);
    // The view being gone is not enough; a touch must reach the grid again with nothing left in
    // front of it.
    EXPECT_TRUE(ui.canTap(grid)) << ui.describe();

    // Open again, and the grid rebuilt under it (or its page gone): the photo goes with its cell.
    std::shared_ptr<plat::View> reopened;
    // Held here because the rebuild below discards the cell it is reached through, and the view
    // must still be there to ask.
    if (results) {
      auto row = element<MicroBlogVoteDetailImageResultCell>(grid, 0);
      ASSERT_TRUE(ui.tap(row->maskButton()));
      reopened = row->multiPhotoController()->view();
    } else {
      auto cell = element<MicroBlogVoteDetailImageOptionCell>(grid, 0);
      ASSERT_TRUE(ui.press(cell, plat::Point{cell->bounds().width() / 2, cell->bounds().height() / 2}));
      ui.lift();
      reopened = cell->multiPhotoController()->view();
    }
    ui.runAnimations();
    // Makes sure the photo is up before the rebuild, or the check after it would pass without
    // testing anything.
    ASSERT_EQ(reopened->superview(), window);
    // The photo's view hangs on the window and not inside the cell, so removing the cell from the
    // grid does not by itself take the photo away.
    grid->setVoteInfoAndResult(pictures);
    EXPECT_FALSE(reopened->superview()) << ui.describe();
  }
}

TEST_F(VoteGridTest, ResultsShowCountsSharesAndBarsWithTheUsersChoiceInOrange) {
  auto texts = vote(3);
  texts.voteResults = {result(1, 30, true), result(2, 10), result(3, 0)};
  auto grid = showGrid(texts, {0, 25, 30, 25});
  // Shares are of the sum of the counts, 30 + 10 + 0 = 40, so 30 gives 75.0% and a bar at 0.75.
  const std::vector<std::pair<std::string, double>> expected = {
      {"30 (75.0%)", 0.75}, {"10 (25.0%)", 0.25}, {"0 (0.0%)", 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    auto row = element<MicroBlogVoteDetailTextResultCell>(grid, i);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->resultLabel()->text(), expected[i].first);
    EXPECT_NEAR(row->progressView()->progress(), expected[i].second, 1e-6);
    // The width is 375 - 25 - 25 = 325, and rows follow each other without a gap at y = 0, 44 and
    // 88.
    EXPECT_EQ(row->frame(), (plat::Rect{{25, 44.0 * static_cast<double>(i)}, {325, 44}}));
  }
  EXPECT_EQ(element<MicroBlogVoteDetailTextResultCell>(grid, 0)->progressView()->progressImage().name(),
            "social_note_result_ratio_orange");
  EXPECT_EQ(element<MicroBlogVoteDetailTextResultCell>(grid, 1)->progressView()->progressImage().name(),
            "social_note_result_ratio_blue");

  // Pictures: rows of 50 with gaps of 10; a total of 0 shows no count and empty bars.
  auto pictures = vote(2, 1);
  pictures.voteResults = {result(1, 0), result(2, 0)};
  grid = showGrid(pictures, {12, 10, 20, 25});
  auto second = element<MicroBlogVoteDetailImageResultCell>(grid, 1);
  ASSERT_TRUE(second);
  // The second row starts after the top inset, one row and one gap: 12 + 50 + 10 = 72. The width
  // is 375 - 10 - 25 = 340.
  EXPECT_EQ(second->frame(), (plat::Rect{{10, 12 + 60}, {340, 50}}));
  EXPECT_EQ(second->resultLabel()->text(), "");
  EXPECT_EQ(second->progressView()->progress(), 0);
  // Two rows and the one gap between them make 110, and with the insets the height is 142.
  EXPECT_DOUBLE_EQ(grid->heightForWidth(375), 12 + 110 + 20);
}

}  // namespace
