// The winners marquee: pairs of entries scrolling in two rows on the manual clock.
#include <gtest/gtest.h>

#include <chrono>

#include "LotteryScreenFixture.h"
#include "platform/base/DateFormatter.h"
#include "platform/notify/Reachability.h"
#include "social/lottery/ui/LTMarqueeViewController.h"
#include "social/lottery/ui/LTUtil.h"

namespace {

using namespace std::chrono_literals;

// Counts the reports, so a test can tell one tap reported once from one reported twice.
class TopViewListener : public LTMarqueeViewControllerDelegate {
 public:
  void onClickTopView() override { ++taps; }
  int taps = 0;
};

// Puts the marquee into a window as a 320 by 85 strip. Nothing is loaded here; a test calls load()
// or requestLotteryLog() and then moves the strip by advancing the manual clock, one tick per 50
// ms.
class MarqueeTest : public LotteryScreenTest {
 protected:
  MarqueeTest() {
    marquee->setDelegate(listener);
    window->addSubview(marquee->view());
    marquee->view()->setFrame(plat::Rect{0, 0, 320, 85});
  }
  // Runs before the members and the base fixture are destroyed, so the timer is stopped while
  // everything it uses still exists.
  ~MarqueeTest() override { marquee->stopTimer(); }

  static LTLotteryRecord winner(const std::string& uid, const std::string& prizeName) {
    auto r = record(1, 1, uid, 1, 2);
    r.prizeName = prizeName;
    r.recordTime = 1500000000999;
    return r;
  }
  // Replaces the scripted answers, so it can be called again in the same test to act as a reload.
  void load(std::vector<LTLotteryRecord> winners) {
    lottery->marquee = {Answer<std::vector<LTLotteryRecord>>::ok(std::move(winners))};
    // Taken before the request goes out; waiting for before + 1 then works for a first load as
    // well as for a later one.
    const auto before = lottery->asked(lottery->marqueeAsks);
    marquee->setJackpotId(5);
    marquee->requestLotteryLog();
    ASSERT_TRUE(until([&] { return lottery->asked(lottery->marqueeAsks) == before + 1; }));
    settle();
  }
  // The pairs on the strip (upper uid, lower uid), left to right.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> found;
    const auto entries = marquee->entryViews();
    // Even indexes are the upper row, odd ones the lower. Both entries of a pair must share x and
    // width, or the rows would drift apart. Testing i + 1 also covers an empty strip without
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
      EXPECT_EQ(entries[i]->frame().x(), entries[i + 1]->frame().x());
      EXPECT_EQ(entries[i]->frame().width(), entries[i + 1]->frame().width());
      EXPECT_EQ(entries[i]->frame().y(), 20);
      EXPECT_EQ(entries[i + 1]->frame().y(), 50);
      found.emplace_back(entries[i]->entry().uid, entries[i + 1]->entry().uid);
    }
    return found;
  }

  std::shared_ptr<LTMarqueeViewController> marquee = std::make_shared<LTMarqueeViewController>();
  std::shared_ptr<TopViewListener> listener = std::make_shared<TopViewListener>();
};

TEST_F(MarqueeTest, OneWinnerFillsBothRowsOfEveryPair) {
  load({winner("11", "Mug")});
  ASSERT_TRUE(marquee->timer());
  // The first tick places the first pair; ten more must bring at least a second one.
  time.advance(50ms);
  ASSERT_EQ(pairs().size(), 1u);
  const auto first = marquee->entryViews()[0];
  EXPECT_EQ(first->frame().x(), 55);
  // The width is a float; widening it to double is exact, so the sum can be compared with the
  // frame.
  const float width = LTMarqueeViewController::getDisplayWidth(first->entry());
  EXPECT_DOUBLE_EQ(first->frame().width(), 147 + double(width));
  EXPECT_EQ(first->entry().prizeInfo, LTUtil::decodeRankToString(2) + ":Mug");
  EXPECT_EQ(first->dateLabel()->text(), plat::DateFormatter("MM-dd").stringFromDate(plat::Date{1500000000}));
  time.advance(500ms);
  ASSERT_GE(pairs().size(), 2u);
  for (const auto& [upper, lower] : pairs()) {
    EXPECT_EQ(upper, 11u);
    EXPECT_EQ(lower, 11u);
  }
  // The line reaches past the right edge, and no further pairs come while it does.
  const auto entries = marquee->entryViews();
  EXPECT_GE(entries.back()->frame().maxX(), 320);
  const auto count = entries.size();
  time.advance(50ms);
  EXPECT_EQ(marquee->entryViews().size(), count);
}

TEST_F(MarqueeTest, ThreeWinnersPairUpInTurnAndPairsAreRecycled) {
  marquee->view()->setFrame(plat::Rect{0, 0, 1000, 85});  // room for three pairs at once
  // Each pair takes the next two winners and wraps at the end of the list. With three winners this
  // gives (1,2), (3,1), (2,3), after which the order repeats.
  load({winner("1", "A"), winner("2", "A longer name"), winner("3", "C")});
  time.advance(50ms * 20);
  const auto shown = pairs();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], std::make_pair(std::uint64_t(1), std::uint64_t(2)));
  EXPECT_EQ(shown[1], std::make_pair(std::uint64_t(3), std::uint64_t(1)));
  EXPECT_EQ(shown[2], std::make_pair(std::uint64_t(2), std::uint64_t(3)));
  // The first pair's width is the wider of its two prize texts.
  const auto entries = marquee->entryViews();
  const float wide = LTMarqueeViewController::getDisplayWidth(entries[1]->entry());
  EXPECT_DOUBLE_EQ(entries[0]->frame().width(), 147 + double(wide));

  // Once the first pair has left on the left it is reused, not replaced.
  const auto firstView = entries[0];
  // Waits as many ticks as the pair's right edge has points, plus two: an edge at 250 means 252
  // ticks, enough to leave the strip at one point per tick. The same view must then be attached
  // again on the right.
  time.advance(50ms * std::int64_t(firstView->frame().maxX() + 2));
  EXPECT_TRUE(firstView->superview());
  EXPECT_GT(firstView->frame().x(), 0);
  // Never more pairs than fit on the strip plus one.
  const std::size_t bound = 2 * (std::size_t(1000 / 147) + 2);
  EXPECT_LE(marquee->entryViews().size(), bound);
  time.advance(50ms * 2000);
  EXPECT_LE(marquee->entryViews().size(), bound);
}

