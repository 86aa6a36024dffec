// The draw page: layout, jackpot and count, draws, choices, claims and navigation.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "uikit/QYVLoadFailureView.h"

#include <chrono>

#include "LotteryComponentFixture.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "social/lottery/ui/LTLotteryListViewController.h"
#include "social/lottery/ui/LTUserRecordViewController.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LotteryViewController.h"

namespace {

using namespace std::chrono_literals;

// Expected texts come from the same lookup the page uses, so the tests hold whatever the shipped
// wording is.
std::string text(const char* key) {
  return LTUtil::localizedString(key);
}

// Shared steps for the draw page. A test queues the service answers, calls `open`, and then draws
// with `drawAndRest` or by tapping the button itself. `page` and `navigation` are null until
// `open` has run.
class DrawPageTest : public LotteryComponentTest {
 protected:
  // Combination ids count up from 100, so `jackpot(3)` holds 100, 101 and 102, named "Comb 0" to
  // "Comb 2". With 0 the jackpot has an id but nothing to win.
  static LTJackpot jackpot(std::size_t combinations, std::uint64_t id = 77) {
    LTJackpot made;
    made.jackpotId = id;
    for (std::size_t i = 0; i < combinations; ++i) {
      LTPrizeComb comb;
      comb.cateId = 100 + i;
      comb.name = "Comb " + std::to_string(i);
      comb.imageFileId = "c" + std::to_string(i);
      made.items.push_back(comb);
    }
    return made;
  }
  // `cateId` has to be one of the jackpot's combinations for the light to have a cell to stop on.
  // Choices get prize ids from 60, so two choices are 60 and 61, named "Choice 0" and "Choice 1".
  static LTPrize won(std::uint64_t cateId, std::int64_t type = 0, std::size_t choices = 0) {
    LTPrize prize;
    prize.winningId = 555;
    prize.prizeId = 9;
    prize.cateId = cateId;
    prize.type = type;
    prize.prizeName = "Kite";
    for (std::size_t i = 0; i < choices; ++i) {
      LTPrize choice;
      choice.prizeId = 60 + i;
      choice.prizeName = "Choice " + std::to_string(i);
      prize.selectPrizes.push_back(choice);
    }
    return prize;
  }
  void pump() { ASSERT_TRUE(ui.settleQueued()) << ui.describe(); }
  // Unlike the base fixture's `until`, this runs no animations. Tests that need them call
  // `ui.runAnimations()` themselves.
  bool waitFor(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }
  // Lets the light run, the clock moving from one of its steps to the next, until `done` holds
  // (bounded in real time).
  bool runLightUntil(const std::function<bool()>& done) {
    return support::runMainUntilTimersDue([&] {
      // The screen settles before the condition is read, so `done` sees the result of the step
      // that just ran.
      ui.settle();
      return done();
    });
  }
  std::size_t jackpotAsks() { return lottery->asked(lottery->jackpotAsks); }
  std::size_t drawAsks() {
    std::lock_guard lock(lottery->mutex);
    return lottery->drawAsks.size();
  }

