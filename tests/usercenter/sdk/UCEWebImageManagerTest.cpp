// The image manager asks the server once for an address however many views want it: loads join
// the download under way, and a failed address waits out a growing back-off before it is asked
// again (but not past the network's return when it failed for want of one).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "UCAvatarTestSupport.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/ImageView.h"
#include "platform/webimage/MissingPictures.h"
#include "platform/webimage/PictureFailures.h"
#include "platform/webimage/WebImageManager.h"
#include "support/Gate.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCEHTTPCacheRules.h"

namespace {

using namespace std::chrono_literals;

constexpr int kViews = 50;

std::string pngBytes() {
  const plat::Data png = plat::Image::fromPixels(1, 1, plat::Data{255, 0, 0, 255}).encodePNG();
  return std::string(png.begin(), png.end());
}

class UCEWebImageManagerTest : public UCAvatarServerTest {
 protected:
  struct Answers {
    int images = 0;
    int failures = 0;
    int failedBefore = 0;
    int total() const { return images + failures + failedBefore; }
  };

  // `kViews` loads of `url` at once; the answers count into `answers` as they arrive.
  void askFromEveryView(const std::string& url, Answers& answers) {
    for (int i = 0; i < kViews; ++i)
      UCEWebImageManager::sharedManager()->loadImageWithURL(
          url, UCEWebImageRetryFailed,
          [&answers](const std::optional<plat::Image>& image, const plat::Error& error, UCEImageCacheType,
                     const std::string&) {
            if (image)
              ++answers.images;
            else if (error.code == UCEWebImageManager::kErrorFailedBefore)
              ++answers.failedBefore;
            else
              ++answers.failures;
          });
  }
  // ... and waits for their answers; the server's gated answers come only once every view has
  // asked, so on a slow machine no view asks after the download has already failed.
  Answers askAndWait(const std::string& url) {
    Answers answers;
    answerGate.close();
    askFromEveryView(url, answers);
    answerGate.open();
    EXPECT_TRUE(support::runMainUntil([&] { return answers.total() == kViews; }));
    return answers;
  }
  std::size_t requestsFor(const std::string& path) const { return requestsTo("GET", path).size(); }
  // Answers `path` with the status in `status` (a picture for 200), once the gate is open.
  void answerGated(const std::string& path, const std::atomic<int>& status) {
    server.get(path, [gate = answerGate, &status, body = pngBytes()](const LoopbackHttpRequest&,
                                                                     LoopbackHttpResponse& response) {
      gate.wait();
      response.status = status.load();
      if (response.status == 200) {
        response.body = body;
        response.contentType = "image/png";
      }
    });
  }
  support::Gate answerGate{true};
  std::string url(const std::string& path) const { return server.baseUrl() + path; }
};

TEST_F(UCEWebImageManagerTest, ViewsAskingForOneAddressShareOneDownload) {
  support::Gate slow;
  const std::string body = pngBytes();
  server.get("/slow.png", [slow, body](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    slow.wait();
    response.body = body;
    response.contentType = "image/png";
  });
  const std::atomic<int> missing = 404;
  answerGated("/missing.png", missing);
  const support::StopOnExit stopFirst(server);

  Answers slowAnswers;
  askFromEveryView(url("/slow.png"), slowAnswers);
  ASSERT_TRUE(server.waitForRequests(1));
  const Answers failing = askAndWait(url("/missing.png"));
  EXPECT_EQ(failing.failures, kViews);
  EXPECT_EQ(requestsFor("/missing.png"), 1u);

  EXPECT_EQ(slowAnswers.total(), 0);
  slow.open();
  ASSERT_TRUE(support::runMainUntil([&] { return slowAnswers.total() == kViews; }));
  EXPECT_EQ(slowAnswers.images, kViews);
  EXPECT_EQ(requestsFor("/slow.png"), 1u);
  // Kept now: later views are answered from memory.
  EXPECT_EQ(askAndWait(url("/slow.png")).images, kViews);
  EXPECT_EQ(requestsFor("/slow.png"), 1u);
}

TEST_F(UCEWebImageManagerTest, AFailedAddressWaitsOutAGrowingBackoffAndALaterSuccessIsTaken) {
  const auto manager = UCEWebImageManager::sharedManager();
  manager->setFailureBackoff(10s, 25s);
  std::atomic<int> status = 500;
  answerGated("/avatar.png", status);
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/avatar.png");

  EXPECT_EQ(askAndWait(address).failures, kViews);
  EXPECT_EQ(requestsFor("/avatar.png"), 1u);
  // Within the first back-off every view is answered with the failure at once.
  time.advance(9s);
  EXPECT_EQ(askAndWait(address).failedBefore, kViews);
  EXPECT_EQ(requestsFor("/avatar.png"), 1u);

  time.advance(1s);
  EXPECT_EQ(askAndWait(address).failures, kViews);
  EXPECT_EQ(requestsFor("/avatar.png"), 2u);
  // The second failure doubles the wait.
  time.advance(19s);
  EXPECT_EQ(askAndWait(address).failedBefore, kViews);
  EXPECT_EQ(requestsFor("/avatar.png"), 2u);
  time.advance(1s);
  EXPECT_EQ(askAndWait(address).failures, kViews);
  EXPECT_EQ(requestsFor("/avatar.png"), 3u);
  // The third would be 40 s, but the longest wait is 25 s.
  time.advance(24s);
  EXPECT_EQ(askAndWait(address).failedBefore, kViews);

  status = 200;
  time.advance(1s);
  EXPECT_EQ(askAndWait(address).images, kViews);
  EXPECT_EQ(requestsFor("/avatar.png"), 4u);
  EXPECT_EQ(askAndWait(address).images, kViews);
  EXPECT_EQ(requestsFor("/avatar.png"), 4u);
}

// A view whose picture failed while the device had no network shows it once the network is
// back, without waiting out the back-off; a load let go of hears nothing more.
TEST_F(UCEWebImageManagerTest, AnAddressFailedOfflineIsAskedAgainWhenTheNetworkIsBack) {
  const auto manager = UCEWebImageManager::sharedManager();
  manager->setFailureBackoff(10min, 10min);
  const std::atomic<int> status = 200;
  answerGated("/avatar.png", status);
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/avatar.png");
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);

