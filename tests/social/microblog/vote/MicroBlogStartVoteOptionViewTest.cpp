/*
 * Puts a vote's option list on a page inside a navigation and hands photos to its first row, then
 * reads the outcome from the option records. The list and the test share one item vector, so an
 * image stored by a row shows up in `items` directly. The first pick starts from the real picker
 * screen and must close it; the later ones call the row without a picker. The photos differ in
 * file size, not pixels, because the byte count decides which resolution is taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VoteFixture.h"
#include "platform/app/Device.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/vote/MicroBlogStartVoteOptionView.h"

namespace {

class VoteOptionPickTest : public VoteScreenTest {
 protected:
  VoteOptionPickTest() {
    nav = ui.showInNavigation(page);
    list->setFrame({{0, 100}, {375, 160}});
    page->view()->addSubview(list);
    list->getNavigationControllerBlock = [this] { return nav; };
    list->setVoteItemArray(items);
    ui.settle();
  }
  // A photo of `width` × (width × 3 / 4) pixels in a file of at least `bytes` bytes (padded after the
  // picture).
  std::shared_ptr<plat::Asset> photo(int width, std::size_t bytes, bool broken = false) {
    const auto path = std::filesystem::path(f.resources()) / ("photo" + std::to_string(counter++) + ".png");
    plat::Data data = broken ? plat::Data(16, 7)
                             : plat::Image::fromPixels(
                                   width, width * 3 / 4,
                                   plat::Data(static_cast<std::size_t>(width) * (width * 3 / 4) * 4, 200))
                                   .encodePNG();
    // Only grows the file. The size is exact as long as the encoded picture is smaller than
    // `bytes`, which the photo one byte under 2 MiB relies on.
    if (data.size() < bytes) data.resize(bytes, 0);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // an asset names it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return std::make_shared<plat::Asset>(plat::AssetType::Photo,
                                         "assets-library://" + path.filename().string(), path.string());
  }
  std::shared_ptr<MicroBlogStartVoteInputContentCell> row(std::size_t i) { return list->rows().at(i); }

  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<MicroBlogStartVoteOptionView> list = std::make_shared<MicroBlogStartVoteOptionView>();
  MicroblogVoteItemList items = std::make_shared<std::vector<MicroblogVoteItem>>(2);
  int counter = 0;
};

TEST_F(VoteOptionPickTest, APickedPhotoIsScaledForItsSizeAndKeptWithTheOption) {
  ASSERT_TRUE(ui.tap(row(0)->imageButton())) << ui.lastFailure();
  ui.runAnimations();
  auto picker = std::dynamic_pointer_cast<QYVImagePickerController>(nav->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maximumSelection(), 1u);

  // Below 2 MiB the full resolution is taken, from 2 MiB the full-screen image: the scene then
  // bounds the long side to 960.
  const auto facts = plat::Device::current();
  const int screenWidth = static_cast<int>(facts.screenWidth * facts.screenScale);
  // On a screen 960 or more pixels wide both photos could come out 960 wide, and the two cases
  // would look alike.
  ASSERT_LT(screenWidth, 960);
  // 2 × 1024 × 1024 − 1 bytes, the last size below the limit.
  QYVAssetList small = {photo(2000, 2097151)};
  row(0)->didSelectAssets(picker.get(), small, false);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), page);
  ASSERT_TRUE((*items)[0].image);
  EXPECT_EQ((*items)[0].image->pixelWidth(), 960);
  QYVAssetList large = {photo(2000, 2097152)};
  row(0)->didSelectAssets(nullptr, large, false);
  EXPECT_EQ((*items)[0].image->pixelWidth(), screenWidth);

  // A photo that cannot be read leaves the option as it was.
  const auto kept = (*items)[0].image;
  QYVAssetList broken = {photo(0, 0, true)};
  row(0)->didSelectAssets(nullptr, broken, false);
  // Shared pointers are compared, so this asks for the very same image, not one of equal size.
  EXPECT_EQ((*items)[0].image, kept);

  // Switching pictures off and on shows the picture again.
  list->setHideImageView(true);
  EXPECT_TRUE(row(0)->imageButton()->isHidden());
  list->setHideImageView(false);
  EXPECT_EQ(row(0)->imageButton()->imageForState(plat::kStateNormal).pixelWidth(), kept->pixelWidth());
  EXPECT_TRUE((*items)[0].image);
}

}  // namespace
