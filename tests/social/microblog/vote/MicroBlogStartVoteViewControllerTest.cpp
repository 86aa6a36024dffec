/*
 * Runs the whole screen for starting a vote: it is pushed over a root page, filled in by taps and
 * typing, and finished or left. The screen edits a copy of the vote it is given, and `finished`
 * gathers what it hands back, so a test can see both a refused finish and the vote of an accepted
 * one. Refusals appear as messages that must be waited away before the next step, which `finish`
 * and `message` do as a pair. The last test sends keyboard notifications by hand to check how far
 * the page moves.
 */
#include <gtest/gtest.h>

#include "VoteFixture.h"
#include "platform/base/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/vote/MicroBlogStartVoteViewController.h"
#include "support/ReadingTimeSteps.h"

namespace {

using Page = MicroBlogStartVoteViewController;

class StartVoteTest : public VoteScreenTest {
 protected:
  StartVoteTest() {
    // A page below the one under test gives finish and back somewhere to return to.
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    ui.settle();
  }
  std::shared_ptr<Page> open(std::optional<MicroblogVoteInfo> vote = std::nullopt) {
    auto page = std::make_shared<Page>();
    page->setVoteInfo(std::move(vote));
    // Stores a copy, so the result can still be checked after the page is gone.
    page->didFinishEditing = [this](const MicroblogVoteInfo& v) { finished.push_back(v); };
    nav->pushViewController(page, false);
    ui.settle();
    return page;
  }
  std::string hud(const std::shared_ptr<Page>& page) { return hudText(page->view()); }
  // Taps Finish; a message shown stays readable until the next step waits it away.
  void finish(const std::shared_ptr<Page>& page) {
    ASSERT_TRUE(ui.tap(page->rightBarButtonItem())) << ui.lastFailure();
    ui.settle();
  }
  std::string message(const std::shared_ptr<Page>& page) {
    // The text has to be read before the wait, which ends with the message gone; a message left
    // standing could pass for the answer to the next finish.
    const auto text = hud(page);
    waitForHUD();
    EXPECT_EQ(hud(page), "") << "shown only until it could be read";
    return text;
  }
  static std::shared_ptr<plat::Image> picture() {
    return std::make_shared<plat::Image>(plat::Image::fromPixels(1, 1, plat::Data(4, 0)));
  }

  std::shared_ptr<plat::NavigationController> nav;
  std::vector<MicroblogVoteInfo> finished;
};

TEST_F(StartVoteTest, ANewVoteOpensWithTwoEmptyTextOptionsAndNoDeadline) {
  auto page = open();
  const auto vote = page->voteInfo();
  ASSERT_EQ(vote->items.size(), 2u);
  EXPECT_EQ(vote->vote_type, 0);
  EXPECT_EQ(vote->item_type, 0);
  // The largest signed 64-bit value means no deadline, which the row shows as \"no limit\".
  EXPECT_EQ(vote->dead_line, 9223372036854775807ULL);
  EXPECT_EQ(page->voteTitleViewHeightConstraint(), 119);
  EXPECT_EQ(page->voteSettingViewHeightConstraint(), 44);
  EXPECT_EQ(page->voteTitleView()->frame().size.height, 119);
  EXPECT_EQ(page->deadLineRow()->timeLabel()->text(), "no limit");
  EXPECT_TRUE(page->descriptionRow()->isHidden());
  const auto rows = page->optionView()->rows();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    // Two options are the minimum, so neither can be deleted yet.
    EXPECT_TRUE(row->deteleButton()->isHidden());
    EXPECT_TRUE(row->imageButton()->isHidden());
    EXPECT_EQ(row->frame().size.height, 80);
  }
  ASSERT_TRUE(ui.tap(page->settingHeaderRow()->tapControl()));
  EXPECT_EQ(page->voteSettingViewHeightConstraint(), 132);
}

// The checks stop at the first fault: title, then empty options, then equal options, then missing
// pictures. The test repairs one fault at a time so that the next one shows.
TEST_F(StartVoteTest, FinishChecksTheVoteInOrder) {
  auto page = open();
  finish(page);
  EXPECT_EQ(message(page), "MicroBlogStartVoteViewController_emptyVoteTitle");
  // Blanks alone count as an empty title. They stay in the field, though, and later typing goes
  // after them.
  ASSERT_TRUE(ui.type(page->titleRow()->textFeild(), "   "));
  finish(page);
  EXPECT_EQ(message(page), "MicroBlogStartVoteViewController_emptyVoteTitle");
  ASSERT_TRUE(ui.type(page->titleRow()->textFeild(), "Lunch"));
  finish(page);
  EXPECT_EQ(message(page), "MicroBlogStartVoteViewController_emptyOptionText");
  auto rows = page->optionView()->rows();
  ASSERT_TRUE(ui.type(rows[0]->textFeild(), "Noodles"));
  ASSERT_TRUE(ui.type(rows[1]->textFeild(), "Noodles"));
  finish(page);
  EXPECT_EQ(message(page), "MicroBlogStartVoteViewController_sameOptionText");
  EXPECT_TRUE(finished.empty());

  // Pictures: every option needs one; back to text the vote passes and keeps its pictures.
  ASSERT_TRUE(ui.type(rows[1]->textFeild(), " "));
  ASSERT_TRUE(ui.tap(page->itemTypeRow()->switchButtonTwo())) << ui.lastFailure();
  EXPECT_EQ(page->voteInfo()->item_type, 1);
  rows = page->optionView()->rows();
  EXPECT_FALSE(rows[0]->imageButton()->isHidden());
  // Sets the picture on the option record directly, without the picker. The second option still
  // has none, so finish is refused.
  rows[0]->item()->image = picture();
  finish(page);
  EXPECT_EQ(message(page), "MicroBlogStartVoteViewController_emptyOptionImage");
  ASSERT_TRUE(ui.tap(page->itemTypeRow()->switchButtonOne()));
  finish(page);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].title, "   Lunch");  // typed after the blanks
  // The blank typed at the end makes this text differ from the other \"Noodles\", and it is handed
  // back untrimmed.
  EXPECT_EQ(finished[0].items[1].item_text, "Noodles ");
  EXPECT_TRUE(finished[0].items[0].image);
  // An accepted finish also closes the page and leaves the root on top.
  EXPECT_EQ(nav->topViewController().get(), nav->viewControllers().front().get());
}

