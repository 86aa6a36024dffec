/*
 * Drives a paging banner that wraps around: its slots repeat the last entry in front and the first
 * entry at the end, and landing on a copy jumps to the real slot. Simulated time fires the timer,
 * and runAnimations must follow before a resting offset is read. A recording delegate collects the
 * opened entries. The tests also cover what stops or postpones the timer, and that neither the
 * timer nor the delegate link extends a lifetime.
 */
#include "elearning/catalogue/banner/TopScrollView.h"

#include <gtest/gtest.h>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"

using namespace std::chrono_literals;

namespace {

// One page is the full banner width, so the offsets below are multiples of kW.
constexpr double kW = 320;
constexpr double kH = 128;

// Stores each reported entry in order, null values included, so a test can tell a call with
// nothing to open from no call.
class RecordingOwner : public TopScroll_Delegate {
 public:
  void pushCourseMainWith(const plat::Value& entry) override { opened.push_back(entry); }
  std::vector<plat::Value> opened;
};

// Without a logo the key is left out altogether; an empty string keeps the key with an empty
// value. The banner has to cope with both.
plat::Value entry(const std::string& id, std::optional<std::string> logo) {
  auto value = plat::Value::dictionary({{"id", id}});
  if (logo) value = plat::Value::dictionary({{"id", id}, {"logo_url", *logo}});
  return value;
}

class TopScrollViewTest : public ScreenTest {
 protected:
  void SetUp() override {
    resources.writeImage("train_default.png", 4, 4);
    // The pattern is open at the end because the banner appends a thumbnail suffix to the address.
    // The served picture is 40 wide and the placeholder 4, so the width shows which one is in
    // place.
    server.get("/a.png.*", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "image/png";
      const auto png = plat::Image::fromPixels(40, 16, plat::Data(40 * 16 * 4, 0xFF)).encodePNG();
      response.body.assign(png.begin(), png.end());
    });
  }

  std::shared_ptr<TopScrollView> show(std::vector<plat::Value> entries) {
    auto banner = TopScrollView::create({{0, 0}, {kW, kH}}, std::move(entries), "train_default");
    banner->setDelegate(owner);
    window->addSubview(banner);
    ui.settle();
    return banner;
  }
  // One entry with a loadable picture, one with an empty address and one with no address.
  std::vector<plat::Value> three() {
    return {entry("a", server.baseUrl() + "/a.png"), entry("b", ""), entry("c", std::nullopt)};
  }
  // The entry buttons in slot order.
  static std::vector<std::shared_ptr<plat::Button>> buttons(const TopScrollView& banner) {
    std::vector<std::shared_ptr<plat::Button>> out;
    for (const auto& view : banner.myScroll()->subviews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(view)) out.push_back(button);
    return out;
  }
  static std::vector<std::shared_ptr<plat::ImageView>> images(const TopScrollView& banner) {
    std::vector<std::shared_ptr<plat::ImageView>> out;
    for (const auto& view : banner.myScroll()->subviews())
      if (auto image = std::dynamic_pointer_cast<plat::ImageView>(view)) out.push_back(image);
    return out;
  }
  double offset(const TopScrollView& banner) const { return banner.myScroll()->contentOffset().x; }

  TempSandbox sandbox;
  TestResources resources{sandbox};
  LoopbackHttpServer server;
  // The test holds the owner through this pointer, so resetting it shows whether the banner keeps
  // the owner alive.
  std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
};

