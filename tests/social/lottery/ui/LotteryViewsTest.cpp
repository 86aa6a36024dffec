// The draw pool and its light, the draws-left figure, prize tiles, the result overlay and the
// two choice views, driven on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "LotteryScreenFixture.h"
#include "platform/base/DateFormatter.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/lottery/ui/LTLotteryPoolView.h"
#include "social/lottery/ui/LTLotteryPrizePickerView.h"
#include "social/lottery/ui/LTLotteryResultView.h"
#include "social/lottery/ui/LTLotteryTimeView.h"
#include "social/lottery/ui/LTPrizeView.h"
#include "social/lottery/ui/LTUserRecordPrizePickerCell.h"
#include "social/lottery/ui/LTUtil.h"

namespace {

using namespace std::chrono_literals;

// Counts the reports instead of setting a flag, so a run that reports twice shows up as 2 and
// fails the checks for 1.
class PoolListener : public LTLotteryPoolViewDelegate {
 public:
  void showLotteryResult() override { ++results; }
  int results = 0;
};

// Owns the pool and its listener through separate shared pointers, so a test can drop either one
// in the middle of a run. The pool is 320 by 483, which makes each of the 5 by 7 grid places 64 by
// 69.
class LotteryPoolTest : public LotteryScreenTest {
 protected:
  std::shared_ptr<LTLotteryPoolView> pool = std::make_shared<LTLotteryPoolView>(plat::Rect{0, 85, 320, 483});
  std::shared_ptr<PoolListener> listener = std::make_shared<PoolListener>();

  LotteryPoolTest() { pool->setDelegate(listener); }
  // The lit cells, in index order.
  std::vector<std::size_t> lit() const {
    // Collects every lit cell and not just the first. A dark pool gives an empty list, and a light
    // left on behind the moving one would give two entries and fail the comparisons.
    std::vector<std::size_t> on;
    for (std::size_t i = 0; i < pool->prizeCombCellArray().size(); ++i)
      if (pool->prizeCombCellArray()[i]->isSeled()) on.push_back(i);
    return on;
  }
  // Advances in 1 ms steps until the lit cell changes; answers the time it took (ms).
  long untilNextStep() {
    // The clock stops on the very millisecond of the change, so later advances count from the step
    // itself. The light going out is a change too: the call then answers a positive time and lit()
    // is empty. Only 2000 ms without any change give -1.
    const auto before = lit();
    for (long ms = 1; ms <= 2000; ++ms) {
      time.advance(1ms);
      if (lit() != before) return ms;
    }
    return -1;
  }
};

// The ring runs clockwise from the top left corner: 5 cells along the top, 5 more down the right
// side, 6 on down and along the bottom, and 4 back up the left. Index 7 is column 4, row 3, so its
// frame starts at x = 256, y = 207.
TEST_F(LotteryPoolTest, CellsSitOnTheRingOfTheGrid) {
  const std::vector<LTLotteryPoolView::GridPoint> ring = {
      {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5},
      {4, 6}, {3, 6}, {2, 6}, {1, 6}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}};
  ASSERT_EQ(pool->prizeCombCellArray().size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(LTLotteryPoolView::getPoint(i), ring[i]) << i;
    const plat::Rect frame = pool->prizeCombCellArray()[i]->frame();
    EXPECT_DOUBLE_EQ(frame.x(), 320.0 / 5 * ring[i].column) << i;
    EXPECT_DOUBLE_EQ(frame.y(), 483.0 / 7 * ring[i].row) << i;
    EXPECT_DOUBLE_EQ(frame.width(), 64);
    EXPECT_DOUBLE_EQ(frame.height(), 69);
  }
}

