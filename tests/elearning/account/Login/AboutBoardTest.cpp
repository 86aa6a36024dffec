// The about page: its layout on a 4-inch screen, the configured texts and the link.

#include <gtest/gtest.h>

#include "LoginFixture.h"
#include "elearning/account/Login/AboutBoard.h"
#include "platform/app/Application.h"

namespace {

// Opens the about page the way a user reaches it, pushed on top of a settings screen, so that
// going back has somewhere to go. Both screens hide the navigation controller's bar; the page has
// a navigationView of its own.
class AboutBoardTest : public LoginFixture {
 protected:
  // Tests set the screen height and the configuration before calling this. The push animation is
  // run to its end, so frames can be read at once. A second call replaces nav and about with new
  // ones.
  std::shared_ptr<AboutBoard> open() {
    auto settings = std::make_shared<BaseViewController>();
    settings->setNavigationBarShown(false);
    nav = ui.showInNavigation(settings);
    about = std::make_shared<AboutBoard>();
    about->setNavigationBarShown(false);
    nav->pushViewController(about, true);
    ui.runAnimations();
    return about;
  }
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<AboutBoard> about;
};

TEST_F(AboutBoardTest, OnAFourInchScreenTheGapsAreWholePoints) {
  // 568 less 20 and 44 leaves a panel of 504 points, the height the gaps are designed for, so the
  // scale is 1.
  setScreenHeight(568);
  // The logo's frame takes its 80 by 60 from this picture.
  resources.writeImage("elearning2Bundle.bundle/set-about-logo.png", 80, 60);
  writeConfig(R"(<key>appName</key><string>学习</string><key>appScript</key><string>简介</string>
                 <key>Website</key><string>www.example.org</string>)");
  open();
  const double width = plat::Screen::main().bounds().size.width;
  EXPECT_EQ(about->navigationView()->m_titleLabel()->text(), "关于我们");
  EXPECT_EQ(about->navigationView()->m_leftBtn()->tag(), 1);
  EXPECT_EQ(about->contentView()->frame(), (plat::Rect{{0, 64}, {width, 504}}));
  EXPECT_EQ(about->logo1()->frame(), (plat::Rect{{(width - 80) / 2, 36}, {80, 60}}));
  // Each view hangs on the one above. The logo ends at 36 + 60 = 96, the name at 111 + 17 = 128,
  // the version at 136 + 17 = 153, the white block at 183 + 204 = 387, and the link starts at 406.
  EXPECT_EQ(about->nameLabel()->frame(), (plat::Rect{{15, 96 + 15}, {width - 30, 17}}));
  EXPECT_EQ(about->nameLabel()->text(), "学习");
  EXPECT_EQ(about->versionLabel()->frame(), (plat::Rect{{(width - 250) / 2, 128 + 8}, {250, 17}}));
  // The Chinese page says its version in Chinese.
  EXPECT_EQ(about->versionLabel()->text(), "版本 v1.0.0");
  EXPECT_EQ(about->whiteBlock()->frame(), (plat::Rect{{0, 153 + 30}, {width, 204}}));
  EXPECT_EQ(about->textViewComment()->frame(), (plat::Rect{{15, 12}, {width - 30, 174}}));
  EXPECT_FALSE(about->textViewComment()->isEditable());
  ASSERT_TRUE(about->textViewComment()->attributedText());
  const auto style = about->textViewComment()->attributedText()->attributesAt(0).paragraphStyle;
  ASSERT_TRUE(style);
  EXPECT_EQ(style->lineHeightMultiple, 20);
  EXPECT_EQ(style->firstLineHeadIndent, 20);
  EXPECT_EQ(style->alignment, plat::TextAlignment::Justified);
  EXPECT_EQ(about->textViewComment()->text(), "简介");
  EXPECT_EQ(about->urlLabel()->frame(), (plat::Rect{{(width - 150) / 2, 387 + 24 - 5}, {150, 14}}));
  EXPECT_EQ(about->copyrightLabel()->frame().y(), 406 + 14 + 10);

  // The link opens outside the app.
  ASSERT_EQ(about->urlLabel()->links().size(), 1u);
  EXPECT_EQ(about->urlLabel()->text(), "www.example.org");
  ASSERT_TRUE(about->urlLabel()->tapLink(0));
  EXPECT_EQ(plat::Application::shared().openedURLs(), (std::vector<std::string>{"http://www.example.org"}));
}

TEST_F(AboutBoardTest, GapsScaleWithTheScreenAndEmptyTextsStayEmpty) {
  setScreenHeight(667);
  writeConfig("");
  open();
  // The panel is 603 points here, so gaps grow by 603 / 504: the 204 of the white block becomes
  // about 244 and the 36 above the logo about 43.
  const double panel = 667 - 20 - 44;
  EXPECT_DOUBLE_EQ(about->whiteBlock()->frame().size.height, 204 * panel / 504);
  EXPECT_DOUBLE_EQ(about->logo1()->frame().y(), 36 * panel / 504);
  EXPECT_EQ(about->nameLabel()->text(), "");
  EXPECT_EQ(about->textViewComment()->text(), "");
  // No address still makes a link to the bare scheme.
  ASSERT_EQ(about->urlLabel()->links().size(), 1u);
  EXPECT_EQ(about->urlLabel()->links()[0].url, "http://");
}

TEST_F(AboutBoardTest, ALongDescriptionScrollsInsideItsView) {
  writeConfig("<key>appScript</key><string>" + std::string(1500, 'x') + "</string>");
  open();
  const auto text = about->textViewComment();
  // The view keeps its scaled height of about 208 however long the text is; the surplus goes into
  // the content size.
  EXPECT_DOUBLE_EQ(text->frame().size.height, 174 * (667 - 64) / 504.0);
  EXPECT_GT(text->contentSize().height, text->frame().size.height);
}

TEST_F(AboutBoardTest, BackButtonAndSwipeBothReturn) {
  open();
  EXPECT_TRUE(nav->interactivePopGestureRecognizer()->isEnabled());
  ASSERT_TRUE(ui.tap(about->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  // The button has popped the first page, so the swipe needs a newly opened one.
  open();
  ASSERT_TRUE(ui.edgePan({300, 0}));
  ui.runAnimations();
  EXPECT_NE(nav->topViewController(), about);
}

}  // namespace
