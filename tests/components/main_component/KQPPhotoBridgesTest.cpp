// "PhotoSelector" and "cs" as a page uses them: the sheet, the album and the camera with their
// answers, the picture's fitting and encoding, and the upload of a kept picture to a loopback
// content service.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "components/main/KQPMainConstants.h"
#include "components/main/component/KQPCSJSBridge.h"
#include "components/main/component/KQPJSCache.h"
#include "components/main/component/KQPMainComponentJSBridge.h"
#include "components/main_component/BridgeTestSupport.h"
#include "contentservice/CSTestSupport.h"
#include "platform/app/Device.h"
#include "platform/base/Base64.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/webimage/WebImageManager.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/picker/QYVImagePickerCell.h"
#include "uikit/media/picker/QYVImagePickerController.h"

namespace {

using plat::Value;

// Makes a plain picture of four bytes per pixel, all 200, then overwrites every fourth byte from
// index 3 with the alpha. An 8 by 8 picture has 256 bytes, 64 of them alpha.
plat::Image imageOf(int width, int height, std::uint8_t alpha) {
  plat::Data pixels(static_cast<std::size_t>(width * height * 4), 200);
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    pixels[i] = alpha;
  return plat::Image::fromPixels(width, height, std::move(pixels));
}

// Answers are compared as whole dictionaries, so a failure must hold these three keys and no
// others.
Value failure(const std::string& message) {
  return Value::dictionary({{"message", message}, {"recoverySuggestion", ""}, {"result", false}});
}

// Buttons and messages are found by their localized text, so the tests do not depend on the
// language in use.
std::string text(const char* key) {
  return kqpmaincomponent_localizedString(key);
}

class PhotoSelectorTest : public ScreenTest {
 protected:
  // The album holds three pictures of 40 by 30, which `album()` waits for. The page is brought to
  // rest in a navigation controller so that the picker can be pushed onto it.
  PhotoSelectorTest() {
    for (const char* name : {"IMG_01.png", "IMG_02.png", "IMG_03.png"})
      media_test::addToAlbum("Camera Roll", name, 40, 30);
    nav = ui.showInNavigation(pageController);
    ui.runAnimations();
  }
  // Device facts are shared by the whole process, and one test denies the camera, so they are put
  // back after each test.
  ~PhotoSelectorTest() override { plat::Device::reset(); }

  // Calls "select" from the page; the sheet is up afterwards.
  void select(const Value& param) {
    // The context carries the page that receives the answers and the controller over which the
    // sheet and the camera appear.
    bridge.select(Value(page->context(page, pageController)), param);
    ui.settle();
    ui.runAnimations();
  }
  std::vector<std::string> sheetButtons() const {
    const auto alert = ui.currentAlert();
    // With no sheet up the list is empty, so a comparison fails with a readable difference instead
    // of a crash.
    return alert ? alert->buttons : std::vector<std::string>{};
  }
  std::shared_ptr<QYVImagePickerController> album() {
    // The checks here are expectations because a fatal assertion cannot be used in a function that
    // returns a value. Callers test the returned picker instead.
    EXPECT_TRUE(ui.pressAlertButton(text("KQPPhotoSelector_Pick_Photo"))) << ui.lastFailure();
    ui.runAnimations();
    auto picker = std::dynamic_pointer_cast<QYVImagePickerController>(nav->topViewController());
    EXPECT_TRUE(picker) << ui.describe();
    if (!picker) return nullptr;
    // The assets may arrive after the picker is on screen, so the main loop runs until the three
    // are there. Tapping earlier could find no cells.
    EXPECT_TRUE(support::runMainUntil([&] { return picker->assets().size() == 3; }));
    ui.settle();
    return picker;
  }
  bool mark(const std::shared_ptr<QYVImagePickerController>& picker, long item) {
    auto cell = std::dynamic_pointer_cast<QYVImagePickerCell>(
        picker->collectionView()->cellForItem(plat::IndexPath::forItem(item, 0)));
    // A cell that is not on screen gives false rather than a null access.
    return cell && ui.tap(cell->circleButton());
  }
  void settle() {
    ui.settle();
    ui.runAnimations();
    // Work queued on the main loop is drained last, so answers posted by the closing screens have
    // arrived before they are counted.
    plat::RunLoop::runUntilIdle();
  }

