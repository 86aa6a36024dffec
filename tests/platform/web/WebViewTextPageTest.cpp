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