  struct Heard {
    int images = 0;
    int failures = 0;
  };
  const auto load = [&](Heard& heard) {
    return manager->loadImageWithURL(
        address, UCEWebImageRetryFailed | UCEWebImageRefreshCached,
        [&heard](const std::optional<plat::Image>& image, const plat::Error&, UCEImageCacheType,
                 const std::string&) { ++(image ? heard.images : heard.failures); });
  };
  Heard shown, letGo;
  const auto held = load(shown);
  load(letGo);
  ASSERT_TRUE(support::runMainUntil([&] { return shown.failures == 1 && letGo.failures == 1; }));
  EXPECT_EQ(requestsFor("/avatar.png"), 0u);

  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(support::runMainUntil([&] { return shown.images == 1; }));
  EXPECT_EQ(requestsFor("/avatar.png"), 1u);
  EXPECT_EQ(letGo.images, 0);
}

// The face a second view asks while the first's load failed offline is answered from that
// failure as what it was: the network's, heard by no one as a picture that never came.
TEST_F(UCEWebImageManagerTest, AFaceAskedAgainOfflineIsAnsweredAsTheNetworksFailureNotAsAFailedAddress) {
  const auto manager = UCEWebImageManager::sharedManager();
  manager->setFailureBackoff(10min, 10min);
  std::vector<std::string> failed;
  plat::PictureFailures::setWitness(
      [&](const std::string& address, const plat::Error&) { failed.push_back(address); });
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  const std::string address = url("/avatar/9/9.jpg");
  const auto ask = [&] {
    bool answered = false;
    plat::Error heard;
    manager->loadImageWithURL(address, 0,
                              [&](const std::optional<plat::Image>&, const plat::Error& error, auto, auto&) {
                                heard = error;
                                answered = true;
                              });
    EXPECT_TRUE(support::runMainUntil([&] { return answered; }));
    return heard;
  };
  EXPECT_EQ(plat::urlFailureKind(ask()), plat::URLFailureKind::NetworkGone);
  EXPECT_EQ(plat::urlFailureKind(ask()), plat::URLFailureKind::NetworkGone);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(requestsFor("/avatar/9/9.jpg"), 0u);
  plat::PictureFailures::setWitness(nullptr);
  plat::NetworkPolicy::setNetworkOff(false);
}

