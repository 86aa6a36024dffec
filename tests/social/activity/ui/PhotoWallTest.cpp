/*
 * Tests an activity's photo wall: loading and paging, the empty and the failed state, the
 * full-screen browser and its bars, deleting, and uploading. arrayPohtos holds uploads and loaded
 * photos in one list, with the uploads in front, so offsets and browser positions have to leave
 * the uploads out. PhotoWallTest opens the wall above a plain page, as if reached from there.
 * PhotoUploadTest adds a fake content service and a scripted registration, so a picked picture can
 * pass through session, upload and registration and end as a photo in the list.
 */
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "contentservice/CSEnvironment.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityPhotoListViewController.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "support/FakeContentService.h"
#include "uikit/QYVLoadFailureView.h"

using plat::Value;

namespace {

// Ends in the activity id that the tests pass to setActivityId, so the two have to change
// together.
constexpr const char* kImages = "/v0.2/images/activity/8";

// Photos `first`..`first + count - 1`, uploaded by `uid`.
std::string photos(int first, int count, std::uint64_t uid = 5) {
  Value rows = Value::array();
  for (int id = first; id < first + count; ++id)
    rows.push_back(
        Value::dictionary({{"image_id", std::to_string(id)}, {"uid", static_cast<long long>(uid)}}));
  return rows.toJSON();
}

class PhotoWallTest : public ActivityScreenTest {
 protected:
  // The first page must hold at least one photo and be the first request for images in the test,
  // because the wait asks for exactly one request and a filled list. Walls that start empty or
  // failed are therefore opened by hand.
  void open(std::int64_t role, const std::string& firstPage) {
    server.respond("GET", kImages, 200, firstPage);
    page = std::make_shared<ActivityPhotoListViewController>();
    page->setActivityId(8);
    page->setUserRole(role);
    // A plain controller lies below the wall, so the wall is pushed and not the root.
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    ASSERT_TRUE(until([&] { return requestsTo(kImages) == 1 && !page->arrayPohtos.empty(); }));
  }
  // Returns the detail texts of the hints lying directly on the view, in subview order. An empty
  // result means that no hint is showing.
  std::vector<std::string> huds(const plat::ViewPtr& in) const {
    std::vector<std::string> out;
    for (const auto& view : in->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view))
        out.push_back(hud->detailsLabelText());
    return out;
  }
  // Each matching request overwrites the value, so the latest one wins. If the images were never
  // asked for, the result is empty.
  std::string lastImagesOffset() const {
    std::string offset;
    for (const auto& request : server.requests())
      if (request.path == kImages) offset = request.param("offset");
    return offset;
  }

