/*
 * Checks the navigation bar view: where its buttons and title sit, how its styles colour them, and
 * how taps reach the delegate as tags. Each test builds a bar in the test window, sets it up
 * through the title, glyph and style setters, then reads back frames, image names and pixels. The
 * resources folder starts without button pictures, so a test that needs one writes it before the
 * bar looks it up. System facts such as the version must likewise be in place before the bar is
 * built, because they decide its layout.
 */
#include "elearning/shell/ui/JWBackgroundView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "platform/app/Device.h"
#include "platform/ui/SystemColors.h"
#include "support/ui/UIDriver.h"

namespace {

// Keeps tags in the order they arrive, so a test can check both which buttons reported and their
// sequence.
class TagRecorder : public JWBackgroundViewDelegate {
 public:
  void JWBackgroundViewBtnSelect(long long tag) override { tags.push_back(tag); }
  std::vector<long long> tags;
};

class JWBackgroundViewTest : public ScreenTest {
 protected:
  std::shared_ptr<JWBackgroundView> makeBar() {
    // 64 points are the 20 of the status bar plus a 44 point row.
    auto bar = JWBackgroundView::initWithFrame({{0, 0}, {320, 64}});
    window->addSubview(bar);
    return bar;
  }
  // Declared before the resources, which are built from it; members are initialised in declaration
  // order.
  TempSandbox sandbox;
  TestResources resources{sandbox};
};

TEST_F(JWBackgroundViewTest, ANewBarIsBlueWithHiddenButtonsBelowTheStatusBar) {
  auto bar = makeBar();
  EXPECT_TRUE(bar->m_leftBtn()->isHidden());
  EXPECT_TRUE(bar->m_rightBtn()->isHidden());
  EXPECT_EQ(bar->m_leftBtn()->frame(), (plat::Rect{{0, 20}, {80, 44}}));
  // The right button ends at the bar's edge, 320 - 80 = 240, and the title takes what is left
  // between the buttons, 320 - 2 * 80 = 160.
  EXPECT_EQ(bar->m_rightBtn()->frame(), (plat::Rect{{240, 20}, {80, 44}}));
  EXPECT_EQ(bar->m_titleLabel()->frame(), (plat::Rect{{80, 20}, {160, 44}}));
  EXPECT_EQ(plat::patternImageName(*bar->m_navView()->backgroundColor()), "nav_bg_blue");
  EXPECT_EQ(bar->m_titleLabel()->textColor(), plat::Color::whiteColor());
  // The screen is not 568 points tall: the stronger tint.
  EXPECT_DOUBLE_EQ(bar->blurView()->tintAlpha(), 0.8);
  // No button images ship here, so both buttons carry the divider.
  auto dividers = [](const std::shared_ptr<plat::Button>& button) {
    // Subviews of other types cast to null and are not counted, so only image views showing the
    // divider picture add up.
    return std::count_if(button->subviews().begin(), button->subviews().end(), [](const auto& view) {
      auto image = std::dynamic_pointer_cast<plat::ImageView>(view);
      return image && image->image().name() == "title_div_right.png";
    });
  };
  EXPECT_EQ(dividers(bar->m_leftBtn()), 1);
  EXPECT_EQ(dividers(bar->m_rightBtn()), 1);
  // Nor does the left button take an absent face, which would be drawn as a missing picture.
  EXPECT_TRUE(bar->m_leftBtn()->backgroundImageForState(plat::kStateNormal).name().empty());
  EXPECT_TRUE(bar->m_leftBtn()->backgroundImageForState(plat::kStateHighlighted).name().empty());
  resources.writeImage("elearning2Bundle.bundle/title_left1.png", 80, 44);
  resources.writeImage("elearning2Bundle.bundle/title_right.png", 80, 44);
  // A second bar is built because the first was made before these pictures existed. With a face
  // found, the left button shows it at 80 points, and neither button carries a divider.
  auto skinned = JWBackgroundView::initWithFrame({{0, 0}, {320, 64}});
  EXPECT_EQ(skinned->m_leftBtn()->backgroundImageForState(plat::kStateNormal).width(), 80);
  EXPECT_EQ(dividers(skinned->m_leftBtn()), 0);
  EXPECT_EQ(dividers(skinned->m_rightBtn()), 0);
}

TEST_F(JWBackgroundViewTest, OlderSystemsStartTheRowAtTheTop) {
  auto facts = plat::Device::current();
  facts.systemVersion = "6.1.3";
  // Set before the bar is made, since the row's top is worked out for the system version: 0 here,
  // against 20 in the test above.
  plat::Device::set(facts);
  auto bar = makeBar();
  EXPECT_EQ(bar->m_leftBtn()->frame().y(), 0);
  EXPECT_EQ(bar->m_titleLabel()->frame().y(), 0);
}

TEST_F(JWBackgroundViewTest, TappedButtonsTellTheDelegateTheirTagUntilItGoes) {
  auto bar = makeBar();
  auto delegate = std::make_shared<TagRecorder>();
  bar->setDelegate(delegate);
  // A new bar hides both buttons, so each gets some content and its tag before it is tapped.
  bar->setLeftBtnTitle("返回", "", 1);
  bar->setRightBtnTitle("", "nav_more", 2);
  ui.settle();
  ASSERT_TRUE(ui.tap(bar->m_leftBtn())) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(bar->m_rightBtn())) << ui.lastFailure();
  EXPECT_EQ(delegate->tags, (std::vector<long long>{1, 2}));

