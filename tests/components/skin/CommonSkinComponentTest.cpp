// The common skin component at start-up: the bars made afterwards carry the default skin's look,
// and what the skin lacks stays the platform's default.
#include "components/skin/CommonSkinComponent.h"

#include <gtest/gtest.h>

#include "container/ContainerFixture.h"
#include "container/KQPWendel.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Color;

// The body is inserted as it stands, so it must already be valid plist XML. An empty body gives an
// empty dictionary, which is how a test describes a skin without entries.
std::string plist(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + body + "</dict></plist>";
}

// Each of the four bytes of a pixel gets `level`, alpha included: png(8, 4, 10) fills 8 * 4 * 4 =
// 128 bytes with 10. A test can then recognise an image by its size or by one channel.
std::string png(int width, int height, std::uint8_t level) {
  plat::Data pixels(static_cast<std::size_t>(width * height * 4), level);
  const auto bytes = plat::Image::fromPixels(width, height, pixels).encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// The value must be a complete element, such as "<integer>19</integer>", so that one helper serves
// both the colour strings and the font sizes.
std::string entry(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key>" + value;
}

// The constructor only registers the component and shows the window. Each test starts the
// container itself through start(), after writing any images its skin should have.
class SkinTest : public ::testing::Test {
 protected:
  SkinTest() {
    plat::ClassFactory::shared().registerClass<CommonSkinComponent>("CommonSkinComponent");
    window->makeKeyAndVisible();
  }
  ~SkinTest() override { window->setRootViewController(nullptr); }

  // Both plists are written before initialize(), because the tests look at the bars right after
  // this returns, without pumping the main loop. The instance is reset first so that initialize()
  // works on a new container that reads the configuration written here. Bars meant to show the
  // skin must be created after this call.
  void start(const std::string& colors, const std::string& fonts) {
    f.write("default_skin.bundle/color.plist", plist(colors));
    f.write("default_skin.bundle/font.plist", plist(fonts));
    KQPWendel::resetInstance();
    f.writeConfig(R"({"stage": "dev", "env": 8})");
    const std::string skin = R"({"namespace": "com.jw.vqj", "name": "commonskin"})";
    f.writeDeclarations(R"([{"component": )" + skin + R"(, "ios": "CommonSkinComponent"}])",
                        R"([{"component": )" + skin + R"(, "properties": [], "event": []}])");
    KQPWendel::instance()->initialize();
  }

  ContainerFixture f;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
};

TEST_F(SkinTest, AFullSkinDressesEveryNewBar) {
  // The three images have different widths, 8, 3 and 60, so each width checked below tells which
  // file was used.
  f.write("default_skin.bundle/general_top_icon_background_image.png", png(8, 4, 10));
  f.write("default_skin.bundle/general_top_icon_back_normal.png", png(3, 3, 20));
  f.write("default_skin.bundle/general_icon_searchbar_background_image.png", png(60, 40, 30));
  // Starts from a style other than 0, so that the 0 expected below proves start-up changed it.
  plat::Application::shared().setStatusBarStyle(1);
  // "color_10" is given although a background image exists; in the test without images the same
  // entry fills the bar, so here it checks that the image takes precedence.
  start(entry("color_1", "<string>#112233</string>") + entry("color_2", "<string>#445566</string>") +
            entry("color_3", "<string>#778899</string>") + entry("color_10", "<string>#ff0000</string>"),
        entry("character_1", "<integer>19</integer>") + entry("character_4", "<integer>13</integer>"));

  EXPECT_EQ(plat::Application::shared().statusBarStyle(), 0);

  plat::NavigationBar bar;
  // The skin's image, not the colour; only its centre point stretches.
  ASSERT_FALSE(bar.backgroundImage().isEmpty());
  EXPECT_EQ(bar.backgroundImage().width(), 8);
  EXPECT_EQ(bar.backgroundImage().pixelAt(0, 0)[0], 10);
  EXPECT_EQ(bar.backgroundImage().capInsets(), (plat::Image::EdgeInsets{2, 4, 2, 4}));
  EXPECT_EQ(bar.tintColor(), Color::rgb255(0x44, 0x55, 0x66));
  EXPECT_EQ(bar.titleColor(), Color::rgb255(0x11, 0x22, 0x33));
  ASSERT_TRUE(bar.titleFont());
  EXPECT_EQ(bar.titleFont()->pointSize(), 19);
  const auto& navigation = plat::Appearance::navigationBar();
  EXPECT_EQ(navigation.backIndicatorImage.width(), 3);
  EXPECT_EQ(navigation.backIndicatorTransitionMaskImage.width(), 3);

  // A screen opened afterwards: its bar's back button shows the skin's back image in its tint.
  auto first = std::make_shared<plat::ViewController>();
  // A back button appears only when a screen lies beneath the top one, so a titled first screen is
  // shown and a second is pushed over it.
  first->setTitle("Inbox");
  const auto nav = ui.showInNavigation(first);
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  const auto back = nav->navigationBar()->backButton();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->imageForState(plat::kStateNormal).width(), 3);
  EXPECT_EQ(back->tintColor(), Color::rgb255(0x44, 0x55, 0x66));
  EXPECT_EQ(nav->navigationBar()->titleLabel()->textColor(), Color::rgb255(0x11, 0x22, 0x33));

  // Bar button items: the system font of 16 in the normal state.
  const auto item = std::make_shared<plat::BarButtonItem>("Done", plat::BarButtonItem::Style::Plain);
  // The size 16 is not among the font entries given above, 19 and 13, so it comes from the
  // component and not from the skin.
  const auto button = std::dynamic_pointer_cast<plat::Button>(item->barView());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->titleLabel()->font().pointSize(), 16);

  plat::SearchBar search;
  EXPECT_EQ(search.backgroundImage().width(), 60);
  // The insets are 30, 20, 9 and 39. Vertically 30 + 9 leaves one of the 40 rows, and horizontally
  // 20 + 39 leaves one of the 60 columns, so a single pixel stretches.
  EXPECT_EQ(search.backgroundImage().capInsets(), (plat::Image::EdgeInsets{30, 20, 40 - 31, 60 - 21}));
  EXPECT_EQ(search.cancelButton()->titleColorForState(plat::kStateNormal), Color::rgb255(0x77, 0x88, 0x99));
  EXPECT_EQ(search.cancelButton()->titleLabel()->font().pointSize(), 13);
  // at() throws when no attributes are set for the normal state, so a missing entry fails the test
  // here.
  const auto& inSearch =
      plat::Appearance::barButtonItemInSearchBar().titleTextAttributes.at(plat::kStateNormal);
  EXPECT_EQ(inSearch.shadowOffset, (plat::Size{0, 0}));
}