  std::shared_ptr<ActivityPhotoListViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(PhotoWallTest, LoadMoreContinuesAfterThePhotosNotTheUploads) {
  open(2, photos(1, 21));
  // The upload makes 22 entries out of 21 photos. Counting it into the offset would ask from 22
  // and skip a photo. With the three new ones the list ends at 25.
  page->arrayPohtos.insert(page->arrayPohtos.begin(), std::make_shared<ActivityImageUpload>());
  server.respond("GET", kImages, 200, photos(22, 3));
  page->requestImageMoreList();
  ASSERT_TRUE(until([&] { return requestsTo(kImages) == 2 && page->arrayPohtos.size() == 25; }));
  EXPECT_EQ(lastImagesOffset(), "21");
}

TEST_F(PhotoWallTest, AWallWithoutPhotosSaysSoUntilOneComes) {
  server.respond("GET", kImages, 200, "[]");
  page = std::make_shared<ActivityPhotoListViewController>();
  page->setActivityId(8);
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  navigation->pushViewController(page, false);
  ASSERT_TRUE(until([&] { return requestsTo(kImages) == 1 && !page->emptyLabel()->isHidden(); }));
  EXPECT_EQ(page->emptyLabel()->text(), text("activityphotoview_no_photos"));
  page->arrayPohtos.insert(page->arrayPohtos.begin(), std::make_shared<ActivityImageUpload>());
  // The label is brought up to date when the collection view reloads, and an upload tile alone is
  // enough to hide it.
  page->collectView()->reloadData();
  EXPECT_TRUE(page->emptyLabel()->isHidden());
}

// A wall that could not load says so, not that the activity has no photos, and its button loads it
// again.
TEST_F(PhotoWallTest, AWallThatCouldNotLoadSaysSoAndLoadsAgainOnRequest) {
  server.respond("GET", kImages, 500, R"({"code": "ACT/OUT_OF_SERVICE", "message": "down"})");
  page = std::make_shared<ActivityPhotoListViewController>();
  page->setActivityId(8);
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  navigation->pushViewController(page, false);
  // Waits for the failure view itself, because a failed load leaves the list empty and gives no
  // rows to wait for.
  ASSERT_TRUE(until([&] { return QYVLoadFailureView::shownIn(*page->collectView()) != nullptr; }));
  const auto failure = QYVLoadFailureView::shownIn(*page->collectView());
  EXPECT_EQ(failure->messageLabel()->text(), "down");
  EXPECT_TRUE(page->emptyLabel()->isHidden());

  server.respond("GET", kImages, 200, photos(1, 2));
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.settleAnimated());
  ASSERT_TRUE(until([&] { return page->arrayPohtos.size() == 2; }));
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->collectView()));
}