TEST_F(LotteryPoolTest, NamesAndPicturesGoToTheirCellOnlyWithinTheRing) {
  pool->setName("A very long combination name indeed", "e7", 7);
  const auto& cell = pool->prizeCombCellArray()[7];
  EXPECT_EQ(cell->nameLabel()->text(), "A very long combination name indeed");
  // text() keeps the full name while displayedLines() gives what is drawn: a single line cut with
  // an ellipsis. Both are checked, so shortening the stored string itself would fail.
  const auto lines = cell->nameLabel()->displayedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].text.ends_with("…")) << lines[0].text;
  EXPECT_NE(plat::imageURL(*cell->combImageView()).find("dentryId=e7"), std::string::npos)
      << plat::imageURL(*cell->combImageView());
  EXPECT_NE(plat::imageURL(*cell->combImageView()).find("size=80"), std::string::npos);
  // The address of the remote picture is already set here, while the image on show is still the
  // default one.
  EXPECT_EQ(cell->combImageView()->image().name(), LTUtil::imageNamed("lottery_default.png").name());

  // 20 is one past the last index. Both setters have to ignore it, neither wrapping round to cell
  // 0 nor reading beyond the array.
  pool->setName("outside", "e8", 20);
  pool->setSeled(true, 20);
  for (const auto& each : pool->prizeCombCellArray()) {
    EXPECT_NE(each->nameLabel()->text(), "outside");
    EXPECT_FALSE(each->isSeled());
  }
}

TEST_F(LotteryPoolTest, TheLightRunsOnToTheResultSlowingDownAndReportsAfterIt) {
  // The first cell lights inside this call, before the clock moves. Seven steps of 100 ms then
  // bring the light to cell 7.
  pool->beginMoving();
  EXPECT_EQ(lit(), (std::vector<std::size_t>{0}));
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(untilNextStep(), 100);
  ASSERT_EQ(lit(), (std::vector<std::size_t>{7}));
  // The result arrives in mid-run with the light already past cell 3, so the light has to finish
  // this round and go on into the next to reach it.
  pool->setWinPrizeIndex(3);

  std::vector<std::size_t> path;
  std::vector<long> delays;
  while (true) {
    const long ms = untilNextStep();
    // The change that darkens the pool ends the loop before anything is stored, so path and delays
    // hold lit steps only and stay equally long.
    if (ms < 0 || lit().empty()) break;
    delays.push_back(ms);
    path.push_back(lit().at(0));
    // Bounds the loop in case the light never stops; 60 steps are three full rounds.
    if (path.size() > 60) break;
  }
  std::vector<std::size_t> expected;
  // From cell 7 the way to 3 is 8 to 19 and then 0 to 3, which is 12 + 4 = 16 steps.
  for (std::size_t i = 8; i < 20; ++i)
    expected.push_back(i);
  for (std::size_t i = 0; i <= 3; ++i)
    expected.push_back(i);
  // The light went out only when the result was shown: the loop ended on the dark pool.
  ASSERT_GE(path.size(), expected.size());
  // Only the tail is compared, so extra full rounds before the last approach are allowed. The size
  // assertion above keeps this iterator arithmetic, and the one for the five delays, inside the
  // vectors.
  EXPECT_EQ(std::vector<std::size_t>(path.end() - long(expected.size()), path.end()), expected);
  EXPECT_EQ(path.back(), 3u);
  // The last four steps each take 150 ms longer than the one before: 100, then 250, 400, 550 and
  // 700.
  EXPECT_EQ(std::vector<long>(delays.end() - 5, delays.end()), (std::vector<long>{100, 250, 400, 550, 700}));
  EXPECT_EQ(listener->results, 1);
  // The index is cleared once the result is reported, so the next run does not start with an old
  // target.
  EXPECT_EQ(pool->winPrizeIndex(), LTLotteryPoolView::kNoResult);
}

TEST_F(LotteryPoolTest, TheResultFollowsThreeTenthsOfASecondAfterTheLastStep) {
  pool->beginMoving();
  pool->setWinPrizeIndex(0);
  // 0 lit at once; the run ends on cell 0 of the next round: step 20.
  for (int step = 1; step <= 20; ++step)
    ASSERT_GT(untilNextStep(), 0) << step;
  EXPECT_EQ(lit(), (std::vector<std::size_t>{0}));
  // untilNextStep() stopped exactly on the last step, so 299 ms and then 1 ms pin the pause to 300
  // ms from both sides.
  time.advance(299ms);
  EXPECT_EQ(listener->results, 0);
  time.advance(1ms);
  EXPECT_EQ(listener->results, 1);
  EXPECT_TRUE(lit().empty());
}

