// The avatar change as a person meets it through the "changeAvatar" event: another user's
// avatar in the browser, the own avatar's two sheets, the camera's permission, the album's
// failures, the crop and the upload with its notices and announcement.
#include "usercenter/ui/UCCHandlerChangeAvatar.h"

#include <gtest/gtest.h>

#include <fstream>

#include "UCCAccountPagesFixture.h"

#include "platform/app/Device.h"
#include "platform/image/ImageObject.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "support/Gate.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVToastHud.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// A picture of the given size in one grey.
plat::Image picture(int width, int height) {
  // The buffer takes four bytes per pixel, so a 4 by 4 picture is 64 bytes of 0x80. Both sides are
  // widened before the product, which is therefore computed in size_t.
  return plat::Image::fromPixels(
      width, height,
      plat::Data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0x80));
}

// Sheets, alerts, the camera and the browser are looked for as presented over root_, while the
// album picker and the cropper are looked for on the stack of rootNav_. A test calls
// startSignedIn() first and then sends events, since the events carry root_ as their source.
class ChangeAvatarTest : public AccountPagesTest {
 protected:
  // The handler returned by the registration is kept, so a test can call the delegate methods of
  // the very object that answers the event. The toast's instance is reset so that each test begins
  // with a new one.
  ChangeAvatarTest() {
    handler = UCCHandlerChangeAvatar::registerAsAvatarHandler();
    QYVToastHud::resetInstance();
  }
  // The order matters to the tests: root_ has to be on show before changeAvatar() passes it along,
  // and uid 42 counts as the own avatar only with somebody signed in.
  void startSignedIn() {
    start();
    signIn();
    showRoot();
  }
  // The event as a screen sends it: its controller in the caller, the uid and an image.
  void changeAvatar(const Value& param) {
    KQPWendel::instance()->triggerEvent(
        Value::dictionary({{UCComponent::kSourceControllerKey,
                            Value(std::static_pointer_cast<plat::ViewController>(root_))}}),
        UCCEventStartChangeAvatar, param);
    // Whatever the event presents or pushes has come to rest when this returns, so callers can
    // look at the screen at once.
    settle();
  }
  // Null both when nothing is presented and when something other than the browser is, so one
  // ASSERT_TRUE on the result covers both cases.
  std::shared_ptr<QYVMultiPhotoController> browser() const {
    return std::dynamic_pointer_cast<QYVMultiPhotoController>(root_->presentedViewController());
  }
  // With no alert up the list is empty, which is how a test shows that an event raised no sheet.
  // Sheets and alerts are read through the same call.
  std::vector<std::string> sheetButtons() const {
    const auto alert = ui.currentAlert();
    return alert ? alert->buttons : std::vector<std::string>{};
  }
  // A failed ASSERT leaves this helper but not the test that called it; the caller runs on, and
  // its next check fails as well. The message lists the buttons that were really there.
  void press(const std::string& title) {
    ASSERT_TRUE(ui.pressAlertButton(title)) << ::testing::PrintToString(sheetButtons());
    settle();
  }
  // Starts from the current facts and replaces two of them, so the other device facts keep their
  // values. The tests call this before they send the event.
  void setCamera(bool present, plat::DeviceFacts::CameraAuthorization authorization) {
    plat::DeviceFacts facts = plat::Device::current();
    facts.hasVideoCamera = present;
    facts.cameraAuthorization = authorization;
    plat::Device::set(facts);
  }
  // Opens the own avatar's camera and takes a picture; answers the cropper now on top.
  std::shared_ptr<plat::ImageCropViewController> takePicture() {
    changeAvatar(Value::dictionary({{"uid", 42}}));
    press("UCCHandlerChangeAvatar_Change_Avatar");
    press("UCCHandlerChangeAvatar_Take_Photo");
    const auto camera =
        std::dynamic_pointer_cast<plat::ImagePickerController>(root_->presentedViewController());
    // A missing camera ends in a null result rather than a crash, and the caller's ASSERT_TRUE
    // then reports it.
    if (!camera) return nullptr;
    EXPECT_EQ(camera->sourceType(), plat::ImagePickerController::SourceType::Camera);
    camera->finishPicking(picture(300, 200));
    settle();
    // The camera is presented over root_, but the cropper is pushed on the navigation stack, so it
    // is looked up in another place than the camera was.
    return std::dynamic_pointer_cast<plat::ImageCropViewController>(rootNav_->topViewController());
  }
  // An upload takes two requests: a GET for a session, which answers with a path and a session
  // name, then the POST. The status applies to the POST alone; with 500 the session is still
  // granted, so the failure tested is that of the upload itself.
  void answerUpload(int status) {
    server.respond("GET", ".*/csession/avatar", 200, R"({"path": "/cscommon/avatar/42", "session": "s"})");
    server.respond("POST", ".*/upload", status, status == 200 ? "{}" : R"({"code": "CS/DOWN"})");
  }
  // The session request is a GET and does not count, so a result of 0 means that no picture was
  // sent, whatever else was asked of the server.
  std::size_t uploads() const {
    std::size_t count = 0;
    for (const auto& r : server.requests())
      if (r.method == "POST" && r.path.ends_with("/upload")) ++count;
    return count;
  }