TEST_F(TopScrollViewTest, BuildsWrappingSlotsOverTheEntries) {
  auto banner = show(three());
  const auto& scroll = *banner->myScroll();
  // Three entries and two copies make five pages, 1600 wide. The banner rests at kW because slot 0
  // is the copy of the last entry.
  EXPECT_EQ(scroll.contentSize(), (plat::Size{5 * kW, kH}));
  EXPECT_TRUE(scroll.isPagingEnabled());
  EXPECT_EQ(offset(*banner), kW);

  const auto slots = buttons(*banner);
  const auto pictures = images(*banner);
  ASSERT_EQ(slots.size(), 5u);
  ASSERT_EQ(pictures.size(), 5u);
  // Tags are entry indexes, not slot numbers: the slots show c, a, b, c, a.
  const std::vector<long> tags = {2, 0, 1, 2, 0};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(slots[k]->tag(), tags[k]) << k;
    EXPECT_EQ(slots[k]->frame(), (plat::Rect{{k * kW, 0}, {kW, kH}})) << k;
    EXPECT_EQ(pictures[k]->frame(), slots[k]->frame()) << k;
  }
  // Each picture lies under its button; thumbnails are asked at three times the slot's size.
  const auto& subviews = scroll.subviews();
  EXPECT_LT(std::find(subviews.begin(), subviews.end(), pictures[1]) - subviews.begin(),
            std::find(subviews.begin(), subviews.end(), slots[1]) - subviews.begin());
  // Slots 1 and 4 both show entry a, the only one with a picture on the server.
  ASSERT_TRUE(support::runMainUntil(
      [&] { return pictures[1]->image().width() == 40 && pictures[4]->image().width() == 40; }));
  // 960 x 384 is three times 320 x 128. The loop cannot be empty, because the wait above ends only
  // after a picture has been served.
  for (const auto& request : server.requests())
    EXPECT_EQ(request.path, "/a.png!f960x384.jpg");
  // Entries with an empty or no address ask for nothing loadable and keep the placeholder.
  for (std::size_t k : {0u, 2u, 3u})
    EXPECT_EQ(pictures[k]->image().name(), "train_default") << k;

  const auto& dots = *banner->pageControl();
  // The box is 20 wide, centred on x = 160 and flush with the bottom edge.
  EXPECT_EQ(dots.frame(), (plat::Rect{{kW / 2 - 10, kH - 20}, {20, 20}}));
  EXPECT_EQ(dots.numberOfPages(), 3);
  EXPECT_EQ(dots.currentPage(), 0);
  EXPECT_FALSE(dots.isHidden());
  const auto& scheme = SkinManage::shareInstance()->colorScheme();
  EXPECT_EQ(dots.pageIndicatorTintColor(), scheme.topPageIndicatorTintColor);
  EXPECT_EQ(dots.currentPageIndicatorTintColor(), scheme.topPageCurrentPageIndicatorTintColor);
  ASSERT_NE(banner->reloadTimer(), nullptr);
}

TEST_F(TopScrollViewTest, OneEntryIsOneStillPage) {
  auto banner = show({entry("a", "http://127.0.0.1:1/a.png")});
  EXPECT_EQ(banner->reloadTimer(), nullptr);
  EXPECT_TRUE(banner->pageControl()->isHidden());
  // The content is a single page, yet the resting offset is still kW, as with several entries.
  EXPECT_EQ(banner->myScroll()->contentSize(), (plat::Size{kW, kH}));
  // Four times the advance period, so a running timer would have shown itself.
  time.advance(20s);
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), kW);

  // A drag only bounces, and the same picture returns.
  ASSERT_TRUE(ui.pan(banner->myScroll(), {100, 0})) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), kW);
  EXPECT_EQ(banner->reloadTimer(), nullptr);
}

TEST_F(TopScrollViewTest, AdvancesEveryFiveSecondsAndWrapsToTheFirstEntry) {
  auto banner = show(three());
  // One millisecond short of the period nothing may have moved.
  time.advance(4999ms);
  EXPECT_EQ(offset(*banner), kW);
  time.advance(1ms);
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), 2 * kW);
  EXPECT_EQ(banner->pageControl()->currentPage(), 1);

  // At rest on the third entry the next advance reaches the copy of the first and jumps back.
  banner->myScroll()->setContentOffset({3 * kW, 0});
  EXPECT_EQ(banner->pageControl()->currentPage(), 2);
  // The advance goes to slot 4, the copy of entry a, and ends at slot 1, which looks the same, so
  // the jump is not visible.
  time.advance(5s);
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), kW);
  EXPECT_EQ(banner->pageControl()->currentPage(), 0);
}

