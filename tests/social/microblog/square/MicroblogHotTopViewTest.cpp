// One pinned item's view: its height, the display names put in for "${uid}" marks, and the
// other items' picture and hidden read count.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "MicroblogSquareFixture.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/square/MicroblogHotTopView.h"

namespace {

// Display names: 12 is "Li"; every other uid fails.
class FakeNames : public MeUserProtocol {
 public:
  // Called from the view's lookup thread while the test body waits on the main thread, so each
  // call is recorded under the lock.
  MeUserNameItem getUserNameCache(std::uint64_t uid, plat::Error* error) override {
    {
      std::lock_guard lock(mutex);
      asked.push_back(uid);
      // The flag only ever goes from true to false: a single lookup on the main thread is enough
      // to fail the test, whatever later lookups do.
      offMain = offMain && std::this_thread::get_id() != mainThread;
    }
    MeUserNameItem item;
    item.uid = uid;
    if (uid == 12) {
      item.name = "Li";
    } else {
      // A failed lookup reports the error and still returns the digits as the name, which is the
      // text the view ends up showing for uid 34.
      item.name = std::to_string(uid);
      if (error) *error = plat::Error("test", 1);
    }
    return item;
  }
  std::optional<MeUserNameItem> getVisitorNameCache(std::uint64_t, bool, plat::Error*) override { return {}; }
  std::optional<MeUserNameItem> getVisitorNameNet(std::uint64_t, plat::Error*) override { return {}; }
  std::optional<std::vector<MeUserNameItem>> getVisitorNameArrayNet(
      const std::optional<std::vector<std::uint64_t>>&, plat::Error*) override {
    return {};
  }
  // Guards asked and offMain. mainThread needs no lock, as it is set once at construction, on the
  // thread that builds the fixture and runs the test.
  std::mutex mutex;
  std::vector<std::uint64_t> asked;
  bool offMain = true;
  std::thread::id mainThread = std::this_thread::get_id();
};

class MicroblogHotTopViewTest : public MicroblogSquareTest {
 protected:
  // names is declared further down but is already built here, because members are initialized
  // before the constructor body runs. The base fixture's destructor resets the manager.
  MicroblogHotTopViewTest() { MeServiceManager::currentManager()->setUserService(names); }
  // The tests vary only the type and the content. Type 1 shows a read count and an icon, type 0
  // hides both.
  static MicroblogHotInfo item(std::int64_t topType, const std::string& content) {
    MicroblogHotInfo info;
    info.top_id = "t";
    info.top_type = topType;
    info.title = "T";
    info.content = content;
    info.glance_num = 12;
    info.sec_type = 1;
    return info;
  }
  std::shared_ptr<FakeNames> names = std::make_shared<FakeNames>();
};

TEST_F(MicroblogHotTopViewTest, TheHeightAddsTitleContentAndReadCountWithTheirGaps) {
  const auto info = item(1, "content");
  // The title and the read count are measured with wrapping at 275 points, while the content
  // counts as one line of its font.
  const double title = plat::TextMetrics::boundingSize("T", plat::Font::systemFont(14), 275).height;
  const double content = plat::TextMetrics::lineHeight(plat::Font::systemFont(15));  // "character_13"
  const double read =
      plat::TextMetrics::boundingSize(MicroblogHotTopView::glanceText(12), plat::Font::systemFont(14), 275)
          .height;
  // The fixed gaps are 20 + 8 + 8 + 20 = 56. The rest is measured with the same fonts, so the
  // check does not depend on exact glyph sizes.
  EXPECT_DOUBLE_EQ(MicroblogHotTopView::calculateViewHeightWithHotInfo(info),
                   title + 8 + 20 + content + 8 + read + 20);
  // The same for another kind of item, whose read count is not shown.
  EXPECT_DOUBLE_EQ(MicroblogHotTopView::calculateViewHeightWithHotInfo(item(0, "content")),
                   MicroblogHotTopView::calculateViewHeightWithHotInfo(info));
}

TEST_F(MicroblogHotTopViewTest, UidMarksBecomeDisplayNamesLookedUpOffTheMainThread) {
  // Two marks for a known uid, one for a failing uid, one without the dollar sign and one without
  // digits.
  const auto info = item(1, "hi ${12} and ${12}, ${34} {5} ${ab}");
  auto view = std::make_shared<MicroblogHotTopView>(plat::Rect{0, 0, 375, 120});
  view->drawMicroblogTopCellWithMicroblogTopInfo(info);
  // The text waits for the names: the label stays empty after the draw until the main loop has run
  // and delivered the result.
  EXPECT_EQ(view->contentLabel()->text(), "");
  ASSERT_TRUE(support::runMainUntil([&] { return !view->contentLabel()->text().empty(); }))
      << view->contentLabel()->text();
  // A failed lookup keeps the digits; marks without digits stay as they are.
  EXPECT_EQ(view->contentLabel()->text(), "hi Li and Li, 34 {5} ${ab}");
  {
    std::lock_guard lock(names->mutex);
    // Each mark is looked up in text order and repeats are not merged, so uid 12 is asked for
    // twice. The marks {5} and ${ab} ask for nothing.
    EXPECT_EQ(names->asked, (std::vector<std::uint64_t>{12, 12, 34}));
    EXPECT_TRUE(names->offMain);
  }
  EXPECT_FALSE(view->glanuceLabel()->isHidden());
  EXPECT_EQ(view->tipImageView()->image().name(), "social_hotweibo_icon_week");
  // The line sits on the bottom edge, 120 - 0.5 = 119.5, and runs from x 90 to the right edge, 90
  // + 285 = 375.
  EXPECT_EQ(view->lineImageView()->frame(), (plat::Rect{90, 119.5, 285, 0.5}));

  // Content without marks shows at once.
  view->drawMicroblogTopCellWithMicroblogTopInfo(item(1, "plain"));
  // Read without running the main loop, so this also proves that plain content takes no detour
  // through a lookup.
  EXPECT_EQ(view->contentLabel()->text(), "plain");
}

TEST_F(MicroblogHotTopViewTest, AnotherItemShowsItsPictureAndNoReadCount) {
  // Capturing starts before the draw, so that the failure line cannot be missed.
  LogCapture log;
  auto info = item(0, "picture item");
  info.images = {"missing-picture"};
  auto view = std::make_shared<MicroblogHotTopView>(plat::Rect{0, 0, 375, 120});
  view->drawMicroblogTopCellWithMicroblogTopInfo(info);
  EXPECT_TRUE(view->glanuceLabel()->isHidden());
  EXPECT_TRUE(view->tipImageView()->isHidden());
  EXPECT_EQ(view->contentLabel()->text(), "picture item");
  EXPECT_EQ(view->avatarImageView()->frame(), (plat::Rect{9, 20, 68, 68}));
  // The image is empty before loading as well as after a failure, so the test first waits for the
  // logged failure; only then do the checks below say something about the failed case.
  ASSERT_TRUE(support::runMainUntil(
      [&] { return log.all().find("微博组件获取置顶内容图片失败") != std::string::npos; }));
  EXPECT_NE(log.all().find("missing-picture"), std::string::npos) << log.all();
  EXPECT_TRUE(view->avatarImageView()->image().isEmpty());
  EXPECT_EQ(view->avatarImageView()->backgroundColor(), MicroBlogComponentHelper::colorWithKey("color_11"));
}

}  // namespace