  // Shared with the browser, whose action delegate it is. Tests also call it directly where a
  // picker or browser would report to its delegate.
  std::shared_ptr<UCCHandlerChangeAvatar> handler;
};

TEST_F(ChangeAvatarTest, AnotherUsersAvatarOpensTheBrowserWithOnlyWhatTheEventGave) {
  startSignedIn();
  // Uid 7 is not the signed-in user, so the browser opens with no sheet in between.
  changeAvatar(Value::dictionary({{"uid", 7}, {"image", plat::ImageObject::value(picture(4, 4))}}));
  auto shown = browser();
  ASSERT_TRUE(shown) << ui.describe();
  EXPECT_TRUE(sheetButtons().empty());
  // Contrast with the own avatar below, where this flag is expected to be true.
  EXPECT_FALSE(shown->isRefreshCached());
  ASSERT_EQ(shown->photoArray().size(), 1u);
  // The address holds the uid twice and the size as a query: uid 7 gives "/7/7.jpg" with size=960
  // for the big picture. The thumbnail further down uses the same pattern with size=120.
  const auto big = shown->photoArray()[0]->photoURL();
  ASSERT_TRUE(big);
  EXPECT_NE(big->find("/7/7.jpg"), std::string::npos) << *big;
  EXPECT_NE(big->find("size=960"), std::string::npos) << *big;
  // The image that came with the event serves as the thumbnail; the comparison is by pixels, not
  // by object.
  EXPECT_TRUE(shown->thumbPhotoArray()[0]->image().samePixels(picture(4, 4)));
  // Being the delegate is what lets the tests close the browser later through
  // handler->closeQYVMultiPhotoController().
  EXPECT_EQ(shown->actionDelegate(),
            std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(handler));
  EXPECT_EQ(shown->photoIndex(), 0);
  // One tap on the picture closes the browser (once the wait for a second tap is over).
  ASSERT_TRUE(ui.tap(shown->view())) << ui.lastFailure();
  time.advance(1s);
  settle();
  EXPECT_FALSE(root_->presentedViewController());

  // The next event gives no image: the thumbnail is the avatar's own, not the last one's.
  changeAvatar(Value::dictionary({{"uid", 8}}));
  shown = browser();
  ASSERT_TRUE(shown);
  const auto thumb = shown->thumbPhotoArray()[0]->photoURL();
  ASSERT_TRUE(thumb);
  EXPECT_NE(thumb->find("/8/8.jpg"), std::string::npos) << *thumb;
  EXPECT_NE(thumb->find("size=120"), std::string::npos) << *thumb;
  // No image is set beforehand, so the thumbnail has only its address to go by.
  EXPECT_TRUE(shown->thumbPhotoArray()[0]->image().isEmpty());
  handler->closeQYVMultiPhotoController(*shown);
  settle();

  // Without a uid nothing opens, and the last uid is not taken instead.
  changeAvatar(Value::dictionary({{"image", plat::ImageObject::value(picture(4, 4))}}));
  EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(ChangeAvatarTest, TheOwnAvatarOffersTwoSheetsAndTheCameraOnlyWhereThereIsOne) {
  startSignedIn();
  changeAvatar(Value::dictionary({{"uid", 42}}));
  // The vectors are compared whole, so the order of the buttons and the absence of further ones
  // are checked too.
  EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"UCCHandlerChangeAvatar_Change_Avatar",
                                                      "UCCHandlerChangeAvatar_Show_Big_Photo",
                                                      "UCCHandlerChangeAvatar_Cancel"}));
  press("UCCHandlerChangeAvatar_Show_Big_Photo");
  ASSERT_TRUE(browser());
  EXPECT_TRUE(browser()->isRefreshCached());  // the own avatar may have changed at the same address
  // The browser has to go before the next event, which starts again from a root with nothing
  // presented.
  handler->closeQYVMultiPhotoController(*browser());
  settle();

  changeAvatar(Value::dictionary({{"uid", 42}}));
  press("UCCHandlerChangeAvatar_Change_Avatar");
  EXPECT_EQ(sheetButtons(),
            (std::vector<std::string>{"UCCHandlerChangeAvatar_Take_Photo",
                                      "UCCHandlerChangeAvatar_Pick_Photo", "UCCHandlerChangeAvatar_Cancel"}));
  press("UCCHandlerChangeAvatar_Cancel");

  // The permission stays Authorized, so only the missing camera can be the reason that the
  // "Take_Photo" button disappears.
  setCamera(false, plat::DeviceFacts::CameraAuthorization::Authorized);
  changeAvatar(Value::dictionary({{"uid", 42}}));
  press("UCCHandlerChangeAvatar_Change_Avatar");
  EXPECT_EQ(sheetButtons(),
            (std::vector<std::string>{"UCCHandlerChangeAvatar_Pick_Photo", "UCCHandlerChangeAvatar_Cancel"}));
  press("UCCHandlerChangeAvatar_Cancel");
  EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(ChangeAvatarTest, ACameraTheAppMayNotUseIsExplainedInAnAlert) {
  startSignedIn();
  // Both refusals must lead to the same alert. The "Take_Photo" button is still offered, because
  // the sheet depends on whether a camera is present and the permission is looked at after the
  // press.
  for (const auto status :
       {plat::DeviceFacts::CameraAuthorization::Denied, plat::DeviceFacts::CameraAuthorization::Restricted}) {
    SCOPED_TRACE(static_cast<int>(status));
    setCamera(true, status);
    changeAvatar(Value::dictionary({{"uid", 42}}));
    press("UCCHandlerChangeAvatar_Change_Avatar");
    press("UCCHandlerChangeAvatar_Take_Photo");
    const auto alert = ui.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "UCCHandlerChangeAvatar_Camera_Cant_Access");
    EXPECT_EQ(alert->message, "UCCHandlerChangeAvatar_Change_Camera_Setting");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"UCCHandlerChangeAvatar_Confirm"});
    // Closing the alert is part of the check and also clears the screen for the second round of
    // the loop.
    press("UCCHandlerChangeAvatar_Confirm");
    EXPECT_FALSE(root_->presentedViewController());
  }
  // Not asked yet counts as allowed: the camera opens.
  setCamera(true, plat::DeviceFacts::CameraAuthorization::NotDetermined);
  changeAvatar(Value::dictionary({{"uid", 42}}));
  press("UCCHandlerChangeAvatar_Change_Avatar");
  press("UCCHandlerChangeAvatar_Take_Photo");
  EXPECT_TRUE(std::dynamic_pointer_cast<plat::ImagePickerController>(root_->presentedViewController()));
}

