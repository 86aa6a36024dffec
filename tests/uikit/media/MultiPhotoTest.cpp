#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/webimage/FileURL.h"
#include "platform/webimage/WebImageManager.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/browser/QYVMultiPhoto.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"

namespace {

// What the item announced.
struct Announcements {
  // The callbacks capture this, so the object has to stay at one address until its destructor has
  // taken them off the center.
  Announcements() {
    auto center = plat::NotificationCenter::defaultCenter();
    tokens.push_back(center->addObserver(
        QYVMultiPhoto_LOADING_DID_END_NOTIFICATION,
        [this](const plat::Notification& n) { ended.push_back(n.object.as<QYVMultiPhoto>()); }));
    tokens.push_back(center->addObserver(
        QYVMultiPhoto_FAIl_NOTIFICATION,
        [this](const plat::Notification& n) { failed.push_back(n.object.as<QYVMultiPhoto>()); }));
    tokens.push_back(
        center->addObserver(QYVMultiPhoto_PROGRESS_NOTIFICATION,
                            [this](const plat::Notification& n) { progress.push_back(n.object); }));
  }
  // The center is shared by the whole process; a callback left behind would write into a destroyed
  // object at a later test's notification.
  ~Announcements() {
    for (auto token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
  }
  std::vector<plat::NotificationCenter::Token> tokens;
  std::vector<QYVMultiPhotoPtr> ended;
  std::vector<QYVMultiPhotoPtr> failed;
  std::vector<plat::Value> progress;
};

class MultiPhotoTest : public ScreenTest {
 protected:
  MultiPhotoTest() {
    server.get("/(.*\\.png)", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      // The answer holds its own share of the gate: a handler woken late must not find the test's
      // copy gone.
      support::Gate held{true};
      {
        // Only the copy is made under the lock. Waiting while holding it would leave a test that
        // calls holdAnswersUntil stuck behind the waiting answer.
        const std::lock_guard lock(gateMutex);
        held = gate;
      }
      held.wait();
      if (request.matches[1] == "missing.png") {
        response.status = 404;
        return;
      }
      response.contentType = "image/png";
      response.body = media_test::pngBytes(30, 20);
    });
  }

  // The count is the total since the test began, not the number of new ends, so successive waits
  // in one test ask for 1, 2 and 3.
  bool waitForEnd(std::size_t count) {
    return support::runMainUntil([&] { return seen.ended.size() >= count; });
  }
  // The texts of the toasts shown over the window.
  std::vector<std::string> toasts() {
    ui.settle();
    std::vector<std::string> texts;
    for (const auto& view : window->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view)) texts.push_back(hud->labelText());
    return texts;
  }
  // Answers wait for it while it is set (and not yet ready).
  void holdAnswersUntil(const support::Gate& opened) {
    // Takes effect for handlers that copy the gate after this call; one already waiting stays with
    // the gate it copied.
    const std::lock_guard lock(gateMutex);
    gate = opened;
  }

  TempSandbox sandbox;
  // Before the server, so they outlive its last handler.
  std::mutex gateMutex;
  // Starts open, so answers go out at once unless a test puts a closed gate in its place.
  support::Gate gate{true};
  LoopbackHttpServer server;
  // Declared last and so destroyed first: the observers are gone before the server and the sandbox
  // are torn down.
  Announcements seen;
};