TEST_F(MarqueeTest, NoWinnersShowTheEmptyTextAndStartNoTimer) {
  // An empty list is still a successful load: the label appears, and no timer runs with nothing to
  // scroll.
  load({});
  EXPECT_FALSE(marquee->timer());
  ASSERT_TRUE(marquee->emptyLabel()->superview());
  EXPECT_EQ(marquee->emptyLabel()->text(), LTUtil::localizedString(LTMarqueeViewController::kEmptyKey));
  // The label starts 20 down and fills the remaining 85 - 20 = 65.
  EXPECT_EQ(marquee->emptyLabel()->frame(), (plat::Rect{0, 20, 320, 65}));
  ASSERT_TRUE(ui.tap(marquee->view()));
  EXPECT_EQ(listener->taps, 1);
  // Reachability does not reload after a successful load.
  plat::Reachability::shared()->startMonitoring();
  // Dropping to NotReachable first makes the next status a regained network.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settle();
  EXPECT_EQ(lottery->asked(lottery->marqueeAsks), 1u);
}

TEST_F(MarqueeTest, AFailedFirstLoadToastsAndRegainingTheNetworkReloadsOnceAJackpotIsSet) {
  lottery->marquee = {
      Answer<std::vector<LTLotteryRecord>>::fail(serverError("LOTTERY/OUT_OF_SERVICE", "Closed")),
      Answer<std::vector<LTLotteryRecord>>::ok({winner("4", "D")})};
  marquee->requestLotteryLog();
  ASSERT_TRUE(until([&] { return !hudText(marquee->view()).empty(); }));
  EXPECT_EQ(hudText(marquee->view()), "Closed");
  // After a failure records() stays empty, unlike after an empty answer, and regaining the network
  // may then load again.
  EXPECT_FALSE(marquee->records());

  auto& network = *plat::Reachability::shared();
  network.startMonitoring();
  network.setStatus(plat::Reachability::Status::NotReachable);
  network.setStatus(plat::Reachability::Status::ReachableViaWWAN);
  settle();
  EXPECT_EQ(lottery->asked(lottery->marqueeAsks), 1u);  // no jackpot yet
  marquee->setJackpotId(8);
  // The network is already reachable here, so it has to be lost once more before it can be
  // regained.
  network.setStatus(plat::Reachability::Status::NotReachable);
  network.setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(until([&] { return marquee->records().has_value(); }));
  EXPECT_EQ(lottery->asked(lottery->marqueeAsks), 2u);
  EXPECT_EQ(marquee->records()->size(), 1u);
}

TEST_F(MarqueeTest, AReloadKeepsTheStripAndContinuesFromTheIndex) {
  load({winner("1", "A"), winner("2", "B"), winner("3", "C")});
  time.advance(50ms);
  ASSERT_EQ(pairs().size(), 1u);
  EXPECT_EQ(marquee->index(), 2);
  // Two winners replace three while the index stands at 2. The pair already on the strip keeps its
  // old entries.
  load({winner("7", "G"), winner("8", "H")});
  EXPECT_EQ(pairs().size(), 1u);  // still there
  EXPECT_EQ(marquee->entryViews()[0]->entry().uid, 1u);
  time.advance(50ms);
  const auto shown = pairs();
  ASSERT_EQ(shown.size(), 2u);
  // index 2 is past the new list's end: the next pair starts again at the first entry.
  EXPECT_EQ(shown[1], std::make_pair(std::uint64_t(7), std::uint64_t(8)));
  EXPECT_TRUE(marquee->timer());
}

TEST_F(MarqueeTest, ATapAnywhereIsReportedAndStoppingEndsTheTicks) {
  load({winner("1", "A")});
  time.advance(50ms);
  // The tap lands on an entry, not on the strip itself, and must still reach the delegate exactly
  // once.
  ASSERT_TRUE(ui.tap(marquee->entryViews()[0]));
  EXPECT_EQ(listener->taps, 1);
  marquee->stopTimer();
  EXPECT_FALSE(marquee->timer());
  const double x = marquee->entryViews()[0]->frame().x();
  // One second would be 20 ticks; an unchanged x shows that none of them ran.
  time.advance(1s);
  EXPECT_EQ(marquee->entryViews()[0]->frame().x(), x);
}

// Both orders are tried because either row of a pair may hold the longer text.
TEST(LTMarqueeViewControllerTest, TheCommonWidthIsTheWiderOne) {
  EXPECT_EQ(LTMarqueeViewController::getCalculateWidthWithOne(3, 5), 5);
  EXPECT_EQ(LTMarqueeViewController::getCalculateWidthWithOne(5, 3), 5);
}

}  // namespace