  // Each queue holds a single answer, which the doubles repeat. Asking again therefore gives the
  // same jackpot and the same count, however many draws were made.
  void withJackpot(std::size_t combinations = 3, std::uint64_t count = 5) {
    lottery->jackpots = {Answer<std::vector<LTJackpot>>::ok({jackpot(combinations)})};
    items->counts = {Answer<std::uint64_t>::ok(count)};
  }
  // The page as the root of a navigation controller, or pushed over another page.
  void open(bool pushed = false, std::int64_t itemType = 10000, std::int64_t itemId = 0) {
    // The ids are set before the page is shown, because showing it starts the first count request
    // and that request depends on them.
    page = std::make_shared<LotteryViewController>();
    page->setItemTypeId(itemType);
    page->setItemId(itemId);
    if (pushed) {
      navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
      navigation->pushViewController(page, true);
    } else {
      navigation = ui.showInNavigation(page);
    }
    ui.runAnimations();
    // The page asks for its jackpot and its count separately, so both are awaited. An ask is
    // recorded before its answer is returned, and the pump that follows delivers the answers to
    // the page.
    ASSERT_TRUE(waitFor([&] { return jackpotAsks() >= 1 && items->asked() >= 1; }));
    pump();
    // The winners' strip is asked for only once a jackpot id is known. With id 0 the bound is 0
    // and the wait ends at once.
    ASSERT_TRUE(
        waitFor([&] { return lottery->asked(lottery->marqueeAsks) >= (page->jackpotId() ? 1u : 0u); }));
    pump();
  }
  // Taps the draw button and lets the light run until an overlay shows (bounded).
  bool drawAndRest(const Answer<LTPrize>& answer) {
    // The answer replaces the whole queue, so what an earlier draw left there cannot be handed out
    // again.
    lottery->draws = {answer};
    // False for a failed tap lets the caller's assertion stop the test instead of waiting for an
    // overlay that will not come.
    if (!ui.tap(page->lotteryButton())) return false;
    // A win with choices brings up the picker and a plain win the result view, so either one ends
    // the wait.
    return runLightUntil([&] { return page->lotteryResultView() || page->lotteryPrizePickerView(); });
  }
  std::size_t claimEvents() { return SocialComponentDouble::claimCount(); }
  // Lets a toast run out: it covers the page while it shows.
  void toastGone() {
    // The clock is manual, so a toast does not go away until time is moved on. The animations and
    // queued work afterwards take it off the screen.
    time.advance(3s);
    ui.runAnimations();
    pump();
  }

