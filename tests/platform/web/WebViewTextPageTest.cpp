// A web view that only shows text: its pages run no script, and the page text stays readable.
#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/web/WebView.h"

TEST(WebViewTextPageTest, WithScriptsOffAPageRunsNoneAndItsTextStaysReadable) {
  const std::string html = "<html><body><script>document.title = 'ran';</script>text</body></html>";
  for (const bool scripts : {true, false}) {
    auto view = std::make_shared<plat::WebView>();
    view->javaScriptEnabled = scripts;
    EXPECT_FALSE(view->pageHTMLString());
    view->loadHTMLString(html, "");
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title") == "ran", scripts);
    EXPECT_EQ(view->pageHTMLString(), html);
    view->loadRequest(plat::URLRequest("about:blank"));
    plat::RunLoop::runUntilIdle();
    EXPECT_FALSE(view->pageHTMLString());
  }
}

TEST(WebViewTextPageTest, APageThatShowsLateStaysUnderWhatTheAppLaidOverTheView) {
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
  const auto overlay = std::make_shared<plat::View>(plat::Rect{{100, 100}, {50, 50}});
  view->addSubview(overlay);
  view->loadHTMLString("<html><body>text</body></html>", "");
  plat::RunLoop::runUntilIdle();
  ASSERT_GE(view->subviews().size(), 2u);
  EXPECT_EQ(view->subviews().back(), overlay);
  EXPECT_EQ(view->hitTest({120, 120}), overlay);
}

TEST(WebViewTextPageTest, AViewSentToTheBackBeforeThePageShowsStaysBehindIt) {
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
  const auto behind = std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 40}});
  view->addSubview(behind);
  view->sendSubviewToBack(behind);
  view->loadHTMLString("<html><body>text</body></html>", "");
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(view->subviews().size(), 2u);
  EXPECT_EQ(view->subviews().front(), behind);
  EXPECT_EQ(view->subviews().back(), view->scrollView());
}
