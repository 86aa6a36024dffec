// The people-album page as its owner and its visitors use it: the title and header, uploads from
// the camera and the library with progress and result, the selfie mission, and the refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include "foundation/categories/ZXUDataEncrypt.h"
#include "platform/app/Device.h"
#include "platform/image/ImageObject.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImagePickerController.h"
#include "social/album/ui/AlbumFixture.h"
#include "support/Gate.h"
#include "uikit/QYVMessageHud.h"

using plat::Value;

namespace {

// Makes a picture of one flat value at four bytes a pixel: 100 by 100 takes 40000 bytes, each set
// to 180.
plat::Image picture(int width, int height) {
  return plat::Image::fromPixels(width, height,
                                 plat::Data(static_cast<std::size_t>(width * height * 4), 180));
}

// Adds a recording upload handler to the album fixture. The handler and the test body both use
// uploads and gates, so these are touched under mutex. A test sets failing and gated before it
// starts a batch, since the handler reads them while it answers.
class PEAPeopleAlbumControllerTest : public AlbumTest {
 protected:
  // One received request, with its fields kept as text. The session is taken from the request's
  // parameters alone, the other fields from the multipart parts first, and data holds the raw
  // bytes of the file.
  struct Upload {
    std::string name, path, scope, md5, metaJson, session, data;
  };

  // The handler records a request before it waits, so a held upload already shows in uploaded().
  // That lets a test see that a photo was sent while its answer is still outstanding.
  PEAPeopleAlbumControllerTest() {
    cs.server().post(
        "/v0.1/upload", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
          // Looks through the multipart parts first and falls back to the request's parameters
          // when no part has the name.
          const auto field = [&](const std::string& name) {
            for (const auto& part : request.parts)
              if (part.name == name) return part.content;
            return request.param(name);
          };
          // The request's place in order of arrival, from 0. It picks the gate, decides through
          // failing whether the answer is an error, and forms the id, so the first upload becomes
          // "u0".
          std::size_t n = 0;
          // Starts open, so the wait below returns at once unless the test has set gated.
          support::Gate held{true};
          {
            // Numbering and recording happen under one lock, so n is the index of this very entry.
            // The lock must end before held.wait(), because release() needs the same mutex to open
            // the gate and would otherwise block for good.
            std::lock_guard lock(mutex);
            n = uploads.size();
            uploads.push_back({field("name"), field("path"), field("scope"), field("md5"), field("metaJson"),
                               request.param("session"), field("file")});
            if (gated) held = gateFor(n);
          }
          held.wait();
          response.contentType = "application/json";
          // A refused upload has already been recorded, so uploaded() counts attempts and not
          // successes.
          if (failing.contains(n)) {
            response.status = 500;
            response.body = FakeContentService::errorBody("CS/UPLOAD_FAILED");
            return;
          }
          // Path, name and digest go back as they came. Only the id is made here, and it is the
          // one the selfie mission is later reported with.
          response.body = Value::dictionary({{"dentry_id", "u" + std::to_string(n)},
                                             {"path", field("path")},
                                             {"name", field("name")},
                                             {"scope", 1},
                                             {"inode", Value::dictionary({{"md5", field("md5")}})}})
                              .toJSON();
        });
  }