  std::shared_ptr<LotteryViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

class DrawPageLayoutTest : public DrawPageTest {
 protected:
  void SetUp() override { start(9); }
};

TEST_F(DrawPageLayoutTest, AsARootTheBarHidesAndTheViewsTakeTheirPlaces) {
  withJackpot(3);
  open();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(page->isShowBackButton());
  EXPECT_FALSE(page->backButton());
  EXPECT_EQ(page->backgroundImageView()->image().name(),
            LTUtil::localizedImageNamed("lottery_bg.png").name());
  // The bar is hidden but the status bar stays: the winners' band starts below it.
  EXPECT_EQ(page->marqueeViewController()->view()->frame(), (plat::Rect{0, 20, 320, 85}));
  // The band takes 85 points below the 20 of the status bar, so the pool starts at 105 and is 568
  // − 105 = 463 high.
  EXPECT_EQ(page->lotteryPoolView()->frame(), (plat::Rect{0, 20 + 85, 320, 568 - 20 - 85}));
  // The button is centred at (320 − 107) / 2 = 106.5, and its top is at 0.65 · 568 = 369.2. The
  // record button sits 40 points higher, at 329.2.
  EXPECT_EQ(page->lotteryButton()->frame(), (plat::Rect{(320 - 107) / 2.0, 0.65 * 568, 107, 95}));
  EXPECT_EQ(page->recordButton()->frame(), (plat::Rect{70, 0.65 * 568 - 40, 180, 30}));
  EXPECT_EQ(page->recordButton()->titleForState(plat::kStateNormal),
            text("LotteryViewController_Button_Title_MyLotteryRecord"));
  EXPECT_EQ(page->jackpotId(), 77u);
  EXPECT_TRUE(page->lotteryButton()->isEnabled());
  // The pool has 20 cells, and the combinations are repeated in order to fill them. With three,
  // cell 3 starts again at 100 and cell 19 holds 101 (19 % 3 = 1).
  ASSERT_EQ(page->prizeCombArray().size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(page->prizeCombArray()[i].cateId, 100 + i % 3) << i;
    EXPECT_EQ(page->lotteryPoolView()->prizeCombCellArray()[i]->nameLabel()->text(),
              "Comb " + std::to_string(i % 3));
  }
  EXPECT_EQ(page->marqueeViewController()->jackpotId(), 77u);
  EXPECT_EQ(page->lotteryCount(), 5);
  ASSERT_TRUE(page->lotteryTimeView());
  EXPECT_EQ(page->lotteryTimeView()->frame(), (plat::Rect{0, 48, 107, 31}));
  EXPECT_EQ(page->lotteryTimeView()->superview(), page->lotteryButton());
}

TEST_F(DrawPageLayoutTest, AJackpotWithoutCombinationsLeavesTheButtonDisabledSilently) {
  lottery->jackpots = {Answer<std::vector<LTJackpot>>::ok({jackpot(0)})};
  open();
  EXPECT_FALSE(page->lotteryButton()->isEnabled());
  EXPECT_EQ(hudText(page->view()), "");
  // The answer carried id 77, but a jackpot with nothing to win is not adopted, so the page keeps
  // id 0.
  EXPECT_EQ(page->jackpotId(), 0u);
}

TEST_F(DrawPageLayoutTest, NoJackpotToastsAndRegainingTheNetworkAsksAgain) {
  // The first answer is a successful but empty list, which is a different case from a failed
  // request. The second is used when the page asks again.
  lottery->jackpots = {Answer<std::vector<LTJackpot>>::ok({}),
                       Answer<std::vector<LTJackpot>>::ok({jackpot(2)})};
  open();
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_Msg_NoJackpot"));
  EXPECT_FALSE(page->lotteryButton()->isEnabled());
  // The count is taken before the network changes, so the later comparison shows that the page
  // renewed its count as well as its jackpot.
  const std::size_t counts = items->asked();
  auto& network = *plat::Reachability::shared();
  network.startMonitoring();
  // The status goes down first so that the next change is a real return of the network and not a
  // first report.
  network.setStatus(plat::Reachability::Status::NotReachable);
  network.setStatus(plat::Reachability::Status::ReachableViaWWAN);
  ASSERT_TRUE(waitFor([&] { return page->jackpotId() == 77u; }));
  EXPECT_GE(jackpotAsks(), 2u);
  EXPECT_GT(items->asked(), counts);
  EXPECT_TRUE(page->lotteryButton()->isEnabled());
}

// Offline, the prize board says why it is empty, once (no toast beside it, the count's failure
// included), and its button loads it again.
TEST_F(DrawPageLayoutTest, ABoardThatCouldNotLoadSaysSoOnceAndLoadsAgainOnRequest) {
  const plat::Error offline("NSURLErrorDomain", -1009);
  lottery->jackpots = {Answer<std::vector<LTJackpot>>::fail(offline),
                       Answer<std::vector<LTJackpot>>::ok({jackpot(2)})};
  // Both services fail with the same error and would give the same text, so a toast for the count
  // would be a visible repeat of the board's message.
  items->counts = {Answer<std::uint64_t>::fail(offline), Answer<std::uint64_t>::ok(5)};
  open();
  ASSERT_TRUE(waitFor([&] { return QYVLoadFailureView::shownIn(*page->lotteryPoolView()) != nullptr; }));
  pump();
  const auto failure = QYVLoadFailureView::shownIn(*page->lotteryPoolView());
  EXPECT_EQ(failure->messageLabel()->text(), LTUtil::parseError(offline));
  // HUDs that are hidden or show some other text are accepted. Only a visible one with the board's
  // own message breaks the rule.
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(page->view()))
    EXPECT_TRUE(hud->isHidden() || hud->detailsLabelText() != failure->messageLabel()->text())
        << "a toast says it too";
  EXPECT_FALSE(page->lotteryButton()->isEnabled());

  // The retry takes the second jackpot answer. Once it is in, the failure view must be gone and
  // the button usable.
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(waitFor([&] { return page->jackpotId() == 77u; }));
  pump();
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->lotteryPoolView()));
  EXPECT_TRUE(page->lotteryButton()->isEnabled());
}