// A load the process's end cuts off is no sign of a network gone: it arms no network watch (a
// new observer on a centre the exit is tearing down) and holds the address back from no one.
// Ending the loading is for the process's last steps, so it runs in a child of its own.
TEST_F(UCEWebImageManagerTest, ALoadCutOffArmsNoNetworkWatchAndIsNoFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const support::Gate slow;
        server.get("/cut.png", [slow](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
          slow.wait();
          response.status = 404;
        });
        const auto manager = UCEWebImageManager::sharedManager();
        manager->setFailureBackoff(10min, 10min);
        const auto center = plat::NotificationCenter::defaultCenter();
        const std::size_t observers = center->observerCount();
        std::atomic<bool> answered = false;
        const auto held =
            manager->loadImageWithURL(url("/cut.png"), 0,
                                      [&](const std::optional<plat::Image>&, const plat::Error&,
                                          UCEImageCacheType, const std::string&) { answered = true; });
        if (!server.waitForRequests(1)) std::_Exit(3);
        plat::URLSession::endAllLoading();
        slow.open();
        if (!support::runMainUntil([&] { return answered.load(); })) std::_Exit(4);
        if (center->observerCount() != observers) std::_Exit(5);
        // Not remembered as failed: the next ask goes to the server (and is cut off in turn).
        answered = false;
        plat::Error second;
        manager->loadImageWithURL(url("/cut.png"), 0,
                                  [&](const std::optional<plat::Image>&, const plat::Error& error,
                                      UCEImageCacheType, const std::string&) {
                                    second = error;
                                    answered = true;
                                  });
        if (!support::runMainUntil([&] { return answered.load(); })) std::_Exit(6);
        if (second.code == UCEWebImageManager::kErrorFailedBefore) std::_Exit(7);
        if (center->observerCount() != observers) std::_Exit(8);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Which failures mean the network is gone, for every cache that waits for its return.
TEST(URLFailureKindTest, OnlyNoConnectionAndATimeOutMeanTheNetworkIsGone) {
  using Kind = plat::URLFailureKind;
  const std::pair<plat::Error, Kind> cases[] = {
      {plat::Error(), Kind::None},
      {plat::makeURLError(plat::kURLErrorCancelled, "u"), Kind::Cancelled},
      {plat::makeURLError(plat::kURLErrorNotConnectedToInternet, "u"), Kind::NetworkGone},
      {plat::makeURLError(plat::kURLErrorTimedOut, "u"), Kind::NetworkGone},
      {plat::makeURLError(plat::kURLErrorBadServerResponse, "u"), Kind::Other},
      {plat::Error(UCEWebImageManager::kErrorDomain, plat::kURLErrorCancelled), Kind::Other},
  };
  for (const auto& [error, kind] : cases)
    EXPECT_EQ(plat::urlFailureKind(error), kind) << error.code;
}

TEST_F(UCEWebImageManagerTest, WithoutRetryAFailedAddressIsNotAskedAgain) {
  const std::atomic<int> gone = 500;
  answerGated("/gone.png", gone);
  const support::StopOnExit stopFirst(server);
  EXPECT_EQ(askAndWait(url("/gone.png")).failures, kViews);
  time.advance(1h);
  bool answered = false;
  plat::Error heard;
  UCEWebImageManager::sharedManager()->loadImageWithURL(
      url("/gone.png"), 0, [&](const std::optional<plat::Image>&, const plat::Error& error, auto, auto&) {
        heard = error;
        answered = true;
      });
  ASSERT_TRUE(support::runMainUntil([&] { return answered; }));
  EXPECT_EQ(heard.code, UCEWebImageManager::kErrorFailedBefore);
  EXPECT_EQ(requestsFor("/gone.png"), 1u);
}

// A 404 says the person has no picture: no back-off and no retry asks again, the answer says "no
// picture" (the view's placeholder is its face) until news of a picture (an upload) comes.
TEST_F(UCEWebImageManagerTest, AnAddressWithNoPictureIsNotAskedAgainUntilNewsOfOne) {
  std::atomic<int> status = 404;
  answerGated("/avatar/7/7.jpg", status);
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/avatar/7/7.jpg");
  const auto noPicture = [](const Answers& answers) { return answers.failures; };
  EXPECT_EQ(noPicture(askAndWait(address)), kViews);
  EXPECT_TRUE(plat::MissingPictures::has(address));
  time.advance(1h);
  bool answered = false;
  plat::Error heard;
  UCEWebImageManager::sharedManager()->loadImageWithURL(
      address, UCEWebImageRetryFailed,
      [&](const std::optional<plat::Image>&, const plat::Error& error, auto, auto&) {
        heard = error;
        answered = true;
      });
  ASSERT_TRUE(support::runMainUntil([&] { return answered; }));
  EXPECT_TRUE(plat::MissingPictures::isNoPicture(heard));
  EXPECT_EQ(requestsFor("/avatar/7/7.jpg"), 1u);

  status = 200;
  UCEWebImageManager::sharedManager()->reload(address);
  EXPECT_FALSE(plat::MissingPictures::has(address));
  EXPECT_EQ(askAndWait(address).images, kViews);
  EXPECT_EQ(requestsFor("/avatar/7/7.jpg"), 2u);
}

// Every failed answer a view hears is heard as a picture that was due and never came, the one
// answered from the failure before included; "no picture" is not.
TEST_F(UCEWebImageManagerTest, AFailedAnswerIsHeardAsAPictureThatNeverCameAndNoPictureIsNot) {
  std::vector<std::string> failed;
  plat::PictureFailures::setWitness(
      [&](const std::string& address, const plat::Error&) { failed.push_back(address); });
  std::atomic<int> none = 404, gone = 500;
  answerGated("/avatar/8/8.jpg", none);
  answerGated("/gone.png", gone);
  const support::StopOnExit stopFirst(server);
  askAndWait(url("/avatar/8/8.jpg"));
  EXPECT_TRUE(failed.empty());
  askAndWait(url("/gone.png"));
  EXPECT_EQ(failed.size(), static_cast<std::size_t>(kViews));
  askAndWait(url("/gone.png"));
  EXPECT_EQ(failed.size(), static_cast<std::size_t>(2 * kViews));
  EXPECT_EQ(requestsFor("/gone.png"), 1u);
  plat::PictureFailures::setWitness(nullptr);
}

TEST_F(UCEWebImageManagerTest, PastItsBoundTheFailureDueSoonestIsForgottenFirst) {
  server.get("/gone/(\\d+)\\.png",
             [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) { response.status = 500; });
  const auto manager = UCEWebImageManager::sharedManager();
  const auto load = [&](std::size_t i) {
    bool answered = false;
    plat::Error heard;
    manager->loadImageWithURL(url("/gone/" + std::to_string(i) + ".png"), 0,
                              [&](const std::optional<plat::Image>&, const plat::Error& error, auto, auto&) {
                                heard = error;
                                answered = true;
                              });
    EXPECT_TRUE(support::runMainUntil([&] { return answered; }));
    return heard.code;
  };
  for (std::size_t i = 0; i <= UCEWebImageManager::kFailuresKept; ++i) {
    EXPECT_NE(load(i), UCEWebImageManager::kErrorFailedBefore);
    time.advance(1ms);
  }
  // The first address was let go to keep the newest; the rest are still answered at once.
  EXPECT_NE(load(0), UCEWebImageManager::kErrorFailedBefore);
  EXPECT_EQ(load(UCEWebImageManager::kFailuresKept), UCEWebImageManager::kErrorFailedBefore);
  EXPECT_EQ(requestsFor("/gone/0.png"), 2u);
}

// A picture kept under an address the server may change (an avatar) is asked after again on
// each view's load, as its cache rules say.
class UCEWebImageRevalidationTest : public UCEWebImageManagerTest {
 protected:
  // What one view was last shown (the red channel of its picture), and how often.
  struct View {
    std::shared_ptr<std::atomic<bool>> handle;
    int answers = 0;
    int red = -1;
  };
  void show(View& view, const std::string& address) {
    view.handle = UCEWebImageManager::sharedManager()->loadImageWithURL(
        address, UCEWebImageRetryFailed | UCEWebImageRefreshCached,
        [&view](const std::optional<plat::Image>& image, const plat::Error&, UCEImageCacheType,
                const std::string&) {
          ++view.answers;
          view.red = image ? image->pixelAt(0, 0)[0] : -1;
        });
  }
  // Serves a one-pixel picture of `red` with the validator "v<red>" and `cacheControl`.
  void serve(const std::string& path, const std::atomic<int>& red, std::string cacheControl) {
    server.get(
        path, [&red, cacheControl](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
          const std::string tag = "\"v" + std::to_string(red.load()) + "\"";
          response.headers.emplace("ETag", tag);
          response.headers.emplace("Cache-Control", cacheControl);
          if (request.header("If-None-Match") == tag) {
            response.status = 304;
            return;
          }
          const plat::Data png =
              plat::Image::fromPixels(1, 1, plat::Data{static_cast<std::uint8_t>(red.load()), 0, 0, 255})
                  .encodePNG();
          response.body.assign(png.begin(), png.end());
          response.contentType = "image/png";
        });
  }
  void settleLoads(const std::string& address) {
    ASSERT_TRUE(
        support::runMainUntil([&] { return !UCEWebImageManager::sharedManager()->isLoading(address); }));
    plat::RunLoop::runUntilIdle();
  }
};

// An answer that states no rule of its own is asked after once a revalidation period.
TEST_F(UCEWebImageRevalidationTest, AChangedPictureReachesEveryViewStillShowingItAndAnUnchangedOneCostsA304) {
  std::atomic<int> red = 200;
  serve("/face.png", red, "");
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/face.png");
  View chatList, chat, gone;
  show(chatList, address);
  show(chat, address);
  ASSERT_TRUE(support::runMainUntil([&] { return chatList.answers == 1 && chat.answers == 1; }));
  EXPECT_EQ(chat.red, 200);
  ASSERT_EQ(requestsFor("/face.png"), 1u);

  // Drawn again at once (a list's rows shown anew): the kept picture, and nothing is asked.
  View redrawn;
  show(redrawn, address);
  EXPECT_EQ(redrawn.answers, 1);
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  ASSERT_EQ(requestsFor("/face.png"), 1u);

  // Shown once its revalidation period has passed: the kept picture at once, and the server is
  // asked only whether it changed.
  time.advance(UCEWebImageManager::sharedManager()->revalidationPeriod());
  show(gone, address);
  EXPECT_EQ(gone.answers, 1);
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  const auto asked = requestsTo("GET", "/face.png");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].header("If-None-Match"), "\"v200\"");
  EXPECT_EQ(chatList.answers + chat.answers + gone.answers, 3);

  // The picture changes on the server; a view let go of its load hears nothing more.
  red = 90;
  *gone.handle = true;
  time.advance(UCEWebImageManager::sharedManager()->revalidationPeriod());
  View newLine;
  show(newLine, address);
  EXPECT_EQ(newLine.red, 200);
  ASSERT_TRUE(
      support::runMainUntil([&] { return chatList.red == 90 && chat.red == 90 && newLine.red == 90; }));
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  EXPECT_EQ(gone.red, 200);
  EXPECT_EQ(gone.answers, 1);
  EXPECT_EQ(chatList.answers, 2);
  EXPECT_EQ(requestsFor("/face.png"), 3u);
  // ... and the new one is what is kept.
  View later;
  show(later, address);
  EXPECT_EQ(later.red, 90);
}