  TempSandbox sandbox;
  std::shared_ptr<plat::ViewController> pageController = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<AnswerPage> page = std::make_shared<AnswerPage>("https://trusted.example/a");
  KQPMainComponentJSBridge bridge;
};

TEST_F(PhotoSelectorTest, AlbumPicturesAreAnsweredAsTheyAreKept) {
  // "multi" becomes the picker's selection limit, and "previewZoom" is the box for the answered
  // picture. 40 by 30 in a box of 20 by 20 is scaled by the smaller ratio, 20/40, to 20 by 15.
  select(Value::dictionary({{"multi", 2}, {"previewZoom", Value::dictionary({{"x", 20}, {"y", 20}})}}));
  EXPECT_EQ(sheetButtons(),
            (std::vector<std::string>{text("KQPPhotoSelector_Take_Photo"),
                                      text("KQPPhotoSelector_Pick_Photo"), text("KQPPhotoSelector_Cancel")}));
  const auto picker = album();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maximumSelection(), 2u);
  EXPECT_TRUE(picker->hidesBottomBarWhenPushed());
  ASSERT_TRUE(mark(picker, 1)) << ui.lastFailure() << ui.describe();
  ASSERT_TRUE(mark(picker, 2)) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(picker->rightSendBtn())) << ui.lastFailure();
  settle();

  // Both pictures come in one answer. "file" and "data" are lists of equal length in which the
  // same index means the same picture.
  ASSERT_EQ(page->answers.size(), 1u);
  const Value answer = page->answers[0].value;
  EXPECT_EQ(answer["result"], true);
  ASSERT_EQ(answer["file"].arrayItems().size(), 2u);
  ASSERT_EQ(answer["data"].arrayItems().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string uuid = answer["file"].arrayItems()[i].stringValue();
    // The text form of a UUID has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u);
    // The id must equal its own upper-case copy, so a lower-case letter in it fails the test.
    EXPECT_EQ(uuid, [&] {
      std::string upper = uuid;
      for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return upper;
    }());
    // The answered picture is fitted into the preview box; the kept one keeps its size.
    const auto bytes = plat::base64Decode(answer["data"].arrayItems()[i].stringValue());
    ASSERT_TRUE(bytes);
    const auto shown = plat::Image::decode(*bytes);
    EXPECT_EQ(shown.width(), 20);
    EXPECT_EQ(shown.height(), 15);
    // The cache maps the UUID to a file path. The page holds just the UUID and uses it later to
    // name the picture.
    const auto kept = KQPJSCache::stringForKey(uuid);
    ASSERT_TRUE(kept) << uuid;
    EXPECT_TRUE(std::filesystem::exists(*kept)) << *kept;
  }
  EXPECT_EQ(nav->topViewController(), pageController);
  // The bridge must let go of a call once it is answered, or finished calls would pile up in it.
  EXPECT_EQ(bridge.pendingCalls(), 0u);
}

TEST_F(PhotoSelectorTest, CancellingTheSheetAnswersUserCancelOnce) {
  select(Value::dictionary());
  ASSERT_TRUE(ui.pressAlertButton(text("KQPPhotoSelector_Cancel"))) << ui.lastFailure();
  settle();
  // Exactly one answer is required, so the closing of the sheet must not answer a second time.
  ASSERT_EQ(page->answers.size(), 1u);
  EXPECT_EQ(page->answers[0].value, failure("User Cancel"));
  EXPECT_EQ(bridge.pendingCalls(), 0u);
}