// After 25 steps the light stands on 25 % 20 = 5, and 5 is then given as the result. Stopping on
// the spot would give no steps; the light must go round at least once more. The final change to
// dark is not counted.
TEST_F(LotteryPoolTest, AResultOnTheLitCellRunsAFullRound) {
  pool->beginMoving();
  for (int i = 0; i < 25; ++i)
    untilNextStep();
  const std::size_t at = lit().at(0);
  pool->setWinPrizeIndex(static_cast<std::int64_t>(at));
  int steps = 0;
  while (untilNextStep() > 0 && !lit().empty())
    ++steps;
  EXPECT_GE(steps, 20);
  EXPECT_EQ(listener->results, 1);
}

TEST_F(LotteryPoolTest, AStopDarkensTheLightAtTheNextStepAndNothingIsReported) {
  pool->beginMoving();
  for (int i = 0; i < 4; ++i)
    untilNextStep();
  ASSERT_EQ(lit(), (std::vector<std::size_t>{4}));
  // Stopping does not darken the pool by itself: the pending step, 100 ms after the last one,
  // does. The 10 s that follow would bring out a stray step or a late report.
  pool->stopMoving();
  time.advance(100ms);
  EXPECT_TRUE(lit().empty());
  time.advance(10s);
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(listener->results, 0);
  EXPECT_EQ(pool->winPrizeIndex(), LTLotteryPoolView::kNoResult);
}

// Both owners are dropped while a step is pending. The pool must live until its run is over, cope
// with its listener being gone, and then be released: a weak pointer still valid after 30 s would
// mean that something keeps the pool for good.
TEST_F(LotteryPoolTest, ARunOnADetachedPoolFinishesAndTellsNobody) {
  std::weak_ptr<LTLotteryPoolView> weak = pool;
  pool->beginMoving();
  pool->setWinPrizeIndex(5);
  listener.reset();
  pool.reset();
  EXPECT_FALSE(weak.expired());  // the scheduled step holds it
  time.advance(30s);
  EXPECT_TRUE(weak.expired());
}

// Each count becomes one image per digit plus a closing lottery_time image, so 305 gives four
// images at 18, 33, 48 and 63. More digits mean smaller images, centred in the height of 31: for
// 305 the top is (31 - 25) / 2 = 3. Counts below 0 or above 9999 give no images at all.
TEST_F(LotteryScreenTest, TheDrawsLeftAreWrittenInDigitImagesOfTheirSize) {
  struct Case {
    std::int64_t count;
    std::vector<double> x;
    double w, h;
  } const cases[] = {{0, {22, 47}, 29, 31},
                     {7, {22, 47}, 29, 31},
                     {42, {22, 37, 57}, 26, 28},
                     {305, {18, 33, 48, 63}, 23, 25},
                     {1234, {16, 31, 46, 61, 76}, 20, 21},
                     {10000, {}, 0, 0},
                     {-1, {}, 0, 0}};
  for (const auto& c : cases) {
    LTLotteryTimeView view(plat::Rect{0, 48, 107, 31}, c.count);
    ASSERT_EQ(view.subviews().size(), c.x.size()) << c.count;
    const std::string digits = std::to_string(c.count);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      const auto image = std::dynamic_pointer_cast<plat::ImageView>(view.subviews()[i]);
      EXPECT_EQ(image->frame(), (plat::Rect{c.x[i], (31 - c.h) / 2, c.w, c.h})) << c.count << " " << i;
      // The last place holds the localized closing image, the others their digit. For 305, index 1
      // asks for lottery_0.png and index 3 for lottery_time.png.
      const std::string name = i + 1 < c.x.size()
                                   ? LTUtil::imageNamed("lottery_" + digits.substr(i, 1) + ".png").name()
                                   : LTUtil::localizedImageNamed("lottery_time.png").name();
      EXPECT_EQ(image->image().name(), name) << c.count << " " << i;
      // Drawn at its own size in the middle of its place, so it stops short of the next one.
      EXPECT_EQ(image->contentMode(), plat::ContentMode::Center) << c.count << " " << i;
    }
    // The point lies on the first image wherever there is one, so this shows that neither the view
    // nor its images take touches from what lies beneath.
    EXPECT_EQ(view.hitTest({30, 15}), nullptr);
  }
}

