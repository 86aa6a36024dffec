// The square's advertisements: the per-user cache and its expiry, the ad service in front of it,
// and the carousel cell's pager, timer, close button and pictures.
#include <gtest/gtest.h>

#include "MicroblogSquareFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/square/MicroBlogAdCell.h"
#include "social/microblog/square/MicroblogAdCacheManager.h"
#include "social/microblog/square/MicroblogAdService.h"

namespace {

using namespace std::chrono_literals;

class MicroblogAdsTest : public MicroblogSquareTest {
 protected:
  MicroblogAdsTest() { setNow(2026, 5, 1, 12, 0); }
  std::string future() const { return iso(2026, 5, 2, 12, 0); }
  std::string past() const { return iso(2026, 4, 30, 12, 0); }
};

TEST_F(MicroblogAdsTest, AWrittenListReadsBackEqualWithBlankTextsLeftOut) {
  MicroblogADList list(meList(2, future()));
  list.isClose = 1;
  (*list.items)[1].desc = "";
  (*list.items)[1].addtion = "  ";
  list.locale = "";
  MicroblogAdCacheManager::saveMicroblogADListWithADList(list, "microblog");

  const auto back = MicroblogAdCacheManager::getAdListWithName("microblog");
  ASSERT_TRUE(back);
  MicroblogADList expected = list;
  (*expected.items)[1].addtion = "";  // a blank text is not written
  EXPECT_EQ(*back, expected);

  const auto stored =
      plat::Value::fromPropertyList(*plat::AtomicFile::read(MicroblogAdCacheManager::getFilePath()));
  const auto& entry = stored["microblog"];
  EXPECT_FALSE(entry.contains("locale"));
  EXPECT_EQ(entry["time_interval"].integerValue(), 5);
  EXPECT_EQ(entry["cached_deadline"].stringValue(), future());
  EXPECT_FALSE(entry["items"][1].contains("description"));
  EXPECT_FALSE(entry["items"][1].contains("addtion"));
  EXPECT_EQ(entry["items"][1]["weight"].integerValue(), 3);
  EXPECT_FALSE(MicroblogAdCacheManager::getAdListWithName("other"));
}

TEST_F(MicroblogAdsTest, AnExpiredEntryRemovesTheWholeFileAndABadDeadlineIsExpired) {
  MicroblogAdCacheManager::saveMicroblogADListWithADList(MicroblogADList(meList(1, future())), "other");
  MicroblogAdCacheManager::saveMicroblogADListWithADList(MicroblogADList(meList(1, past())), "microblog");
  EXPECT_FALSE(MicroblogAdCacheManager::getAdListWithName("microblog"));
  EXPECT_FALSE(std::filesystem::exists(MicroblogAdCacheManager::getFilePath()));
  EXPECT_FALSE(MicroblogAdCacheManager::getAdListWithName("other"));

  for (const char* deadline : {"", "tomorrow", "2026-05-02"}) {
    SCOPED_TRACE(deadline);
    EXPECT_TRUE(MicroblogAdCacheManager::isOutOfTimeWithPassTime(deadline));
  }
  EXPECT_FALSE(MicroblogAdCacheManager::isOutOfTimeWithPassTime(future()));
}

TEST_F(MicroblogAdsTest, TheServiceServesAValidStoreWithoutARequestAndStoresOnlyAnswersWithItems) {
  // Nothing stored: the server is asked; an answer without items is handed on but not stored.
  std::vector<std::optional<MicroblogADList>> answers;
  const auto keep = [&](const std::optional<MicroblogADList>& list) { answers.push_back(list); };
  MicroblogAdService::getAdListWithName("microblog", keep, nullptr);
  ASSERT_EQ(ads->calls.size(), 1u);
  EXPECT_EQ(ads->calls[0].name, "microblog");
  ads->calls[0].success(meList(0, future()));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0]->hasItems());
  EXPECT_FALSE(MicroblogAdService::getAdListCacheWithName("microblog"));

  // An answer with items is stored, and the next call is answered at once from the store.
  MicroblogAdService::getAdListWithName("microblog", keep, nullptr);
  ASSERT_EQ(ads->calls.size(), 2u);
  ads->calls[1].success(meList(2, future()));
  MicroblogAdService::getAdListWithName("microblog", keep, nullptr);
  EXPECT_EQ(ads->calls.size(), 2u);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2]->items->size(), 2u);
  EXPECT_EQ(answers[2]->isClose, 0);

  // A failure is passed on unchanged.
  MicroblogAdCacheManager::saveMicroblogADListWithADList(MicroblogADList(meList(1, past())), "microblog");
  std::optional<plat::Error> failed;
  MicroblogAdService::getAdListWithName("microblog", keep, [&](const plat::Error& e) { failed = e; });
  ASSERT_EQ(ads->calls.size(), 3u);
  ads->calls[2].failure(plat::Error{"Net", 7, {}});
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->code, 7);
}