  // Returns a copy, so the caller can look through it without the lock while the handler goes on
  // adding entries.
  std::vector<Upload> uploaded() {
    std::lock_guard lock(mutex);
    return uploads;
  }
  // Lets the next held upload answer.
  void release() {
    // Opens the gates in order of arrival. It may run before the upload it is meant for has come
    // in: gateFor then creates the gate, and the handler later finds it open.
    std::lock_guard lock(mutex);
    gateFor(released++).open();
  }
  // An upload still held when the test ends must not keep the server from stopping.
  ~PEAPeopleAlbumControllerTest() override {
    std::lock_guard lock(mutex);
    for (const auto& gate : gates)
      gate.open();
  }
  // Photo-library assets of `count` pictures written into the sandbox.
  std::vector<std::shared_ptr<plat::Asset>> assets(int count) {
    std::vector<std::shared_ptr<plat::Asset>> out;
    for (int i = 0; i < count; ++i) {
      const std::string path = f.resources() + "/photo" + std::to_string(i) + ".png";
      // Each picture is one pixel wider than the one before (40, 41, 42 and so on), so no two
      // files of a batch have the same content or digest.
      const plat::Data png = picture(40 + i, 30).encodePNG();
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      out.push_back(std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://" + path, path));
    }
    return out;
  }
  // Hands the assets straight to the page's completion callback, so no library picker has to be on
  // screen.
  void pick(int count) {
    auto list = assets(count);
    page->didCompleteAssets(nullptr, list, false, false);
  }
  // The camera button tapped and a picture taken.
  bool takePhoto(const plat::Image& image) {
    // Gives false at the first step that fails: the button cannot be tapped, or no image picker
    // came up. Callers assert on the result and print ui.lastFailure().
    if (!ui.tap(page->cameraButton())) return false;
    ui.runAnimations();
    auto camera = std::dynamic_pointer_cast<plat::ImagePickerController>(page->presentedViewController());
    if (!camera) return false;
    EXPECT_EQ(camera->sourceType(), plat::ImagePickerController::SourceType::Camera);
    EXPECT_FALSE(camera->allowsEditing());
    camera->finishPicking(image);
    return true;
  }
  // Reads the shared message hud, not a toast on the page. Without a hud the result is an empty
  // string.
  std::string windowMessage() {
    const auto hud = QYVMessageHud::instance()->findHud();
    return hud ? hud->labelText() : "";
  }
  // Both signs must hold: the progress mask is gone and the finished photos have been cleared. It
  // is also true before a batch begins, so a wait on it means something only after the upload has
  // been started.
  bool batchDone() { return !page->maskViewLoad() && page->uploadStatePhotos().empty(); }
  // Picks by method alone, so any other POST to the album server would appear in the list too and
  // make an exact comparison fail.
  std::vector<std::string> missions() const {
    std::vector<std::string> out;
    for (const auto& request : albums.requests())
      if (request.method == "POST") out.push_back(request.path);
    return out;
  }

  std::vector<Upload> uploads;
  // Indexes of the uploads to be answered with status 500, counted from 0 in order of arrival.
  std::set<std::size_t> failing;
  // When set, each upload is held until release() has opened its gate.
  bool gated = false;
  // Index of the next gate that release() opens.
  std::size_t released = 0;
  // The nth upload's hold (under `mutex`).
  std::vector<support::Gate> gates;
  // Grows the list on demand, because either the handler or release() may ask for a gate first.
  // Growing can move the elements, so the reference is good only until the next call: release()
  // uses it at once, and the handler keeps a copy that must share its state with the stored gate.
  const support::Gate& gateFor(std::size_t n) {
    while (gates.size() <= n)
      gates.emplace_back();
    return gates[n];
  }
};

TEST(PEATitle, LongTitlesKeepTheirFirstFourAndLastFiveUnits) {
  struct Case {
    std::string title, shown;
  };
  // Eleven units stay whole and twelve are the first to be cut, into 4 + "..." + 5. Units are
  // neither bytes nor characters: an emoji counts as two. In "abc😀defghijk" the fourth unit is
  // half of the emoji, so the front ends at "abc". In "abcdefg😀xyzw" the fifth unit from the end
  // is its second half, so the back grows to six units.
  for (const auto& c :
       {Case{"abcdefghijk", "abcdefghijk"}, Case{"abcdefghijkl", "abcd...hijkl"},
        Case{"abcdefghijklmnop", "abcd...lmnop"},
        // A cut never splits a surrogate pair: the emoji is left out at the
        // front and kept whole at the back.
        Case{"abc\U0001F600defghijk", "abc...ghijk"}, Case{"abcdefg\U0001F600xyzw", "abcd...\U0001F600xyzw"},
        Case{"我的朋友小王的相册真好看呀", "我的朋友...册真好看呀"}})
    EXPECT_EQ(PEAPeopleAlbumController::shortenedTitle(c.title), c.shown) << c.title;
}

TEST_F(PEAPeopleAlbumControllerTest, TheOwnerSeesMyAlbumAndTheTwoUploadButtons) {
  open(kOwner);
  EXPECT_EQ(page->navigationItem().title(), text("PEA_MyAlbum"));
  const auto& items = page->navigationItem().rightBarButtonItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->customView(), page->pictureButton());
  EXPECT_EQ(items[1]->customView(), page->cameraButton());
  EXPECT_EQ(page->cameraButton()->frame().size, (plat::Size{40, 40}));
  // The wall fills the page below the status and navigation bars.
  const plat::Rect bounds = page->view()->bounds();
  EXPECT_EQ(wall()->view()->frame(), (plat::Rect{{0, 64}, {bounds.size.width, bounds.size.height - 64}}));
}

TEST_F(PEAPeopleAlbumControllerTest, AVisitorSeesTheOwnersNameAndNoButtons) {
  open(30, "Li");
  EXPECT_EQ(page->navigationItem().title(), "Li" + text("PEA_OtherAlbum"));
  EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());

  // Without a name the owner is looked up.
  auto who = std::make_shared<UCUser>();
  who->setUid(31);
  who->setNickName("Wang");
  // Put into the cache before the page opens, so that the lookup has a user to find.
  UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(who, 31, false);
  // A name of blanks alone counts as no name. The title stays empty until the lookup answers,
  // hence the wait below.
  open(31, "  ");
  ASSERT_TRUE(until([&] { return !page->navigationItem().title().empty(); }));
  EXPECT_EQ(page->navigationItem().title(), "Wang" + text("PEA_OtherAlbum"));
}