// The tile compares prize objects by identity, not by content: setting the same pointer again
// costs no load, while a copy with equal fields loads once more.
TEST_F(LotteryScreenTest, APrizeTileLoadsOnlyForAnotherPrizeObject) {
  LTPrizeView tile(plat::Rect{0, 0, 100, 100});
  auto first = prize(5, "Mug");
  tile.setPrize(first);
  tile.setPrize(first);
  EXPECT_EQ(tile.pictureLoads(), 1);
  EXPECT_EQ(tile.nameLabel()->text(), "Mug");
  EXPECT_NE(plat::imageURL(*tile.imageView()).find("size=160"), std::string::npos);
  tile.setPrize(std::make_shared<LTPrize>(*first));  // equal contents, another object
  EXPECT_EQ(tile.pictureLoads(), 2);
  EXPECT_EQ(tile.imageView()->frame(), (plat::Rect{(100 - 65) / 2.0, 5, 65, 65}));
  EXPECT_EQ(tile.nameLabel()->frame(), (plat::Rect{5, 70, 90, 28}));
  EXPECT_EQ(tile.nameLabel()->numberOfLines(), 2);
}

// --- Result view

class ClaimListener : public LTLotteryResultViewDelegate {
 public:
  // Keeps the pointer itself, so a test can check that the very object it set comes back and not a
  // copy.
  void receivePrize(const std::shared_ptr<const LTPrize>& prize) override { claimed.push_back(prize); }
  std::vector<std::shared_ptr<const LTPrize>> claimed;
};

// Tells the bursts from the view's other images by their 16 animation frames, so a change in the
// number of frames has to be made here as well. The result follows the order of the subviews, from
// back to front.
std::vector<std::shared_ptr<plat::ImageView>> bursts(const plat::View& view) {
  std::vector<std::shared_ptr<plat::ImageView>> found;
  for (const auto& sub : view.subviews())
    if (auto image = std::dynamic_pointer_cast<plat::ImageView>(sub);
        image && image->animationImages().size() == 16)
      found.push_back(image);
  return found;
}

TEST_F(LotteryScreenTest, TheResultViewLaysOutTheWinAndHandsItBackOnClaim) {
  auto view = LTLotteryResultView::create(plat::Rect{0, 0, 320, 568});
  auto listener = std::make_shared<ClaimListener>();
  view->setDelegate(listener);
  auto won = prize(9, "Umbrella", 2);
  view->setPrize(won);
  // The second call with the same object must not load the picture again.
  view->setPrize(won);
  EXPECT_EQ(view->pictureLoads(), 1);

  // Everything starts below the status bar the page keeps over its top.
  const double top = LTLotteryResultView::kStatusBarHeight, banner = 568 * 0.27;
  EXPECT_EQ(view->fireImageView()->frame(), (plat::Rect{0, top, 320, banner}));
  EXPECT_EQ(view->rankLabel()->frame(), view->fireImageView()->frame());
  EXPECT_EQ(view->rankLabel()->font().pointSize(), 56);
  EXPECT_TRUE(view->rankLabel()->adjustsFontSizeToFitWidth());
  // The scale factor is relative to the font size, so the rank may shrink from 56 points down to
  // 48 and no further.
  EXPECT_DOUBLE_EQ(view->rankLabel()->minimumScaleFactor() * 56, 48);
  EXPECT_EQ(view->rankLabel()->text(), LTUtil::decodeRankToString(2));
  EXPECT_EQ(view->borderImageView()->frame(), (plat::Rect{80, top + banner + 5, 160, 160}));
  EXPECT_EQ(view->prizeImageView()->frame(), (plat::Rect{10, 10, 140, 140}));
  // The places build on one another: the border starts 5 below the banner and is 160 high, the
  // name follows 10 further down at 175, and the button comes 5 below the name.
  EXPECT_EQ(view->nameLabel()->frame(), (plat::Rect{0, top + banner + 175, 320, 568 * 0.16}));
  EXPECT_EQ(view->nameLabel()->numberOfLines(), 2);
  EXPECT_EQ(view->nameLabel()->text(), "Umbrella");
  // The page's 我的中奖记录 lies under the name and its marquee of winners under the rank: both
  // keep a dark ground of their own over the veil, so the page's texts do not read through.
  for (const auto& ground : std::vector<plat::ViewPtr>{view->nameLabel(), view->fireImageView()}) {
    ASSERT_TRUE(ground->backgroundColor());
    EXPECT_GE(ground->backgroundColor()->alpha(), 0.9);
  }
  EXPECT_EQ(view->getButton()->frame(), (plat::Rect{100, top + banner + 180 + 568 * 0.16, 120, 48}));
  EXPECT_EQ(view->getButton()->titleForState(plat::kStateNormal),
            LTUtil::localizedString("LTLotteryResultView_Button_Title_Get"));

  // The tap goes through the window, so the view has to be in it before the button can be reached.
  window->addSubview(view);
  ASSERT_TRUE(ui.tap(view->getButton())) << ui.lastFailure();
  ASSERT_EQ(listener->claimed.size(), 1u);
  EXPECT_EQ(listener->claimed[0], won);
}