TEST_F(MicroblogAdsTest, OnlyAListThatMayBeClosedIsStoredClosed) {
  MicroblogADList locked(meList(1, future(), 0));
  MicroblogAdService::closeAdListWithAdList(locked, "microblog");
  EXPECT_EQ(locked.isClose, 0);
  EXPECT_FALSE(MicroblogAdService::getAdListCacheWithName("microblog"));

  MicroblogADList open(meList(1, future(), 1));
  MicroblogAdService::closeAdListWithAdList(open, "microblog");
  const auto stored = MicroblogAdService::getAdListCacheWithName("microblog");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->isClose, 1);

  // The close button follows the flag.
  const auto cell = MicroBlogAdCell::initWithStyle();
  cell->reloadData(locked);
  EXPECT_TRUE(cell->deleteButton()->isHidden());
  cell->reloadData(open);
  EXPECT_FALSE(cell->deleteButton()->isHidden());
}

TEST_F(MicroblogAdsTest, TheRowHeightFollowsThePictureRatio) {
  EXPECT_EQ(MicroBlogAdCell::getCellHeight(640, 320), 187);
  EXPECT_EQ(MicroBlogAdCell::getCellHeight(0, 320), 105);  // floor(375 × 180 / 640)
  EXPECT_EQ(MicroBlogAdCell::getCellHeight(640, 0), 105);
}

TEST_F(MicroblogAdsTest, OneAdvertisementNeitherScrollsNorPages) {
  const auto cell = MicroBlogAdCell::initWithStyle();
  cell->reloadData(plainList(1));
  cell->startTimerScroll();
  EXPECT_FALSE(cell->isTimerRunning());
  EXPECT_TRUE(cell->pageControl()->isHidden());
  EXPECT_EQ(cell->scrollView()->contentSize().width, 375);
  EXPECT_EQ(cell->centerView()->frame().origin.x, 0);
  EXPECT_EQ(cell->prevView()->frame().origin.x, -375);
  EXPECT_EQ(cell->nextView()->frame().origin.x, 375);
  EXPECT_EQ(shown(cell->centerView()), "ad0");
}

TEST_F(MicroblogAdsTest, TwoAdvertisementsShowTheOtherOnBothSides) {
  const auto cell = MicroBlogAdCell::initWithStyle();
  cell->reloadData(plainList(2));
  EXPECT_FALSE(cell->pageControl()->isHidden());
  EXPECT_EQ(cell->pageControlWidth(), 7 * 2 + 2.0);  // two dots 2 points apart
  EXPECT_EQ(shown(cell->prevView()), "ad1");
  EXPECT_EQ(shown(cell->nextView()), "ad1");
  cell->moveToDirection(false);
  EXPECT_EQ(cell->currentIndex(), 1);
  EXPECT_EQ(
      (std::vector<std::string>{shown(cell->prevView()), shown(cell->centerView()), shown(cell->nextView())}),
      (std::vector<std::string>{"ad0", "ad1", "ad0"}));
}

TEST_F(MicroblogAdsTest, ThreeAdvertisementsPageForwardThroughTheRecycledView) {
  const auto cell = MicroBlogAdCell::initWithStyle();
  cell->reloadData(plainList(3));
  EXPECT_EQ(shown(cell->prevView()), "ad2");
  EXPECT_EQ(shown(cell->nextView()), "ad1");
  EXPECT_EQ(cell->scrollView()->contentOffset().x, 375);
  const auto recycled = cell->prevView();

  // Scrolling to the last page steps forward once the main queue runs.
  cell->scrollView()->setContentOffset({750, 0});
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(cell->currentIndex(), 1);
  EXPECT_EQ(cell->nextView(), recycled);
  EXPECT_EQ(shown(recycled), "ad2");
  EXPECT_EQ(cell->scrollView()->contentOffset().x, 375);
  EXPECT_EQ(cell->pageControl()->currentPage(), 1);

  // Filling again starts at the first advertisement.
  cell->reloadData(plainList(3));
  EXPECT_EQ(cell->currentIndex(), 0);
  EXPECT_EQ(shown(cell->centerView()), "ad0");
}