TEST_F(ChangeAvatarTest, ACroppedPhotoIsUploadedAndItsSuccessAnnounced) {
  startSignedIn();
  // Supplies the session answer that comes before the upload. It answers the upload too, but the
  // gated route registered next covers the same path.
  answerUpload(200);
  // The upload's answer waits until the busy notice has been seen.
  const support::Gate answered;
  // The gate is captured by value, so this copy and the one opened below have to share their
  // state. The wait blocks the request and not the test, which goes on to look at the busy notice.
  server.post(".*/upload", [answered](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    answered.wait();
    response.body = "{}";
    response.contentType = "application/json";
  });
  const auto cropper = takePicture();
  ASSERT_TRUE(cropper) << ui.describe();
  EXPECT_FALSE(root_->presentedViewController());  // the camera went away at once
  EXPECT_EQ(cropper->cropMode(), plat::ImageCropViewController::CropMode::Square);
  EXPECT_TRUE(cropper->hidesBottomBarWhenPushed());

  tap(cropper->chooseButton());
  EXPECT_TRUE(shows("UCCHandlerChangeAvatar_Changing_Avatar"));
  // The cropper is popped while the upload's answer is still held back, so the user returns to the
  // page without waiting for the server.
  EXPECT_EQ(rootNav_->topViewController(), root_);
  answered.open();
  waitFor([&] { return heardCount(UCCEventChangeAvatarSuccess) == 1; });
  // An exact comparison: the success notice has replaced the busy one instead of joining it.
  EXPECT_EQ(notices(), std::vector<std::string>{"UCCHandlerChangeAvatar_Change_Avatar_Success"});
  EXPECT_EQ(uploads(), 1u);
  time.advance(support::seconds(support::kPastAnyNotice));
  settle();
  EXPECT_TRUE(notices().empty());
}