// "no-cache" is a lifetime of none: every reuse asks the server first, with no period between,
// and a picture changed there is the one shown next.
TEST_F(UCEWebImageRevalidationTest, ANoCachePictureChangedOnTheServerIsFetchedAnew) {
  std::atomic<int> red = 10;
  serve("/nocache.png", red, "no-cache");
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/nocache.png");
  View first;
  show(first, address);
  ASSERT_TRUE(support::runMainUntil([&] { return first.answers == 1; }));
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  // Unchanged: the kept picture, confirmed by a 304.
  View again;
  show(again, address);
  EXPECT_EQ(again.red, 10);
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  auto asked = requestsTo("GET", "/nocache.png");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].header("If-None-Match"), "\"v10\"");
  // Changed on the server, with no time gone by: fetched anew and shown.
  red = 20;
  View changed;
  show(changed, address);
  ASSERT_TRUE(support::runMainUntil([&] { return changed.red == 20 && first.red == 20; }));
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  EXPECT_EQ(requestsFor("/nocache.png"), 3u);
}

TEST_F(UCEWebImageRevalidationTest, AFreshPictureIsNotAskedAfterUntilItsMaxAgeHasPassed) {
  std::atomic<int> red = 10;
  serve("/fresh.png", red, "max-age=60");
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/fresh.png");
  View first;
  show(first, address);
  ASSERT_TRUE(support::runMainUntil([&] { return first.answers == 1; }));
  time.advance(59s);
  View second;
  show(second, address);
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  EXPECT_EQ(requestsFor("/fresh.png"), 1u);
  time.advance(2s);
  red = 20;
  View third;
  show(third, address);
  ASSERT_TRUE(support::runMainUntil([&] { return first.red == 20 && third.red == 20; }));
  EXPECT_EQ(requestsFor("/fresh.png"), 2u);
}