TEST_F(PhotoSelectorTest, TheCameraPictureIsAnsweredAndADeniedCameraSaysSo) {
  select(Value::dictionary());
  ASSERT_TRUE(ui.pressAlertButton(text("KQPPhotoSelector_Take_Photo"))) << ui.lastFailure();
  ui.runAnimations();
  // The camera is presented over the page, while the album is pushed, so it is looked up in a
  // different place.
  auto camera =
      std::dynamic_pointer_cast<plat::ImagePickerController>(pageController->presentedViewController());
  ASSERT_TRUE(camera) << ui.describe();
  EXPECT_EQ(camera->sourceType(), plat::ImagePickerController::SourceType::Camera);
  camera->finishPicking(imageOf(30, 20, 0xff));
  settle();
  ASSERT_EQ(page->answers.size(), 1u);
  // A single camera picture still comes in a list, so a page reads both sources the same way.
  EXPECT_EQ(page->answers[0].value["file"].arrayItems().size(), 1u);
  EXPECT_FALSE(pageController->presentedViewController());

  // The current facts are copied and one field is changed, which leaves the rest of the device as
  // it was.
  auto facts = plat::Device::current();
  facts.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Denied;
  plat::Device::set(facts);
  // The first call's answer is removed so that the count below belongs to the refused camera
  // alone.
  page->answers.clear();
  select(Value::dictionary());
  ASSERT_TRUE(ui.pressAlertButton(text("KQPPhotoSelector_Take_Photo"))) << ui.lastFailure();
  settle();
  // The alert now showing is the one about the denied camera, which has taken the place of the
  // sheet.
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert) << ui.describe();
  EXPECT_EQ(alert->title, text("KQPPhotoSelector_Camera_Cant_Access"));
  EXPECT_EQ(alert->message, text("KQPPhotoSelector_Change_Camera_Setting"));
  // The page is answered, not left waiting.
  ASSERT_EQ(page->answers.size(), 1u);
  EXPECT_EQ(page->answers[0].value, failure(text("KQPPhotoSelector_Camera_Cant_Access")));
}

TEST(PhotoSelector, PicturesAreFittedIntoTheirBoxAndEncodedByTransparency) {
  const auto wide = imageOf(400, 200, 0xff);
  // The ratios are 100/400 and 100/200. The smaller, 0.25, gives 100 by 50, so the whole picture
  // fits and keeps its proportions.
  const auto fitted = KQPMainComponentJSBridge::imageScaleWithSameProportion(wide, {100, 100});
  EXPECT_EQ(fitted.width(), 100);
  EXPECT_EQ(fitted.height(), 50);
  // A box with a zero side means no fitting: the picture comes back with the same pixels.
  EXPECT_TRUE(KQPMainComponentJSBridge::imageScaleWithSameProportion(wide, {0, 100}).samePixels(wide));

  struct Case {
    std::uint8_t alpha;
    std::vector<std::uint8_t> signature;
    const char* extension;
  };
  // A half transparent picture must become PNG, since JPEG has no alpha channel and would lose it.
  // An opaque one becomes JPEG. The first bytes of the data show which was used.
  for (const auto& c : {Case{0x80, {0x89, 'P', 'N', 'G'}, ".png"}, Case{0xff, {0xff, 0xd8}, ".jpg"}}) {
    TempSandbox sandbox;
    const auto image = imageOf(8, 8, c.alpha);
    // This call encodes the picture and creates its UUID. `saveImage` then stores the picture
    // under that UUID, so the two calls must share it.
    const Value info = KQPMainComponentJSBridge::infoDictionaryWithImage(image, {0, 0});
    const auto bytes = plat::base64Decode(info["data"].stringValue());
    // The data must be longer than the signature, because `std::equal` reads that many bytes from
    // it.
    ASSERT_TRUE(bytes && bytes->size() > c.signature.size());
    EXPECT_TRUE(std::equal(c.signature.begin(), c.signature.end(), bytes->begin())) << c.extension;
    const std::string uuid = info["file"].stringValue();
    KQPMainComponentJSBridge::saveImage(image, uuid, {0, 0});
    const auto kept = KQPJSCache::stringForKey(uuid);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(std::filesystem::exists(*kept)) << *kept;
    // The memory cache uses the UUID with the extension as its key, whereas `KQPJSCache` uses the
    // UUID alone.
    EXPECT_FALSE(
        plat::WebImageManager::sharedManager()->imageFromMemoryCacheForKey(uuid + c.extension).isEmpty())
        << c.extension;
  }
  // A missing key and an unknown key both give no value, which is how a caller recognises a
  // picture that was not kept.
  EXPECT_FALSE(KQPJSCache::stringForKey(std::nullopt));
  EXPECT_FALSE(KQPJSCache::stringForKey(std::string("unknown")));
}

