// The avatar choice the section pages share, where the pages differ: whether an album picture
// is scaled for the avatar scene before the crop and whether the album picker hides the tab bar;
// and the cropped square reaching the page once the cropper has left the stack.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/categories/ZXUImageScenes.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumAvatarPicker.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumScreenFixture.h"
#include "uikit/media/picker/QYVImagePickerController.h"

namespace {

class ForumAvatarPickerTest : public ForumScreenTest {
 protected:
  void open(ForumAvatarPicker::Options options) {
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    page = std::make_shared<plat::ViewController>();
    navigation->pushViewController(page, false);
    ui.settle();
    cropped.clear();
    topAtCrop.clear();
    picker = ForumAvatarPicker::create(page, options, [this](const plat::Image& image) {
      cropped.push_back(image);
      topAtCrop.push_back(navigation->topViewController());
    });
  }
  // A library photo of that size, within the screen so that the library hands it over whole.
  std::shared_ptr<plat::Asset> asset(int width, int height) {
    const std::string path = f.resources() + "/avatar.png";
    const auto png =
        plat::Image::fromPixels(width, height, plat::Data(std::size_t(width) * std::size_t(height) * 4, 120))
            .encodePNG();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://" + path, path);
  }
  template <class Page>
  std::shared_ptr<Page> top() const {
    return std::dynamic_pointer_cast<Page>(navigation->topViewController());
  }

  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<plat::ViewController> page;
  std::shared_ptr<ForumAvatarPicker> picker;
  std::vector<plat::Image> cropped;
  std::vector<plat::ViewControllerPtr> topAtCrop;
};

TEST_F(ForumAvatarPickerTest, AnAlbumPictureIsScaledAndThePickerHidesTheTabBarOnlyWhereThePageAsks) {
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Authorized);
  for (const bool asked : {false, true}) {
    open({.scaleAlbumPictures = asked, .albumPickerHidesBottomBar = asked});
    picker->showSourceSheet();
    ASSERT_TRUE(ui.pressAlertButton(ForumComponentHelper::localizedString(ForumAvatarPicker::kAlbumKey)));
    ui.runAnimations();
    const auto album = top<QYVImagePickerController>();
    ASSERT_TRUE(album) << asked;
    EXPECT_EQ(album->hidesBottomBarWhenPushed(), asked);

    // Taller than the avatar scene keeps, so that scaling shows in the size.
    QYVAssetList assets{asset(300, 1100)};
    const plat::Image original = assets[0]->defaultRepresentation().fullScreenImage();
    ASSERT_EQ(original.pixelHeight(), 1100);
    picker->didSelectAssets(album.get(), assets, false);
    ui.runAnimations();
    const auto cropper = top<plat::ImageCropViewController>();
    ASSERT_TRUE(cropper) << asked;
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "the album picker has gone";
    const plat::Image expected =
        asked ? zxu_scaleImageForScenes(original, ForumAvatarPicker::kScene) : original;
    if (asked) {
      ASSERT_LT(expected.pixelHeight(), 1100);
    }
    EXPECT_EQ(cropper->originalImage().pixelHeight(), expected.pixelHeight()) << asked;
    EXPECT_EQ(cropper->originalImage().pixelWidth(), expected.pixelWidth()) << asked;

    cropper->cropImage();
    ui.runAnimations();
    ASSERT_EQ(cropped.size(), 1u) << asked;
    EXPECT_TRUE(
        cropped[0].samePixels(plat::ImageCropViewController::centredSquare(cropper->originalImage())));
    EXPECT_EQ(topAtCrop[0], page) << "the cropper leaves before the page gets the picture";
    navigation->popToRootViewController(false);
    ui.settle();
  }
}

}  // namespace