// Header sets that would keep a picture from ever being asked for again: each changed picture
// reaches the view once its freshness has passed.
TEST_F(UCEWebImageRevalidationTest, NoHeadersKeepAChangedPictureFromBeingAskedAgain) {
  const std::string farAhead =
      UCEHTTPCacheRules::httpDate(plat::Date::now().secondsSince1970 + 400 * 86400.0);
  struct Case {
    const char* path;
    std::vector<std::pair<std::string, std::string>> headers;
    // A validator as a server sent it, bare CR and all (the test server cannot send one).
    std::pair<std::string, std::string> kept = {};
  };
  const Case cases[] = {
      // A server's date 400 days ahead: counted from receipt, the max-age ends in a minute.
      {"/ahead.png", {{"Date", farAhead}, {"Cache-Control", "max-age=60"}}},
      {"/ahead-expires.png", {{"Date", farAhead}, {"Expires", farAhead}}},
      // Two lifetimes, the larger a year: neither is trusted.
      {"/two.png", {{"Cache-Control", "max-age=60"}, {"Cache-Control", "max-age=31536000"}}},
      // Validators that cannot be sent back: left out, the picture is asked for whole.
      {"/cr-tag.png", {{"Cache-Control", "no-cache"}}, {"ETag", "\"a\rb\""}},
      {"/cr-modified.png",
       {{"Cache-Control", "no-cache"}},
       {"Last-Modified", "Mon, 13 Nov 2023\r08:00:00 GMT"}},
  };
  for (const auto& c : cases) {
    auto red = std::make_shared<std::atomic<int>>(10);
    server.get(
        c.path, [red, headers = c.headers](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
          for (const auto& [name, value] : headers)
            response.headers.emplace(name, value);
          const plat::Data png =
              plat::Image::fromPixels(1, 1, plat::Data{static_cast<std::uint8_t>(red->load()), 0, 0, 255})
                  .encodePNG();
          response.body.assign(png.begin(), png.end());
          response.contentType = "image/png";
        });
    const std::string address = url(c.path);
    View view;
    show(view, address);
    ASSERT_TRUE(support::runMainUntil([&] { return view.red == 10; })) << c.path;
    if (!c.kept.first.empty()) {
      const auto cache = plat::URLCache::sharedURLCache();
      auto stored = cache->cachedResponseForRequest(plat::URLRequest(address));
      ASSERT_TRUE(stored) << c.path;
      stored->response.headers[c.kept.first] = c.kept.second;
      cache->storeCachedResponse(*stored, plat::URLRequest(address));
    }
    *red = 20;
    // Past the lifetime it states, and past the revalidation period for one without a lifetime.
    time.advance(std::max<plat::Duration>(std::chrono::minutes(2),
                                          UCEWebImageManager::sharedManager()->revalidationPeriod()));
    View later;
    show(later, address);
    EXPECT_TRUE(support::runMainUntil([&] { return view.red == 20 && later.red == 20; })) << c.path;
    ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  }
}

