/*
 * Loads pictures into image views from a loopback HTTP server and checks what each view shows,
 * what its completion hears and how many requests reach the server. The fixture serves two
 * pictures and two failing addresses. Its tests start loads through setImageWithURL or the shared
 * manager, then run the main loop until the completions have counted up. The manager, the record
 * of missing pictures, the network policy and the call bounds are shared state, so tests reset or
 * restore what they rely on. A last test, outside the fixture, checks how addresses become cache
 * keys.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/image/Image.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "platform/notify/Reachability.h"
#include "platform/webimage/MissingPictures.h"
#include "platform/webimage/PictureFailures.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

// Builds a square in one colour, four bytes to a pixel. All bytes start at 255 and every fourth,
// from the first, takes the given value: solid(2, 90) has 16 bytes, with 90 at 0, 4, 8 and 12.
plat::Image solid(int side, std::uint8_t red) {
  plat::Data pixels(static_cast<std::size_t>(side * side * 4), 255);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    pixels[i] = red;
  return plat::Image::fromPixels(side, side, std::move(pixels));
}

std::string png(const plat::Image& image) {
  // PNG is lossless, so a picture decoded from the server's answer can be compared pixel for pixel
  // with the one encoded here.
  const auto bytes = image.encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

class ImageViewLoadingTest : public TempSandboxTest {
 protected:
  void SetUp() override {
    // Without these resets a picture or a 404 remembered from an earlier test could answer a load,
    // and the request counts below would not hold.
    plat::WebImageManager::reset();
    plat::MissingPictures::reset();
    server.respond("GET", "/a.png", 200, png(a), "image/png");
    server.respond("GET", "/b.png", 200, png(b), "image/png");
    server.respond("GET", "/missing.png", 404, "");
    server.respond("GET", "/broken.png", 500, "");
  }
  std::string url(const std::string& path) const { return server.baseUrl() + path; }

  // Keeps the number of completions and the details of the latest one, so a test can tell a second
  // answer from the first.
  struct Heard {
    int calls = 0;
    bool failed = false;
    plat::Error error;
    std::string url;
  };
  // The returned completion refers to the caller's Heard, which must therefore outlive every call
  // the load may still make.
  plat::ImageViewLoadCompleted record(Heard& heard) {
    return [&heard](const plat::Image&, const plat::Error& error, const std::string& address) {
      ++heard.calls;
      heard.failed = static_cast<bool>(error);
      heard.error = error;
      heard.url = address;
    };
  }

  LoopbackHttpServer server;
  // The three differ in size or in value, so samePixels tells which one a view is showing.
  plat::Image a = solid(4, 10), b = solid(4, 200), placeholder = solid(2, 90);
  std::shared_ptr<plat::ImageView> view = std::make_shared<plat::ImageView>();
};

TEST_F(ImageViewLoadingTest, ThePlaceholderShowsUntilThePictureArrives) {
  Heard heard;
  plat::setImageWithURL(view, url("/a.png"), placeholder, 0, record(heard));
  // Checked before the main loop runs: the placeholder and the address are set within the call
  // itself.
  EXPECT_TRUE(view->image().samePixels(placeholder));
  EXPECT_EQ(plat::imageURL(*view), url("/a.png"));
  ASSERT_TRUE(support::runMainUntil([&] { return heard.calls == 1; }));
  EXPECT_TRUE(view->image().samePixels(a));
  EXPECT_FALSE(heard.failed);
  EXPECT_EQ(heard.url, url("/a.png"));
}

TEST_F(ImageViewLoadingTest, ANewLoadDropsTheAnswerOfTheOneBefore) {
  Heard first, second;
  plat::setImageWithURL(view, url("/a.png"), placeholder, 0, record(first));
  plat::setImageWithURL(view, url("/b.png"), placeholder, 0, record(second));
  ASSERT_TRUE(support::runMainUntil([&] { return second.calls == 1; }));
  // At least one, not exactly two: the replaced load may or may not have reached the server before
  // it was dropped.
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() >= 1; }));
  EXPECT_EQ(first.calls, 0);
  EXPECT_TRUE(view->image().samePixels(b));
}

TEST_F(ImageViewLoadingTest, AFailureKeepsThePlaceholderAndIsReported) {
  Heard heard;
  plat::setImageWithURL(view, url("/missing.png"), placeholder, plat::WebImageManager::kRetryFailed,
                        record(heard));
  ASSERT_TRUE(support::runMainUntil([&] { return heard.calls == 1; }));
  EXPECT_TRUE(heard.failed);
  EXPECT_TRUE(view->image().samePixels(placeholder));

  Heard empty;
  plat::setImageWithURL(view, "", placeholder, 0, record(empty));
  // An empty address is answered within the call, as a failure, so there is no main loop to run
  // first.
  EXPECT_EQ(empty.calls, 1);
  EXPECT_TRUE(empty.failed);
}

// A 404 says there is no picture: the placeholder is the view's face, not a picture that never
// came, and no load asks again, retrying or not; a server's failure (500) is a failed load, and
// it alone is heard as a picture that was due and never came.
TEST_F(ImageViewLoadingTest, APictureThatIsNotThereLeavesThePlaceholderAsTheFaceAndIsNotAskedAgain) {
  std::vector<std::string> failed;
  // The witness holds the list by reference and stays set until it is replaced with null at the
  // end.
  plat::PictureFailures::setWitness(
      [&](const std::string& address, const plat::Error&) { failed.push_back(address); });
  Heard first, again;
  plat::setImageWithURL(view, url("/missing.png"), placeholder, 0, record(first));
  ASSERT_TRUE(support::runMainUntil([&] { return first.calls == 1; }));
  EXPECT_TRUE(plat::MissingPictures::isNoPicture(first.error));
  EXPECT_TRUE(failed.empty());
  plat::setImageWithURL(view, url("/missing.png"), placeholder, plat::WebImageManager::kRetryFailed,
                        record(again));
  ASSERT_TRUE(support::runMainUntil([&] { return again.calls == 1; }));
  EXPECT_TRUE(view->image().samePixels(placeholder));
  // Both loads have completed, yet only the first sent a request; kRetryFailed does not override a
  // remembered 404.
  EXPECT_EQ(server.requestCount(), 1u);

  Heard broken;
  plat::setImageWithURL(view, url("/broken.png"), placeholder, 0, record(broken));
  ASSERT_TRUE(support::runMainUntil([&] { return broken.calls == 1; }));
  EXPECT_FALSE(plat::MissingPictures::isNoPicture(broken.error));
  // The list holds this address alone, so neither load of the missing picture was passed to the
  // witness.
  EXPECT_EQ(failed, std::vector<std::string>{url("/broken.png")});
  plat::PictureFailures::setWitness(nullptr);
}

// Offline, a picture fails and the view keeps its placeholder; when the network is back the view
// that still shows that load gets the picture, and a load let go of (or replaced) is not asked.
TEST_F(ImageViewLoadingTest, APictureFailedOfflineFillsInWhenTheNetworkIsBack) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  const auto manager = plat::WebImageManager::sharedManager();

  Heard shown, replaced;
  plat::setImageWithURL(view, url("/a.png"), placeholder, 0, record(shown));
  const auto other = std::make_shared<plat::ImageView>();
  plat::setImageWithURL(other, url("/b.png"), placeholder, 0, record(replaced));
  int dropped = 0;
  auto letGo = manager->downloadImageWithURL(url("/b.png"), 0, nullptr, [&](auto&&...) { ++dropped; });
  // Giving up the handle does not silence the failure: the completion is still counted once below.
  letGo.reset();
  ASSERT_TRUE(support::runMainUntil([&] { return shown.calls == 1 && replaced.calls == 1 && dropped == 1; }));
  EXPECT_TRUE(shown.failed);
  EXPECT_TRUE(view->image().samePixels(placeholder));
  // One each for the view, the other view and the load whose handle was given up.
  EXPECT_EQ(manager->loadsWaitingForNetwork(), 3u);
  EXPECT_EQ(server.requestCount(), 0);
  plat::cancelCurrentImageLoad(*other);

  // The network is allowed before the status changes, so that loads set off by the change can go
  // out.
  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // The same completion is called a second time, now with the picture.
  ASSERT_TRUE(support::runMainUntil([&] { return shown.calls == 2; }));
  EXPECT_FALSE(shown.failed);
  EXPECT_TRUE(view->image().samePixels(a));
  EXPECT_EQ(replaced.calls, 1);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(manager->loadsWaitingForNetwork(), 0u);
  // Only a.png was requested. The cancelled load and the one given up both wanted b.png, and
  // neither was sent.
  EXPECT_EQ(server.requestCount(), 1);
  // The address was never taken as failed: a plain load of it downloads it.
  Heard again;
  const auto third = std::make_shared<plat::ImageView>();
  plat::setImageWithURL(third, url("/b.png"), placeholder, 0, record(again));
  ASSERT_TRUE(support::runMainUntil([&] { return again.calls == 1; }));
  EXPECT_FALSE(again.failed);
}

// A picture is a transfer: a slow one loads at its rate, though it takes longer than a call's
// whole bound, under which the same answer asked as a call fails. curl's timers run in real
// time: the bounds are narrowed to a fraction of a second.
TEST_F(ImageViewLoadingTest, ASlowPictureLoadsAtItsRatePastTheBoundOfACall) {
  // The destructor sets the bounds back to zero on every way out, including an ASSERT that returns
  // early.
  struct Bounds {
    Bounds() {
      plat::URLRequest::setMaximumCallInterval(0.3);
      plat::URLRequest::setTransferRate(8, 3);
    }
    ~Bounds() {
      plat::URLRequest::setMaximumCallInterval(0);
      plat::URLRequest::setTransferRate(0, 0);
    }
  } bounds;
  const std::string bytes = png(solid(24, 50));
  // A hundred pieces, one every 10 ms: a second or more, steadily.
  server.get("/slow.png", [bytes](const auto&, auto& response) {
    response.body = bytes;
    response.contentType = "image/png";
    response.trickleInterval = std::chrono::milliseconds(10);
    // At least one byte a piece, as the division gives 0 for fewer than 100 bytes. With 250 bytes,
    // pieces of 2 make 125 steps of 10 ms, or 1.25 s, well past the 0.3 s bound.
    response.trickleBytes = std::max<std::size_t>(1, bytes.size() / 100);
  });
  struct Outcome {
    // Set last in each completion, so once it reads true the image and error are already written,
    // whichever thread wrote them. The completions share ownership of the Outcome, so a late one
    // still has somewhere to write.
    std::atomic<bool> done{false};
    plat::Image image;
    plat::Error error;
  };
  const auto picture = std::make_shared<Outcome>();
  const auto slowLoad = plat::WebImageManager::sharedManager()->downloadImageWithURL(
      url("/slow.png"), 0, nullptr, [picture](const plat::Image& image, const plat::Error& error, auto&&...) {
        picture->image = image;
        picture->error = error;
        picture->done = true;
      });
  const auto call = std::make_shared<Outcome>();
  // Asks for the same slow address as a plain call, to show that the bound applies to it and not
  // to the picture's load.
  plat::URLSession::shared()
      ->dataTask(plat::URLRequest(url("/slow.png")),
                 [call](plat::Data, std::optional<plat::HTTPURLResponse>, plat::Error error) {
                   call->error = std::move(error);
                   call->done = true;
                 })
      ->resume();
  ASSERT_TRUE(support::runMainUntil([&] { return picture->done && call->done; }));
  EXPECT_FALSE(picture->error) << picture->error.localizedDescription();
  EXPECT_EQ(picture->image.pixelWidth(), 24);
  EXPECT_EQ(call->error.code, plat::kURLErrorTimedOut) << call->error.localizedDescription();
}

}  // namespace

TEST(WebImageKeys, MarkedQueryItemsAreLeftOutOfTheKeysOfTheirAddresses) {
  TempSandbox sandbox;
  const auto manager = plat::WebImageManager::sharedManager();
  manager->omitQueryItemsFromKeys("http://cs.test/v0.1", {"session"});
  // In turn: an item between others goes and the rest keep their order; a lone item takes the
  // question mark with it; repeated items all go and the fragment stays; a longer name, or the
  // name used as a value, does not match; an address outside the marked one is left whole.
  const std::pair<std::string, std::string> cases[] = {
      {"http://cs.test/v0.1/download?dentryId=d1&session=s-1&size=160",
       "http://cs.test/v0.1/download?dentryId=d1&size=160"},
      {"http://cs.test/v0.1/download?session=s-1", "http://cs.test/v0.1/download"},
      {"http://cs.test/v0.1/download?session=s-1&session=s-2#p", "http://cs.test/v0.1/download#p"},
      {"http://cs.test/v0.1/download?sessionx=1&a=session",
       "http://cs.test/v0.1/download?sessionx=1&a=session"},
      {"http://other.test/download?session=s-1", "http://other.test/download?session=s-1"},
  };
  for (const auto& [url, key] : cases)
    EXPECT_EQ(manager->cacheKeyForURL(url), key) << url;
}