TEST_F(PhotoWallTest, ARoleWithoutUploadBitsOnlyHints) {
  // Role 1 carries no upload right, so the action ends with the hint and the wall stays the top
  // page.
  open(1, photos(1, 2));
  page->uploadChooseImageAction();
  EXPECT_EQ(huds(page->view()), std::vector<std::string>{text("actPhoto_no_upload_rights")});
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(PhotoWallTest, AnUploadingTileOnlyHintsForAWhile) {
  open(2, photos(1, 2));
  page->arrayPohtos.insert(page->arrayPohtos.begin(), std::make_shared<ActivityImageUpload>());
  // Section 0, item 0 is the upload just put in front; it has no photo to open yet, so no browser
  // is made.
  page->didSelectItem(*page->collectView(), {0, 0});
  EXPECT_EQ(huds(page->view()), std::vector<std::string>{text("actPhoto_is_uploading")});
  EXPECT_FALSE(page->multiVC());
}

TEST_F(PhotoWallTest, ATapOnTheBrowserTurnsTheBarsFromHowTheyStand) {
  open(0, photos(1, 2));
  page->didSelectItem(*page->collectView(), {0, 1});
  ASSERT_TRUE(page->multiVC());
  ui.runAnimations();
  ui.settle();
  const auto barHidden = [&] { return navigation->isNavigationBarHidden(); };
  // The bars have to be visible at first, or the hiding checked below would prove nothing.
  ASSERT_FALSE(barHidden());
  // The browser hides its bars by itself a moment after it opens; the first tap brings them back.
  time.advance(
      std::chrono::milliseconds(static_cast<int>(QYVMultiPhotoController::kAutoHideDelay * 1000) + 100));
  ui.settle();
  ASSERT_TRUE(barHidden());
  // Calls the browser's tap callback directly, without a gesture. The first call shows the bars
  // and the second hides them, so each turns the present state around.
  page->singleClickForQYVMultiPhotoController(0);
  ui.runAnimations();
  EXPECT_FALSE(barHidden());
  EXPECT_FALSE(page->bottomToolbar()->isHidden());
  page->singleClickForQYVMultiPhotoController(0);
  ui.runAnimations();
  EXPECT_TRUE(barHidden());
  EXPECT_TRUE(page->bottomToolbar()->isHidden());
}

// A swipe to the next photo leaves the bars as they stand, shown or hidden, and a tap turns them
// at once; the bars' own hiding a moment after opening undoes neither.
TEST_F(PhotoWallTest, ASwipeKeepsTheBarsAsTheyStandAndATapTurnsThem) {
  open(0, photos(1, 4));
  const auto shown = [&] {
    // The navigation bar and the bottom toolbar are read together, so a comparison also fails when
    // only one of them has followed.
    return std::pair{!navigation->isNavigationBarHidden(), !page->bottomToolbar()->isHidden()};
  };
  // The browser can keep several pages alive at once, so the one with the current index is picked
  // as the target for gestures. If none matches, the result is null.
  const auto current = [&]() -> plat::ViewPtr {
    for (const auto& visible : page->multiVC()->visiblePages())
      if (visible->index() == page->multiVC()->currentIndex()) return visible;
    return nullptr;
  };
  // As a person's finger does: each gesture, then the moment after it (longer than a tap waits
  // to know it is no double tap).
  const auto after = [&](bool done) {
    // The gesture has already been made when this runs, because the argument is evaluated first; a
    // failed one ends the helper before any time passes.
    ASSERT_TRUE(done) << ui.lastFailure();
    ASSERT_TRUE(ui.settleAnimated());
    time.advance(std::chrono::milliseconds(400));
    ui.settle();
    ui.runAnimations();
  };
  const auto swipe = [&] {
    const auto from = page->multiVC()->currentIndex();
    // A drag to the left over 0.6 of the width passes the halfway point, so the browser settles on
    // the next photo. There must be one, which is why this wall has four photos.
    after(ui.pan(current(), {-0.6 * page->multiVC()->pagingScrollView()->bounds().width(), 0}));
    EXPECT_EQ(page->multiVC()->currentIndex(), from + 1);
  };
  const auto tap = [&] { after(ui.tap(current())); };
  const auto openBrowser = [&] {
    page->didSelectItem(*page->collectView(), {0, 0});
    ASSERT_TRUE(page->multiVC());
    ui.runAnimations();
    ui.settle();
  };
  const auto close = [&] {
    navigation->popViewController(false);
    ui.settle();
  };
  // The delay is given in seconds and the clock is advanced in milliseconds, hence the factor of
  // 1000.
  const auto moment =
      std::chrono::milliseconds(static_cast<int>(QYVMultiPhotoController::kAutoHideDelay * 1000));

  openBrowser();
  // Just before the bars would hide by themselves.
  time.advance(moment - std::chrono::milliseconds(600));
  ui.settle();
  // The bars have 600 ms left before they would hide, and the wait after the swipe uses 400 of
  // them.
  swipe();
  EXPECT_EQ(shown(), std::pair(true, true)) << "a swipe a moment after opening";
  tap();
  EXPECT_EQ(shown(), std::pair(false, false));
  swipe();
  EXPECT_EQ(shown(), std::pair(false, false)) << "a swipe with the bars hidden";
  tap();
  EXPECT_EQ(shown(), std::pair(true, true)) << "the first tap after a swipe";
  close();

  // Opening anew starts the delay again, so this part tests a tap that comes before the bars have
  // hidden by themselves.
  openBrowser();
  tap();
  EXPECT_EQ(shown(), std::pair(false, false)) << "a tap at once after opening";
  // The tap's own wait has already used 400 ms, so a whole further delay leads past the moment of
  // hiding.
  time.advance(moment);
  ui.settle();
  ui.runAnimations();
  EXPECT_EQ(shown(), std::pair(false, false)) << "past the moment the bars hide by themselves";
  tap();
  EXPECT_EQ(shown(), std::pair(true, true));
}

TEST_F(PhotoWallTest, TheBrowserShowsPhotosOnlyAndDeletingUpdatesTheWallAndTheDetailPage) {
  server.respond("DELETE", "/v0.2/images/2", 200, "{}");
  open(0, photos(1, 1));
  // Photo 1 is another user's, photo 2 the user's own.
  server.respond("GET", kImages, 200, R"([{"image_id": "1", "uid": 5}, {"image_id": "2", "uid": 77}])");
  // open() brought only one photo, so the list is loaded again for the pair that the test needs.
  page->requestImageList();
  ASSERT_TRUE(until([&] { return page->arrayPohtos.size() == 2; }));
  page->arrayPohtos.insert(page->arrayPohtos.begin(), std::make_shared<ActivityImageUpload>());
  page->didSelectItem(*page->collectView(), {0, 2});
  ASSERT_TRUE(page->multiVC());
  // Item 2 on the wall is photo 1 in the browser, because the upload at the front is not shown
  // there.
  EXPECT_EQ(page->multiVC()->photoIndex(), 1);
  EXPECT_EQ(page->allSelectedMulPhotos.size(), 2u);
  // The user's own photo gets three toolbar items, while another user's gets one after the page
  // change below.
  EXPECT_EQ(page->bottomToolbar()->items().size(), 3u);
  page->pageChangeForQYVMultiPhotoController(0);
  EXPECT_EQ(page->bottomToolbar()->items().size(), 1u);

  // Empty until the block has run, so an answer of false can be told from no answer at all.
  std::optional<bool> done;
  page->removePhotoAsyncForQYVMultiPhotoController(1, [&](bool ok) { done = ok; });
  ASSERT_TRUE(until([&] { return done.has_value(); }));
  EXPECT_TRUE(*done);
  // Deleting only sets this mark at first. Returning to the wall takes the photo out of the list
  // and clears the mark.
  EXPECT_TRUE(page->IsDeletedPhoto);
  navigation->popToViewController(page, false);
  ui.settle();
  ui.runAnimations();
  // Of three entries the upload and photo 1 remain.
  ASSERT_EQ(page->arrayPohtos.size(), 2u);
  EXPECT_FALSE(page->IsDeletedPhoto);

  int posted = 0;
  // Registered only now, so it counts nothing but the notification that goBack() sends. It is
  // removed before `posted` goes out of scope, since the block refers to that variable.
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      ActivityPhotoListViewController::kUploadImageNotification,
      [&](const plat::Notification&) { ++posted; });
  page->goBack();
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  EXPECT_EQ(posted, 1);
}

}  // namespace