// A revalidation that fails leaves every view with the picture it shows.
TEST_F(UCEWebImageRevalidationTest, AFailedRevalidationKeepsThePictureShown) {
  UCEWebImageManager::sharedManager()->setRevalidationPeriod(std::chrono::minutes(1));
  std::atomic<int> red = 10;
  serve("/flaky.png", red, "no-cache");
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/flaky.png");
  View first;
  show(first, address);
  ASSERT_TRUE(support::runMainUntil([&] { return first.answers == 1; }));
  server.get("/flaky.png",
             [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) { response.status = 503; });
  time.advance(UCEWebImageManager::sharedManager()->revalidationPeriod());
  View second;
  show(second, address);
  ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  EXPECT_EQ(requestsFor("/flaky.png"), 2u);
  EXPECT_EQ(first.answers, 1);
  EXPECT_EQ(second.red, 10);
  View third;
  show(third, address);
  EXPECT_EQ(third.red, 10);
}

// Dropping a picture from the caches (as a successful avatar upload drops the user's own) and
// loading it again brings the new one to the views that still show the old one.
TEST_F(UCEWebImageRevalidationTest, APictureLoadedAgainAfterItWasDroppedReachesTheViewsStillShowingIt) {
  std::atomic<int> red = 200;
  serve("/own.png", red, "max-age=3600");
  const support::StopOnExit stopFirst(server);
  const std::string address = url("/own.png");
  View chatLine;
  show(chatLine, address);
  ASSERT_TRUE(support::runMainUntil([&] { return chatLine.answers == 1; }));
  red = 90;
  UCEImageCache::sharedImageCache()->removeImageForKey(address);
  plat::URLCache::sharedURLCache()->removeCachedResponseForRequest(plat::URLRequest(address));
  View mePage;
  show(mePage, address);
  ASSERT_TRUE(support::runMainUntil([&] { return mePage.red == 90 && chatLine.red == 90; }));
}

