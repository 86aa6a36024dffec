// The instructions page presented over a screen: its bar, the description it shows, and closing.

#include <gtest/gtest.h>

#include "elearning/questions/screens/ExerciseInstructionViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "support/ui/UIDriver.h"

namespace {

// Both controllers are kept as members, so a test can still look at the page and at the screen
// below it after the page has closed.
class ExerciseInstructionTest : public ScreenTest {
 protected:
  // The description is handed over before presenting, and the animations are run out, so the page
  // is fully up on return.
  void present(std::optional<std::string> info) {
    below = ui.show(std::make_shared<plat::ViewController>());
    // White differs from the page's own grey, so a change to this screen's background would be
    // noticed after closing.
    below->view()->setBackgroundColor(plat::Color::whiteColor());
    page = std::make_shared<ExerciseInstructionViewController>();
    page->setExerciseInfo(std::move(info));
    below->presentViewController(page, true);
    ui.runAnimations();
  }

  std::shared_ptr<plat::ViewController> below;
  std::shared_ptr<ExerciseInstructionViewController> page;
};

TEST_F(ExerciseInstructionTest, ShowsTheDescriptionWithoutItsScriptsAndNavigatesNowhere) {
  present(
      "<p>Read <b>all</b> questions</p><script>window.ran = 1;</script>"
      "<a href=\"http://example.com/\">more</a>");
  EXPECT_EQ(page->navigationView()->m_titleLabel()->text(), "考试说明");
  EXPECT_EQ(page->navigationView()->m_leftBtn()->currentTitle(), "关闭");
  EXPECT_EQ(page->view()->backgroundColor(), plat::Color::rgb255(0xF5, 0xF5, 0xF5));

  const auto web = page->webViewExerciseInfo();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->request().url, "about:blank");
  // Asking for typeof gives "undefined" for a name that was never set instead of raising an error,
  // so this shows that the script did not run.
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("typeof window.ran"), "undefined");
  // A tapped link, a page script moving the page: nothing leaves the description.
  for (const auto type : {plat::WebViewNavigationType::LinkClicked, plat::WebViewNavigationType::Other})
    EXPECT_FALSE(page->shouldStartLoadWithRequest(*web, plat::URLRequest("http://example.com/"), type));
  EXPECT_FALSE(page->shouldStartLoadWithRequest(*web, plat::URLRequest("javascript:alert(1)"),
                                                plat::WebViewNavigationType::LinkClicked));
}

TEST_F(ExerciseInstructionTest, AnEmptyPageClosesAndLeavesTheScreenBelowAsItWas) {
  // A missing description and an empty one must behave alike; each round presents a fresh pair of
  // controllers.
  for (const auto& info : {std::optional<std::string>(), std::optional<std::string>("")}) {
    present(info);
    ASSERT_EQ(below->presentedViewController(), page);
    ASSERT_TRUE(ui.tap(page->navigationView()->m_leftBtn())) << ui.lastFailure();
    ui.runAnimations();
    EXPECT_EQ(below->presentedViewController(), nullptr);
    EXPECT_EQ(below->view()->backgroundColor(), plat::Color::whiteColor());
    EXPECT_EQ(window->rootViewController(), below);
  }
}

}  // namespace