namespace {

CSServerURLs allURLsAt(const std::string& base) {
  // Every address is set to the same base, so whichever one the chosen environment uses leads to
  // the fake service.
  CSServerURLs u;
  u.CSServerDevelopURLKey = u.CSServerDebugURLKey = u.CSServerReleaseURLKey = u.CSServerDownReleaseURLKey =
      u.CSServerPreDebugURLKey = u.CSServerBetaURLKey = u.CSServerDownBetaURLKey = u.CSServerAWSURLKey =
          u.CSServerDownAWSURLKey = u.CSServerReserveURLKey = u.CSServerDownReserveURLKey = base;
  return u;
}

plat::Image picture(int side) {
  // Four bytes for each pixel, all with the value 200. Pictures of different sides hold different
  // amounts of data, and the side also tells them apart in a test.
  return plat::Image::fromPixels(side, side, plat::Data(static_cast<std::size_t>(side * side * 4), 200));
}

class PhotoUploadTest : public PhotoWallTest {
 protected:
  void SetUp() override {
    PhotoWallTest::SetUp();
    // Follows the base SetUp and comes before any upload, so no picture is sent to a configured
    // address other than the fake's.
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    // Must equal the session handed out by the scripted answer below, or the content service would
    // not accept the uploads.
    cs.requireSession("s-1");
    server.respond("GET", "/v0.2/images/sessions", 200, R"({"uid": 77, "session": "s-1", "path": "/act"})");
    // Registering gives each picture a new id, from 100 upwards, under the user's own uid 77. The
    // counter is atomic, so the handler may run on another thread than the test.
    server.post("/v0.2/images", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "application/json";
      response.body =
          Value::dictionary({{"image_id", std::to_string(100 + registered++)}, {"uid", 77}}).toJSON();
    });
  }
  // Counts the entries that still hold an upload. Zero means that each has either become a photo
  // or been dropped, so the size of the list has to be checked as well.
  std::size_t uploadsLeft() const {
    std::size_t count = 0;
    for (const auto& entry : page->arrayPohtos)
      count += std::holds_alternative<std::shared_ptr<ActivityImageUpload>>(entry) ? 1 : 0;
    return count;
  }
  FakeContentService cs;
  std::atomic<int> registered{0};
};