TEST_F(DrawPageLayoutTest, PushedItShowsItsBackButtonAndPuttingItAwayRestoresTheBar) {
  withJackpot();
  // The strip needs a winner to show, as the test waits for its timer and later checks that the
  // timer does not keep the strip alive.
  auto winner = record(1, 1, "1");
  lottery->marquee = {Answer<std::vector<LTLotteryRecord>>::ok({winner})};
  open(true);
  ASSERT_TRUE(waitFor([&] { return page->marqueeViewController()->timer() != nullptr; }));
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  ASSERT_TRUE(page->backButton());
  EXPECT_EQ(page->backButton()->frame(), (plat::Rect{0, 20, 44, 65}));
  // The back button takes the first 44 points, so the strip starts there and is 320 − 44 = 276
  // wide. As a root page the strip has the full width.
  EXPECT_EQ(page->marqueeViewController()->view()->frame(), (plat::Rect{44, 20, 276, 85}));

  // The record page is pushed with the bar shown.
  ASSERT_TRUE(ui.tap(page->recordButton())) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_TRUE(std::dynamic_pointer_cast<LTUserRecordViewController>(navigation->topViewController()));
  EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  // Coming back from the record page must hide the bar again, as that page showed it.
  navigation->popViewController(false);
  ui.runAnimations();
  pump();
  EXPECT_TRUE(navigation->isNavigationBarHidden());

  // Only a weak reference is kept, as a strong one would keep the strip alive and the final check
  // could not pass.
  std::weak_ptr<LTMarqueeViewController> marquee = page->marqueeViewController();
  ASSERT_TRUE(ui.tap(page->backButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_FALSE(navigation->isNavigationBarHidden());  // as it was when the page loaded
  // The navigation controller has let go of the page by now, so this drops the test's own
  // reference to it.
  page.reset();
  pump();
  // The page stopped the strip's timer as it went, so nothing keeps the strip.
  EXPECT_TRUE(marquee.expired());
}

TEST_F(DrawPageLayoutTest, TheMarqueeTapOpensTheRecordListOfTheJackpot) {
  withJackpot();
  open();
  // The handler is called directly, so this covers where the tap leads and not whether a touch on
  // the strip reaches it.
  page->onClickTopView();
  ui.runAnimations();
  const auto list = std::dynamic_pointer_cast<LTLotteryListViewController>(navigation->topViewController());
  ASSERT_TRUE(list);
  // The list takes over the page's jackpot id, so it shows the winners of the jackpot on screen.
  EXPECT_EQ(list->jackpotId(), 77u);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

class DrawPagePropertiesTest : public DrawPageTest {
 protected:
  void SetUp() override {
    // The page properties are given at the start, before `open` creates the page that reads them.
    start(9, R"([{"name": "lottery_page_bg", "value": "custom_bg.png"},
                 {"name": "my_lottery_record_button_title", "value": "Mine"}])");
  }
};

TEST_F(DrawPagePropertiesTest, TimeLimitedLotteriesIgnoreTheBackgroundProperty) {
  withJackpot();
  // Item type 10001 takes the time-limited background even though a background is configured. The
  // title property still applies, so only the picture is excepted.
  open(false, 10001);
  EXPECT_EQ(page->backgroundImageView()->image().name(),
            LTUtil::localizedImageNamed("lottery_bg_timeLimit").name());
  EXPECT_EQ(page->recordButton()->titleForState(plat::kStateNormal), "Mine");
}

TEST_F(DrawPagePropertiesTest, OtherLotteriesTakeTheBackgroundProperty) {
  withJackpot();
  // The same properties with item type 10000: now the configured picture is used.
  open(false, 10000);
  EXPECT_EQ(page->backgroundImageView()->image().name(), LTUtil::imageNamed("custom_bg.png").name());
}

// --- count

class DrawCountTest : public DrawPageTest {
 protected:
  void SetUp() override { start(9); }
};

TEST_F(DrawCountTest, AnItemIdCountsThatItemsNumber) {
  lottery->jackpots = {Answer<std::vector<LTJackpot>>::ok({jackpot(1)})};
  BPItem item;
  item.itemNum = 12;
  items->items = {Answer<BPItem>::ok(item)};
  // A non-zero item id switches the count from the type request to the item request, and the page
  // shows that item's `itemNum`. The type request must not be made at all.
  open(false, 10000, 31);
  EXPECT_EQ(page->lotteryCount(), 12);
  std::lock_guard lock(items->mutex);
  EXPECT_EQ(items->itemAsks, (std::vector<std::uint64_t>{31}));
  EXPECT_TRUE(items->countAsks.empty());
}

TEST_F(DrawCountTest, NoItemsShowZeroWithoutAMessage) {
  lottery->jackpots = {Answer<std::vector<LTJackpot>>::ok({jackpot(1)})};
  // This code means the user owns none of the item, so the page shows a plain 0. Other failures
  // leave the count unknown, as the next test shows.
  items->counts = {Answer<std::uint64_t>::fail(serverError("PACK/USER_ITEM_NOT_FOUND"))};
  open();
  EXPECT_EQ(page->lotteryCount(), 0);
  EXPECT_EQ(hudText(page->view()), "");
  ASSERT_TRUE(page->lotteryTimeView());
  ASSERT_EQ(page->lotteryTimeView()->subviews().size(), 2u);
}

TEST_F(DrawCountTest, AFailedFirstCountToastsOnceAndADrawThenSaysSo) {
  lottery->jackpots = {Answer<std::vector<LTJackpot>>::ok({jackpot(1)})};
  items->counts = {Answer<std::uint64_t>::fail(serverError("PACK/OUT_OF_SERVICE", "Backpack down"))};
  open();
  EXPECT_EQ(hudText(page->view()), "Backpack down");
  // −1 stands for a count that was never learned and is kept apart from 0, so the draw button can
  // give a different message for each.
  EXPECT_EQ(page->lotteryCount(), -1);
  toastGone();
  ASSERT_TRUE(ui.tap(page->lotteryButton())) << ui.lastFailure();
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_Msg_GetLotteryTimeError"));
  // The draw is refused on the page itself, before the service is asked.
  EXPECT_EQ(drawAsks(), 0u);
  // A later failure is silent.
  page->requestLotteryCount();
  // Two asks in all: the one made by `open` and this one. The refused draw did not ask for the
  // count again.
  ASSERT_TRUE(waitFor([&] { return items->asked() == 2; }));
  pump();
  // The clock has not moved, so the earlier toast is still up. A new message for this failure
  // would have shown "Backpack down" instead.
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_Msg_GetLotteryTimeError"));
}

// --- draws and claims

class DrawTest : public DrawPageTest {
 protected:
  void SetUp() override { start(9); }
};

TEST_F(DrawTest, AWinCountsOffLocksThePageAndTheLastDrawIsTheLast) {
  // One draw is left, so the win uses it up and the second tap has to be refused.
  withJackpot(3, 1);
  open(true);
  lottery->draws = {Answer<LTPrize>::ok(won(101))};
  ASSERT_TRUE(ui.tap(page->lotteryButton()));
  // The page locks within the tap, before an answer has come, so neither a second draw nor leaving
  // is possible while one is under way.
  EXPECT_FALSE(page->lotteryButton()->isUserInteractionEnabled());
  EXPECT_FALSE(page->backButton()->isEnabled());
  EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled());
  // The claim event goes out when the answer arrives, while the light is still running. The result
  // view shows only later.
  ASSERT_TRUE(waitFor([&] { return claimEvents() == 1; }));
  pump();
  // The double still answers 1, so this 0 comes from the page subtracting the draw itself.
  EXPECT_EQ(page->lotteryCount(), 0);
  {
    std::lock_guard lock(SocialComponentDouble::mutex());
    const auto& claim = SocialComponentDouble::claims()[0];
    // The event's log id is the prize's winning id (555), not its prize id (9).
    EXPECT_EQ(claim["logId"].unsignedLongLongValue(), 555u);
    EXPECT_EQ(claim["prizeType"].integerValue(), 0);
  }
  {
    std::lock_guard lock(lottery->mutex);
    // The item type is passed on as the draw's lottery type, next to the jackpot id.
    EXPECT_EQ(lottery->drawAsks[0], std::make_pair(std::uint64_t(77), std::uint64_t(10000)));
  }
  ASSERT_TRUE(runLightUntil([&] { return page->lotteryResultView() != nullptr; }));
  EXPECT_EQ(page->lotteryResultView()->prize()->prizeName, "Kite");
  // The light rests on the first cell of the drawn combination.
  EXPECT_TRUE(page->lotteryButton()->isUserInteractionEnabled());
  EXPECT_TRUE(page->backButton()->isEnabled());
  EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());

  // Ends the win as the result view's button would. The toast has to run out before the draw
  // button can be tapped again.
  page->receivePrize(page->lotteryResultView()->prize());
  toastGone();
  ASSERT_TRUE(ui.tap(page->lotteryButton())) << ui.lastFailure();
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_Msg_NoLotteryTimes"));
  // Still one draw request: with a count of 0 the page answers the tap itself.
  EXPECT_EQ(drawAsks(), 1u);
}

