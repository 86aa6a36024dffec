/*
 * Drives the single rows of the vote form one at a time, without the form itself: each row is
 * placed on a bare page, tapped or typed into, and judged by what its block reports. The text
 * limits count UTF-16 units, and a row reports the text after the cut. The deadline tests fix the
 * clock first, then open the picker over the navigation and leave it by finish, cancel or clear.
 * What was reported collects in `picks`, so silence can be checked as well as values.
 */
#include <gtest/gtest.h>

#include "VoteFixture.h"
#include "platform/base/Text.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/vote/MicroBlogStartVoteAddMoreCell.h"
#include "social/microblog/vote/MicroBlogStartVoteDatePickerCell.h"
#include "social/microblog/vote/MicroBlogStartVoteExpandableCell.h"
#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"
#include "social/microblog/vote/MicroBlogStartVoteSwitchTypeCell.h"
#include "social/microblog/vote/MicroBlogStartVoteTextCell.h"

namespace {

class VoteRowsTest : public VoteScreenTest {
 protected:
  VoteRowsTest() {
    nav = ui.showInNavigation(page);
    ui.settle();
  }
  // Sets the frame before the row joins the page and settles afterwards, so the row is laid out
  // when a test taps it. It returns the row it was given, which lets a test create and place it in
  // one expression.
  template <class Row>
  std::shared_ptr<Row> place(std::shared_ptr<Row> row, double height = 44) {
    row->setFrame({{0, 100}, {375, height}});
    page->view()->addSubview(row);
    ui.settle();
    return row;
  }
  // The deadline row on the page at 10:00 of 1 March 2026, each pick it reports kept in `picks`.
  std::shared_ptr<MicroBlogStartVoteDatePickerCell> deadlineRow() {
    // The clock comes first because the picker's starting hour, its minimum date and the past or
    // future of a pick are all measured against it.
    setNow(2026, 3, 1, 10, 0);
    auto row = place(std::make_shared<MicroBlogStartVoteDatePickerCell>());
    row->getViewControllerBlock = [this]() -> plat::ViewControllerPtr { return page; };
    row->didPickDateBlock = [this](const std::optional<plat::Date>& d) { picks.push_back(d); };
    return row;
  }
  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> nav;
  // An entry without a value is a cleared deadline; an empty vector means that nothing was
  // reported at all.
  std::vector<std::optional<plat::Date>> picks;
};

TEST_F(VoteRowsTest, CutsKeepWholeCharacters) {
  // The limit counts UTF-16 units and an emoji takes two: after 48 letters it ends exactly at 50
  // and stays, after 49 it would end at 51, so the cut falls back to 49 rather than split the
  // pair.
  EXPECT_EQ(MicroBlogVoteCutText(std::string(60, 'a'), 50), std::string(50, 'a'));
  EXPECT_EQ(MicroBlogVoteCutText("abc", 50), "abc");
  // An emoji across units 49 and 50 goes whole.
  EXPECT_EQ(MicroBlogVoteCutText(std::string(49, 'a') + "😀b", 50), std::string(49, 'a'));
  EXPECT_EQ(MicroBlogVoteCutText(std::string(48, 'a') + "😀b", 50), std::string(48, 'a') + "😀");
}

TEST_F(VoteRowsTest, TextRowsCutWhatIsPastedAndTellTheBlockTheCutText) {
  auto line = place(std::make_shared<MicroBlogStartVoteTextCell>(), 75);
  std::vector<std::optional<std::string>> heard;
  line->textDidChangedBlock = [&](const std::optional<std::string>& t) { heard.push_back(t); };
  ASSERT_TRUE(ui.type(line->textFeild(), "x"));
  // Arrives in one piece, as a paste does: 1 + 59 = 60 units, cut to 50, which leaves the x and 49
  // of the y. The block hears of it once, after the cut.
  line->textFeild()->insertText(std::string(59, 'y'));
  EXPECT_EQ(line->textFeild()->text(), "x" + std::string(49, 'y'));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard.back(), "x" + std::string(49, 'y'));

  auto multi = std::make_shared<MicroBlogStartVoteTextCell>();
  multi->setUseTextView(true);
  place(multi, 100);
  heard.clear();
  multi->textDidChangedBlock = [&](const std::optional<std::string>& t) { heard.push_back(t); };
  // Filling in a stored text hides the placeholder but must not call the block, which is for
  // changes the user makes.
  multi->setOriginalText("kept");
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(multi->placeholderLabel()->isHidden());
  ASSERT_TRUE(multi->textView()->becomeFirstResponder());
  // 4 units of \"kept\" plus 200 make 204; the multi-line row cuts at 150 instead of 50.
  multi->textView()->insertText(std::string(200, 'z'));
  EXPECT_EQ(plat::text::utf16Length(multi->textView()->text()), 150u);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard.back(), multi->textView()->text());
  multi->clearContent();
  EXPECT_EQ(multi->textView()->text(), "");
  EXPECT_FALSE(multi->placeholderLabel()->isHidden());
  // Clearing is reported as no text, not as an empty string, so the listener can tell a removed
  // text from a blank one.
  EXPECT_EQ(heard.back(), std::nullopt);
}