  // Drops the test's own reference. The tap below still lands on the button and returns true, with
  // no delegate left to receive the tag.
  delegate.reset();
  EXPECT_TRUE(ui.tap(bar->m_leftBtn()));  // nobody to tell: nothing happens
}

TEST_F(JWBackgroundViewTest, ButtonsWithATitleOnlySitEightPointsIn) {
  auto bar = makeBar();
  bar->setLeftBtnTitle("取消", "", 1);
  // A title without a picture moves the button 8 points inwards: from 0 to 8 on the left, and from
  // 240 to 232 on the right.
  EXPECT_EQ(bar->m_leftBtn()->frame().x(), 8);
  // The three-argument call gives the left button a default pressed picture even when no picture
  // is named. The four-argument call below names the pressed picture itself, and an empty name
  // clears the earlier one.
  EXPECT_EQ(bar->m_leftBtn()->imageForState(plat::kStateHighlighted).name(), "nav_back_hover.png");
  bar->setLeftBtnTitle("", "nav_back", "", 1);
  // Giving the button a picture undoes the shift, so the offset depends on the latest call and
  // does not add up.
  EXPECT_EQ(bar->m_leftBtn()->frame().x(), 0);
  EXPECT_TRUE(bar->m_leftBtn()->imageForState(plat::kStateHighlighted).name().empty());

  bar->setRightBtnTitle("完成", "", 2);
  EXPECT_EQ(bar->m_rightBtn()->frame().x(), 232);
  EXPECT_EQ(bar->m_rightBtn()->tag(), 2);
  // The right button has no default pressed picture, unlike the left one.
  EXPECT_TRUE(bar->m_rightBtn()->imageForState(plat::kStateHighlighted).name().empty());
  bar->setRightBtnTitle("完成", "nav_ok", 2);
  EXPECT_EQ(bar->m_rightBtn()->frame().x(), 240);
  EXPECT_EQ(bar->m_rightBtn()->imageForState(plat::kStateNormal).name(), "nav_ok");
}

