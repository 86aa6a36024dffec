// The owner's avatar change on the section information page: the source sheet, the camera and
// album checks, the 110-point minimum, picker errors, the crop, the upload off the main thread,
// the edit body and the notice, and a page closed while the change runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/forum/sectioninfo/SectionInfoPageFixture.h"
#include "uikit/media/picker/QYVImagePickerController.h"

namespace {

using Handler = SectionDetailInfoCellHandler;
using namespace std::chrono_literals;

// Walks the owner's avatar change from the source sheet to the edit request. openOwner loads the
// page, choose opens a source, and a picked photo leads to the cropper, whose crop starts the
// upload and then the edit. The camera is presented over the page, while the album picker and the
// cropper are pushed on the navigation stack, so tests look for them in different places. Outcomes
// are read from the toasts, the uploaded files, the edits and the notices collected in noticed.
class SectionAvatarChangeTest : public SectionInfoPageTest {
 protected:
  void SetUp() override {
    SectionInfoPageTest::SetUp();
    observe(Handler::kAvatarChange, [this](const plat::Notification& note) {
      // A notice whose object is not a section is skipped. The info is copied, so it can still be
      // checked after the page is gone.
      if (const auto posted = ForumSectionInfoObject::from(note.object)) noticed.push_back(posted->info);
    });
  }
  void openOwner() { openLoaded(sectionJSON(1)); }
  // Taps the avatar and picks the source from the sheet.
  void choose(const char* sourceKey) {
    // The avatar must be reachable, so an alert or picker of an earlier step has to be closed
    // before choosing again.
    ASSERT_TRUE(ui.tap(infoCell()->avatarCell()->avatarButton()));
    ASSERT_TRUE(ui.pressAlertButton(text(sourceKey)));
    ui.runAnimations();
  }
  // Sets both facts on every call. Leaving out the second argument therefore gives the device its
  // camera back after a call that removed it.
  static void setCamera(plat::DeviceFacts::CameraAuthorization status, bool hasCamera = true) {
    auto facts = plat::Device::current();
    facts.cameraAuthorization = status;
    facts.hasVideoCamera = hasCamera;
    plat::Device::set(facts);
  }
  static plat::Image picture(int width, int height) {
    // Four bytes per pixel. The sizes are widened before they are multiplied, so the product is
    // not computed in int.
    return plat::Image::fromPixels(width, height,
                                   plat::Data(std::size_t(width) * std::size_t(height) * 4, 200));
  }
  // A photo of the library at that size.
  std::shared_ptr<plat::Asset> asset(int width, int height) {
    // The size is part of the name, so photos of different sizes never overwrite each other within
    // a test.
    const std::string path =
        f.resources() + "/photo" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    const auto png = picture(width, height).encodePNG();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://" + path, path);
  }
  // Null when another kind of page is on top, so asserting the result also checks where the flow
  // has arrived.
  std::shared_ptr<plat::ImageCropViewController> cropper() const {
    return std::dynamic_pointer_cast<plat::ImageCropViewController>(navigation->topViewController());
  }
  std::shared_ptr<QYVImagePickerController> albumPicker() const {
    return std::dynamic_pointer_cast<QYVImagePickerController>(navigation->topViewController());
  }
  // From the album to the cropper with a 200 × 200 photo.
  void cropFromAlbum() {
    choose(Handler::kAlbumKey);
    ASSERT_TRUE(albumPicker());
    QYVAssetList assets{asset(200, 200)};
    // Hands the photo to the handler as the picker's choice, without tapping through the album.
    // 200 points per side is well above the minimum of 110.
    page->cellHandler()->didSelectAssets(albumPicker().get(), assets, false);
    ui.runAnimations();
    ASSERT_TRUE(cropper());
  }
  std::string lastToast() const {
    const auto toasts = toastsIn(page->view());
    return toasts.empty() ? "" : toasts.back();
  }

