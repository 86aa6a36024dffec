// The answer screen pushed on a navigation controller: its header, the teacher tag, the text page
// that shows the text as text and grows to it, and going back.

#include <gtest/gtest.h>

#include "elearning/qa/views/AnswerDetailView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "support/ui/UIDriver.h"

namespace {

// push() puts a filled-in answer screen on a new navigation controller, and the tests then read
// its views. The expected positions come from the screen size and from measured text, so they hold
// for other sizes too.
class AnswerDetailViewTest : public ScreenTest {
 protected:
  std::shared_ptr<AnswerDetailView> push(const std::string& name, long long replyType,
                                         const std::string& text) {
    // A new controller for each push keeps the cases of a loop apart and leaves exactly one screen
    // below the pushed one.
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    auto screen = std::make_shared<AnswerDetailView>();
    // The fields are filled in before the push, so the screen has them by the time it is shown.
    screen->courseLabelText = "Course A";
    screen->myLabelNameText = name;
    screen->myTimeLabelText = "2024-05-01 10:00";
    screen->myTextViewText = text;
    screen->ReplyType = replyType;
    nav->pushViewController(screen, true);
    ui.runAnimations();
    ui.settle();
    return screen;
  }

  // Measures the name in the 14-point system font, which gives the tag's expected place without
  // fixed numbers.
  static double nameWidth(const std::string& name) {
    return plat::TextMetrics::boundingSize(name, plat::Font::systemFont(14), 290).width;
  }

  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(AnswerDetailViewTest, ShowsTheAuthorTimeAndTitleAroundTheAvatar) {
  const auto screen = push("Li", 2, "an answer");
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "Course A");
  EXPECT_EQ(screen->navigationView()->m_leftBtn()->tag(), 1);

  const auto content = screen->contentView();
  // 64 is the 20 of the status bar plus the 44 of the navigation bar; the content takes the height
  // that remains.
  EXPECT_EQ(content->frame().origin.y, 64);
  EXPECT_EQ(content->frame().size.height, plat::Screen::main().bounds().size.height - 20 - 44);

  EXPECT_EQ(screen->LogoImage()->frame(), (plat::Rect{{15, 15}, {30, 30}}));
  // Half of the side of 30, which makes the avatar a circle.
  EXPECT_EQ(screen->LogoImage()->layer().cornerRadius(), 15);
  EXPECT_EQ(screen->myLabelName()->text(), "Li");
  // Name and time are centred on the avatar's middle at 30: 23 + 14 / 2 and 24 + 12 / 2.
  EXPECT_EQ(screen->myLabelName()->frame(), (plat::Rect{{50, 23}, {80, 14}}));
  EXPECT_EQ(screen->myLabelName()->textColor(), plat::Color::white(0.4));
  EXPECT_EQ(screen->myTimeLabel()->text(), "2024-05-01 10:00");
  // 165 is the label's width of 150 plus a right margin of 15.
  EXPECT_EQ(screen->myTimeLabel()->frame(), (plat::Rect{{content->frame().size.width - 165, 24}, {150, 12}}));
  EXPECT_EQ(screen->myTimeLabel()->textAlignment(), plat::TextAlignment::Right);
  EXPECT_EQ(screen->myWebView()->frame().origin, (plat::Point{7, 53.5}));
  EXPECT_FALSE(screen->myWebView()->isOpaque());
}

TEST_F(AnswerDetailViewTest, TheTeacherTagFollowsTheNameOnlyForATeachersAnswer) {
  struct Case {
    std::string name;
    long long replyType;
    bool shown;
  };
  // Type 2 alone shows the tag; its neighbours 1 and 3 and the unset-looking 0 are there to catch
  // a looser comparison.
  for (const Case& c : {Case{"Li", 2, true}, Case{"A much longer author name here", 2, true},
                        Case{"Li", 1, false}, Case{"Li", 0, false}, Case{"Li", 3, false}}) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.replyType));
    const auto screen = push(c.name, c.replyType, "x");
    const auto tag = screen->teacherLabel();
    EXPECT_EQ(tag->text(), "(老师)");
    EXPECT_EQ(tag->isHidden(), !c.shown);
    // The tag follows the measured name, not the label's fixed width of 80, so a long name pushes
    // it further right. The position is kept even while the tag is hidden.
    EXPECT_DOUBLE_EQ(tag->frame().origin.x, 50 + nameWidth(c.name) + 8);
    EXPECT_EQ(screen->myLabelName()->frame().size.width, 80);
  }
  // Guards the long case: if this name fitted into 80, the loop would not tell the two widths
  // apart.
  EXPECT_GT(nameWidth("A much longer author name here"), 80);
}

