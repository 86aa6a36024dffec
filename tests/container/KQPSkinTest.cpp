// Skins and texts: lookup order with fallbacks, hex colours and fonts.
#include <gtest/gtest.h>

#include "container/ContainerFixture.h"
#include "container/KQPBundle.h"
#include "container/KQPComponentBase.h"
#include "container/KQPI18n.h"
#include "container/KQPSkin.h"
#include "platform/image/Image.h"

namespace {

// Wraps the entries of one dictionary in a property list document; the body holds only key and
// value elements.
std::string plist(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + body + "</dict></plist>";
}

// A 1×1 PNG of the given grey level, so images from different places can be told apart.
std::string png(std::uint8_t level) {
  const auto image = plat::Image::fromPixels(1, 1, plat::Data{level, level, level, 255});
  // PNG is lossless, so the level written here is read back exactly.
  const auto bytes = image.encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// Lays out three places to search: the default skin, the application's own folder and the skin of
// c.one. The component c.two has none, which exercises the other lookup order. Names and keys are
// spread so that each answer shows its source; "icon", for instance, is in all three with the
// levels 10, 20 and 30.
class Skins : public ::testing::Test {
 protected:
  Skins() {
    f.write("default_skin.bundle/color.plist",
            plist("<key>title</key><string>#fff</string><key>shared</key><string>000000</string>"));
    f.write("default_skin.bundle/font.plist",
            plist("<key>big</key><integer>18</integer><key>zero</key><real>12</real>"));
    f.write("default_skin.bundle/icon.png", png(10));
    f.write("default_skin.bundle/skinonly.png", png(11));
    f.write("icon.png", png(20));
    f.write("apponly.png", png(21));
    // "shared" overrides the default skin's black with a half-transparent red, and "bad" has five
    // digits, a length that no colour form uses.
    f.write("c.one_skin.bundle/color.plist",
            plist("<key>shared</key><string>ff000080</string><key>bad</key><string>12345</string>"));
    // "zero" is a number that cannot serve as a font size and "text" is no number, so the two ways
    // a component value can be unusable are both covered.
    f.write("c.one_skin.bundle/font.plist",
            plist("<key>zero</key><integer>0</integer><key>text</key><string>x</string>"));
    f.write("c.one_skin.bundle/icon.png", png(30));
  }
  // An empty image has no pixel to read, so it is reported as -1, which no grey level from 0 to
  // 255 can equal.
  static int level(const plat::Image& image) { return image.isEmpty() ? -1 : image.pixelAt(0, 0)[0]; }

  ContainerFixture f;
};

TEST_F(Skins, ImageLookupOrder) {
  struct Case {
    const char* component;
    const char* name;
    int level;
  };
  // With its own skin: component, default skin, application. Without: application, default skin.
  for (const auto& c :
       {Case{"c.one", "icon", 30}, Case{"c.one", "skinonly", 11}, Case{"c.one", "apponly", 21},
        Case{"c.two", "icon", 20}, Case{"c.two", "skinonly", 11}, Case{"c.two", "apponly", 21},
        Case{"c.two", "missing", -1}})
    EXPECT_EQ(level(KQPSkin::imageNamedComponentID(c.name, c.component)), c.level)
        << c.component << " " << c.name;
  // Without a component the default skin comes first: 10, not the application's 20.
  EXPECT_EQ(level(KQPSkin::imageNamed("icon")), 10);
  // Even an empty image carries the name that was asked for.
  EXPECT_EQ(KQPSkin::imageNamedComponentID("missing", "c.two").name(), "missing");

  // The component passes its own id to the lookup, so the answer is 30, as in the first row above.
  KQPComponentBase component;
  component.setId("c.one");
  EXPECT_EQ(level(component.imageNamed("icon")), 30);
}

TEST_F(Skins, ColoursFallBackToTheDefaultSkinAndRememberTheirKey) {
  const auto shared = KQPSkin::colorWithKeyComponentID("shared", "c.one");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->key(), "shared");
  EXPECT_DOUBLE_EQ(shared->red(), 1);
  // The last two digits of "ff000080" are the alpha: 0x80 is 128 of 255.
  EXPECT_DOUBLE_EQ(shared->alpha(), 128 / 255.0);
  const auto title = KQPSkin::colorWithKeyComponentID("title", "c.one");  // from the default skin
  ASSERT_TRUE(title);
  EXPECT_EQ(title->key(), "title");
  EXPECT_DOUBLE_EQ(title->green(), 1);
  EXPECT_DOUBLE_EQ(title->alpha(), 1);
  // c.two has no skin, so this is the default "000000" and not the red of c.one.
  EXPECT_EQ(KQPSkin::colorWithKeyComponentID("shared", "c.two")->red(), 0);
  EXPECT_EQ(KQPSkin::colorWithKeyComponentID("bad", "c.one"), std::nullopt);
  EXPECT_TRUE(f.log.contains(kqplog::Debug, "Color value 12345 is invalid."));
  EXPECT_EQ(KQPSkin::colorWithKey("missing"), std::nullopt);
}

// Leading "#" signs are dropped, however many there are. Three or four digits are doubled, so
// "#F008" reads as ff, 00, 00, 88, and a form without alpha is opaque. Only the length is checked
// strictly: in "zz00ff" the unreadable pair counts as 0 and leaves plain blue.
TEST(HexColours, Forms) {
  ContainerFixture f;
  struct Case {
    const char* text;
    double r, g, b, a;
  };
  for (const auto& c :
       {Case{"#fff", 1, 1, 1, 1}, Case{"#F008", 1, 0, 0, 0x88 / 255.0}, Case{"00ff00", 0, 1, 0, 1},
        Case{"ff000080", 1, 0, 0, 128 / 255.0}, Case{"##0000ff", 0, 0, 1, 1}, Case{"zz00ff", 0, 0, 1, 1}}) {
    const auto color = KQPResourceValues::kqp_colorWithHexString(c.text);
    ASSERT_TRUE(color) << c.text;
    EXPECT_DOUBLE_EQ(color->red(), c.r) << c.text;
    EXPECT_DOUBLE_EQ(color->green(), c.g) << c.text;
    EXPECT_DOUBLE_EQ(color->blue(), c.b) << c.text;
    EXPECT_DOUBLE_EQ(color->alpha(), c.a) << c.text;
  }
  // Blank text, numbers and null give no colour, and give it silently; 255 is not taken as a
  // packed colour.
  for (const plat::Value& bad :
       {plat::Value("12345"), plat::Value(""), plat::Value(" "), plat::Value(255), plat::Value()})
    EXPECT_EQ(KQPResourceValues::kqp_colorWithHexString(bad), std::nullopt) << bad;
  EXPECT_EQ(f.log.messages(kqplog::Debug).size(), 1u);  // only the text of a wrong length
}

TEST_F(Skins, FontsFallBackWhenTheComponentValueIsZeroOrNotANumber) {
  const auto zero = KQPSkin::fontWithKeyComponentID("zero", "c.one");  // from the default skin
  ASSERT_TRUE(zero);
  EXPECT_EQ(*zero, plat::Font::systemFont(12));
  EXPECT_EQ(zero->key(), "zero");
  // "big" is missing from the component's table. The missing value is logged with the type
  // "(null)" before the default skin supplies 18.
  const auto big = KQPSkin::fontWithKeyComponentID("big", "c.one");
  ASSERT_TRUE(big);
  EXPECT_EQ(*big, plat::Font::systemFont(18));
  EXPECT_EQ(big->key(), "big");
  EXPECT_TRUE(f.log.contains(kqplog::Debug, "字体大小类型错误，期望类型【NSNumber】，实际类型【(null)】"));
  f.log.clear();
  // The component holds a string here and the default skin has no such key, so the fallback finds
  // nothing either.
  EXPECT_EQ(KQPSkin::fontWithKeyComponentID("text", "c.one"), std::nullopt);
  EXPECT_TRUE(f.log.contains(kqplog::Debug, "实际类型【NSString】"));
}

// A miss is not remembered: c.late is found as soon as its folder exists, with no reset in
// between. Blank ids and ids that lead out of the folder, such as "../x", give no bundle.
TEST_F(Skins, MissingComponentBundlesAreSearchedAgain) {
  EXPECT_FALSE(KQPBundle::kqp_skinBundleWithComponentId("c.late"));
  f.write("c.late_skin.bundle/color.plist", plist("<key>k</key><string>#000</string>"));
  EXPECT_TRUE(KQPBundle::kqp_skinBundleWithComponentId("c.late"));
  EXPECT_FALSE(KQPBundle::kqp_skinBundleWithComponentId(" "));
  EXPECT_FALSE(KQPBundle::kqp_skinBundleWithComponentId("../x"));
  EXPECT_NE(KQPBundle::kqp_skinBundleWithComponentId("c.one")->bundlePath(),
            KQPBundle::kqp_skinBundleWithComponentId("c.late")->bundlePath());
}

TEST(Texts, ComponentThenDefaultThenTheKey) {
  ContainerFixture f;
  // This early call matters for the reset further down, because it makes the missing default
  // bundle the remembered answer.
  EXPECT_EQ(KQPI18n::localizedStringWithKey("k"), std::nullopt);  // no default bundle
  f.write("default_i18n.bundle/zh-Hans.lproj/Localizable.strings",
          "/* texts */\n\"hello\" = \"你好\";\n\"both\" = \"默认\";\n// end\n\"quote\" = \"a\\\"b\";");
  f.write("default_i18n.bundle/en.lproj/Localizable.strings", "\"hello\" = \"Hello\";");
  f.write("c.one_i18n.bundle/zh-Hans.lproj/Localizable.strings", "\"both\" = \"组件\";");
  KQPBundle::reset();  // the default bundle is opened once: it was missing before
  struct Case {
    const char* component;
    const char* key;
    const char* expected;
  };
  // "both" is in two tables and the component's wins; "nowhere" is in neither and comes back as
  // itself. The escaped quote in "quote" has to be resolved while the table is read.
  for (const auto& c :
       {Case{"c.one", "both", "组件"}, Case{"c.one", "hello", "你好"}, Case{"c.two", "both", "默认"},
        Case{"c.one", "nowhere", "nowhere"}, Case{"c.two", "quote", "a\"b"}})
    EXPECT_EQ(KQPI18n::localizedStringWithKeyComponentID(c.key, c.component), c.expected) << c.key;

  // "en-US" has no folder of its own and is served by "en.lproj".
  ContainerFixture::setPreferredLanguages({"en-US"});
  EXPECT_EQ(KQPI18n::localizedStringWithKey("hello"), "Hello");
  KQPComponentBase component;
  component.setId("c.one");
  EXPECT_EQ(component.localizedStringWithKey("hello"), "Hello");  // the component has no English table
  // The English default table lacks this key. The Chinese tables have it but are not consulted, so
  // the key itself is returned.
  EXPECT_EQ(component.localizedStringWithKey("both"), "both");
}

}  // namespace