TEST_F(VoteRowsTest, ChoiceAndHeaderRowsReportOnlyChanges) {
  auto choice = place(std::make_shared<MicroBlogStartVoteSwitchTypeCell>());
  choice->setSelectButtonTitles({"one", "two"});
  int changes = 0;
  choice->typeDidChangeBlock = [&] { ++changes; };
  ui.settle();
  // The first choice is already selected, so tapping it changes nothing and the block stays
  // silent.
  ASSERT_TRUE(ui.tap(choice->switchButtonOne())) << ui.lastFailure();
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(ui.tap(choice->switchButtonTwo()));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(choice->switchButtonTwo()->isSelected());
  EXPECT_FALSE(choice->switchButtonOne()->isSelected());

  auto header = place(std::make_shared<MicroBlogStartVoteExpandableCell>());
  std::vector<bool> passed;
  header->clickBlock = [&](bool expanded) { passed.push_back(expanded); };
  ASSERT_TRUE(ui.tap(header->tapControl()));
  ASSERT_TRUE(ui.tap(header->tapControl()));
  // The header starts expanded: the first tap reports false, the second true, and the arrow is
  // back in its first state.
  EXPECT_EQ(passed, (std::vector<bool>{false, true}));
  EXPECT_FALSE(header->rightImageView()->isHighlighted());
}

// The picker that opens is one a person turns: the hour's wheel dragged up two rows and the
// finish button tapped, the row shows the moment chosen.
TEST_F(VoteRowsTest, TheDeadlinesWheelsTurnByTheFingerAndTheRowShowsThePick) {
  const auto row = deadlineRow();
  ASSERT_TRUE(ui.tap(row->tapControl())) << ui.lastFailure();
  ui.runAnimations();
  const auto picker = row->datePicker();
  ASSERT_EQ(picker->numberOfColumns(), 3u);
  EXPECT_EQ(picker->columnTexts(1)[2], "10");
  const plat::Size size = picker->bounds().size;
  // The drag starts at 5/8 of the width to land on the hour's wheel, column 1. Moving up by two
  // row heights takes the hour in the middle, index 2 of the column's texts, from 10 to 12.
  ASSERT_TRUE(ui.pan(picker, {0, -2 * plat::DatePicker::kRowHeight}, 10,
                     plat::Point{size.width * 5 / 8, size.height / 2}))
      << ui.lastFailure();
  EXPECT_EQ(picker->columnTexts(1)[2], "12");
  ASSERT_EQ(row->toolBar()->items().size(), 4u);
  EXPECT_EQ(row->toolBar()->items()[3]->title(), "完成");
  ASSERT_TRUE(ui.tap(row->toolBar()->items()[3])) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(row->timeLabel()->text(), "2026-03-01 12:00:00");
}

TEST_F(VoteRowsTest, TheDeadlineOverlayCoversTheNavigationAndReportsPicks) {
  const auto row = deadlineRow();
  EXPECT_EQ(row->timeLabel()->text(), "no limit");

  // An ASSERT inside a lambda leaves only the lambda, so after a failed tap the test itself runs
  // on.
  const auto open = [&] {
    ASSERT_TRUE(ui.tap(row->tapControl())) << ui.lastFailure();
    ui.runAnimations();
  };
  open();
  const double h = page->view()->bounds().size.height;
  EXPECT_EQ(row->datePicker()->superview().get(), nav->view().get());
  // The tool bar's 44 and the picker's 216 make the 260 taken from the bottom: the bar starts at h
  // − 260, the picker right below it at h − 216, ending at h.
  EXPECT_EQ(row->datePicker()->frame(), (plat::Rect{{0, h + 44 - 260}, {375, 216}}));
  EXPECT_EQ(row->toolBar()->frame().origin.y, h - 260);
  EXPECT_EQ(row->datePicker()->minuteInterval(), 5);
  EXPECT_EQ(row->datePicker()->minimumDate(), plat::Date::now());
  // The swipe back is off while the overlay is open, since the overlay lies on the navigation's
  // view and not on the page; closing it must turn the swipe on again.
  EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());

  // A moment already past reports nothing.
  row->datePicker()->setMinimumDate(std::nullopt);
  row->datePicker()->setDate(plat::Date{plat::Date::now().secondsSince1970 - 600});
  row->finish();
  ui.runAnimations();
  EXPECT_TRUE(picks.empty());
  EXPECT_FALSE(row->datePicker()->superview());
  EXPECT_TRUE(nav->interactivePopGestureRecognizer()->isEnabled());

  open();
  // One hour after the fixed 10:00, which gives the 11:00 shown below.
  const plat::Date later{plat::Date::now().secondsSince1970 + 3600};
  row->datePicker()->pickDate(later);
  ASSERT_EQ(row->toolBar()->items().size(), 4u);
  row->toolBar()->items()[3]->trigger();
  ui.runAnimations();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0], row->datePicker()->date());  // rounded to the picker's 5 minutes
  EXPECT_EQ(row->timeLabel()->text(), "2026-03-01 11:00:00");

  open();
  row->cancel();
  ui.runAnimations();
  // Cancel closes without a report, so the count is still the one from the finished pick.
  EXPECT_EQ(picks.size(), 1u);
  open();
  row->clearDate();
  ui.runAnimations();
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[1], std::nullopt);
  EXPECT_EQ(row->timeLabel()->text(), "no limit");
}

}  // namespace