TEST_F(PhotoUploadTest, PickedPhotosGoFirstInReverseOrderUploadAndAreRegistered) {
  open(2, photos(1, 2));
  page->addPickedImages({picture(10), picture(20), picture(30)});
  ASSERT_EQ(page->arrayPohtos.size(), 5u);
  // Both references point into arrayPohtos, so they are read only before the wait below, during
  // which the entries are replaced.
  const auto& first = std::get<std::shared_ptr<ActivityImageUpload>>(page->arrayPohtos[0]);
  const auto& third = std::get<std::shared_ptr<ActivityImageUpload>>(page->arrayPohtos[2]);
  // The pictures were picked as 10, 20 and 30 and stand as 30, 20 and 10 before the two older
  // photos.
  EXPECT_EQ(first->image.pixelWidth(), 30);
  EXPECT_EQ(third->image.pixelWidth(), 10);
  EXPECT_EQ(first->status, ActivityImageUpload::kUploading);
  ASSERT_TRUE(until([&] { return uploadsLeft() == 0; })) << page->arrayPohtos.size();
  // The size is still 5, because a finished upload turns into a photo instead of adding one.
  EXPECT_EQ(page->arrayPohtos.size(), 5u);
  EXPECT_TRUE(page->isUpdatedImage);
  const auto files = cs.files();
  ASSERT_EQ(files.size(), 3u);
  for (const auto& file : files) {
    // rfind with position 0 matches only at the start: the path begins with the session's own
    // "/act", followed by the album and the activity id.
    EXPECT_EQ(file.path.rfind("/act/act_ablum/8", 0), 0u) << file.path;
    // The name is the MD5 of the bytes that actually arrived, so this also proves that name and
    // content belong together.
    EXPECT_EQ(file.name, zxu_md5String(plat::Data(file.data.begin(), file.data.end())) + ".jpg");
  }
  const auto uploads = cs.requests("POST", "/v0.1/upload");
  ASSERT_FALSE(uploads.empty());
  // The picture's size travels in a form part of its own, next to the file; the loop picks that
  // part out by name.
  std::string meta;
  for (const auto& part : uploads[0].parts)
    if (part.name == "metaJson") meta = part.content;
  EXPECT_TRUE(Value::fromJSON(meta).contains("height")) << meta;
  EXPECT_TRUE(Value::fromJSON(meta).contains("width")) << meta;
}

TEST_F(PhotoUploadTest, AFailedUploadDropsItsTileAndAnExpiredSessionIsRenewed) {
  open(2, photos(1, 2));
  // A session is already held, so the upload starts with this one and does not fetch a new one
  // first.
  ACSingleton::shareInstance()->actSession = ActivitySession{77, "old", "/act"};
  cs.requireSession("");
  cs.failUploads(403, FakeContentService::errorBody("CS/SESSION_EXPIRED"));
  page->addPickedImages({picture(10)});
  // Both have to happen: the tile goes away, and one new session is asked for because the old one
  // was reported as expired.
  ASSERT_TRUE(until([&] { return uploadsLeft() == 0 && requestsTo("/v0.2/images/sessions") == 1; }));
  // Only the two older photos are left; the failed picture is dropped and not sent again with the
  // new session.
  EXPECT_EQ(page->arrayPohtos.size(), 2u);
  ASSERT_TRUE(until([&] { return ACSingleton::shareInstance()->actSession.has_value(); }));
  EXPECT_EQ(ACSingleton::shareInstance()->actSession->session, "s-1");
  // The person is told of the failure by a hint, since the tile vanishes without leaving a trace.
  EXPECT_FALSE(huds(page->view()).empty());
}

}  // namespace