TEST_F(MicroblogAdsTest, TheIntervalIsFourSecondsUnlessTheListGivesOne) {
  struct Case {
    std::vector<std::int64_t> intervals;
    std::chrono::seconds expected;
  };
  for (const Case& c : {Case{{0}, 4s}, Case{{-3}, 4s}, Case{{7}, 7s}, Case{{7, 0}, 7s}}) {
    const auto cell = MicroBlogAdCell::initWithStyle();
    for (const auto interval : c.intervals)
      cell->reloadData(plainList(2, interval));
    cell->startTimerScroll();
    ASSERT_TRUE(cell->timerInterval());
    EXPECT_EQ(*cell->timerInterval(), c.expected) << c.intervals.size();
  }
}

TEST_F(MicroblogAdsTest, TheTimerPagesOnTheClockOnlyWhileTheUserLeavesTheCarouselAlone) {
  const auto cell = MicroBlogAdCell::initWithStyle();
  cell->setFrame({0, 0, 375, 187});
  window->addSubview(cell);
  cell->reloadData(plainList(3));

  // The start notice reaches the cell through the main queue.
  plat::NotificationCenter::defaultCenter()->post(MicroBlogAdCell::kStartNotification);
  EXPECT_FALSE(cell->isTimerRunning());
  plat::RunLoop::runUntilIdle();
  ASSERT_TRUE(cell->isTimerRunning());

  time.advance(4s);
  ui.runAnimations();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(cell->currentIndex(), 1);

  // A finger on the carousel holds it.
  ASSERT_TRUE(ui.press(cell->scrollView()));
  const plat::Point finger = ui.fingerLocation();
  for (int step = 1; step <= 4; ++step)
    ui.moveFinger({finger.x - 5.0 * step, finger.y});
  ASSERT_TRUE(cell->scrollView()->isDragging());
  time.advance(4s);
  ui.runAnimations();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(cell->currentIndex(), 1);
  ui.lift();
  ui.settle();

  plat::NotificationCenter::defaultCenter()->post(MicroBlogAdCell::kStopNotification);
  EXPECT_TRUE(cell->isTimerRunning());
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(cell->isTimerRunning());
}

TEST_F(MicroblogAdsTest, ACellDroppedWhilePagingIsReleased) {
  std::weak_ptr<MicroBlogAdCell> weak;
  {
    const auto cell = MicroBlogAdCell::initWithStyle();
    cell->reloadData(plainList(2));
    cell->startTimerScroll();
    ASSERT_TRUE(cell->isTimerRunning());
    weak = cell;
  }
  EXPECT_TRUE(weak.expired());
  time.advance(8s);  // the timer of the dropped cell does nothing
  plat::RunLoop::runUntilIdle();
}

struct RecordingAdDelegate : MicroBlogAdCellDelegate {
  void deleteBtnClick() override { ++closes; }
  void clickForAdItemView(const MicroblogADItemInfo& info) override { taps.push_back(info.desc); }
  int closes = 0;
  std::vector<std::string> taps;
};

TEST_F(MicroblogAdsTest, PicturesComeAtSize320WithTheDefaultInPlaceAndTapsGoToTheDelegate) {
  LogCapture log;
  const auto cell = MicroBlogAdCell::initWithStyle();
  const auto delegate = std::make_shared<RecordingAdDelegate>();
  cell->setDelegate(delegate);
  cell->setFrame({0, 0, 375, 187});
  window->addSubview(cell);
  MicroblogADList list(meList(1, future()));
  cell->reloadData(list);

  const auto picture = cell->centerView()->adImgView();
  const std::string url = plat::imageURL(*picture);
  EXPECT_NE(url.find("d0"), std::string::npos) << url;
  EXPECT_NE(url.find("size=320"), std::string::npos) << url;
  EXPECT_EQ(picture->image().name(), "ad_default");
  ASSERT_TRUE(support::runMainUntil([&] { return log.all().find("展示广告图片错误") != std::string::npos; }));
  EXPECT_NE(log.all().find("展示广告图片错误: 组件:微博, url:" + url + ",错误码:"), std::string::npos)
      << log.all();
  EXPECT_EQ(picture->image().name(), "ad_default");

  ASSERT_TRUE(ui.tap(cell->centerView()));
  ASSERT_TRUE(ui.tap(cell->deleteButton()));
  EXPECT_EQ(delegate->taps, (std::vector<std::string>{"ad d0"}));
  EXPECT_EQ(delegate->closes, 1);

  // An advertisement without a picture shows the default and stays tappable.
  cell->reloadData(plainList(1));
  EXPECT_EQ(cell->centerView()->adImgView()->image().name(), "ad_default");
  ASSERT_TRUE(ui.tap(cell->centerView()));
  EXPECT_EQ(delegate->taps.back(), "ad0");
}

}  // namespace
