#pragma once
// Host pages for the input components: a page in a navigation controller that keeps its
// navigation bar when told, with helpers for the photo library and the HUDs of the window.

#include <filesystem>
#include <fstream>

#include "EditorFixture.h"
#include "platform/image/Image.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/editor/ForumInputPictures.h"
#include "social/forum/editor/SelectAtMemberDelegate.h"

class HostPage : public plat::ViewController, public ForumNavHiddenPage {
 public:
  std::string className() const override { return "HostPage"; }
  void setIsNextNavHidden(bool hidden) override { nextNavHidden.push_back(hidden); }
  std::vector<bool> nextNavHidden;
};

// The section member list's stand-in: remembers how it was made and who hears the pick.
class MemberListPage : public plat::ViewController, public SelectAtMemberPage {
 public:
  void setSelectAtMemberDelegate(std::weak_ptr<SelectAtMemberDelegate> d) override {
    delegate = std::move(d);
  }
  plat::Value arguments;
  std::weak_ptr<SelectAtMemberDelegate> delegate;
};

class ComponentTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    navigation = ui->showInNavigation(page);
    ui->settle();
    plat::AssetsLibrary::setRootPath(sandbox.path("Photos"));
    ForumScreenFactory::registerScreen(SelectAtMemberPage::kClassName, [this](const plat::Value& arguments) {
      auto list = std::make_shared<MemberListPage>();
      list->arguments = arguments;
      memberLists.push_back(list);
      return list;
    });
  }
  void TearDown() override {
    ForumScreenFactory::reset();
    plat::AssetsLibrary::reset();
    EditorTest::TearDown();
  }

  // A picture of w × h pixels at scale 1.
  static plat::Image picture(int w = 40, int h = 30, std::uint8_t shade = 90) {
    return plat::Image::fromPixels(w, h, plat::Data(static_cast<std::size_t>(w) * h * 4, shade), 1);
  }
  // A photo-library asset of a JPEG picture, padded to `padding` more bytes.
  std::shared_ptr<plat::Asset> asset(const std::string& name, const plat::Image& image,
                                     std::size_t padding = 0) {
    const auto folder = std::filesystem::path(plat::AssetsLibrary::rootPath()) / "Album";
    std::filesystem::create_directories(folder);
    const plat::Data bytes = image.encodeJPEG(0.9);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string zeros(padding, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    out.close();
    return std::make_shared<plat::Asset>(
        plat::AssetType::Photo, plat::AssetsLibrary::assetURLFor("Album", name), (folder / name).string());
  }
  QYVAssetList assets(std::size_t count) {
    QYVAssetList out;
    for (std::size_t i = 0; i < count; ++i)
      out.push_back(asset("p" + std::to_string(i) + ".jpg", picture()));
    return out;
  }
  // The texts of the HUDs shown on the window.
  std::vector<std::string> hudTexts() const {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(window))
      if (hud->isShown())
        texts.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
    return texts;
  }
  void advance(double seconds) {
    time.advance(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    ui->settle();
  }
  std::string topClass() const { return navigation->topViewController()->className(); }

  std::shared_ptr<HostPage> page = std::make_shared<HostPage>();
  std::shared_ptr<plat::NavigationController> navigation;
  std::vector<std::shared_ptr<MemberListPage>> memberLists;
};