// News that the picture at an address changed (a person's new avatar) does not wait for the
// revalidation period: every view still showing the address gets the new picture at once, one
// that failed before too; an address nobody shows is not asked for, and a download under way
// when the news comes, which may bring the old picture, is followed by one more.
TEST_F(UCEWebImageRevalidationTest, NewsOfAChangeReachesEveryViewShowingTheAddressAtOnce) {
  const auto manager = UCEWebImageManager::sharedManager();
  std::atomic<int> red = 200, missing = 404;
  serve("/news.png", red, "no-cache");
  answerGated("/first.png", missing);
  // Answers the picture as it was when asked.
  std::atomic<int> asked = 0;
  server.get("/slow.png",
             [gate = answerGate, &red, &asked](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
               const auto then = static_cast<std::uint8_t>(red.load());
               ++asked;
               gate.wait();
               const plat::Data png = plat::Image::fromPixels(1, 1, plat::Data{then, 0, 0, 255}).encodePNG();
               response.body.assign(png.begin(), png.end());
               response.contentType = "image/png";
             });
  const support::StopOnExit stopFirst(server);
  View chatList, chat, member;
  show(chatList, url("/news.png"));
  show(chat, url("/news.png"));
  show(member, url("/first.png"));
  ASSERT_TRUE(support::runMainUntil(
      [&] { return chatList.answers == 1 && chat.answers == 1 && member.answers == 1; }));
  EXPECT_EQ(member.red, -1);

  red = 90;
  missing = 200;
  manager->reload(url("/news.png"));
  manager->reload(url("/first.png"));
  manager->reload(url("/unseen.png"));
  ASSERT_TRUE(
      support::runMainUntil([&] { return chatList.red == 90 && chat.red == 90 && member.red == 255; }));
  EXPECT_EQ(requestsFor("/news.png"), 2u);
  EXPECT_EQ(requestsFor("/unseen.png"), 0u);

  answerGate.close();
  View row;
  show(row, url("/slow.png"));
  ASSERT_TRUE(support::runMainUntil([&] { return asked == 1; }));
  red = 30;
  manager->reload(url("/slow.png"));
  answerGate.open();
  ASSERT_TRUE(support::runMainUntil([&] { return row.red == 30; }));
  EXPECT_EQ(requestsFor("/slow.png"), 2u);
}