TEST_F(DrawTest, ACombinationThatMatchesNothingToastsAndSendsNoEvent) {
  withJackpot(3);
  open();
  // The jackpot holds 100 to 102, so no cell carries 999 and the light has nowhere to stop.
  lottery->draws = {Answer<LTPrize>::ok(won(999))};
  ASSERT_TRUE(ui.tap(page->lotteryButton()));
  ASSERT_TRUE(waitFor(
      [&] { return hudText(page->view()) == text("LotteryViewController_Alert_Msg_NotMatchPrizeComb"); }));
  EXPECT_EQ(claimEvents(), 0u);
  // The win is kept although it cannot be shown. The count is not lowered in this case and stays
  // at 5.
  EXPECT_TRUE(page->winPrizeInfo());
  EXPECT_TRUE(page->lotteryButton()->isUserInteractionEnabled());
  EXPECT_EQ(page->lotteryCount(), 5);
  // Long enough for a light left running to come to rest, which would bring up a result view.
  time.advance(10s);
  pump();
  EXPECT_FALSE(page->lotteryResultView());
}

TEST_F(DrawTest, AFailedDrawUnlocksAndStopsTheLight) {
  withJackpot(3);
  open();
  lottery->draws = {Answer<LTPrize>::fail(serverError("LOTTERY/OUT_OF_SERVICE", "Closed"))};
  ASSERT_TRUE(ui.tap(page->lotteryButton()));
  ASSERT_TRUE(waitFor([&] { return hudText(page->view()) == "Closed"; }));
  EXPECT_TRUE(page->lotteryButton()->isUserInteractionEnabled());
  // A light still running would go on stepping in this time and leave a cell selected.
  time.advance(10s);
  pump();
  for (const auto& cell : page->lotteryPoolView()->prizeCombCellArray())
    EXPECT_FALSE(cell->isSeled());
}

