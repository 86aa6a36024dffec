/*
 * Drives the find-group page as a user would and checks what reaches the server, the screen and
 * the analytics log. The page holds two inputs side by side, one for a group's number and one for
 * a keyword, and a successful search from either pushes a results page that already carries the
 * first rows. Answers are set on groupsSdk before the search that should receive them, and its
 * recorded calls are compared as text. The find() helper settles pending work and runs animations,
 * so a test that needs the state in between calls the page directly.
 */
#include "im/ui/groups/search/FindGroupViewController.h"

#include "im/ui/groups/search/GroupSearchTestSupport.h"
#include "im/ui/groups/search/SearchGroupResultViewController.h"
#include "support/ReadingTimeSteps.h"

using namespace std::chrono_literals;

namespace {

class FindGroupTest : public GroupSearchTest {
 protected:
  std::shared_ptr<FindGroupViewController> openFind() {
    return open(std::make_shared<FindGroupViewController>());
  }
  // Types into the page's input and presses its find button.
  void find(const std::shared_ptr<FindGroupSubViewController>& sub, const std::string& text) {
    // Typing adds to what the input holds, so it is emptied first; otherwise a second search on
    // the same page would send both texts run together.
    sub->textField()->setText("");
    ASSERT_TRUE(ui->type(sub->textField(), text)) << ui->lastFailure();
    ASSERT_TRUE(ui->tap(sub->searchButton())) << ui->lastFailure();
    settleAll();
    ui->runAnimations();
  }
  // Null while any other page is on top, which is how callers tell whether a search opened the
  // results.
  std::shared_ptr<SearchGroupResultViewController> resultPage() const {
    return std::dynamic_pointer_cast<SearchGroupResultViewController>(navigation->topViewController());
  }
};

TEST_F(FindGroupTest, TheNumberPageTrimsAndAcceptsOnlyDigitsThatAreNotAllZeros) {
  auto page = openFind();
  const auto numbers = page->firstViewController();
  ASSERT_TRUE(numbers);
  EXPECT_EQ(numbers->selectedType(), 0);
  EXPECT_EQ(numbers->textField()->keyboardType(), plat::KeyboardType::NumberPad);
  EXPECT_EQ(numbers->textField()->placeholder(), T("FindGroupSubViewController_input_group_number"));
  struct Case {
    std::string typed;
    std::string hint;  // empty: searched for `sent`
    std::string sent;
  };
  // Blanks are cut from the ends only: " \t123 " goes out as 123, while the space inside "1 2"
  // makes it a wrong number. "0123" keeps its leading zero because the number is sent as text.
  // Input that is empty once trimmed gets a different hint from a malformed number.
  const std::vector<Case> cases = {
      {" \t123 ", "", "123"},
      {"0123", "", "0123"},
      {"000", "AddGroupViewController_hub_Msg_WrongGroupNum", ""},
      {"12a", "AddGroupViewController_hub_Msg_WrongGroupNum", ""},
      {"1 2", "AddGroupViewController_hub_Msg_WrongGroupNum", ""},
      {" \t ", "AddFriendViewController_hub_Msg_InputSearchMsg", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    // Calls pile up for the whole test, so they are cleared to let each case compare against one
    // exact call.
    groupsSdk->calls.clear();
    find(numbers, c.typed);
    if (c.hint.empty()) {
      // A recorded call reads as type, text, then offset+count: type 0 with "123" gives "search 0
      // 123 0+20".
      EXPECT_EQ(callsStartingWith("search"), std::vector<std::string>{"search 0 " + c.sent + " 0+20"});
      ASSERT_TRUE(resultPage());
      navigation->popToViewController(page, false);
      settleAll();
    } else {
      EXPECT_TRUE(callsStartingWith("search").empty());
      EXPECT_EQ(hudTexts(numbers->view()), std::vector<std::string>{T(c.hint)});
      EXPECT_EQ(navigation->topViewController(), page);
      // The hint goes after 1.5 s, or once it could be read.
      time.advance(support::seconds(plat::ReadingTime::secondsToShow(T(c.hint), 1.5)));
      ui->runAnimations();
      EXPECT_TRUE(hudTexts(numbers->view()).empty());
    }
  }
  // The hint only tells: the number mended while it reads, 查找 searches.
  groupsSdk->calls.clear();
  // Time is not advanced here, so the hint is still up when the second search starts.
  find(numbers, "12a");
  ASSERT_EQ(hudTexts(numbers->view()),
            std::vector<std::string>{T("AddGroupViewController_hub_Msg_WrongGroupNum")});
  find(numbers, "123");
  EXPECT_EQ(callsStartingWith("search"), std::vector<std::string>{"search 0 123 0+20"});
  EXPECT_TRUE(resultPage());
}

TEST_F(FindGroupTest, TheKeywordPageTakesAnyTextAsTypedAndOpensTheResultsEvenWhenEmpty) {
  auto page = openFind();
  // The second page does not exist until it is first reached, so secondViewController() is null
  // before this switch.
  page->changeToIndex(1);
  ui->runAnimations();
  const auto keywords = page->secondViewController();
  ASSERT_TRUE(keywords);
  EXPECT_EQ(keywords->textField()->keyboardType(), plat::KeyboardType::Default);

  groupsSdk->serverTotal = 0;
  groupsSdk->serverItems = plat::Value::array();
  // The outer blanks are dropped and the inner space stays, so the type 1 call carries "chess
  // club".
  find(keywords, "  chess club ");
  EXPECT_EQ(callsStartingWith("search"), std::vector<std::string>{"search 1 chess club 0+20"});
  auto results = resultPage();
  ASSERT_TRUE(results);
  EXPECT_TRUE(results->arrResult.empty());
  EXPECT_EQ(results->groupSearchType, 1);
  EXPECT_EQ(results->strKeyWord, "chess club");
  EXPECT_FALSE(results->isMoreData);
  EXPECT_EQ(tracked("IM_group_search"), std::vector<std::string>{"按群关键字查找"});

  navigation->popToViewController(page, false);
  settleAll();
  groupsSdk->serverTotal = 30;
  groupsSdk->serverItems = groupItems(1, 20);
  find(keywords, "chess");
  results = resultPage();
  ASSERT_TRUE(results);
  EXPECT_EQ(gids(results->arrResult), range(1, 20));
  EXPECT_TRUE(results->isMoreData);
  // Tracking accumulates over the test: one entry for each of the two searches, then the success
  // entry, which the empty answer did not add.
  EXPECT_EQ(tracked("IM_group_search"),
            (std::vector<std::string>{"按群关键字查找", "按群关键字查找", "按群关键字查找成功"}));
}

TEST_F(FindGroupTest, TheSearchShowsAHudAndAFailureSaysTheGroupCannotBeFound) {
  auto page = openFind();
  const auto numbers = page->firstViewController();
  ASSERT_TRUE(ui->type(numbers->textField(), "42"));
  // Called directly because find() settles everything, and the HUD is visible only until the
  // answer is delivered.
  numbers->onSearch();
  ASSERT_TRUE(numbers->proHUD());
  EXPECT_TRUE(numbers->proHUD()->isShown());
  EXPECT_EQ(numbers->proHUD()->labelText(), T("AddGroupViewController_showHUD_search"));
  EXPECT_EQ(numbers->proHUD()->mode(), plat::ProgressHUD::Mode::Indeterminate);
  settleAll();
  ui->runAnimations();
  EXPECT_FALSE(numbers->proHUD()->isShown());
  ASSERT_TRUE(resultPage());
  navigation->popToViewController(page, false);
  settleAll();

  groupsSdk->serverError = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
  find(numbers, "43");
  EXPECT_FALSE(numbers->proHUD()->isShown());
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, T("FindGroupSubViewController_can_not_find_group_with_condition"));
  EXPECT_EQ(alert->message, T("FindGroupSubViewController_can_not_find_group_with_condition_message"));
  EXPECT_EQ(alert->buttons, std::vector<std::string>{T("Common_msg_Confirm")});
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(tracked("IM_group_search"), (std::vector<std::string>{"按群号码查找", "按群号码查找"}));
}

TEST_F(FindGroupTest, WithoutNetworkNothingIsSent) {
  auto page = openFind();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  find(page->firstViewController(), "42");
  EXPECT_TRUE(callsStartingWith("search").empty());
  EXPECT_FALSE(page->firstViewController()->proHUD());
}

TEST_F(FindGroupTest, SwipingAndTouchingSegmentsKeepThePagesInStep) {
  auto page = openFind();
  const auto scroll = page->contentScrollView();
  const double width = scroll->frame().width();
  EXPECT_EQ(scroll->contentSize().width, 2 * width);
  EXPECT_TRUE(scroll->isPagingEnabled());
  EXPECT_FALSE(page->secondViewController());
  const auto numbers = page->firstViewController();
  ASSERT_TRUE(ui->type(numbers->textField(), "77"));
  ASSERT_TRUE(numbers->textField()->isFirstResponder());

  // A drag most of the way to page 1: the indicator follows, the segment switches on the way.
  ASSERT_TRUE(ui->press(scroll, plat::Point{width * 0.8, 100}));
  // Ten steps of 0.07 widths carry the finger 0.7 widths to the left, from 0.8 to 0.1, which is
  // past the halfway point between the pages.
  const plat::Point start = ui->fingerLocation();
  for (int step = 1; step <= 10; ++step)
    ui->moveFinger({start.x - step * width * 0.07, start.y});
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  // The indicator maps the scroll offset onto the segment bar: half a page along is a quarter of
  // the content, so a quarter of the bar. A full page gives the half checked after the lift.
  EXPECT_NEAR(
      page->selectImageView()->frame().minX(),
      scroll->contentOffset().x / scroll->contentSize().width * page->segmentControl()->frame().width(),
      1e-9);
  ui->lift();
  ui->runAnimations();
  time.advance(1s);
  settleAll();
  EXPECT_EQ(scroll->contentOffset().x, width);
  EXPECT_EQ(page->selectImageView()->frame().minX(), page->segmentControl()->frame().width() / 2);
  const auto keywords = page->secondViewController();
  ASSERT_TRUE(keywords);
  EXPECT_EQ(keywords->textField()->text(), "");
  // The number input had the keyboard before the drag; changing pages must give it up.
  EXPECT_FALSE(numbers->textField()->isFirstResponder());

  // Touching the first segment scrolls back and empties the first page's input.
  numbers->textField()->setText("left over");
  // (The stand-in lays the page under the navigation bar, which covers the segments.)
  page->segmentControl()->segmentArray()[0]->sendActionsForControlEvents(plat::kTouchDown);
  ui->runAnimations();
  settleAll();
  // Offset, input and indicator are checked together because one touch has to move all three back.
  EXPECT_EQ(scroll->contentOffset().x, 0);
  EXPECT_EQ(numbers->textField()->text(), "");
  EXPECT_EQ(page->selectImageView()->frame().minX(), 0);

  // The back button.
  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItems()[0]));
  ui->runAnimations();
  EXPECT_EQ(top(), "home");
  EXPECT_EQ(tracked("IM_group_search").back(), "查找群-返回");
}

TEST_F(FindGroupTest, ATapOnTheBackgroundClosesTheKeyboard) {
  auto page = openFind();
  const auto numbers = page->firstViewController();
  ASSERT_TRUE(ui->type(numbers->textField(), "5"));
  ASSERT_TRUE(numbers->textField()->isFirstResponder());
  ASSERT_TRUE(ui->press(numbers->view(), plat::Point{10, 300}));
  ui->lift();
  settleAll();
  EXPECT_FALSE(numbers->textField()->isFirstResponder());
  // Closing the keyboard must not submit the typed 5.
  EXPECT_TRUE(callsStartingWith("search").empty());
}

}  // namespace