TEST_F(TopScrollViewTest, DraggingRightFromTheFirstEntrySettlesOnTheLast) {
  auto banner = show(three());
  // 192 points is more than half a page, so paging goes on to slot 0. That is the copy of c, and
  // the banner then jumps to the real c in slot 3.
  ASSERT_TRUE(ui.pan(banner->myScroll(), {kW * 0.6, 0})) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), 3 * kW);
  EXPECT_EQ(banner->pageControl()->currentPage(), 2);
}

TEST_F(TopScrollViewTest, MovementPostponesTheNextAdvance) {
  auto banner = show(three());
  // Three of the five seconds have gone when the tap comes. If the tap did not restart the wait,
  // the advance would come two seconds later, within the 4900 ms below.
  time.advance(3s);
  // A tap on the right half of the indicator shows the next entry at once.
  ASSERT_TRUE(ui.tap(banner->pageControl())) << ui.lastFailure();
  EXPECT_EQ(banner->pageControl()->currentPage(), 1);
  EXPECT_EQ(offset(*banner), 2 * kW);
  time.advance(4900ms);
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), 2 * kW);
  time.advance(100ms);
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), 3 * kW);
}

TEST_F(TopScrollViewTest, TapsOpenTheEntryASlotShows) {
  auto banner = show(three());
  // Slot 1 is the one in view while the banner rests at kW.
  ASSERT_TRUE(ui.tap(buttons(*banner)[1])) << ui.lastFailure();
  ASSERT_EQ(owner->opened.size(), 1u);
  EXPECT_EQ(owner->opened[0]["id"].stringValue(), "a");

  // The copies open the entry they repeat; a tag outside the list opens nothing.
  owner->opened.clear();
  const auto slots = buttons(*banner);
  // Called directly, since the copies are outside the visible page and cannot be tapped there.
  banner->btnPress(*slots[0]);
  banner->btnPress(*slots[4]);
  plat::Button stray;
  // There are three entries, so 7 is out of range. The delegate is still called, with a null
  // value, which is why three calls are counted.
  stray.setTag(7);
  banner->btnPress(stray);
  ASSERT_EQ(owner->opened.size(), 3u);
  EXPECT_EQ(owner->opened[0]["id"].stringValue(), "c");
  EXPECT_EQ(owner->opened[1]["id"].stringValue(), "a");
  EXPECT_TRUE(owner->opened[2].isNull());

  // The owner is not kept: once it has gone, taps reach nobody.
  owner.reset();
  // The tap itself still succeeds; only the report has no receiver.
  EXPECT_TRUE(ui.tap(buttons(*banner)[1]));
}

TEST_F(TopScrollViewTest, ARemovedBannerStopsAndIsReleased) {
  auto banner = show(three());
  banner->removeFromSuperview();
  // Leaving the window drops the timer at once, without waiting for the next tick.
  EXPECT_EQ(banner->reloadTimer(), nullptr);
  time.advance(10s);
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), kW);

  // Back in a window it advances again.
  window->addSubview(banner);
  // The wait starts afresh here: a full five seconds pass before the next advance.
  ASSERT_NE(banner->reloadTimer(), nullptr);
  time.advance(5s);
  ui.runAnimations();
  EXPECT_EQ(offset(*banner), 2 * kW);

  // The timer does not keep a banner alive, even one never shown.
  std::weak_ptr<TopScrollView> weak;
  {
    auto detached = TopScrollView::create({{0, 0}, {kW, kH}}, three(), "train_default");
    // The timer exists from creation, before the banner is in a window, so this case cannot rely
    // on removal to stop it.
    ASSERT_NE(detached->reloadTimer(), nullptr);
    weak = detached;
  }
  EXPECT_TRUE(weak.expired());
  // Runs the clock past the period after the release, so a tick left behind would show up here.
  time.advance(5s);
}

}  // namespace