TEST_F(MultiPhotoTest, ImageItemsEndAtOnceAndLoadedItemsStartNothing) {
  auto photo = QYVMultiPhoto::photoWithImage(media_test::solidImage(10, 10));
  photo->loadUnderlyingImageAndNotify(false);
  ASSERT_EQ(seen.ended, std::vector<QYVMultiPhotoPtr>{photo});  // posted on the caller's thread
  EXPECT_FALSE(photo->underlyingImage().isEmpty());
  EXPECT_FALSE(photo->isLoading());

  auto web = QYVMultiPhoto::photoWithURL(server.baseUrl() + "/a.png");
  // With a picture already set, even a call that asks for a refresh ends at once, and the server
  // sees no request.
  web->setUnderlyingImage(media_test::solidImage(2, 2));
  web->loadUnderlyingImageAndNotify(true);
  EXPECT_EQ(seen.ended.size(), 2u);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(MultiPhotoTest, AnItemWithoutSourceSaysWhichOneFailedAndStaysUsable) {
  auto photo = QYVMultiPhoto::photoWithImage(plat::Image());
  photo->loadUnderlyingImageAndNotify(false);
  EXPECT_EQ(seen.failed, std::vector<QYVMultiPhotoPtr>{photo});
  EXPECT_TRUE(seen.ended.empty());
  EXPECT_FALSE(photo->isLoading());
  // The failure left isLoading false, so a second call is not swallowed as a load in progress and
  // reports the failure again.
  photo->loadUnderlyingImageAndNotify(false);
  EXPECT_EQ(seen.failed.size(), 2u);
}

TEST_F(MultiPhotoTest, FileItemsLoadThroughTheDownloadPath) {
  // The file name has a space in it, so the path must survive the trip into a file address and
  // back.
  const auto path =
      media_test::writeFile(sandbox.path("Documents/my picture.png"), media_test::pngBytes(12, 8));
  auto photo = QYVMultiPhoto::photoWithFilePath(path);
  ASSERT_TRUE(photo->photoURL());
  EXPECT_EQ(plat::filePathFromURL(*photo->photoURL()), path);
  photo->loadUnderlyingImageAndNotify(false);
  EXPECT_TRUE(photo->isLoading());
  ASSERT_TRUE(waitForEnd(1));
  EXPECT_EQ(photo->underlyingImage().pixelWidth(), 12);
  ASSERT_FALSE(seen.progress.empty());
  // The progress dictionary is the notification's object.
  EXPECT_EQ(seen.progress.back()["photo"].as<QYVMultiPhoto>(), photo);
  EXPECT_DOUBLE_EQ(seen.progress.back()["progress"].doubleValue(), 1.0);
}

TEST_F(MultiPhotoTest, WebItemsDownloadOnceAtATimeAndRefreshDropsTheCachedCopy) {
  const auto url = server.baseUrl() + "/a.png";
  auto photo = QYVMultiPhoto::photoWithURL(url);
  photo->loadUnderlyingImageAndNotify(false);
  // Comes while the first load is still running and must start nothing new: the server counts one
  // request.
  photo->loadUnderlyingImageAndNotify(false);
  ASSERT_TRUE(waitForEnd(1));
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(photo->underlyingImage().pixelWidth(), 30);

  auto cached = QYVMultiPhoto::photoWithURL(url);
  cached->loadUnderlyingImageAndNotify(false);
  ASSERT_TRUE(waitForEnd(2));
  EXPECT_EQ(server.requestCount(), 1u);  // answered by the cache

  // Passing true asks for a refresh: the cached copy is dropped, so the request count goes from 1
  // to 2 although the address is the same.
  auto refreshed = QYVMultiPhoto::photoWithURL(url);
  refreshed->loadUnderlyingImageAndNotify(true);
  ASSERT_TRUE(waitForEnd(3));
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(seen.ended.back(), refreshed);
  EXPECT_FALSE(refreshed->underlyingImage().isEmpty());
}

TEST_F(MultiPhotoTest, FailedDownloadsEndWithoutImageLogWithoutQueryAndToastOnlyForNetworkTrouble) {
  plat::Reachability::shared()->startMonitoring();
  struct Case {
    const char* name;
    std::string url;
    bool online;
    bool toast;
  };
  // A 404 is an answer, so it brings no toast; a failed connection and an offline status do. The
  // offline case uses an address the server does answer, so there the status alone decides on the
  // toast.
  const Case cases[] = {
      {"server refuses", server.baseUrl() + "/missing.png?token=secret", true, false},
      {"cannot connect", "http://127.0.0.1:1/a.png", true, true},
      {"offline", server.baseUrl() + "/missing.png", false, true},
  };
  const auto tip = QYVMultiPhotoLogic::localizedString("QYVMultiPhotoController_NoNetWorkTip");
  std::size_t ends = 0;
  for (const auto& c : cases) {
    LogCapture log;
    plat::Reachability::shared()->setStatus(c.online ? plat::Reachability::Status::ReachableViaWiFi
                                                     : plat::Reachability::Status::NotReachable);
    auto photo = QYVMultiPhoto::photoWithURL(c.url);
    photo->loadUnderlyingImageAndNotify(false);
    ASSERT_TRUE(waitForEnd(++ends)) << c.name;
    EXPECT_EQ(seen.ended.back(), photo) << c.name;
    EXPECT_TRUE(photo->underlyingImage().isEmpty()) << c.name;
    EXPECT_FALSE(photo->isLoading()) << c.name;
    const auto shown = toasts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), tip), c.toast ? 1 : 0) << c.name;
    const auto text = log.all();
    EXPECT_NE(text.find("看大图公共组件下载失败"), std::string::npos) << c.name;
    // Without a question mark find gives npos and substr keeps the whole address, so one check
    // serves all three cases.
    EXPECT_NE(text.find(c.url.substr(0, c.url.find('?'))), std::string::npos) << c.name;
    EXPECT_EQ(text.find("secret"), std::string::npos) << c.name;
    // Cases two and three both expect exactly one toast, so the earlier one must be gone before
    // the next count.
    time.advance(std::chrono::seconds(2));  // the toast goes
    ui.settle();
  }
  EXPECT_EQ(tip, "网络不给力，请检查网络设置");
}