  // In order of arrival, one entry per notice, so its size also shows that a notice was not sent
  // twice.
  std::vector<ForumSectionInfo> noticed;
};

TEST_F(SectionAvatarChangeTest, OnlyADeniedCameraIsRefusedAndAMissingCameraIsSaid) {
  openOwner();
  setCamera(plat::DeviceFacts::CameraAuthorization::Denied);
  choose(Handler::kCameraKey);
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->title, text(Handler::kCameraLimitTitleKey));
  EXPECT_FALSE(page->presentedViewController());
  ASSERT_TRUE(ui.pressAlertButton(0));

  // Access is granted here, so the missing hardware alone must cause the message.
  setCamera(plat::DeviceFacts::CameraAuthorization::Authorized, false);
  choose(Handler::kCameraKey);
  EXPECT_EQ(alertMessage(), text(Handler::kNoCameraKey));
  ASSERT_TRUE(ui.pressAlertButton(0));

  // Restricted and undetermined access both still open the camera; only Denied is stopped
  // beforehand.
  for (const auto status : {plat::DeviceFacts::CameraAuthorization::Restricted,
                            plat::DeviceFacts::CameraAuthorization::NotDetermined}) {
    setCamera(status);
    choose(Handler::kCameraKey);
    const auto camera =
        std::dynamic_pointer_cast<plat::ImagePickerController>(page->presentedViewController());
    ASSERT_TRUE(camera) << int(status);
    EXPECT_EQ(camera->sourceType(), plat::ImagePickerController::SourceType::Camera);
    // Cancelling takes the camera away again, so the next round can reach the avatar.
    camera->cancel();
    ui.runAnimations();
    EXPECT_FALSE(page->presentedViewController());
  }

  // A camera photo of any size goes to the square cropper.
  choose(Handler::kCameraKey);
  // 60 × 40 would be too small for the album, but the minimum does not apply to camera photos.
  std::dynamic_pointer_cast<plat::ImagePickerController>(page->presentedViewController())
      ->finishPicking(picture(60, 40));
  ui.runAnimations();
  EXPECT_FALSE(page->presentedViewController());
  ASSERT_TRUE(cropper());
  EXPECT_EQ(cropper()->cropMode(), plat::ImageCropViewController::CropMode::Square);
}

TEST_F(SectionAvatarChangeTest, AlbumAccessAndTheSizeMinimumKeepThePickerOpen) {
  openOwner();
  for (const auto status : {plat::AssetsLibrary::AuthorizationStatus::Restricted,
                            plat::AssetsLibrary::AuthorizationStatus::Denied}) {
    // Either status must stop the flow before a picker is pushed, which is why the information
    // page is still on top afterwards.
    plat::AssetsLibrary::setAuthorizationStatus(status);
    choose(Handler::kAlbumKey);
    ASSERT_TRUE(ui.currentAlert());
    EXPECT_EQ(ui.currentAlert()->title, text(Handler::kPhotoLimitKey));
    EXPECT_EQ(ui.currentAlert()->buttons, (std::vector<std::string>{text(Handler::kGetTipKey)}));
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_EQ(topClass(), SectionInfoViewController::kClassName);
  }
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Authorized);
  choose(Handler::kAlbumKey);
  // Kept so that the check after the refused photo can tell this very picker from a newly opened
  // one.
  const auto picker = albumPicker();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maximumSelection(), 1u);

  // One short side is enough to be refused: 109 is under 110 although 500 is far above it.
  QYVAssetList small{asset(109, 500)};
  page->cellHandler()->didSelectAssets(picker.get(), small, false);
  ui.runAnimations();
  EXPECT_EQ(windowHudText(), text(Handler::kImageSizeLimitKey));
  EXPECT_EQ(albumPicker(), picker);

  // Exactly 110 on both sides is the smallest size accepted.
  QYVAssetList enough{asset(110, 110)};
  page->cellHandler()->didSelectAssets(picker.get(), enough, false);
  ui.runAnimations();
  ASSERT_TRUE(cropper());
  // The cropper took the picker's place. Had it been pushed on top, there would be four
  // controllers, and cancelling would lead back to the album.
  EXPECT_EQ(navigation->viewControllers().size(), 3u);  // the picker has gone
  cropper()->cancelCrop();
  ui.runAnimations();
  EXPECT_EQ(topClass(), SectionInfoViewController::kClassName);
}