TEST_F(AnswerDetailViewTest, ThePageGrowsToItsTextOnceLoaded) {
  struct Case {
    std::string text;
    double height;
  };
  std::string longText;
  for (int i = 0; i < 40; ++i)
    longText += "第" + std::to_string(i) + "行答案\n";
  // A line is 17 * 1.2 = 20.4 high, and 16 is added once: one line gives 36.4, three give 77.2 and
  // forty give 832. The newline that ends the long text adds no line.
  const double line = 17 * 1.2;
  for (const Case& c :
       {Case{"short", line + 16}, Case{"a\nb\nc", 3 * line + 16}, Case{longText, 40 * line + 16}}) {
    const auto screen = push("Li", 0, c.text);
    EXPECT_NEAR(screen->myWebView()->frame().size.height, c.height, 1e-6);
    EXPECT_EQ(screen->myWebView()->frame().origin, (plat::Point{7, 53.5}));
    // The page spans the screen less its margins, its text as wide as the page allows.
    const double width = screen->view()->frame().size.width - 17;
    EXPECT_EQ(screen->myWebView()->frame().size.width, width);
    EXPECT_EQ(screen->myWebView()->textWidth(), width - AnswerTextPage::kPageInset);
  }
  EXPECT_GT(40 * line + 16, 258);
}

TEST_F(AnswerDetailViewTest, MarkupInTheAnswerStaysTextAndThePageGoesNowhere) {
  // Each piece would set window.ran by another route if it were parsed as markup: a script tag in
  // either case, an image's error handler and a link.
  const std::string text =
      "<script>window.ran=1</script><SCRIPT>window.ran=2</SCRIPT><img src=x onerror=\"window.ran=3\">"
      "<a href='javascript:window.ran=4'>go</a> & more";
  const auto screen = push("Li", 0, text);
  const auto page = screen->myWebView();
  EXPECT_EQ(page->request().url, "about:blank");
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("typeof window.ran"), "undefined");
  const std::string html = AnswerTextPage::pageHtml(text);
  for (const char* raw : {"<script", "<SCRIPT", "<img", "<a ", "'javascript"})
    EXPECT_EQ(html.find(raw), std::string::npos) << raw;
  // The exact entities also fix the order of escaping: replacing "&" after "<" would turn "&lt;"
  // into "&amp;lt;".
  EXPECT_NE(html.find("&lt;script&gt;window.ran=1&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("&#39;javascript:window.ran=4&#39;&gt;go&lt;/a&gt; &amp; more"), std::string::npos);

  // Every pairing is refused, even about:blank, the address the page itself was loaded under.
  for (const auto type : {plat::WebViewNavigationType::LinkClicked, plat::WebViewNavigationType::Other})
    for (const char* url : {"http://127.0.0.1/", "about:blank", "javascript:alert(1)"})
      EXPECT_FALSE(screen->shouldStartLoadWithRequest(*page, plat::URLRequest(url), type)) << url;
}

TEST_F(AnswerDetailViewTest, BackPopsTheScreen) {
  const auto screen = push("Li", 0, "x");
  ASSERT_EQ(nav->topViewController(), screen);
  // The left button's tag is 1, so a message with 2 must leave the screen where it is.
  screen->defaultMsgCenter(2);
  EXPECT_EQ(nav->topViewController(), screen);
  ASSERT_TRUE(ui.tap(screen->navigationView()->m_leftBtn())) << ui.lastFailure();
  // The pop is animated, so the stack is checked only after the animations have run.
  ui.runAnimations();
  EXPECT_NE(nav->topViewController(), screen);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