TEST_F(PEAPeopleAlbumControllerTest, ACameraPhotoIsStoredInTheAlbumFolderUnderItsDigest) {
  open(kOwner);
  // Opening the page has already loaded the wall, so the refresh is measured against this count
  // and not against zero.
  const std::size_t photoPages = requestsTo("/v0.1/albums/A/photos");
  // The picture is scaled down before it is sent: 2000 by 1000 becomes 960 by 480, as the metadata
  // below shows, with the proportions kept.
  ASSERT_TRUE(takePhoto(picture(2000, 1000))) << ui.lastFailure();
  ASSERT_TRUE(until([&] { return batchDone() && !refreshing(); }));
  const auto sent = uploaded();
  ASSERT_EQ(sent.size(), 1u);
  // The digest is worked out from the bytes that arrived, so file name, md5 field and content are
  // shown to agree on the data as sent, after scaling and encoding.
  const std::string md5 = zxu_md5String(plat::Data(sent[0].data.begin(), sent[0].data.end()));
  EXPECT_EQ(sent[0].name, md5 + ".jpg");
  EXPECT_EQ(sent[0].md5, md5);
  EXPECT_EQ(sent[0].path, "/album");
  EXPECT_EQ(sent[0].scope, "1");
  EXPECT_EQ(sent[0].session, "s-1");
  // Compared as parsed values, so the order of the keys in the JSON does not matter.
  EXPECT_EQ(Value::fromJSON(sent[0].metaJson), Value::dictionary({{"height", 480}, {"width", 960}}));
  EXPECT_EQ(windowMessage(), text("PEA_UploadSucceed"));
  EXPECT_EQ(missions(), (std::vector<std::string>{"/v0.1/missions/selfie/u0"}));
  EXPECT_EQ(requestsTo("/v0.1/albums/A/photos"), photoPages + 1) << "the wall refreshes";
  EXPECT_EQ(ui.currentAlert(), std::nullopt) << "status 1 shows nothing";
}

TEST_F(PEAPeopleAlbumControllerTest, NinePhotosGoOneByOneWithProgressAndTheFailuresCounted) {
  open(kOwner);
  // The first and the sixth photo fail, which gives the count of two in the closing message.
  failing = {0, 5};
  gated = true;
  pick(9);
  ASSERT_TRUE(page->maskViewLoad());
  EXPECT_EQ(page->maskViewLoad()->labelText(), text("PEA__Uploading"));
  EXPECT_FALSE(page->cameraButton()->isEnabled()) << "one batch at a time";
  EXPECT_FALSE(ui.tap(page->pictureButton()));
  // In round 1 the first upload has arrived and is held. Once released it fails, yet the label
  // moves to 1/9: the progress counts photos that are finished, whether or not they were stored.
  for (std::size_t k = 1; k <= 8; ++k) {
    // Strictly one after another: the next photo is sent only when this one is answered.
    ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return uploaded().size() == k; })) << k;
    release();
    ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] {
      ui.settle();
      return page->uploadStatePhotos().size() == k;
    })) << k;
    EXPECT_EQ(page->maskViewLoad()->labelText(), text("PEA__Uploading") + std::to_string(k) + "/9");
  }
  // The ninth answer is handled outside the loop because it ends the batch: the mask goes away and
  // uploadStatePhotos is emptied, so there is no label left to read.
  release();
  ASSERT_TRUE(until([&] { return batchDone() && !refreshing(); }));
  // Nine requests for nine photos also shows that the two failed ones were not sent again.
  EXPECT_EQ(uploaded().size(), 9u);
  EXPECT_EQ(windowMessage(), "上传结束, 有2张未成功");
  EXPECT_TRUE(missions().empty()) << "photos from the library are no selfie";
  EXPECT_TRUE(page->cameraButton()->isEnabled());
}

TEST_F(PEAPeopleAlbumControllerTest, ABatchWithoutSuccessReportsNoMissionButStillRefreshes) {
  open(kOwner);
  failing = {0, 1};
  const std::size_t photoPages = requestsTo("/v0.1/albums/A/photos");
  pick(2);
  // The refresh is part of the wait, since it comes after the uploads and may still be on its way
  // when the mask has gone.
  ASSERT_TRUE(until([&] { return batchDone() && requestsTo("/v0.1/albums/A/photos") == photoPages + 1; }));
  EXPECT_EQ(windowMessage(), "上传结束, 有2张未成功");
  EXPECT_TRUE(missions().empty());
}

