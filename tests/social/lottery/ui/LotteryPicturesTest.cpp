// Prize pictures come by content-service address into image views: placeholder first, the
// picture when it arrives, a failure logged and the placeholder kept, and a reused view showing
// only its latest address.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "LotteryScreenFixture.h"
#include "foundation/ZXULog.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace {

// Adds a loopback content server to the lottery screen setup, so picture loads run over real HTTP
// and `requests` tells how many reached it.
class LotteryPicturesTest : public LotteryScreenTest {
 protected:
  // The base fixture has already pointed the content addresses at a port with no pictures. These
  // two are overridden afterwards, and the base destructor resets the environment.
  LotteryPicturesTest() {
    CSServerURLs urls = CSEnvironment::configuredURLs();
    for (std::string* base : {&urls.CSServerReleaseURLKey, &urls.CSServerDownReleaseURLKey})
      *base = server.baseUrl() + "/";
    CSEnvironment::setConfiguredURLs(urls);
    // A 3 × 2 picture of 24 bytes (3 · 2 · 4). Its width of 3 is what the tests look for to tell
    // it from the placeholder.
    const plat::Data png = plat::Image::fromPixels(3, 2, plat::Data(3 * 2 * 4, 0xff)).encodePNG();
    const std::string body(png.begin(), png.end());
    // The count goes up before the answer is chosen, so a 404 counts as a request too.
    server.get(".*", [this, body](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      ++requests;
      if (request.param("dentryId") == "good" || request.param("dentryId") == "slow") {
        response.body = body;
        response.contentType = "image/png";
      } else {
        response.status = 404;
      }
    });
  }
  LoopbackHttpServer server;
  std::atomic<int> requests{0};
};

TEST_F(LotteryPicturesTest, APictureReplacesThePlaceholderAndAFailureIsLogged) {
  auto view = std::make_shared<plat::ImageView>();
  lt_ui::loadPicture(view, "good", 80);
  EXPECT_EQ(view->image().name(), LTUtil::imageNamed(lt_ui::kPlaceholderImage).name());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return view->image().width() == 3; }));

  // The capture must exist before the load starts, or the failure line could be written before
  // anyone listens.
  LogCapture log;
  auto missing = std::make_shared<plat::ImageView>();
  lt_ui::loadPicture(missing, "gone", 80);
  // The address is read back from the view, so the expected log line holds exactly what was asked
  // for.
  const std::string url = plat::imageURL(*missing);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    for (const auto& line : log.lines())
      if (line.message.starts_with("组件名: 抽奖, 图片url: " + url + ", code: ")) return true;
    return false;
  }));
  EXPECT_EQ(missing->image().name(), LTUtil::imageNamed(lt_ui::kPlaceholderImage).name());
  EXPECT_TRUE(missing->image().isEmpty() || missing->image().width() != 3);

  // Without an id there is no address: the placeholder stays and nothing is asked.
  const int asked = requests;
  auto none = std::make_shared<plat::ImageView>();
  lt_ui::loadPicture(none, "", 80);
  EXPECT_EQ(plat::imageURL(*none), "");
  EXPECT_EQ(requests, asked);
}

TEST_F(LotteryPicturesTest, AReusedViewShowsOnlyItsLatestAddress) {
  auto view = std::make_shared<plat::ImageView>();
  // Nothing is pumped between the two loads, so the view changes address before the first answer
  // can be handled on the main queue.
  lt_ui::loadPicture(view, "slow", 80);
  lt_ui::loadPicture(view, "gone", 80);
  EXPECT_NE(plat::imageURL(*view).find("dentryId=gone"), std::string::npos);
  // One request is enough here, as the replaced load may end before it reaches the server.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return requests >= 1; }));
  time.advance(std::chrono::seconds(1));
  // Both answers have been handed on: the slow one must not have replaced the later address's.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  EXPECT_NE(view->image().width(), 3);
  EXPECT_EQ(view->image().name(), LTUtil::imageNamed(lt_ui::kPlaceholderImage).name());
}

TEST_F(LotteryScreenTest, TheRandomSourceIsTheInstalledOneUntilReset) {
  scriptRandom({7, 9});
  EXPECT_EQ(plat::RandomSource::next32(), 7u);
  EXPECT_EQ(plat::RandomSource::next32(), 9u);
  plat::RandomSource::reset();
  // Eight draws must give at least two different values. A source stuck on one number would leave
  // the set at size 1.
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 8; ++i)
    seen.insert(plat::RandomSource::next32());
  EXPECT_GT(seen.size(), 1u);
}

}  // namespace