// The bursts start 200 ms apart, at 0, 200, 400 and 600 ms, and each is removed 1270 ms after its
// start, slightly later than its animation of 1.25 s ends.
TEST_F(LotteryScreenTest, FourBurstsOnePerQuadrantPlayAndGo) {
  // Shuffle draws (3 numbers), then x and y of each burst.
  scriptRandom({0, 0, 0, 5, 7, 120, 200, 3, 1, 109, 189});
  auto view = LTLotteryResultView::create(plat::Rect{0, 0, 320, 568});
  std::weak_ptr<LTLotteryResultView> weak = view;
  // Creating the view only schedules the bursts; the first one appears once the clock moves.
  EXPECT_EQ(bursts(*view).size(), 0u);
  time.advance(1ms);
  ASSERT_EQ(bursts(*view).size(), 1u);
  const auto first = bursts(*view)[0];
  EXPECT_EQ(first->frame().size, (plat::Size{100, 100}));
  EXPECT_EQ(first->animationRepeatCount(), 1);
  EXPECT_DOUBLE_EQ(first->animationDuration(), 1.25);
  // The array counts from 0 and the picture files from 1, so frame 9 is number 00010.
  EXPECT_EQ(first->animationImages()[9].name(), LTUtil::imageNamed("lottery_z1_00010.png").name());
  // Over the dim, under the rank, the prize and its name: it plays around their words.
  const auto& subviews = view->subviews();
  const auto at = [&](const plat::ViewPtr& v) { return std::find(subviews.begin(), subviews.end(), v); };
  EXPECT_EQ(at(first), subviews.begin() + 1);
  EXPECT_LT(at(first), at(view->fireImageView()));
  EXPECT_LT(at(first), at(view->nameLabel()));
  time.advance(200ms);
  EXPECT_EQ(bursts(*view).size(), 2u);
  time.advance(400ms);
  EXPECT_EQ(bursts(*view).size(), 4u);

  // The shuffle put the quadrants in the order 2, 3, 4, 1; each point comes from two numbers.
  std::vector<plat::Point> centres;
  for (const auto& burst : bursts(*view))
    centres.push_back(burst->center());
  // Quadrant 2 starts at (160, 50), so 5 and 7 give (165, 57). Quadrant 3 starts at (50, 200) and
  // the numbers wrap at 110 and 190, so 120 and 200 give (60, 210).
  EXPECT_EQ(centres, (std::vector<plat::Point>{{165, 57}, {60, 210}, {163, 201}, {159, 239}}));

  view.reset();  // the host let go: the bursts still end
  // 601 ms have passed, and 668 more make 1269, just before the first burst is due to go. The 2 ms
  // after that cross 1270. The last burst ends at about 1870, and with it the last hold on the
  // view.
  time.advance(1270ms - 600ms - 1ms - 1ms);
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(bursts(*weak.lock()).size(), 4u);
  time.advance(2ms);
  EXPECT_EQ(bursts(*weak.lock()).size(), 3u);
  time.advance(1s);
  EXPECT_TRUE(weak.expired());
}

