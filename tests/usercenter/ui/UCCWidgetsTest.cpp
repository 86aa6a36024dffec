// The user centre's skin lookups and form widgets: the text field with its rules, the dismiss
// cross, the line view, the chevron and the launch image.
#include <gtest/gtest.h>

#include "UCComponentFixture.h"
#include "container/KQPBundle.h"
#include "platform/app/Device.h"
#include "platform/app/SystemFacts.h"
#include "platform/ui/GraphicsContext.h"
#include "usercenter/ui/UCCArrowView.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCDismissButton.h"
#include "usercenter/ui/UCCImage.h"
#include "usercenter/ui/UCCLineView.h"
#include "usercenter/ui/UCCTextField.h"
#include "usercenter/ui/UIImage+UCComponentHelper.h"

namespace {

using plat::Color;
using plat::Rect;

// Red, green and blue all equal `level`, so one byte of one pixel tells which file was loaded:
// png(40) comes back from the skin as pixelAt(0, 0)[0] == 40.
std::string png(std::uint8_t level, int width = 1, int height = 1) {
  plat::Data rgba;
  for (int i = 0; i < width * height; ++i)
    rgba.insert(rgba.end(), {level, level, level, 255});
  const auto bytes = plat::Image::fromPixels(width, height, rgba).encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

class UCCWidgetsTest : public UCComponentTest {
 protected:
  // The component's skin: a colour plist and images.
  void writeSkin(const std::string& colors) {
    // `colors` is pasted unescaped between the dict tags, so it must be whole key and string pairs
    // as color() builds them. An empty text gives a skin with no colours that still has its
    // delete.png.
    f.write(
        "com.jw.vqj.uc_component_skin.bundle/color.plist",
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + colors + "</dict></plist>");
    f.write("com.jw.vqj.uc_component_skin.bundle/delete.png", png(40));
    // Resetting after both writes makes the next lookup start from the files just written.
    KQPBundle::reset();
  }
  static std::string color(const std::string& key, const std::string& hex) {
    return "<key>" + key + "</key><string>" + hex + "</string>";
  }
  static Color rgb(int r, int g, int b) { return Color::rgb255(r, g, b); }
};

TEST_F(UCCWidgetsTest, SkinLookupsUseTheComponentsSkin) {
  writeSkin(color("UCCViewBackgroundColor", "#102030"));
  f.write(
      "default_skin.bundle/color.plist",
      R"(<?xml version="1.0"?><plist version="1.0"><dict><key>Fallback</key><string>#010203</string></dict></plist>)");
  // The default skin was written after writeSkin() had done its own reset, so the bundles are
  // reset once more before the first lookup.
  KQPBundle::reset();
  EXPECT_EQ(UCCColor::colorWithKey("UCCViewBackgroundColor"), rgb(16, 32, 48));
  // "Fallback" stands only in the default skin, so finding it shows that the lookup goes on there
  // when the component's skin lacks a key. A key that neither skin has gives an empty colour.
  EXPECT_EQ(UCCColor::colorWithKey("Fallback"), rgb(1, 2, 3));
  EXPECT_FALSE(UCCColor::colorWithKey("Missing"));
  EXPECT_EQ(UCCImage::imageNamed("delete.png").pixelAt(0, 0)[0], 40);
  const auto missing = UCCImage::imageNamed("nothing.png");
  EXPECT_TRUE(missing.isEmpty());
  // An image that is not found is empty but still carries the name it was asked for by.
  EXPECT_EQ(missing.name(), "nothing.png");
}

TEST_F(UCCWidgetsTest, TextFieldInsetsItsTextAndTakesTheSkinsLook) {
  writeSkin(color("UCCTextFieldBackgroundColor", "#ffffff") + color("UCCTextFieldTextColor", "#333333") +
            color("UCCTextFieldPlaceHolderTextColor", "#999999") +
            color("UCCSegmentLineBackgroundColor", "#dddddd"));
  auto field = std::make_shared<UCCTextField>(Rect{{0, 0}, {300, 44}});
  EXPECT_TRUE(field->clipsToBounds());
  EXPECT_EQ(field->backgroundColor(), rgb(255, 255, 255));
  // #333333 is 3 × 16 + 3 = 51 in each channel; #999999 below is 153 by the same sum.
  EXPECT_EQ(field->textColor(), rgb(51, 51, 51));
  EXPECT_EQ(field->font().pointSize(), 15);
  EXPECT_EQ(field->clearButtonMode(), plat::TextField::ViewMode::WhileEditing);
  EXPECT_EQ(field->clearButtonImage(plat::kStateNormal).pixelAt(0, 0)[0], 40);
  EXPECT_EQ(field->clearButtonImage(plat::kStateHighlighted).pixelAt(0, 0)[0], 40);
  // The text keeps 15 points clear at the left and at the right, 300 - 2 × 15 = 270, and has the
  // full height. Shown and edited text share one rectangle, so the text does not jump when editing
  // begins.
  EXPECT_EQ(field->textRectForBounds(field->bounds()), (Rect{{15, 0}, {270, 44}}));
  EXPECT_EQ(field->editingRectForBounds(field->bounds()), (Rect{{15, 0}, {270, 44}}));
  field->setPlaceholder("Account");
  EXPECT_EQ(field->placeholder(), "Account");
  EXPECT_EQ(field->placeholderColor(), rgb(153, 153, 153));
}

TEST_F(UCCWidgetsTest, PlaceholdersWithoutASkinColourKeepThePlatformsColour) {
  writeSkin("");
  UCCTextField field(Rect{{0, 0}, {300, 44}});
  field.setPlaceholder("Account");
  EXPECT_FALSE(field.placeholderColor());
}

TEST_F(UCCWidgetsTest, StackedFieldsShowThreeRulesOfTheirFirstWidth) {
  writeSkin(color("UCCSegmentLineBackgroundColor", "#dddddd"));
  auto first = std::make_shared<UCCTextField>(Rect{{0, 100}, {300, 44}});
  first->setIsFirstField(true);
  auto second = std::make_shared<UCCTextField>(Rect{{0, 144}, {300, 44}});
  window->addSubview(first);
  window->addSubview(second);
  // The rule layers are looked at only after a layout pass, which settling lets run.
  ui.settle();

  auto rules = [](UCCTextField& field) { return field.layer().sublayers().size(); };
  // The first field has a top and a bottom rule and the second only a bottom one, 2 + 1 = 3, so
  // the edge where they meet is drawn once. The count takes in each sublayer, so an additional
  // layer of another kind would upset it too.
  EXPECT_EQ(rules(*first) + rules(*second), 3u);
  EXPECT_EQ(first->topLineLayer()->frame(), (Rect{{0, 0}, {300, 1}}));
  // Frames are in the field's own coordinates: the last of 44 points starts at 43, wherever the
  // field lies in the window.
  EXPECT_EQ(first->bottomLineLayer()->frame(), (Rect{{0, 43}, {300, 1}}));
  EXPECT_EQ(first->bottomLineLayer()->borderColor(), rgb(221, 221, 221));
  EXPECT_EQ(first->bottomLineLayer()->borderWidth(), 1);

  // A field that grows after its first layout keeps rules of its first size.
  second->setFrame(Rect{{0, 144}, {320, 60}});
  ui.settle();
  // Following the new size would give {0, 59} and a width of 320. The count after it shows that
  // the second layout did not add another rule.
  EXPECT_EQ(second->bottomLineLayer()->frame(), (Rect{{0, 43}, {300, 1}}));
  EXPECT_EQ(rules(*second), 1u);
}

TEST_F(UCCWidgetsTest, DismissCrossFitsTwentyTwoPointsAndTakesNearbyTaps) {
  writeSkin("");
  UCCDismissButton button(Rect{{100, 100}, {22, 22}});
  // Width and height are capped at 22 separately: 30 becomes 22, while 10 stays 10.
  EXPECT_EQ(button.sizeThatFits({30, 10}), (plat::Size{22, 10}));
  EXPECT_EQ(button.sizeThatFits({10, 40}), (plat::Size{10, 22}));
  // Points are in the button's own coordinates. The four probes fit a margin of 22 points around
  // the 22-point square, from -22 to 44: -20 and 43 are inside, -23 and 45 outside.
  EXPECT_TRUE(button.pointInside({-20, 11}));
  EXPECT_TRUE(button.pointInside({43, 43}));
  EXPECT_FALSE(button.pointInside({-23, 11}));
  EXPECT_FALSE(button.pointInside({11, 45}));

  // Drawn at the screen's scale, in the slate grey when the skin has no tint.
  const plat::Image& cross = button.defaultImage();
  EXPECT_EQ(cross.pixelWidth(), 44);
  EXPECT_EQ(button.imageForState(plat::kStateNormal).pixelWidth(), 44);
  const auto onLine = cross.pixelAt(22, 22);
  EXPECT_GT(onLine[3], 0);
  // Dividing by alpha undoes the premultiplied colour, so a half-covered edge pixel compares like
  // a solid one: red 46 at alpha 128 gives about 91.6. The tolerance of 2 absorbs the rounding.
  EXPECT_NEAR(onLine[0] * 255.0 / onLine[3], 91, 2);
  EXPECT_NEAR(onLine[2] * 255.0 / onLine[3], 118, 2);
  EXPECT_EQ(cross.pixelAt(22, 2)[3], 0);  // off both diagonals: transparent
}

TEST_F(UCCWidgetsTest, DismissCrossTakesTheSkinsTint) {
  writeSkin(color("UCCLoginViewDismissButtonTintCorlor", "#ff0000"));
  UCCDismissButton button;
  const auto onLine = button.defaultImage().pixelAt(10, 10);
  // Alpha is the divisor below, so the test stops here if the pixel is transparent.
  ASSERT_GT(onLine[3], 0);
  EXPECT_NEAR(onLine[0] * 255.0 / onLine[3], 255, 2);
  EXPECT_EQ(onLine[1], 0);
  // This button was made without a frame and still has a 44-pixel cross, so the drawing does not
  // depend on the button's size.
  EXPECT_EQ(button.imageForState(plat::kStateNormal).pixelWidth(), 44);
}

TEST_F(UCCWidgetsTest, LineViewRunsItsRuleAcrossTheMiddle) {
  writeSkin(color("UCCSegmentLineBackgroundColor", "#dddddd"));
  auto line = std::make_shared<UCCLineView>(Rect{{0, 0}, {200, 5}});
  window->addSubview(line);
  ui.settle();
  // Half of 5 is 2.5, and the rule sits on the whole point 3.
  EXPECT_EQ(line->bottomLineLayer()->frame(), (Rect{{0, 3}, {200, 1}}));
  EXPECT_EQ(line->bottomLineLayer()->borderColor(), rgb(221, 221, 221));
  ASSERT_EQ(line->layer().sublayers().size(), 1u);
}

// Records the path a view strokes.
class StrokeRecorder : public plat::GraphicsContext {
 public:
  // Moves and lines go into one list, so a test sees the order of the points but not which of them
  // began a new stretch.
  void moveTo(plat::Point p) override { points.push_back(p); }
  void lineTo(plat::Point p) override { points.push_back(p); }
  void setStrokeColor(const Color& c) override { stroke = c; }
  void setLineWidth(double w) override { width = w; }
  // Counting, rather than setting a flag, also shows a path that is stroked twice.
  void strokePath() override { ++strokes; }
  std::vector<plat::Point> points;
  std::optional<Color> stroke;
  double width = 0;
  int strokes = 0;
};

TEST_F(UCCWidgetsTest, ArrowViewStrokesAChevronFillingItself) {
  UCCArrowView arrow(Rect{{0, 0}, {8, 14}});
  EXPECT_EQ(arrow.backgroundColor(), Color::whiteColor());
  StrokeRecorder context;
  {
    // drawRect() takes no context and draws into the current one; the recorder is that only within
    // this block.
    plat::GraphicsContext::Scope scope(context);
    arrow.drawRect(arrow.bounds());
  }
  // Top left, then the middle of the right edge at 14 / 2 = 7, then bottom left; the path stays
  // open.
  EXPECT_EQ(context.points, (std::vector<plat::Point>{{0, 0}, {8, 7}, {0, 14}}));
  EXPECT_EQ(context.stroke, Color::grayColor());
  EXPECT_EQ(context.width, 1);
  EXPECT_EQ(context.strokes, 1);
}

class UCCLaunchImageTest : public UCCWidgetsTest {
 protected:
  // Each candidate file has its own grey level from 1 to 5, so level() tells which one was chosen.
  // "Launch" is the base name to which the suffixes are added.
  UCCLaunchImageTest() {
    f.write("Launch-568h.png", png(1));
    f.write("Launch.png", png(2));
    f.write("Launch-Portrait.png", png(3));
    f.write("Launch-Landscape.png", png(4));
    f.write("Launch-667h.png", png(5));
    plat::Bundle::main().setInfoDictionaryValue("UILaunchImageFile", plat::Value("Launch"));
  }
  void setScreen(double width, double height, double scale, bool pad = false) {
    // Starting from the current facts leaves everything but size, scale and idiom as it was.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.screenScale = scale;
    facts.idiom = pad ? plat::DeviceFacts::Idiom::Pad : plat::DeviceFacts::Idiom::Phone;
    plat::Device::set(facts);
  }
  static int level() {
    const auto image = ucc_launchImage();
    // -1 cannot be a pixel value, so a missing image cannot pass for one of the five files.
    return image.isEmpty() ? -1 : image.pixelAt(0, 0)[0];
  }
};

TEST_F(UCCLaunchImageTest, TheListedImageOfTheScreensSizeComesFirst) {
  plat::Bundle::main().setInfoDictionaryValue(
      "UILaunchImages",
      plat::Value::array({plat::Value::dictionary(
                              {{"UILaunchImageSize", "{320, 568}"}, {"UILaunchImageName", "Launch-568h"}}),
                          plat::Value::dictionary(
                              {{"UILaunchImageSize", "{375, 667}"}, {"UILaunchImageName", "Launch-667h"}})}));
  setScreen(375, 667, 2);
  EXPECT_EQ(level(), 5);
  // An old system does not read the list.
  plat::SystemFacts::setFoundationVersionNumber(993.5);
  // Without the list, 375 × 667 has no suffix of its own, so the plain Launch.png with level 2 is
  // used.
  EXPECT_EQ(level(), 2);
}

TEST_F(UCCLaunchImageTest, WithoutAMatchingEntryTheDeviceChoosesTheSuffix) {
  // The only entry has a size that no case uses and names the level 5 image. No case expects 5, so
  // an entry taken in spite of its size would show.
  plat::Bundle::main().setInfoDictionaryValue(
      "UILaunchImages", plat::Value::array({plat::Value::dictionary(
                            {{"UILaunchImageSize", "{414, 736}"}, {"UILaunchImageName", "Launch-667h"}})}));
  struct Case {
    double width, height, scale;
    bool pad;
    plat::DeviceOrientation orientation;
    int level;
  };
  // A phone goes by its pixel size, a pad first by its orientation. Lying flat gives a pad no
  // orientation suffix: the last row, 320 × 568 at scale 2, then ends at Launch-568h, level 1, as
  // the phone in the first row does.
  const Case cases[] = {
      {320, 568, 2, false, plat::DeviceOrientation::Portrait, 1},  // 640 × 1136
      {375, 667, 2, false, plat::DeviceOrientation::Portrait, 2},
      {768, 1024, 2, true, plat::DeviceOrientation::PortraitUpsideDown, 3},
      {768, 1024, 2, true, plat::DeviceOrientation::LandscapeLeft, 4},
      {768, 1024, 2, true, plat::DeviceOrientation::FaceUp, 2},  // no suffix: the size decides
      {320, 568, 2, true, plat::DeviceOrientation::FaceDown, 1},
  };
  for (const auto& c : cases) {
    setScreen(c.width, c.height, c.scale, c.pad);
    // Screen and orientation belong to the process and outlast a pass of the loop, so each case
    // sets both before it asks for the image.
    plat::SystemFacts::setDeviceOrientation(c.orientation);
    EXPECT_EQ(level(), c.level) << c.width << "x" << c.height << (c.pad ? " pad " : " phone ")
                                << static_cast<int>(c.orientation);
  }
}

}  // namespace
