// A page's links as a person meets them: a finger on a link's text, through the window's touch
// delivery, clicks the link as WebView::clickElement does (its handlers first, then the
// delegate's decision on the resolved address, then the load), and a finger beside it does
// nothing.
#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Point;
using plat::URLRequest;
using plat::WebView;
using plat::WebViewNavigationType;

constexpr const char* kPageURL = "http://pages.test/dir/page.html";

class DecidingDelegate : public plat::WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(WebView&, const URLRequest& request, WebViewNavigationType type) override {
    if (request.url == kPageURL) return true;  // the page itself
    asked.emplace_back(request.url, type);
    return allows;
  }
  bool allows = true;
  std::vector<std::pair<std::string, WebViewNavigationType>> asked;
};

// The pages the links lead to, served locally.
class LinkedPages : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const URLRequest& request) const override {
    return request.url.rfind("http://pages.test/", 0) == 0 && request.url != kPageURL;
  }
  void startLoading(URLRequest&) override {}
  std::optional<plat::URLProtocolAnswer> serveRequest(const URLRequest&) override {
    const std::string body = "<html><body>Next page</body></html>";
    return plat::URLProtocolAnswer{{}, plat::Data(body.begin(), body.end())};
  }
};

// The system font at the page's 16 points: a narrow unit 8 wide, a line 19.2 high, inside the
// body's 8-point margin, in a view 320 wide (38 narrow units a line).
constexpr const char* kLinksPage =
    "<html><body>Go <a href=\"next.html\">there</a> now"
    "<p>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa <a href=\"/top.html\">over the edge</a></p>"
    "<p>See <a href=\" javascript:document.title='ran'\">this</a></p></body></html>";

// The view behind the page: what the page does not take goes on to it.
class Behind : public plat::View {
 public:
  using plat::View::View;
  void touchesEnded(const plat::TouchSet&, const plat::Event&) override { ++taps; }
  int taps = 0;
};

class WebViewLinkTest : public ScreenTest {
 protected:
  WebViewLinkTest() {
    plat::URLProtocol::registerClass(pages);
    webView->setDelegate(delegate);
    window->addSubview(behind);
    behind->addSubview(webView);
  }
  ~WebViewLinkTest() override { plat::URLProtocol::unregisterClass(pages); }

  void show(const std::string& html) {
    webView->loadHTMLString(html, kPageURL);
    plat::RunLoop::runUntilIdle();
    ui.settle();
  }
  bool tapAt(Point at) {
    if (!ui.press(webView, at)) return false;
    ui.lift();
    plat::RunLoop::runUntilIdle();
    return true;
  }
  std::string shownText() const {
    for (const auto& view : webView->scrollView()->subviews().front()->subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && !label->text().empty())
        return label->text();
    return {};
  }

  std::shared_ptr<LinkedPages> pages = std::make_shared<LinkedPages>();
  std::shared_ptr<DecidingDelegate> delegate = std::make_shared<DecidingDelegate>();
  std::shared_ptr<Behind> behind = std::make_shared<Behind>(plat::Rect{{0, 0}, {320, 200}});
  std::shared_ptr<WebView> webView = std::make_shared<WebView>(plat::Rect{{0, 0}, {320, 200}});
};

}  // namespace

TEST_F(WebViewLinkTest, ATapOnALinksTextAsksForItsAddressAndATapBesideItDoesNothing) {
  show(kLinksPage);
  struct Case {
    Point at;
    bool onLink;
    std::string asked;  // empty: nothing asked
  } const cases[] = {
      {{52, 17}, true, "http://pages.test/dir/next.html"},  // "there", x 32 to 72
      {{16, 17}, false, ""},                                // "Go" before it
      {{200, 17}, false, ""},                               // past the line's text
      {{270, 36}, true, "http://pages.test/top.html"},      // "over" at the end of the first line
      {{30, 56}, true, "http://pages.test/top.html"},       // "the edge", wrapped onto the next line
      {{100, 56}, false, ""},                               // past "the edge"
      {{44, 75}, true, ""},                                 // a "javascript:" link is not a place to go
      {{30, 150}, false, ""},                               // below the text
  };
  delegate->allows = false;
  for (const auto& c : cases) {
    delegate->asked.clear();
    const int behindTaps = behind->taps;
    ASSERT_TRUE(tapAt(c.at)) << ui.lastFailure();
    // Only a link takes the finger; elsewhere it reaches the view behind as before.
    EXPECT_EQ(behind->taps - behindTaps, c.onLink ? 0 : 1) << c.at.x << "," << c.at.y;
    if (c.asked.empty()) {
      EXPECT_TRUE(delegate->asked.empty())
          << c.at.x << "," << c.at.y << ": " << delegate->asked.front().first;
    } else {
      ASSERT_EQ(delegate->asked.size(), 1u) << c.at.x << "," << c.at.y;
      EXPECT_EQ(delegate->asked[0].first, c.asked);
      EXPECT_EQ(delegate->asked[0].second, WebViewNavigationType::LinkClicked);
    }
  }
  // Refused, the page stands; the script link ran nothing either.
  EXPECT_EQ(webView->request().url, kPageURL);
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "");
  EXPECT_NE(shownText().find("Go there now"), std::string::npos);
}

TEST_F(WebViewLinkTest, AnAllowedLinkLoadsItsPage) {
  show(kLinksPage);
  ASSERT_TRUE(tapAt({52, 17})) << ui.lastFailure();
  ASSERT_EQ(delegate->asked.size(), 1u);
  EXPECT_EQ(webView->request().url, "http://pages.test/dir/next.html");
  EXPECT_EQ(shownText(), "Next page");
  EXPECT_TRUE(webView->canGoBack());
}

TEST_F(WebViewLinkTest, AHandlerThatPreventsTheDefaultKeepsTheTapFromFollowingTheLink) {
  show(
      "<html><body>Go <a href=\"next.html\">there</a> now<script>"
      "document.getElementsByTagName('a')[0].onclick = function (e) {"
      "  document.title = 'clicked'; if (window.holds) e.preventDefault(); };"
      "</script></body></html>");
  webView->stringByEvaluatingJavaScriptFromString("window.holds = true;");
  ASSERT_TRUE(tapAt({52, 17})) << ui.lastFailure();
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "clicked");
  EXPECT_TRUE(delegate->asked.empty());
  EXPECT_EQ(webView->request().url, kPageURL);

  // Without it the same tap goes on to the address, as clickElement does.
  webView->stringByEvaluatingJavaScriptFromString("window.holds = false;");
  delegate->allows = false;
  ASSERT_TRUE(tapAt({52, 17})) << ui.lastFailure();
  ASSERT_EQ(delegate->asked.size(), 1u);
  EXPECT_EQ(delegate->asked[0].first, "http://pages.test/dir/next.html");
  ASSERT_TRUE(webView->clickElement("a"));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(delegate->asked.size(), 2u);
  EXPECT_EQ(delegate->asked.back(), delegate->asked.front());
}