TEST(LotteryResultViewTest, BurstPointsFollowTheirQuadrantAndIgnoreTheViewSize) {
  EXPECT_EQ(LTLotteryResultView::burstCentre(1, 115, 195), (plat::Point{55, 55}));
  EXPECT_EQ(LTLotteryResultView::burstCentre(2, 109, 189), (plat::Point{269, 239}));
  // The largest unsigned value leaves 25 when divided by 110 and 5 by 190, which gives (185, 205).
  // Taken as a signed number it would be -1 and put the point outside the quadrant.
  EXPECT_EQ(LTLotteryResultView::burstCentre(3, 0, 0), (plat::Point{50, 200}));
  EXPECT_EQ(LTLotteryResultView::burstCentre(4, 4294967295u, 4294967295u),
            (plat::Point{160.0f + 4294967295u % 110, 200.0f + 4294967295u % 190}));
}

// --- Choice views

class ChoiceListener : public plat::Object,
                       public LTLotteryPrizePickerViewDelegate,
                       public LTUserRecordPrizePickerCellDelegate {
 public:
  void selectPrize(const std::shared_ptr<const LTPrize>& prize) override { picked.push_back(prize->prizeId); }
  // Called for a choice made from a stored record. It adds to picked like the other overload, and
  // records grows only here, so the two lists match index by index only when this overload alone
  // is used.
  void selectPrize(const std::shared_ptr<const LTPrize>& prize,
                   const std::shared_ptr<const LTLotteryRecord>& record) override {
    picked.push_back(prize->prizeId);
    records.push_back(record);
  }
  std::vector<std::uint64_t> picked;
  std::vector<std::shared_ptr<const LTLotteryRecord>> records;
};

// Builds a won prize with id 1 that carries the given choices. The tests use other ids for the
// choices, so reporting the won prize instead of the chosen one would be noticed.
std::shared_ptr<LTPrize> withChoices(std::vector<std::pair<std::uint64_t, std::string>> choices) {
  auto won = std::make_shared<LTPrize>();
  won->prizeId = 1;
  for (const auto& [id, description] : choices) {
    LTPrize choice;
    choice.prizeId = id;
    choice.prizeName = "choice " + std::to_string(id);
    choice.selectDescription = description;
    won->selectPrizes.push_back(choice);
  }
  return won;
}

TEST_F(LotteryScreenTest, ThePickerOffersTheFirstTwoChoicesAndSendsEveryTap) {
  auto picker = std::make_shared<LTLotteryPrizePickerView>(plat::Rect{0, 0, 320, 568});
  auto listener = std::make_shared<ChoiceListener>();
  picker->setDelegate(listener);
  // The first description is only white space and has to count as empty, which hides its bubble.
  // The third choice is there to show that it gets no tile.
  const auto won = withChoices({{11, " \n"}, {12, "Pick me for a long while"}, {13, "never"}});
  picker->setPrize(won);
  EXPECT_EQ(picker->leftPrizeView()->prize()->prizeId, 11u);
  EXPECT_EQ(picker->rightPrizeView()->prize()->prizeId, 12u);
  EXPECT_TRUE(picker->leftBubble()->isHidden());
  EXPECT_FALSE(picker->rightBubble()->isHidden());
  EXPECT_EQ(picker->rightDescriptionLabel()->text(), "Pick me for a long while");
  EXPECT_EQ(picker->leftDescriptionLabel()->numberOfLines(), 4);
  EXPECT_EQ(picker->leftDescriptionLabel()->font().pointSize(), 11);
  EXPECT_EQ(picker->rightDescriptionLabel()->numberOfLines(), 6);
  EXPECT_EQ(picker->rightDescriptionLabel()->font().pointSize(), 12);
  // Equal squares 20 from the edges and 20 apart, on the vertical centre.
  EXPECT_EQ(picker->leftPrizeView()->frame(), (plat::Rect{20, (568 - 130) / 2.0, 130, 130}));
  EXPECT_EQ(picker->rightPrizeView()->frame(), (plat::Rect{170, (568 - 130) / 2.0, 130, 130}));
  EXPECT_DOUBLE_EQ(picker->rightBubble()->frame().y(), picker->rightPrizeView()->frame().maxY() + 10);
  EXPECT_DOUBLE_EQ(picker->rightBubble()->frame().maxX(), 300 - 25);

  const int loads = picker->leftPrizeView()->pictureLoads();
  picker->setPrize(won);
  EXPECT_EQ(picker->leftPrizeView()->pictureLoads(), loads);

  window->addSubview(picker);
  ui.settle();
  ASSERT_TRUE(ui.tap(picker->rightPrizeView())) << ui.lastFailure();
  // The second tap on the same tile must be reported as well: the picker neither remembers a
  // choice nor locks after one.
  ASSERT_TRUE(ui.tap(picker->rightPrizeView()));
  ASSERT_TRUE(ui.tap(picker->leftPrizeView()));
  EXPECT_EQ(listener->picked, (std::vector<std::uint64_t>{12, 12, 11}));

  // A host that does not take the operation gets nothing.
  picker->setDelegate(std::make_shared<plat::Object>());
  ASSERT_TRUE(ui.tap(picker->leftPrizeView()));
  EXPECT_EQ(listener->picked.size(), 3u);
}