TEST_F(PEAPeopleAlbumControllerTest, ACompletedMissionOffersThePointsThroughTheContainer) {
  start();
  // Set before the photo is taken, because the mission is reported as soon as the upload has
  // succeeded.
  missionAnswer = R"({"status": "2", "msg": "done"})";
  open(kOwner);
  ASSERT_TRUE(takePhoto(picture(100, 100))) << ui.lastFailure();
  ASSERT_TRUE(until([&] { return ui.currentAlert().has_value(); }));
  const auto alert = *ui.currentAlert();
  EXPECT_EQ(alert.title, text("PEA_Msg_MissionSelfieDone"));
  EXPECT_EQ(alert.message, text("PEA_Msg_ReceivePoint"));
  EXPECT_EQ(alert.buttons, (std::vector<std::string>{text("PEA_Cancel"), text("PEA_ReceivePoint")}));
  ASSERT_TRUE(ui.pressAlertButton(text("PEA_ReceivePoint")));
  ASSERT_EQ(AlbumHeard::shared().callers.size(), 1u);
  // The page names itself as the source controller in what it sends through the container.
  EXPECT_EQ(AlbumHeard::shared()
                .callers[0][PEAPeopleAlbumController::kSourceControllerKey]
                .as<plat::ViewController>(),
            page);
}

TEST_F(PEAPeopleAlbumControllerTest, WhereNothingGivesPointsTheFinishedMissionOffersNone) {
  // The mission ends as in the test before, but in a container where nothing gives points, so the
  // alert must not promise any.
  start(8, false);
  missionAnswer = R"({"status": "2", "msg": "done"})";
  open(kOwner);
  ASSERT_TRUE(takePhoto(picture(100, 100))) << ui.lastFailure();
  ASSERT_TRUE(until([&] { return ui.currentAlert().has_value(); }));
  const auto alert = *ui.currentAlert();
  EXPECT_EQ(alert.title, text("PEA_Msg_MissionSelfieDone"));
  EXPECT_EQ(alert.message, "");
  // A notice with nothing to decline: its one button agrees.
  EXPECT_EQ(alert.buttons, std::vector<std::string>{text("PEA_Confirm")});
  ASSERT_TRUE(ui.pressAlertButton(text("PEA_Confirm")));
  EXPECT_TRUE(AlbumHeard::shared().callers.empty());
}

TEST_F(PEAPeopleAlbumControllerTest, WithoutADefaultAlbumNothingIsUploaded) {
  // The one album has nothing that marks it as the default, so there is no place to store a photo.
  setAlbums(Value::array({album("A", Value::dictionary())}));
  open(kOwner);
  const std::size_t sessions = requestsTo("/v0.1/sessions");
  ASSERT_TRUE(takePhoto(picture(100, 100))) << ui.lastFailure();
  pick(2);
  // Lets work that is still queued run first, as the checks below are all about things that must
  // not have happened.
  ui.settle();
  EXPECT_FALSE(page->maskViewLoad());
  EXPECT_TRUE(uploaded().empty());
  // No new session was asked for, so the missing album is noticed before any request for the
  // upload goes out.
  EXPECT_EQ(requestsTo("/v0.1/sessions"), sessions);
}

TEST_F(PEAPeopleAlbumControllerTest, WithoutACameraTheButtonExplains) {
  auto facts = plat::Device::current();
  facts.hasVideoCamera = false;
  // The device facts are shared state and are changed before the page opens.
  plat::Device::set(facts);
  open(kOwner);
  ASSERT_TRUE(ui.tap(page->cameraButton()));
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, text("PEA_CameraCannotUse_alert_title"));
  EXPECT_EQ(alert->message, text("PEA_CameraCannotUse_alert_msg"));
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{text("PEA_Confirm")}));
  EXPECT_FALSE(page->presentedViewController());
  EXPECT_TRUE(uploaded().empty());
}

TEST_F(PEAPeopleAlbumControllerTest, AFailedSessionUploadsNothingAndSaysWhy) {
  open(kOwner);
  // Changed only after the page has opened with the usual answers, so that the refusal hits the
  // upload's own session request.
  sessionStatus = 403;
  pick(1);
  ASSERT_TRUE(until([&] { return !page->maskViewLoad(); }));
  EXPECT_TRUE(uploaded().empty());
  // This failure is shown as a toast on the page, not in the window's hud where the result of a
  // batch appears.
  EXPECT_EQ(toasts(page->view()), (std::vector<std::string>{text("PEA_ErrorMsg_USER_NOT_LOGIN")}));
  // The buttons must work again after the refusal, or the user could not try a second time.
  EXPECT_TRUE(page->pictureButton()->isEnabled());
}

}  // namespace