TEST_F(ChangeAvatarTest, AFailedUploadOnlyTellsTheUserAndACancelledCropUploadsNothing) {
  startSignedIn();
  auto cropper = takePicture();
  ASSERT_TRUE(cropper);
  tap(cropper->cancelButton());
  EXPECT_EQ(rootNav_->topViewController(), root_);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(uploads(), 0u);

  // The upload gets its answer after the cancelled round, in which no request for it was expected.
  answerUpload(500);
  cropper = takePicture();
  ASSERT_TRUE(cropper);
  tap(cropper->chooseButton());
  waitFor([&] { return shows("UCCHandlerChangeAvatar_Change_Avatar_Fail"); });
  EXPECT_EQ(notices(), std::vector<std::string>{"UCCHandlerChangeAvatar_Change_Avatar_Fail"});
  // The event would tell other screens to reload the avatar, so a failure must stay without it.
  EXPECT_EQ(heardCount(UCCEventChangeAvatarSuccess), 0u);
}

TEST_F(ChangeAvatarTest, TheAlbumPickerLeadsToTheCropperOrExplainsWhyItCannot) {
  startSignedIn();
  // Answers null if the picker is not on top. The failed check inside press() does not stop this
  // lambda, so callers assert on the result.
  const auto openAlbum = [&] {
    changeAvatar(Value::dictionary({{"uid", 42}}));
    press("UCCHandlerChangeAvatar_Change_Avatar");
    press("UCCHandlerChangeAvatar_Pick_Photo");
    return std::dynamic_pointer_cast<QYVImagePickerController>(rootNav_->topViewController());
  };
  auto album = openAlbum();
  ASSERT_TRUE(album) << ui.describe();
  EXPECT_EQ(album->maximumSelection(), 1u);
  EXPECT_TRUE(album->hidesBottomBarWhenPushed());

  // An asset without a picture: nothing happens, the picker stays.
  QYVAssetList assets{
      std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://1", "/nonexistent.png")};
  // The delegate method is called as the picker would call it. It takes a raw pointer, and album
  // keeps the controller alive meanwhile.
  handler->didCompleteAssets(album.get(), assets);
  settle();
  EXPECT_EQ(rootNav_->topViewController(), album);

  // A real photo: the picker goes and the cropper shows it.
  const std::string path = f.resources() + "/photo.png";
  const plat::Data png = picture(40, 30).encodePNG();
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the handler reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The list now holds the unreadable asset first and the real one second. The cropper's width of
  // 40 shows that the handler passed over the first and took the second.
  assets.push_back(std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://2", path));
  handler->didCompleteAssets(album.get(), assets);
  settle();
  const auto cropper =
      std::dynamic_pointer_cast<plat::ImageCropViewController>(rootNav_->topViewController());
  ASSERT_TRUE(cropper);
  EXPECT_EQ(cropper->originalImage().pixelWidth(), 40);
  // Root and cropper make 2. A cropper pushed on top of a picker that stayed would make 3.
  EXPECT_EQ(rootNav_->viewControllers().size(), 2u);
  tap(cropper->cancelButton());

  // Access denied, or any other failure of the library: the picker goes, and half a second
  // later a notice on the key window says why.
  for (const auto& [code, notice] : {std::pair{-3311LL, "UCCHandlerChangeAvatar_Change_Photo_Setting"},
                                     std::pair{-1LL, "UCCHandlerChangeAvatar_Photo_Library_Cant_Access"}}) {
    // Code -3311 leads to the hint about the photo setting; -1 serves as an example of another
    // failure and leads to the general text.
    SCOPED_TRACE(notice);
    album = openAlbum();
    ASSERT_TRUE(album);
    handler->failedSelectAssetWithError(album.get(), plat::Error("ALAssetsLibraryErrorDomain", code));
    settle();
    EXPECT_EQ(rootNav_->topViewController(), root_);
    // Checked before the clock moves: the picker is already gone but the notice must not be there
    // yet. The next 500 ms of test time bring it.
    EXPECT_FALSE(shows(notice));
    time.advance(500ms);
    settle();
    EXPECT_TRUE(shows(notice));
    // Lets the notice run out, so the second round does not begin with the first one's text on the
    // window.
    time.advance(2s);
    settle();
  }
}

}  // namespace