TEST_F(LotteryScreenTest, TheRecordChoiceCellShowsTimeTodayAndDayOtherwise) {
  const auto now = static_cast<std::uint64_t>(plat::Date::now().secondsSince1970);
  plat::DateFormatter day("yyyy-MM-dd");
  // Formatting the day and parsing it back drops the time, which leaves midnight in the
  // formatter's own time zone. Record times are in milliseconds, hence the factor of 1000 below.
  const auto midnight = day.dateFromString(day.stringFromDate(plat::Date{double(now)}));
  ASSERT_TRUE(midnight);
  const auto todayStart = static_cast<std::uint64_t>(midnight->secondsSince1970) * 1000;

  LTUserRecordPrizePickerCell cell(plat::Rect{0, 0, 320, 0}, LTUserRecordPrizePickerCell::kReuseIdentifier);
  // The cell is created with no height, so the real size and a layout pass are needed before its
  // frames can be checked.
  cell.setFrame(plat::Rect{0, 0, 320, 110});
  cell.layoutIfNeeded();
  auto listener = std::make_shared<ChoiceListener>();
  cell.setDelegate(listener);
  auto won = std::make_shared<LTLotteryRecord>();
  const auto choices = withChoices({{21, ""}, {22, ""}, {23, ""}});
  won->selectPrizes = choices->selectPrizes;
  won->recordTime = todayStart + 1000;
  cell.setRecord(won);
  // The expected text comes from the same kind of formatter, so the check holds in whatever time
  // zone the test runs.
  EXPECT_EQ(cell.dateLabel()->text(),
            plat::DateFormatter("HH:mm").stringFromDate(plat::Date{double(todayStart / 1000 + 1)}));
  EXPECT_EQ(cell.leftPrizeView()->prize()->prizeId, 21u);
  EXPECT_EQ(cell.rightPrizeView()->prize()->prizeId, 22u);
  EXPECT_EQ(cell.leftPrizeView()->frame(), (plat::Rect{80 - 42.5, 10, 85, 90}));
  EXPECT_EQ(cell.rightPrizeView()->frame(), (plat::Rect{224 - 42.5, 10, 85, 90}));
  EXPECT_EQ(cell.dateLabel()->frame(), (plat::Rect{200, 90, 110, 15}));

  // A copy keeps the choices, so only the time differs: one millisecond before midnight is enough
  // to switch the label from the time to the day.
  auto yesterday = std::make_shared<LTLotteryRecord>(*won);
  yesterday->recordTime = todayStart - 1;  // 23:59:59.999 of the day before
  cell.setRecord(yesterday);
  EXPECT_EQ(cell.dateLabel()->text(),
            plat::DateFormatter("MM-dd").stringFromDate(plat::Date{double(todayStart / 1000 - 1)}));

  // The cell is in no window, so the tile's callback is called directly. Both calls must get
  // through, and the record handed on must be the one set last.
  cell.didClickPrize(*cell.rightPrizeView());
  cell.didClickPrize(*cell.rightPrizeView());
  EXPECT_EQ(listener->picked, (std::vector<std::uint64_t>{22, 22}));
  EXPECT_EQ(listener->records.at(0), yesterday);
}

}  // namespace
