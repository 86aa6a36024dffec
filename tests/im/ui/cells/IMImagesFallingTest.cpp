/*
 * Drives the falling-images effect and the unread banner on a page of the shared cell fixture,
 * with a clock moved by hand and scripted draws in place of chance. Moving the clock fires the
 * effect's ticks, and an image takes its name, path, scale and duration from the queued draws. The
 * tests then compare the effect's own list with the image views found on the page. Draws have to
 * be queued before the tick that uses them.
 */
#include <chrono>

#include "CellsTestSupport.h"
#include "im/ui/cells/IMImagesFalling.h"
#include "im/ui/cells/IMToastBarView.h"

namespace {

using namespace std::chrono_literals;

class IMImagesFallingTest : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    addSkinImage("flake.png", 20);
    addSkinImage("wide.png", 400);
    falling = std::make_shared<IMImagesFalling>();
    falling->setSuperView(page->view());
    falling->imageNames = {"flake.png"};
    // Every draw 0: name 0, start and end x 0, scale 0.41 and the longest fall, 10 s.
    falling->setRandomSource([this] { return next(); });
  }
  std::uint32_t next() {
    // An empty queue yields 0, so a test scripts the leading draws it cares about and the rest
    // fall back to the defaults.
    if (draws.empty()) return 0;
    const auto value = draws.front();
    draws.erase(draws.begin());
    return value;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i)
      time.advance(100ms);
  }
  // Counts on the page and not in the effect's list, so an image dropped from the list but left on
  // screen would still show up.
  std::size_t shown() const {
    std::size_t n = 0;
    for (const auto& view : page->view()->subviews())
      n += std::dynamic_pointer_cast<plat::ImageView>(view) ? 1 : 0;
    return n;
  }

  std::shared_ptr<IMImagesFalling> falling;
  std::vector<std::uint32_t> draws;
};

TEST_F(IMImagesFallingTest, ARunDropsMaxCountImagesAndEndsOnTheNextTick) {
  falling->maxCount = 50;
  falling->startFalling();
  ticks(50);
  EXPECT_EQ(falling->imageViewsArray().size(), 50u);
  EXPECT_EQ(shown(), 50u);
  EXPECT_TRUE(falling->isFalling());
  ticks(1);
  EXPECT_FALSE(falling->isFalling());
  EXPECT_EQ(falling->count(), 0);
  // Image 50 starts at 5.0 s and falls for 10 s, so it is gone at 15.0 s. The clock stands at 5.6
  // s after these ticks and at 15.6 s after the long step.
  ticks(5);
  EXPECT_EQ(falling->imageViewsArray().size(), 50u);
  // Each image leaves the view once its fall is over.
  time.advance(10s);
  EXPECT_TRUE(falling->imageViewsArray().empty());
  EXPECT_EQ(shown(), 0u);

  falling->maxCount = 0;
  falling->startFalling();
  ticks(3);
  EXPECT_FALSE(falling->isFalling());
  EXPECT_EQ(shown(), 0u);
}

TEST_F(IMImagesFallingTest, ImagesFallFromAboveTheViewToBelowItAtTheirScale) {
  const double height = page->view()->bounds().size.height;
  // name, start x, end x, scale 99 % 60 + 41 = 80, n = 0 + 1.
  draws = {0, 30, 70, 99, 0};
  falling->startFalling();
  ticks(1);
  ASSERT_EQ(falling->imageViewsArray().size(), 1u);
  // After one tick the frame already holds the end of the fall: x is the third draw, 70, and the
  // width is 20 × 0.80 = 16.
  const auto frame = falling->imageViewsArray()[0]->frame();
  EXPECT_DOUBLE_EQ(frame.minX(), 70);
  EXPECT_DOUBLE_EQ(frame.minY(), height + 20);
  EXPECT_DOUBLE_EQ(frame.size.width, 16);
  EXPECT_NEAR(plat::AnimationCenter::shared().records().back().duration, 10, 1e-9);

  falling->canReduceImage = false;
  // With scaling off no draw is spent on it, so the fourth value, 99, goes to the duration. Both
  // durations fit 5 + 5 / n: 10 s for n = 1 and 5.05 s for n = 100.
  draws = {0, 0, 0, 99};  // n = 100: the shortest fall
  falling->startFalling();
  ticks(1);
  ASSERT_EQ(falling->imageViewsArray().size(), 1u);
  EXPECT_DOUBLE_EQ(falling->imageViewsArray()[0]->frame().size.width, 20);
  EXPECT_NEAR(plat::AnimationCenter::shared().records().back().duration, 5.05, 1e-9);
}

TEST_F(IMImagesFallingTest, RestartingClearsTheImagesInFlightAndCountsAgain) {
  falling->startFalling();
  ticks(10);
  EXPECT_EQ(falling->count(), 10);
  EXPECT_EQ(shown(), 10u);
  falling->startFalling();
  EXPECT_EQ(falling->count(), 0);
  EXPECT_EQ(shown(), 0u);
  EXPECT_TRUE(falling->imageViewsArray().empty());
  ticks(2);
  EXPECT_EQ(falling->count(), 2);
  falling->stopFalling();
  EXPECT_FALSE(falling->isFalling());
  EXPECT_EQ(shown(), 0u);
}

TEST_F(IMImagesFallingTest, WideImagesAndMissingNamesDoNotBreakTheRun) {
  falling->imageNames = {"wide.png"};
  draws = {0, 7, 9};
  falling->startFalling();
  ticks(1);
  ASSERT_EQ(falling->imageViewsArray().size(), 1u);
  EXPECT_DOUBLE_EQ(falling->imageViewsArray()[0]->frame().minX(), 0);

  falling->imageNames.clear();
  falling->startFalling();
  ticks(5);
  // The count rises with the ticks even when there is no name to pick, so it is not a count of
  // images shown.
  EXPECT_EQ(falling->count(), 5);
  EXPECT_EQ(shown(), 0u);

  // Dropping the effect mid-run takes its images away.
  falling->imageNames = {"flake.png"};
  falling->startFalling();
  ticks(3);
  falling.reset();
  EXPECT_EQ(shown(), 0u);
  ticks(3);
}

class RecordingToastDelegate : public IMToastBarViewDelegate {
 public:
  void onToastBarViewClick() override { ++taps; }
  int taps = 0;
};

TEST_F(CellsTest, TheUnreadBannerShowsItsCountAndReportsTaps) {
  const auto banner = IMToastBarView::init();
  const auto target = std::make_shared<RecordingToastDelegate>();
  banner->delegate = target;
  banner->setFrame({{0, 64}, {375, 32}});
  page->view()->addSubview(banner);
  banner->setUnReadMsgCount(3);
  ui->settle();
  EXPECT_EQ(banner->unReadLabel()->text(), "You have 3 messages not read");
  EXPECT_DOUBLE_EQ(banner->unReadLabel()->frame().size.width, 375);
  EXPECT_DOUBLE_EQ(banner->unReadLabel()->frame().size.height, 32);
  ASSERT_TRUE(ui->tap(banner)) << ui->lastFailure();
  EXPECT_EQ(target->taps, 1);

  // The temporary stream is flushed and closed at the end of this statement, before
  // resetResources() and the next count.
  std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
      << "\n\"chat_last_unread_msg\" = \"%@ unread %@\";\n";
  resetResources();
  banner->setUnReadMsgCount(12);
  // A second placeholder stays empty rather than reading past the arguments.
  EXPECT_EQ(banner->unReadLabel()->text(), "12 unread ");
}

}  // namespace