// Grey pictures on the blue surface read at 1.8:1: every glyph a bar shows takes its foreground,
// keeping its name, faded when pressed and less so when disabled, and again when the style
// changes after the glyph was set.
TEST_F(JWBackgroundViewTest, EveryGlyphOfTheBarIsDrawnInItsForeground) {
  // The pictures are written with 0x66 in the red channel, so a glyph left uncoloured would read
  // 102 there, which matches neither the 255 of the blue style nor the 0 of the white one.
  for (const char* name : {"nav_more", "nav_more_hover", "faq_confirm_normal", "course_topTips_normal"})
    resources.writeImage(std::string("elearning2Bundle.bundle/") + name + ".png", 4, 4, 0x66);
  // Channels are widened to int so that a failed comparison prints numbers and not characters.
  const auto colourOf = [](const plat::Image& image) {
    const auto px = image.pixelAt(1, 1);
    return std::array<int, 4>{px[0], px[1], px[2], px[3]};
  };
  auto bar = makeBar();
  bar->setRightBtnTitle("", "nav_more", "nav_more_hover", 2);
  bar->setLeftBtnTitle("", "faq_confirm_normal", "", 1);
  // A reference to the button, read again after the style change to show that glyphs already set
  // are recoloured.
  const auto& more = bar->m_rightBtn();
  EXPECT_EQ(more->imageForState(plat::kStateNormal).name(), "nav_more");
  EXPECT_EQ(colourOf(more->imageForState(plat::kStateNormal)), (std::array<int, 4>{255, 255, 255, 255}));
  // The pressed glyph has alpha 0.3 (76.5, rounded to 77) and the disabled one 0.7 (178.5, rounded
  // to 179).
  EXPECT_EQ(colourOf(more->imageForState(plat::kStateHighlighted)), (std::array<int, 4>{255, 255, 255, 77}));
  EXPECT_EQ(colourOf(more->imageForState(plat::kStateDisabled)), (std::array<int, 4>{255, 255, 255, 179}));
  EXPECT_EQ(colourOf(bar->m_leftBtn()->imageForState(plat::kStateNormal)),
            (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(colourOf(bar->foregroundGlyph("course_topTips_normal")),
            (std::array<int, 4>{255, 255, 255, 255}));

  bar->setBackgroundViewStyle(JWBackgroundView::kStyleWhite);
  EXPECT_EQ(colourOf(more->imageForState(plat::kStateNormal)), (std::array<int, 4>{0, 0x7A, 0xFF, 255}));
  // Passing true asks for the pressed form, with the same alpha of 77 in the new style's colour.
  EXPECT_EQ(colourOf(bar->foregroundGlyph("course_topTips_normal", true)),
            (std::array<int, 4>{0, 0x7A, 0xFF, 77}));
  // A disabled title stays readable on the bar.
  EXPECT_EQ(more->titleColorForState(plat::kStateDisabled), plat::Color::rgb255(0x6D, 0x6D, 0x72));
}

TEST_F(JWBackgroundViewTest, StylesAndTitles) {
  auto bar = makeBar();
  bar->setBackgroundViewStyle(JWBackgroundView::kStyleWhite);
  // The white style draws its surface with an image over a clear background, while the blue one
  // uses a pattern colour and no image. Each switch therefore has to clear what the other style
  // set, as the check after returning to blue shows.
  EXPECT_EQ(bar->m_navView()->image().name(), "nav_bg_white");
  EXPECT_EQ(bar->m_navView()->backgroundColor(), plat::Color::clearColor());
  EXPECT_EQ(bar->m_titleLabel()->textColor(), plat::Color::blackColor());
  EXPECT_EQ(bar->m_leftBtn()->titleColorForState(plat::kStateNormal), plat::Color::rgb255(0, 0x7A, 0xFF));
  EXPECT_EQ(bar->m_leftBtn()->titleColorForState(plat::kStateDisabled), plat::Color::rgb255(0x6D, 0x6D, 0x72));

  // The bar is already white-styled here, so these values are shown not to turn the title back to
  // white.
  for (long long other : {2LL, -1LL}) {
    bar->setBackgroundViewStyle(other);
    EXPECT_EQ(bar->m_titleLabel()->textColor(), plat::Color::blackColor());
  }
  bar->setBackgroundViewStyle(JWBackgroundView::kStyleBlue);
  EXPECT_TRUE(bar->m_navView()->image().name().empty());
  EXPECT_EQ(bar->m_rightBtn()->titleColorForState(plat::kStateHighlighted), plat::Color(1, 1, 1, 0.3));

  bar->setTitle("课程", std::nullopt);
  // A null title leaves the text alone, whereas the empty string below clears it.
  bar->setTitle(std::nullopt, std::nullopt);
  EXPECT_EQ(bar->m_titleLabel()->text(), "课程");
  // The second argument replaces the bar's surface pattern without a change of style.
  bar->setTitle("", "nav_bg_green");
  EXPECT_EQ(bar->m_titleLabel()->text(), "");
  EXPECT_EQ(plat::patternImageName(*bar->m_navView()->backgroundColor()), "nav_bg_green");
}

}  // namespace