// A view that is gone leaves nothing behind in the image manager: what its load's answer holds
// (a screen, in the app) is let go of once other views have loaded a while.
TEST_F(UCEWebImageRevalidationTest, TheLoadOfAViewThatIsGoneLetsGoOfWhatItsAnswerHolds) {
  std::atomic<int> red = 10;
  serve("/cdn/.*\\.jpg", red, "no-cache");
  const support::StopOnExit stopFirst(server);
  auto screen = std::make_shared<int>(0);
  const std::weak_ptr<int> held = screen;
  {
    const auto view = std::make_shared<plat::ImageView>();
    UCUserInterface::setAvatarWithUid(view, 42, std::nullopt, 80,
                                      [screen](std::uint64_t, const plat::Image&) {});
    const auto address = *UCEUserAvtarManager::getAvatarURLWithUid(42, 80);
    ASSERT_NO_FATAL_FAILURE(settleLoads(address));
  }
  screen.reset();
  std::vector<std::shared_ptr<plat::ImageView>> others;
  for (int i = 0; i < 2 * static_cast<int>(UCEWebImageManager::kWatchersKept); ++i) {
    others.push_back(std::make_shared<plat::ImageView>());
    UCUserInterface::setAvatarWithUid(others.back(), 43, std::nullopt, 80);
  }
  EXPECT_TRUE(held.expired());
  ASSERT_TRUE(support::runMainUntil([&] {
    return !UCEWebImageManager::sharedManager()->isLoading(*UCEUserAvtarManager::getAvatarURLWithUid(43, 80));
  }));
}

}  // namespace

// A picture shown in one run is kept on disk with the app's downloaded pictures: the next run,
// started without a network, shows it from there (and keeps it when its check fails offline),
// where it would have had only the placeholder. A copy that is damaged is no picture, and a
// picture dropped from the caches (a changed avatar) does not come back from the disk.
TEST_F(UCEWebImageRevalidationTest, APictureShownInOneRunIsShownFromDiskInTheNextWithoutANetwork) {
  std::atomic<int> red = 40;
  serve("/face.png", red, "no-cache");
  const support::StopOnExit stopFirst(server);
  const std::string face = url("/face.png");
  View first;
  show(first, face);
  ASSERT_TRUE(support::runMainUntil([&] { return first.answers == 1; }));
  ASSERT_EQ(first.red, 40);
  ASSERT_NO_FATAL_FAILURE(settleLoads(face));

  const auto nextRunOffline = [&] {
    first.handle.reset();
    resetShared();
    plat::WebImageManager::reset();
    plat::NetworkPolicy::setNetworkOff(true);
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  };
  nextRunOffline();
  View again;
  show(again, face);
  ASSERT_TRUE(support::runMainUntil([&] { return again.answers >= 1; }));
  ASSERT_NO_FATAL_FAILURE(settleLoads(face));
  EXPECT_EQ(again.red, 40);
  EXPECT_EQ(again.answers, 1) << "a check that failed offline answers nothing more";
  EXPECT_EQ(requestsFor("/face.png"), 1u);

  // Dropped (a new avatar): the next run has no copy of the old one.
  UCEImageCache::sharedImageCache()->removeImageForKey(face);
  nextRunOffline();
  View dropped;
  show(dropped, face);
  ASSERT_TRUE(support::runMainUntil([&] { return dropped.answers == 1; }));
  EXPECT_EQ(dropped.red, -1);

  // A damaged copy on disk is no picture: the load goes on to the network, which is off.
  const std::string other = url("/other.png");
  const auto pictures = plat::WebImageManager::sharedManager();
  std::filesystem::create_directories(plat::WebImageManager::diskCacheFolder());
  std::ofstream(pictures->diskPathForKey(pictures->cacheKeyForURL(other)), std::ios::binary) << "not a png";
  nextRunOffline();
  View damaged;
  show(damaged, other);
  ASSERT_TRUE(support::runMainUntil([&] { return damaged.answers == 1; }));
  EXPECT_EQ(damaged.red, -1);
  plat::NetworkPolicy::setNetworkOff(false);
}