TEST_F(SkinTest, WithoutImagesTheBarsAreFilledWithTheSkinColours) {
  // Red and green are given for the two backgrounds so that a mix-up of "color_10" for the
  // navigation bar and "color_11" for the search bar would show in the pixels.
  start(entry("color_1", "<string>#112233</string>") + entry("color_10", "<string>#ff0000</string>") +
            entry("color_11", "<string>#00ff00</string>"),
        "");
  plat::NavigationBar bar;
  const auto& image = bar.backgroundImage();
  ASSERT_FALSE(image.isEmpty());
  // With no image file the component supplies a plain one of 30 by 20; "#ff0000" has no alpha part
  // and comes out opaque, as {255, 0, 0, 255}.
  EXPECT_EQ(image.width(), 30);
  EXPECT_EQ(image.height(), 20);
  EXPECT_EQ(image.pixelAt(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  // "color_1" without "character_1": the colour only.
  EXPECT_EQ(bar.titleColor(), Color::rgb255(0x11, 0x22, 0x33));
  EXPECT_FALSE(bar.titleFont());
  // The back indicator has no colour to fall back on, so it stays empty.
  EXPECT_TRUE(plat::Appearance::navigationBar().backIndicatorImage.isEmpty());

  plat::SearchBar search;
  ASSERT_FALSE(search.backgroundImage().isEmpty());
  EXPECT_EQ(search.backgroundImage().pixelAt(0, 0), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
}

TEST_F(SkinTest, WhatTheSkinLacksStaysThePlatformDefault) {
  // Made before start() to capture the cancel button's colour while no skin is applied; the last
  // check compares with it instead of a fixed colour, so it holds whatever the platform's default
  // is.
  const plat::SearchBar before;
  const Color defaultCancel = before.cancelButton()->titleColorForState(plat::kStateNormal);
  // The component still runs here, with two empty dictionaries, so the checks cover what it does
  // about absent keys and not a container without it.
  start("", "");
  plat::NavigationBar bar;
  EXPECT_FALSE(bar.titleColor());
  EXPECT_FALSE(bar.titleFont());
  // An empty map means no state was given attributes at all, not even ones with default values.
  EXPECT_TRUE(plat::Appearance::barButtonItemInSearchBar().titleTextAttributes.empty());
  plat::SearchBar search;
  EXPECT_EQ(search.cancelButton()->titleColorForState(plat::kStateNormal), defaultCancel);
}

}  // namespace
