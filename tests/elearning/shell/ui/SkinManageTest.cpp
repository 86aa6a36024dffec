/*
 * Looks up a skin's colours, pictures and texts and checks which source wins. The colour parser is
 * tested on bare strings. The tests of the fixture write bundle files into a temporary resource
 * folder first and ask afterwards, so that the lookup finds those files. With no skin bundle the
 * built-in colours must hold, and with one its entries replace them property by property.
 */
#include "elearning/shell/ui/SkinManage.h"

#include <gtest/gtest.h>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "platform/app/Device.h"
#include "platform/ui/ColorContrast.h"

namespace {

TEST(SkinColorText, ReadsSixOrEightHexDigitsWithBlanksAroundAndAnyCase) {
  struct Case {
    const char* text;
    std::optional<plat::Color> expected;
  };
  const plat::Color blue(0x39 / 255.0, 0xa5 / 255.0, 0xec / 255.0);
  // Digits seven and eight are the opacity: 00000055 is black at 0x55 = 85 of 255. Six digits mean
  // opaque, so 39a5ec must equal 39a5ecff.
  const Case cases[] = {
      {"00000055", plat::Color(0, 0, 0, 85 / 255.0)},
      {"39a5ecff", blue},
      {" 39A5ECFF\n", blue},
      {"\t39a5ecff ", blue},
      {"39a5ec", blue},
      {"39a5ec\n", blue},
      {"39a5ec88", blue.withAlpha(0x88 / 255.0)},
      // Anything else keeps whatever default the caller had.
      {"39a5e", std::nullopt},
      {"39a5ecf", std::nullopt},
      {"zz0000ff", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SkinManage::getColor(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(SkinColorText, ColourStringKeepsShortTextsAndPrefixesTheRest) {
  EXPECT_EQ(SkinManage::getColor_str("39a5ec"), "39a5ec");
  EXPECT_EQ(SkinManage::getColor_str("39a5ecff"), "#ff");
}

class SkinTest : public TempSandboxTest {
 protected:
  TestResources resources{sandbox};
};

TEST_F(SkinTest, DefaultsHoldWithoutASkinBundleAndColoursKnowTheirProperty) {
  auto skin = SkinManage::shareInstance();
  EXPECT_EQ(skin->bundleName(), "elearning2Bundle");
  const ColorScheme& s = skin->colorScheme();
  EXPECT_EQ(s.segselectedColor, plat::Color::rgb255(0x00, 0x93, 0xFA));
  // The comparison above holds against a colour built without a property name, so the name needs a
  // check of its own.
  EXPECT_EQ(s.segselectedColor.key(), "segselectedColor");
  EXPECT_EQ(s.downloadCancelBtnColor_S, plat::Color(0, 0, 0, 85 / 255.0));
  EXPECT_EQ(s.courseMainHeaderCurrentProgressColor, plat::Color::orangeColor());
  EXPECT_EQ(s.moduleChooseTableViewCellHighlightColor, plat::Color::lightGrayColor());
  // These three are kept as text, not as a parsed colour, and compare with plain strings.
  EXPECT_EQ(s.questionIndexColor, "158cdb");
  EXPECT_EQ(s.qATimeColor, "59ab3c");
  EXPECT_EQ(s.qACatalogColor, "2892d7");
  EXPECT_EQ(SkinManage::shareInstance(), skin);
  // The question lists' times read on their white rows with room to spare.
  EXPECT_GE(plat::contrastRatio(s.nefaqThemeViewCellTimeColor, plat::Color::whiteColor()), 3.2);
}

TEST_F(SkinTest, SkinColourFileOverridesNamedPropertiesOnly) {
  // Each entry takes a different path: ff0000ff parses to opaque red, noSuchProperty must not
  // upset the rest, and an empty or unreadable text leaves the default.
  resources.writeFile("com.jw.zuq.elearning_skin.bundle/color.plist",
                      R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>segselectedColor</key><string>ff0000ff</string>
  <key>noSuchProperty</key><string>00ff00ff</string>
  <key>navThemeTitleColor</key><string></string>
  <key>filterBtnTextColor</key><string>not a colour</string>
  <key>qATimeColor</key><string>11223344</string>
</dict></plist>)");
  auto skin = SkinManage::shareInstance();
  EXPECT_EQ(skin->bundleName(), "com.jw.zuq.elearning_skin");
  const ColorScheme& s = skin->colorScheme();
  EXPECT_EQ(s.segselectedColor, plat::Color::redColor());
  EXPECT_EQ(s.segselectedColor.key(), "segselectedColor");
  EXPECT_EQ(s.navThemeTitleColor, plat::Color::rgb255(0x33, 0x33, 0x33));
  EXPECT_EQ(s.filterBtnTextColor, plat::Color::whiteColor());
  // A text property takes the string as it stands, without parsing it.
  EXPECT_EQ(s.qATimeColor, "11223344");
  EXPECT_EQ(s.questionIndexColor, "158cdb");
}

TEST_F(SkinTest, ImagesComeFromTheSkinThenTheComponentBundleThenTheApp) {
  // The widths tell the sources apart: 4 is the skin's, 8 or 6 the component's, 5 the app's own.
  resources.writeImage("com.jw.zuq.elearning_skin.bundle/both.png", 4, 4, 10);
  resources.writeImage("elearning2Bundle.bundle/both.png", 8, 8, 20);
  resources.writeImage("elearning2Bundle.bundle/component_only.png", 6, 6);
  resources.writeImage("app_only.png", 5, 5);

  EXPECT_EQ(imageFrombundle("both").width(), 4);
  EXPECT_EQ(imageFrombundle("both.png").width(), 4);
  EXPECT_EQ(imageFrombundle("component_only.png").width(), 6);
  EXPECT_EQ(imageFrombundle("app_only").width(), 5);
  // A picture found nowhere comes back empty but still carries the name asked for.
  const plat::Image missing = imageFrombundle("nowhere.png");
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_EQ(missing.name(), "nowhere.png");
}

TEST_F(SkinTest, TextsComeFromTheModulesTableAndMissingKeysShowThemselves) {
  resources.writeFile("elearning2Bundle.bundle/en.lproj/elearning2.strings", "\"lk_confirm\" = \"OK\";\n");
  // The same bundle and language but another table: the lookup must not fall through to it, so
  // only_here comes back as its own key.
  resources.writeFile("elearning2Bundle.bundle/en.lproj/Localizable.strings", "\"only_here\" = \"x\";\n");
  // The language must be set before the first lookup, as the texts lie in en.lproj.
  auto facts = plat::Device::current();
  facts.preferredLanguages = {"en"};
  plat::Device::set(facts);
  EXPECT_EQ(localStringByKey("lk_confirm"), "OK");
  EXPECT_EQ(localStringByKey("only_here"), "only_here");
  EXPECT_EQ(BundleResource(), resources.root() + "/elearning2Bundle.bundle");
}

}  // namespace