TEST_F(SectionAvatarChangeTest, APickerErrorClosesThePickerAndSaysWhyHalfASecondLater) {
  openOwner();
  for (const auto& [code, key] : std::vector<std::pair<long long, const char*>>{
           {plat::AssetsLibrary::kAccessUserDeniedError, Handler::kPhotoDeniedKey},
           {-1, Handler::kPhotoFailedKey}}) {
    choose(Handler::kAlbumKey);
    ASSERT_TRUE(albumPicker());
    page->cellHandler()->failedSelectAssetWithError(albumPicker().get(),
                                                    plat::Error(plat::AssetsLibrary::kErrorDomain, code));
    ui.settle();
    // Nothing may show at 490 ms; the remaining 10 ms complete the half second.
    time.advance(490ms);
    ui.settle();
    EXPECT_TRUE(toastsIn(page->view()).empty()) << code;
    time.advance(10ms);
    ui.settle();
    EXPECT_EQ(lastToast(), text(key)) << code;
    ui.runAnimations();
    EXPECT_EQ(topClass(), SectionInfoViewController::kClassName);
    // Removes the toast, since the next round expects none until its own delay is over.
    QYVToastHud::instance()->hide(false, page->view());
  }
}

TEST_F(SectionAvatarChangeTest, TheCroppedAvatarIsUploadedOffTheMainThreadAndOnlyItsIdAndTheFlagAreSent) {
  // The returned image id differs from the uploaded one, so the checks below can tell that the
  // notice and the page take the server's answer.
  answerEdits({{200, R"({"id": "s1", "name": "Chess", "image_id": "returned-img", "role": 1})"}});
  openOwner();
  cropFromAlbum();
  // The session look-up waits at the gate: the tap returns at once, under the upload HUD.
  closeGate();
  answer(kSessions,
         std::vector<Answer>{{200, R"({"uid": 1001, "session": "s-secret", "path": "/forum/1001"})", true}});
  // A look-up on this thread would block here for good, because the gate is opened only further
  // down. Reaching the next line shows that it runs elsewhere.
  cropper()->cropImage();
  EXPECT_EQ(toastsIn(page->view()), (std::vector<std::string>{text(Handler::kUploadingKey)}));
  EXPECT_TRUE(cs.files().empty());
  EXPECT_TRUE(edits().empty());
  openGate();
  ASSERT_TRUE(until([&] { return lastToast() == text(Handler::kUploadSucceededKey); }));

  ASSERT_EQ(cs.files().size(), 1u);
  ASSERT_EQ(edits().size(), 1u);
  EXPECT_EQ(edits()[0].path, "/v0.2/forums/s1");
  // Comparing the whole dictionary proves that the name and other fields of the section are not
  // sent along.
  EXPECT_EQ(plat::Value::fromJSON(edits()[0].body),
            plat::Value::dictionary({{"image_id", cs.files()[0].dentryId}, {"chk", 0}}));
  ASSERT_EQ(noticed.size(), 1u);
  EXPECT_EQ(noticed[0].imageID, std::optional<std::string>("returned-img"));
  EXPECT_EQ(page->sectionInfo()->info.imageID, std::optional<std::string>("returned-img"));

  // With approval on, the flag says so.
  ForumComponentSettings settings = ForumComponentSettings::current();
  settings.ForumApprovalJoinSection = true;
  ForumComponentSettings::set(settings);
  // Clears the success toast of the first change before the second one starts.
  QYVToastHud::instance()->hide(false, page->view());
  cropFromAlbum();
  cropper()->cropImage();
  ASSERT_TRUE(until([&] { return edits().size() == 2; }));
  EXPECT_EQ(plat::Value::fromJSON(edits()[1].body)["chk"].integerValue(), 1);
}