TEST_F(MultiPhotoTest, UnloadingDuringADownloadGetsTheImageBackAndCancellingEndsNothing) {
  const support::Gate opened;
  holdAnswersUntil(opened);
  auto photo = QYVMultiPhoto::photoWithURL(server.baseUrl() + "/b.png");
  photo->loadUnderlyingImageAndNotify(false);
  // Waits until the request has arrived, so that the unload really falls into a running download.
  ASSERT_TRUE(server.waitForRequests(1));
  photo->unloadUnderlyingImage();
  EXPECT_FALSE(photo->isLoading());
  opened.open();
  ASSERT_TRUE(waitForEnd(1));
  EXPECT_FALSE(photo->underlyingImage().isEmpty());

  // A fresh gate is needed as the first is already open; the server's request count runs on from
  // the first half, hence the wait for 2.
  const support::Gate held;
  holdAnswersUntil(held);
  auto cancelled = QYVMultiPhoto::photoWithURL(server.baseUrl() + "/c.png");
  cancelled->loadUnderlyingImageAndNotify(false);
  ASSERT_TRUE(server.waitForRequests(2));
  cancelled->cancelAnyLoading();
  EXPECT_FALSE(cancelled->isLoading());
  held.open();
  // The cancelled answer has come in and been handed on: it must not end the load a second time.
  ASSERT_TRUE(support::runMainUntil(support::nothingLeftToRun));
  EXPECT_EQ(seen.ended.size(), 1u);
  EXPECT_TRUE(cancelled->underlyingImage().isEmpty());
}

TEST_F(MultiPhotoTest, LibraryItemsLoadTheAssetsPicture) {
  media_test::addToAlbum("Camera Roll", "shot.png", 64, 48);
  auto photo = QYVMultiPhoto::photoWithURL(plat::AssetsLibrary::assetURLFor("Camera Roll", "shot.png"));
  photo->loadUnderlyingImageAndNotify(false);
  ASSERT_TRUE(waitForEnd(1));
  EXPECT_EQ(photo->underlyingImage().pixelWidth(), 64);

  // No such file was put in the album: the load still counts as ended, only without a picture.
  auto gone = QYVMultiPhoto::photoWithURL(plat::AssetsLibrary::assetURLFor("Camera Roll", "gone.png"));
  gone->loadUnderlyingImageAndNotify(false);
  ASSERT_TRUE(waitForEnd(2));
  EXPECT_TRUE(gone->underlyingImage().isEmpty());
}

}  // namespace