TEST_F(DrawTest, TwoChoicesShowThePickerAndAnAcceptedChoiceTheResult) {
  withJackpot(3);
  open();
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(102, 0, 2))));
  ASSERT_TRUE(page->lotteryPrizePickerView());
  EXPECT_FALSE(page->lotteryResultView());

  // The first choice fails on the server. The picker has to stay on screen so that the user can
  // choose again.
  lottery->selections = {Answer<LTLotteryRecord>::fail(serverError("LOTTERY/OUT_OF_SERVICE", "Closed"))};
  page->selectPrize(page->lotteryPrizePickerView()->rightPrizeView()->prize());
  EXPECT_EQ(hudText(page->view()), text("Lottery_Msg_Requesting"));
  ASSERT_TRUE(waitFor([&] { return hudText(page->view()) == "Closed"; }));
  ASSERT_TRUE(page->lotteryPrizePickerView());
  EXPECT_TRUE(page->lotteryPrizePickerView()->superview());
  // The error toast covers the picker and would catch the tap that follows.
  toastGone();

  // The record's own id, 888, becomes the winning id of the prize shown. The name is set by hand
  // because `record` would call it "prize 61".
  auto chosen = record(888, 61, "1", 1, 2);
  chosen.cateId = 102;
  chosen.prizeName = "Choice 1";
  lottery->selections = {Answer<LTLotteryRecord>::ok(chosen)};
  ASSERT_TRUE(ui.tap(page->lotteryPrizePickerView()->rightPrizeView())) << ui.lastFailure();
  ASSERT_TRUE(waitFor([&] { return page->lotteryResultView() != nullptr; }));
  {
    std::lock_guard lock(lottery->mutex);
    // The newest ask belongs to the accepted choice. It names the original win (555) and the
    // right-hand prize (61).
    const auto& ask = lottery->selectAsks.back();
    EXPECT_EQ((std::vector<std::uint64_t>{ask.jackpotId, ask.winningId, ask.cateId, ask.prizeId}),
              (std::vector<std::uint64_t>{77, 555, 102, 61}));
  }
  EXPECT_FALSE(page->lotteryPrizePickerView());
  EXPECT_EQ(page->lotteryResultView()->prize()->prizeName, "Choice 1");
  EXPECT_EQ(page->lotteryResultView()->prize()->winningId, 888u);
  // The pending win stays the drawn prize, while the result view shows the chosen one.
  EXPECT_EQ(page->winPrizeInfo()->prizeName, "Kite");
}