TEST_F(SectionAvatarChangeTest, WithoutASessionNothingIsUploadedOrEdited) {
  openOwner();
  // An empty session and one of blanks must fail alike, before any file is sent.
  for (const std::string& session : {std::string(""), std::string("   ")}) {
    answer(
        kSessions,
        plat::Value::dictionary({{"uid", kReader}, {"session", session}, {"path", "/forum/1001"}}).toJSON());
    cropFromAlbum();
    cropper()->cropImage();
    ASSERT_TRUE(until([&] { return lastToast() == text(Handler::kUploadFailedKey); }))
        << "[" << session << "]";
    QYVToastHud::instance()->hide(false, page->view());
  }
  // The third way to have no session: nobody is signed in.
  signIn(0);
  cropFromAlbum();
  cropper()->cropImage();
  ASSERT_TRUE(until([&] { return lastToast() == text(Handler::kUploadFailedKey); }));
  EXPECT_TRUE(cs.files().empty());
  EXPECT_TRUE(edits().empty());
  EXPECT_TRUE(noticed.empty());
}

TEST_F(SectionAvatarChangeTest, AFailedEditKeepsTheOldAvatarThroughLaterReloads) {
  answerEdits({{500, R"({"code": "FORUM/INTERNAL", "message": "refused"})"}});
  openOwner();
  cropFromAlbum();
  cropper()->cropImage();
  // The edit is recorded before its answer has been handled, so the count alone would be too
  // early; the wait also needs the upload HUD to be replaced.
  ASSERT_TRUE(until([&] { return edits().size() == 1 && lastToast() != text(Handler::kUploadingKey); }));
  EXPECT_NE(lastToast(), text(Handler::kUploadSucceededKey));
  EXPECT_TRUE(noticed.empty());
  // An introduction change makes the page take in new data, which must not bring in an avatar
  // whose edit was refused.
  notify(SectionInfoViewController::kIntroChange, R"({"id": "s1", "intro": "New"})");
  ui.settle();
  EXPECT_EQ(page->sectionInfo()->info.imageID, std::optional<std::string>("img1"));
  EXPECT_EQ(plat::imageURL(*infoCell()->avatarCell()->avatarView()).find("returned"), std::string::npos);
}

TEST_F(SectionAvatarChangeTest, APageClosedDuringTheUploadStillGetsTheNoticeOutButShowsNothing) {
  answerEdits({{200, R"({"id": "s1", "image_id": "returned-img"})", true}});
  // Holds back the edit's answer, so the page can be closed while the request is still on its way.
  holdEdits();
  openOwner();
  cropFromAlbum();
  cropper()->cropImage();
  ui.runAnimations();
  ASSERT_TRUE(until([&] { return edits().size() == 1; }));
  // A weak reference does not keep the page alive. The view is held separately, so its toasts can
  // be read after the page has gone.
  std::weak_ptr<SectionInfoViewController> closed = page;
  const auto view = page->view();
  navigation->popViewController(false);
  // Drops the fixture's own reference. The page must then expire at once, which shows that the
  // running change does not hold it.
  page.reset();
  ui.settle();
  EXPECT_TRUE(closed.expired());
  openEdits();
  ASSERT_TRUE(until([&] { return noticed.size() == 1; }));
  EXPECT_EQ(noticed[0].imageID, std::optional<std::string>("returned-img"));
  ui.settle();
  // Only the text from before the closing is left: the late success added no toast to the old
  // view.
  EXPECT_EQ(toastsIn(view), (std::vector<std::string>{text(Handler::kUploadingKey)}));
}

}  // namespace