TEST_F(StartVoteTest, OptionsAreAddedWithoutLimitAndDeletedDownToTwo) {
  auto page = open();
  ASSERT_TRUE(ui.tap(page->addOptionRow()->addMoreButton())) << ui.lastFailure();
  auto rows = page->optionView()->rows();
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(rows[i]->deteleButton()->isHidden());
    EXPECT_EQ(rows[i]->placeholder(), "MicroBlogStartVoteOptionView_cell_placeholder");
  }
  ASSERT_TRUE(ui.type(rows[2]->textFeild(), "third"));
  // 5 + 60 = 65 units are cut to 50 before they reach the vote.
  rows[2]->textFeild()->insertText(std::string(60, 'x'));
  EXPECT_EQ(plat::text::utf16Length(*page->voteInfo()->items[2].item_text), 50u);
  ASSERT_TRUE(ui.tap(rows[0]->deteleButton()));
  // The rows are fetched again because the deletion changed the list: the old third option is now
  // at index 1. With two left the delete buttons hide again, and the list is 2 × 80 = 160 high.
  rows = page->optionView()->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->deteleButton()->isHidden());
  EXPECT_EQ(rows[1]->textFeild()->text().substr(0, 5), "third");
  EXPECT_EQ(page->optionView()->frame().size.height, 160);
}

TEST_F(StartVoteTest, EditingACopyLeavesTheOpenersVoteAlone) {
  MicroblogVoteInfo mine = *vote(2).voteInfo;
  mine.content = "About lunch";
  // A deadline already past is not kept: the page opens with \"no limit\", and finish hands back
  // `kNoDeadLine`.
  mine.dead_line = 1000;  // long past
  mine.items[0].image = picture();
  const MicroblogVoteInfo before = mine;
  auto page = open(mine);
  EXPECT_EQ(page->voteTitleViewHeightConstraint(), 219);
  EXPECT_FALSE(page->descriptionRow()->isHidden());
  EXPECT_EQ(page->deadLineRow()->timeLabel()->text(), "no limit");
  ASSERT_TRUE(ui.type(page->titleRow()->textFeild(), " again"));
  // With a description present this button removes it: the text is dropped from the vote and the
  // title part shrinks by 100, from 219 to 119.
  ASSERT_TRUE(ui.tap(page->descriptionButtonRow()->addMoreButton()));
  EXPECT_EQ(page->voteInfo()->content, std::nullopt);
  EXPECT_EQ(page->voteTitleViewHeightConstraint(), 119);
  finish(page);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].title, "Lunch again");
  EXPECT_EQ(finished[0].content, std::nullopt);
  EXPECT_EQ(finished[0].dead_line, MicroblogVoteInfo::kNoDeadLine);
  // Copies of a vote share their images, so the pointer itself comes back unchanged.
  EXPECT_EQ(finished[0].items[0].image, mine.items[0].image);
  EXPECT_EQ(mine, before);

  // Back drops every change.
  page = open(mine);
  ASSERT_TRUE(ui.type(page->titleRow()->textFeild(), "!"));
  page->goBack();
  ui.settle();
  // Still the one result from the earlier finish: going back reports nothing.
  EXPECT_EQ(finished.size(), 1u);
}

}  // namespace

namespace {

TEST_F(StartVoteTest, AFocusedRowUnderTheKeyboardLiftsThePageJustEnough) {
  auto page = open();
  auto field = page->optionView()->rows()[1]->textFeild();
  // The focus has to be set before the notification, since the page looks for the focused field to
  // know what must stay visible.
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_EQ(Page::findFirstResponderInView(page->view()), field);
  const double bottom = field->convertPointTo({0, field->bounds().size.height}, nullptr).y;
  // Places the keyboard's top 40 above the field's lower edge, so the page has to rise by exactly
  // 40, to an origin of −40; hiding the keyboard brings it back to 0.
  const double keyboardTop = bottom - 40;
  const auto info =
      plat::Value::dictionary({{plat::kKeyboardFrameEndUserInfoKey,
                                plat::toValue(plat::Rect{{0, keyboardTop}, {375, 667 - keyboardTop}})},
                               {plat::kKeyboardAnimationDurationUserInfoKey, plat::Value(0.25)}});
  plat::NotificationCenter::defaultCenter()->post(plat::kKeyboardWillShowNotification, plat::Value(), info);
  ui.runAnimations();
  EXPECT_DOUBLE_EQ(page->view()->frame().origin.y, -40);
  plat::NotificationCenter::defaultCenter()->post(plat::kKeyboardWillHideNotification, plat::Value(), info);
  ui.runAnimations();
  EXPECT_EQ(page->view()->frame().origin.y, 0);
}

}  // namespace
