/*
 * Exercises the device plugin from a web page's side: the page's script calls an action through
 * the plugin runtime, native screens open and are tapped, and the answer is read back from a list
 * in the page. Choosing photos copies them into a cache folder under digest names and stores a map
 * from each copy to its photo's address, which a later choice uses to mark the same photos again.
 * The remaining tests cover refused writes, cancelling, failure, the photo browser and the
 * redrawing of turned images.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/categories/ZXUStringEncrypt.h"
#include "platform/files/Sandbox.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"
#include "support/RefusedWrite.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/picker/QYVImagePickerCell.h"
#include "web/plugin/PluginFixture.h"
#include "web/plugin/QYVDeviceApi.h"

namespace fs = std::filesystem;

namespace {

using plugintest::PluginTest;

// Each answer lands in got with "ok " or "error " in front, so the tests can tell which callback
// ran and count the answers. The options object travels as the single element of the argument
// array.
constexpr const char* kDevicePage =
    "<title>Device</title><script>var got = [];"
    "function run(action, options) { PluginRuntime.exec(function (x) { got.push('ok ' + JSON.stringify(x)); "
    "},"
    " function (e) { got.push('error ' + e); }, 'QYVDeviceApi', action, [options]); }</script>";

class DeviceApiTest : public PluginTest {
 protected:
  // The album is filled before the page opens, so the four photos are there when a picker first
  // lists them. Their widths run from 40 to 43, which makes the images differ.
  DeviceApiTest() {
    for (int i = 0; i < 4; ++i)
      media_test::addToAlbum("Camera Roll", "IMG_0" + std::to_string(i) + ".png", 40 + i, 30);
    page("index.html", kDevicePage);
    controller = QYVPluginWebController::create();
    controller->setStartPage("index.html");
    open(controller);
  }

  // Runs imageChoose and answers the picker it opens, with its photos listed.
  std::shared_ptr<QYVImagePickerController> choose(const std::string& options) {
    eval(controller, "run('imageChoose', " + options + ")");
    std::shared_ptr<QYVImagePickerController> picker;
    // The picker is looked up anew on each poll, since it stays null until the navigation
    // controller is presented, and its assets arrive later still. Four is the number of photos the
    // constructor added.
    waitFor([&] {
      const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(
          ui.window().rootViewController()->presentedViewController());
      picker = navigation
                   ? std::dynamic_pointer_cast<QYVImagePickerController>(navigation->topViewController())
                   : nullptr;
      return picker && picker->assets().size() == 4;
    });
    ui.runAnimations();
    return picker;
  }
  // Marks the photos (1 is the first photo after the camera cell) and sends them.
  plat::Value pick(const std::shared_ptr<QYVImagePickerController>& picker, std::vector<long> items) {
    // Item 0 is the camera cell, so item 3 is the photo at assets().at(2). The order of the list
    // is the order of marking, which the answer has to follow.
    for (const long item : items) {
      const auto cell = std::dynamic_pointer_cast<QYVImagePickerCell>(
          picker->collectionView()->cellForItem(plat::IndexPath::forItem(item, 0)));
      EXPECT_TRUE(cell && ui.tap(cell->circleButton())) << ui.lastFailure();
    }
    // Read before the send button is tapped; the wait below ends as soon as the count differs from
    // this.
    const std::string before = eval(controller, "got.length");
    EXPECT_TRUE(ui.tap(picker->rightSendBtn())) << ui.lastFailure();
    ui.runAnimations();
    waitFor([&] { return eval(controller, "got.length") != before; });
    const std::string answer = eval(controller, "got[got.length - 1]");
    // rfind with position 0 asks whether the text starts with "ok ". Those three characters are
    // cut off before the rest is parsed as JSON.
    EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    return plat::Value::fromJSON(answer.substr(3));
  }
  static std::vector<std::string> cachedFiles() {
    std::vector<std::string> names;
    // With an error code passed in, a folder that does not exist gives an empty list and no
    // exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(QYVDeviceApi::cacheFolder(), error))
      names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make lists comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::shared_ptr<QYVPluginWebController> controller;
};

TEST_F(DeviceApiTest, CacheFolderLiesInsideTheTemporaryFolder) {
  EXPECT_EQ(QYVDeviceApi::cacheFolder(), plat::Sandbox::temporary() + "/kQYVDeviceApiCache");
  EXPECT_EQ(QYVDeviceApi::cachedFileNameForKey(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
  // No address: the digest of the empty text, never an empty file name.
  EXPECT_EQ(QYVDeviceApi::cachedFileNameForKey(std::nullopt), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(QYVDeviceApi::cachedFileNameForKey(std::string()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(DeviceApiTest, ChosenPhotosAnswerAsMD5NamedCopiesInSelectionOrderAndAreRemembered) {
  auto picker = choose("{limit: 3}");
  EXPECT_EQ(picker->maximumSelection(), 3u);
  EXPECT_TRUE(picker->selectedAssets().empty());
  const auto third = picker->assets().at(2), first = picker->assets().at(0);
  // Marked third photo first, so paths[0] belongs to the third photo and paths[1] to the first,
  // against the album's order.
  const plat::Value paths = pick(picker, {3, 1});
  ASSERT_EQ(paths.size(), 2u);
  const std::string folder = QYVDeviceApi::cacheFolder() + "/";
  const auto& a = third->defaultRepresentation().url();
  const auto& b = first->defaultRepresentation().url();
  // The file name is the digest of the photo's address and not of its pixels, so one photo keeps
  // its name from one choice to the next.
  EXPECT_EQ(paths[0].stringValue(), folder + zxu_md5String32(a));
  EXPECT_EQ(paths[1].stringValue(), folder + zxu_md5String32(b));
  for (const auto& path : paths.arrayItems())
    EXPECT_FALSE(plat::Image::fromFile(path.stringValue()).isEmpty());
  // The map runs from the path of the copy to the address of the original, which is the direction
  // needed when the page hands paths back.
  EXPECT_EQ(QYVPluginDeviceApiSaveManager::instance().getDeviceApiImageChooseDic(),
            plat::Value::dictionary({{paths[0].stringValue(), a}, {paths[1].stringValue(), b}}));
  EXPECT_EQ(ui.window().rootViewController()->presentedViewController(), nullptr);

  // The paths handed back pre-select those photos in that order; unknown paths fall away.
  picker = choose(R"({imgs: [")" + paths[1].stringValue() + R"(", "/elsewhere/x", ")" +
                  paths[0].stringValue() + R"("]})");
  ASSERT_EQ(picker->selectedAssets().size(), 2u);
  EXPECT_EQ(picker->selectedAssets()[0]->defaultRepresentation().url(), b);
  EXPECT_EQ(picker->selectedAssets()[1]->defaultRepresentation().url(), a);
  // No limit from the page: the picker's own, so something can be chosen.
  EXPECT_EQ(picker->maximumSelection(), 9u);

  // Choosing again replaces the folder: only the new copies (and the map) are left.
  ASSERT_TRUE(ui.tap(std::dynamic_pointer_cast<QYVImagePickerCell>(
                         picker->collectionView()->cellForItem(plat::IndexPath::forItem(3, 0)))
                         ->circleButton()));  // unmark the third photo
  const plat::Value again = pick(picker, {4});
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0], paths[1]);  // the same photo gives the same name
  // Two copies and the map file remain; the copy of the third photo from the earlier choice is
  // gone.
  EXPECT_EQ(cachedFiles(), (std::vector<std::string>{fs::path(again[0].stringValue()).filename().string(),
                                                     fs::path(again[1].stringValue()).filename().string(),
                                                     "deviceApiImageChoose.plist"}));
}

// The map is what the page's paths lead back by: a write the store refused is told, never taken
// for kept.
TEST_F(DeviceApiTest, AChoiceMapTheStoreRefusesIsToldAsNotKept) {
  auto& store = QYVPluginDeviceApiSaveManager::instance();
  const auto map = plat::Value::dictionary({{"/copies/a", "assets-library://a"}});
  // Saving does not create the folder, as the last check of this test shows, so it has to be there
  // beforehand.
  fs::create_directories(QYVDeviceApi::cacheFolder());
  {
    // The refusal covers this block. The same save is repeated after it, so the refused write is
    // the one thing that differs.
    support::RefusedFile refused(fs::path(QYVDeviceApi::cacheFolder()) /
                                 QYVPluginDeviceApiSaveManager::kPlistName);
    EXPECT_FALSE(store.saveDeviceApiImageChooseDic(map));
  }
  EXPECT_TRUE(store.saveDeviceApiImageChooseDic(map));
  EXPECT_EQ(store.getDeviceApiImageChooseDic(), map);
  fs::remove_all(QYVDeviceApi::cacheFolder());
  EXPECT_FALSE(store.saveDeviceApiImageChooseDic(map)) << "no folder to keep it in";
}

TEST_F(DeviceApiTest, CancelKeepsThePreviousCopiesAndAnswersNothingToThePage) {
  const plat::Value paths = pick(choose("{limit: 2}"), {1});
  // The listing includes the map file, so the comparison after the cancel covers the copies and
  // the map together.
  const auto before = cachedFiles();
  auto picker = choose("{}");
  ASSERT_TRUE(ui.tap(picker->navigationItem().leftBarButtonItems().at(0))) << ui.lastFailure();
  ui.runAnimations();
  turn();
  EXPECT_EQ(ui.window().rootViewController()->presentedViewController(), nullptr);
  // The one answer is from the first choice: cancelling calls neither the success nor the error
  // callback.
  EXPECT_EQ(eval(controller, "got.length"), "1");
  EXPECT_EQ(cachedFiles(), before);
  EXPECT_EQ(QYVPluginDeviceApiSaveManager::instance().getDeviceApiImageChooseDic().size(), 1u);
  (void)paths;
}

TEST_F(DeviceApiTest, PickerFailureAnswersTheErrorText) {
  // Opening the picker through the page leaves a call waiting for its answer, which the failure
  // below is going to settle.
  auto picker = choose("{}");
  const auto plugin =
      std::dynamic_pointer_cast<QYVDeviceApi>(controller->runtime()->getCommandInstance("QYVDeviceApi"));
  ASSERT_NE(plugin, nullptr);
  // Calls the picker's failure callback directly. The page receives a fixed text, and the error's
  // own domain and code do not show up in it.
  plugin->failedSelectAssetWithError(picker.get(), plat::Error("x", 1));
  ui.runAnimations();
  waitFor([&] { return eval(controller, "got.length") == "1"; });
  EXPECT_EQ(eval(controller, "got[0]"), "error failedSelectAssetWithError");
}

TEST_F(DeviceApiTest, PicViewPresentsTheBrowserAtThePositionAndATapClosesIt) {
  // Position 7 lies beyond the two images, and the browser must still open.
  eval(controller,
       "run('picView', {imgs: ['https://trusted.example/a.png', 'https://trusted.example/b.png'], position: "
       "7})");
  turn();
  ui.runAnimations();
  const auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(
      ui.window().rootViewController()->presentedViewController());
  ASSERT_NE(browser, nullptr);
  const auto plugin =
      std::dynamic_pointer_cast<QYVDeviceApi>(controller->runtime()->getCommandInstance("QYVDeviceApi"));
  EXPECT_EQ(plugin->multiPhotoController(), browser);
  EXPECT_TRUE(browser->isNavigationBarHidden());
  // Stands in for a tap on the photo by calling the browser's callback on the plugin, which both
  // closes the browser and lets go of it.
  plugin->singleClickForQYVMultiPhotoController(0);
  ui.runAnimations();
  turn();
  ui.runAnimations();
  EXPECT_EQ(ui.window().rootViewController()->presentedViewController(), nullptr);
  EXPECT_EQ(plugin->multiPhotoController(), nullptr);
  EXPECT_EQ(eval(controller, "got.length"), "0");  // picView answers nothing
}

TEST_F(DeviceApiTest, FixOrientationRedrawsUpright) {
  // Two pixels side by side, red then blue, stored turned.
  plat::Data pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  const plat::Image stored = plat::Image::fromPixels(2, 1, pixels);
  // An image that is already upright comes back with the same pixels.
  EXPECT_TRUE(qyv_fixOrientation(stored).samePixels(stored));
  struct Case {
    plat::Image::Orientation orientation;
    int width, height;
  };
  // A quarter turn swaps the sides, so 2x1 becomes 1x2; a half turn or a mirroring keeps them.
  for (const Case& c :
       {Case{plat::Image::Orientation::Right, 1, 2}, Case{plat::Image::Orientation::Left, 1, 2},
        Case{plat::Image::Orientation::Down, 2, 1}, Case{plat::Image::Orientation::UpMirrored, 2, 1}}) {
    const plat::Image shown = stored.withOrientation(c.orientation);
    const plat::Image upright = qyv_fixOrientation(shown);
    EXPECT_EQ(upright.orientation(), plat::Image::Orientation::Up);
    EXPECT_EQ(upright.pixelWidth(), c.width);
    EXPECT_EQ(upright.pixelHeight(), c.height);
    // The turned image already reports its size as seen, so redrawing must not change it.
    EXPECT_EQ(upright.width(), shown.width());
    EXPECT_EQ(upright.height(), shown.height());
    // Given the plain pixels and the orientation separately, the second function must arrive at
    // the same picture.
    EXPECT_TRUE(qyv_fixAsOrientation(stored, c.orientation).samePixels(upright));
  }
  // Turned clockwise, the first stored pixel ends on top; turned half round, on the right.
  EXPECT_EQ(qyv_fixOrientation(stored.withOrientation(plat::Image::Orientation::Right)).pixelAt(0, 0)[0],
            255);
  // Index 0 is the red channel: 255 for the red pixel and 0 for the blue one, so this shows where
  // the red pixel went.
  EXPECT_EQ(qyv_fixOrientation(stored.withOrientation(plat::Image::Orientation::Down)).pixelAt(1, 0)[0], 255);
  EXPECT_EQ(qyv_fixOrientation(stored.withOrientation(plat::Image::Orientation::UpMirrored)).pixelAt(1, 0)[0],
            255);
}

}  // namespace
