/*
 * Drives the network status service and the image cache through process-wide platform objects: the
 * shared reachability monitor, the default notification centre and the shared web image manager.
 * The tests set the monitor's status by hand and serve PNGs from a loopback HTTP server. Loads
 * finish on the main loop, so a test starts one, checks what the view shows at once, then pumps
 * the loop until a flag, a count or the view's pixels show the outcome. Pictures differ in size or
 * pixels, which is how a view's content is recognised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframework/ImageCache.h"
#include "appframework/NetworkStatus.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/webimage/WebImageManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "support/TempSandbox.h"

namespace {

using plat::Reachability;

class ServicesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so both members start afresh; the clock
  // scope is destroyed before the sandbox.
  TempSandbox sandbox;
  ManualClockScope time;
};

TEST_F(ServicesTest, ReachabilityReadsThePlatformAndNotifiesOnceStarted) {
  std::vector<int> posted;
  plat::NotificationCenter::defaultCenter()->addObserver(
      appfw::NetworkStatus::kChangedNotification,
      [&](const plat::Notification& n) { posted.push_back(n.userInfo["status"].intValue()); });
  const auto monitor = Reachability::shared();
  // Set before the notifier starts, so the monitor already holds a status that currentStatus()
  // must not yet report.
  monitor->setStatus(Reachability::Status::ReachableViaWWAN);
  EXPECT_EQ(appfw::NetworkStatus::currentStatus(), appfw::NetworkStatus::kNone);  // not monitoring yet
  EXPECT_TRUE(posted.empty());

  appfw::NetworkStatus::startNotifier();
  // The repeated start must have no effect: a second registration would post later changes twice
  // and make the list below longer than three.
  appfw::NetworkStatus::startNotifier();
  EXPECT_EQ(appfw::NetworkStatus::currentStatus(), appfw::NetworkStatus::kMobile);
  // The posted numbers follow the statuses: WWAN found at the start gives 1, WiFi gives 2 and
  // NotReachable gives 0.
  monitor->setStatus(Reachability::Status::ReachableViaWiFi);
  monitor->setStatus(Reachability::Status::NotReachable);
  EXPECT_EQ(appfw::NetworkStatus::currentStatus(), appfw::NetworkStatus::kNone);
  // The start itself changed what reads (none -> mobile); every change after it posts once.
  EXPECT_EQ(posted, (std::vector<int>{1, 2, 0}));

  appfw::NetworkStatus::stopNotifier();
  monitor->setStatus(Reachability::Status::ReachableViaWiFi);
  EXPECT_EQ(posted.size(), 3u);
}

TEST_F(ServicesTest, TheImageCacheStoresByUrlAndLoadsIntoAView) {
  // Pixel data takes four bytes per pixel, so 2 x 2 needs 16 bytes, and the 1 x 1 placeholder
  // needs 4.
  const plat::Image red = plat::Image::fromPixels(2, 2, plat::Data(16, 0xff));
  LoopbackHttpServer server;
  const plat::Data png = red.encodePNG();
  server.get("/pic.png", [&](const auto&, auto& res) {
    res.body.assign(png.begin(), png.end());
    res.contentType = "image/png";
  });
  // The handler holds png by reference, and png would be destroyed before the server, which was
  // declared earlier. This guard is declared after both and so is destroyed ahead of them.
  const support::StopOnExit stopFirst(server);
  server.respond("GET", "/missing.png", 404, "");

  appfw::ImageCache cache;
  // A miss yields an empty image, which callers test with isEmpty().
  EXPECT_TRUE(cache.imageForURL("http://h/a.png").isEmpty());
  cache.storeImage(red, "http://h/a.png");
  EXPECT_EQ(appfw::ImageCache().imageForURL("http://h/a.png").pixelWidth(), 2);  // storage is shared
  EXPECT_FALSE(cache.diskPathForURL("http://h/a.png").empty());

  const plat::Image placeholder = plat::Image::fromPixels(1, 1, plat::Data(4, 0));
  auto view = std::make_shared<plat::ImageView>();
  bool loaded = false;
  cache.loadIntoImageView(view, server.baseUrl() + "/pic.png", placeholder, false,
                          [&](const plat::Image&, long long) { loaded = true; });
  // The loop has not run since the call, so a width of 1 shows that the placeholder was set before
  // loadIntoImageView returned.
  EXPECT_EQ(view->image().pixelWidth(), 1);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return loaded; }));
  EXPECT_EQ(view->image().pixelWidth(), 2);

  long long code = 0;
  bool failed = false;
  // A failed load still calls back, with an empty image and a nonzero code. The flag is taken from
  // the image, so the wait below ends only on such a failure.
  cache.loadIntoImageView(view, server.baseUrl() + "/missing.png", placeholder, true,
                          [&](const plat::Image& image, long long c) {
                            failed = image.isEmpty();
                            code = c;
                          });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return failed; }));
  EXPECT_NE(code, 0);
  EXPECT_EQ(view->image().pixelWidth(), 1);  // the placeholder stays
}

// Offline, a picture waits for the network and fills its view in once it is back; a view given
// another address since shows that one's picture, not the late answer of the first.
TEST_F(ServicesTest, TheImageCacheFillsAViewInWhenTheNetworkIsBackAndDropsWhatItNoLongerAsks) {
  const plat::Image red = plat::Image::fromPixels(2, 2, plat::Data(16, 0xff));
  const plat::Image blue = plat::Image::fromPixels(3, 3, plat::Data(36, 0x40));
  LoopbackHttpServer server;
  const plat::Data redPNG = red.encodePNG(), bluePNG = blue.encodePNG();
  server.get("/red.png", [&](const auto&, auto& res) {
    res.body.assign(redPNG.begin(), redPNG.end());
    res.contentType = "image/png";
  });
  server.get("/blue.png", [&](const auto&, auto& res) {
    res.body.assign(bluePNG.begin(), bluePNG.end());
    res.contentType = "image/png";
  });
  const support::StopOnExit stopFirst(server);
  const auto reachability = Reachability::shared();
  reachability->startMonitoring();
  // Being offline takes two settings here, the policy flag and the monitor's status; both are
  // turned back together further down.
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(Reachability::Status::NotReachable);

  const plat::Image placeholder = plat::Image::fromPixels(1, 1, plat::Data(4, 0));
  const appfw::ImageCache cache;
  auto waiting = std::make_shared<plat::ImageView>();
  auto reused = std::make_shared<plat::ImageView>();
  int failures = 0;
  // The bool adds 1 for an empty image and 0 for a real one, so a later successful callback would
  // leave the count at 2.
  const auto countFailure = [&](const plat::Image& image, long long) { failures += image.isEmpty(); };
  // Both views ask for the same address; the first keeps it, while the second is given the blue
  // one later.
  cache.loadIntoImageView(waiting, server.baseUrl() + "/red.png", placeholder, true, countFailure);
  cache.loadIntoImageView(reused, server.baseUrl() + "/red.png", placeholder, true, countFailure);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return failures == 2; }));
  // The callbacks have already reported failure, yet the address is still held for a retry: a
  // failure callback while offline does not end the load.
  EXPECT_TRUE(plat::WebImageManager::sharedManager()->waitsForNetwork(server.baseUrl() + "/red.png"));
  EXPECT_TRUE(waiting->image().samePixels(placeholder));

  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(Reachability::Status::ReachableViaWiFi);
  // Asked for once the network is back, when the held red load may already be under way for this
  // same view.
  cache.loadIntoImageView(reused, server.baseUrl() + "/blue.png", placeholder, true);
  // The two counters must reach zero as well: with a download still running, a late red answer
  // could replace blue after the check had passed.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    const auto manager = plat::WebImageManager::sharedManager();
    return waiting->image().samePixels(red) && reused->image().samePixels(blue) &&
           manager->loadsWaitingForNetwork() == 0 && manager->downloadsRunning() == 0;
  }));
  EXPECT_TRUE(reused->image().samePixels(blue));
}

}  // namespace