TEST_F(DrawTest, AReceiveTypeShowsAnAlertAndOtherTypesAToast) {
  withJackpot(3);
  open();
  // Type 1 is confirmed in an alert and type 2 further down in a toast. Both end the win at the
  // tap, without waiting for a return.
  auto delivered = won(100, 1);
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(delivered)));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton())) << ui.lastFailure();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, text("LTLotteryResultView_Alert_Msg_WaitForSend"));
  EXPECT_EQ(alert->buttons,
            (std::vector<std::string>{text("LTLotteryResultView_Alert_Button_Title_Confirm")}));
  EXPECT_FALSE(page->lotteryResultView());
  EXPECT_FALSE(page->winPrizeInfo());
  // The alert is closed first, as it would lie over the draw button.
  ASSERT_TRUE(ui.pressAlertButton(0));

  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(100, 2))));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  EXPECT_EQ(hudText(page->view()), plat::formatText(text("LTLotteryResultView_Prize_Get"), {"Kite"}));
  EXPECT_FALSE(page->winPrizeInfo());
}

TEST_F(DrawTest, AReturnBeforeTheTapIsShownAtTheTap) {
  withJackpot(3);
  open();
  // A type 3 prize is claimed through the social component, so the win ends only when its return
  // has come and the button has been tapped, in either order.
  auto social = won(100, 3);
  social.receiveDescription = "Sent to your garden";
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(social)));
  const std::size_t counts = items->asked();
  claimReturn(true, true);
  // The page asks for its count again when it takes a return, which shows that the return has
  // arrived although nothing is on screen yet.
  ASSERT_TRUE(waitFor([&] { return items->asked() > counts; }));
  pump();
  EXPECT_EQ(hudText(page->view()), "");
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  // The tap finds the kept return and settles the claim at once, with the prize's own description
  // as the text.
  EXPECT_EQ(hudText(page->view()), "Sent to your garden");
  EXPECT_FALSE(page->winPrizeInfo());
  EXPECT_FALSE(page->lotteryResultView());
}

TEST_F(DrawTest, AReturnAfterTheTapReplacesTheWaitingHud) {
  withJackpot(3);
  open();
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(100, 3))));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  EXPECT_EQ(hudText(page->view()), text("Lottery_Msg_Requesting"));
  EXPECT_TRUE(page->isClickClaimButton());
  // The first argument is the outcome and the second whether a message is to be shown. Here the
  // failed claim's text takes the place of the waiting one.
  claimReturn(false, true);
  ASSERT_TRUE(waitFor([&] { return !page->winPrizeInfo(); }));
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_GetFail"));
}

TEST_F(DrawTest, AReturnWithoutMessageEndsTheClaimSilently) {
  withJackpot(3);
  open();
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(100, 3))));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  // Without a message the waiting HUD just goes away, and the claim flag is cleared ready for the
  // next win.
  claimReturn(true, false);
  ASSERT_TRUE(waitFor([&] { return !page->winPrizeInfo(); }));
  pump();
  EXPECT_EQ(hudText(page->view()), "");
  EXPECT_FALSE(page->isClickClaimButton());
}