class UploadBridgeTest : public CSTest {
 protected:
  // A kept picture's UUID.
  std::string keptPicture() {
    // The picture is opaque and the box is zero, so it is kept as a JPEG in its full 64 by 64
    // size. The picture saved next is built again with identical pixels.
    const Value info = KQPMainComponentJSBridge::infoDictionaryWithImage(imageOf(64, 64, 0xff), {0, 0});
    KQPMainComponentJSBridge::saveImage(imageOf(64, 64, 0xff), info["file"].stringValue(), {0, 0});
    return info["file"].stringValue();
  }
  // Uploads from a thread of its own, as page calls come, while the main queue runs.
  std::vector<AnswerPage::Answer> upload(const std::string& uuid) {
    auto page = std::make_shared<AnswerPage>("https://trusted.example/a");
    const Value param = Value::dictionary(
        {{"uuid", uuid},
         {"detailParam",
          Value::dictionary(
              {{"dentry", Value::dictionary({{"path", "/pics"}, {"name", "a.jpg"}, {"scope", 1}})},
               {"extend_upload_data", Value::dictionary()},
               {"session", "s-1"}})}});
    // The flag is written by the calling thread and read by the main one, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread call([&] {
      bridge.upLoadFileByUUID(Value(page->context(page)), param);
      done = true;
    });
    // The main loop has to run while the call is under way, because joining at once would stop any
    // main queue work the call waits for. The limit of 20 seconds ends this wait, not the call
    // itself.
    const bool finished = support::runMainUntil([&] { return done.load(); }, std::chrono::seconds(20));
    // The thread uses local variables by reference, and destroying a thread that was not joined
    // ends the program, so the join comes before any check or return.
    call.join();
    EXPECT_TRUE(finished);
    // Answers may still be queued when the call returns, so the loop is drained before they are
    // read.
    plat::RunLoop::runUntilIdle();
    return page->answers;
  }
  KQPCSJSBridge bridge;
};

TEST_F(UploadBridgeTest, AKeptPictureUploadsWithProgressAndSucceedsOnTheStoredEntry) {
  const auto answers = upload(keptPicture());
  // How many progress answers come depends on the transfer's pace (a small picture may leave in
  // one step that the engine reports after the service has answered): each one that comes is a
  // fraction, and the last answer is the success.
  ASSERT_GE(answers.size(), 1u);
  // The last answer is left out: with three answers, 0 and 1 are checked as progress. Adding to
  // `i` instead of subtracting from the unsigned size avoids a wrap at zero.
  for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
    const std::string fraction = answers[i].value["returnMessage"].stringValue();
    EXPECT_EQ(fraction.size(), 4u) << fraction;  // "0.37"
    // A progress answer has no "result" key, which lets a page tell it from the final one.
    EXPECT_EQ(answers[i].value.contains("result"), false);
  }
  EXPECT_EQ(answers.back().value,
            Value::dictionary({{"returnMessage", "Upload Image Success"}, {"result", true}}));
  EXPECT_EQ(cs.requests("POST", "/v0.1/upload").size(), 1u);
}

TEST_F(UploadBridgeTest, AnUnknownPictureOrARefusalAnswersOnlyAFailure) {
  auto answers = upload("no-such-uuid");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value, failure("参数错误！"));
  // The unknown UUID is refused before anything is sent to the service.
  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());

  cs.failUploads(500);
  answers = upload(keptPicture());
  ASSERT_FALSE(answers.empty());
  // Progress may come before the refusal, so the failure is looked for in the last answer, and the
  // loop below rules out a success at any point.
  EXPECT_EQ(answers.back().value["result"], false);
  for (const auto& answer : answers)
    EXPECT_NE(answer.value["returnMessage"], "Upload Image Success");
}

}  // namespace