TEST_F(DrawTest, AReturnWithoutAPendingWinIsIgnored) {
  withJackpot(3);
  open();
  // A return that is taken makes the page renew its count, so an unchanged number of asks shows
  // that this one was dropped.
  const std::size_t counts = items->asked();
  claimReturn(true, true);
  pump();
  time.advance(1s);
  pump();
  EXPECT_EQ(items->asked(), counts);
  EXPECT_EQ(hudText(page->view()), "");
}

TEST_F(DrawTest, AReturnKeptFromAnEarlierWinDoesNotSettleTheNextOne) {
  withJackpot(3);
  open();
  // The return of a win that ended without a type-3 claim stays behind...
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(100, 3))));
  claimReturn(true, true);
  // One ask comes from `open` and the second from the return being taken.
  ASSERT_TRUE(waitFor([&] { return items->asked() >= 2; }));
  pump();
  page->lotteryResultView()->removeFromSuperview();
  // ...and the next win's claim waits for its own return.
  lottery->draws = {Answer<LTPrize>::ok(won(101, 3))};
  ASSERT_TRUE(ui.tap(page->lotteryButton()));
  // `drawAndRest` is not used because its wait accepts a result view that is no longer on screen.
  // The superview check makes sure the new win's view is meant.
  ASSERT_TRUE(
      runLightUntil([&] { return page->lotteryResultView() && page->lotteryResultView()->superview(); }));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  // Had the earlier return been used, the tap would have ended the claim instead of waiting.
  EXPECT_EQ(hudText(page->view()), text("Lottery_Msg_Requesting"));
  EXPECT_TRUE(page->winPrizeInfo());
}

TEST_F(DrawTest, NoReturnWithinTheBoundEndsTheClaimWithTheFailureText) {
  withJackpot(3);
  open();
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(100, 3))));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  // One millisecond before the bound the page still waits, and the next one ends the claim. The
  // cast drops fractions, so this edge is exact only while the constant is a whole number of
  // seconds.
  time.advance(std::chrono::seconds(static_cast<int>(LotteryViewController::kClaimReturnTimeout)) - 1ms);
  pump();
  EXPECT_EQ(hudText(page->view()), text("Lottery_Msg_Requesting"));
  time.advance(1ms);
  pump();
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_GetFail"));
  EXPECT_FALSE(page->winPrizeInfo());
  // A return that comes after all is ignored.
  claimReturn(true, true);
  pump();
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_GetFail"));
}

TEST_F(DrawTest, TheBackButtonCancelsTheClaimsBound) {
  withJackpot(3);
  open(true);
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(100, 3))));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  page->doBack();
  ui.runAnimations();
  EXPECT_NE(navigation->topViewController(), page);
  // The test still holds the page, so a timer left behind could act on it. The waiting text is
  // unchanged past the bound, so the timer was cancelled and not merely harmless.
  time.advance(std::chrono::seconds(static_cast<int>(LotteryViewController::kClaimReturnTimeout) + 1));
  pump();
  EXPECT_EQ(hudText(page->view()), text("Lottery_Msg_Requesting"));
}

class DrawWithoutSocialTest : public DrawPageTest {
 protected:
  // The last argument starts the container without the social component, and "[]" sets no page
  // properties.
  void SetUp() override { start(9, "[]", false); }
};

TEST_F(DrawWithoutSocialTest, ASocialPrizeWithoutTheComponentSaysSo) {
  withJackpot(3);
  open();
  ASSERT_TRUE(drawAndRest(Answer<LTPrize>::ok(won(100, 3))));
  ASSERT_TRUE(ui.tap(page->lotteryResultView()->getButton()));
  // With nobody to hand the prize to, the tap gives this message at once instead of waiting for a
  // return, and the result view closes.
  EXPECT_EQ(hudText(page->view()), text("LotteryViewController_Alert_NoCultivateSystem"));
  EXPECT_FALSE(page->lotteryResultView());
}

}  // namespace
