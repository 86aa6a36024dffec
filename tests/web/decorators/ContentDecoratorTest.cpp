#include "DecoratorFixture.h"
#include "platform/net/URLError.h"
#include "web/decorators/KQPNavigationBarDecorator.h"
#include "web/decorators/KQPWebViewContentDecorator.h"
#include "web/decorators/QYVWebViewContentDecorator.h"

namespace {

// A page whose frame keeps it "interactive" until that frame has loaded.
constexpr const char* kPageWithFrame =
    "<title>T</title><script>var f = document.createElement('iframe'); f.src = 'https://trusted.example/ad';"
    "document.body.appendChild(f);</script>";

class ContentDecoratorTest : public DecoratorTest {};

TEST_F(ContentDecoratorTest, ContainerPageLinksOpenAsPagesAndNeverLoad) {
  auto content = std::make_shared<KQPWebViewContentDecorator>();
  auto controller = present<FakePureController>(std::make_shared<KQPNavigationBarDecorator>(), content);
  controller->show("<p>links</p>");
  controller->webView()->loadRequest(plat::URLRequest("cmp://t.x/detail?id=7"));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(pages->pages, (std::vector<std::string>{"cmp://t.x/detail?id=7"}));
  EXPECT_EQ(pages->sources, (std::vector<std::shared_ptr<plat::Object>>{controller}));
  EXPECT_EQ(controller->refused, (std::vector<std::string>{"cmp://t.x/detail?id=7"}));
  EXPECT_EQ(controller->webView()->request().url, kTrustedPage);

  // From a page of an untrusted host nothing opens, and the link still does not load.
  controller->show("<p>elsewhere</p>", "https://other.example/");
  controller->webView()->loadRequest(plat::URLRequest("cmp://t.x/detail?id=8"));
  EXPECT_EQ(pages->pages.size(), 1u);
  EXPECT_EQ(controller->webView()->request().url, "https://other.example/");

  // The plain controller's content decorator leaves such links to its controller.
  auto plain = make<FakePlainController>(std::make_shared<QYVWebViewContentDecorator>());
  plat::WebView web;
  EXPECT_TRUE(
      plain->decoratorController()->shouldStartLoadWithRequest(web, plat::URLRequest("cmp://t.x/detail"), 0));
  EXPECT_EQ(pages->pages.size(), 1u);
}

TEST_F(ContentDecoratorTest, TheProviderLineNamesTheHostBehindThePage) {
  auto content = std::make_shared<KQPWebViewContentDecorator>();
  auto controller = present<FakePureController>(content);
  controller->show("<p>x</p>");
  const auto provider = content->webpageProviderView();
  EXPECT_EQ(provider->superview(), controller->webView());
  EXPECT_EQ(controller->webView()->subviews().front(), provider);  // behind the content
  EXPECT_FALSE(provider->isHidden());
  EXPECT_EQ(provider->webpageProviderLabel()->text(), "网页由 trusted.example 提供");
  // A page without a host hides it.
  controller->show("<p>x</p>", "about:blank");
  EXPECT_TRUE(provider->isHidden());

  // A line not yet in a view keeps its hidden state when given a text.
  KQPWebpageProviderView loose;
  loose.setHidden(true);
  loose.setText(std::string("x"));
  EXPECT_TRUE(loose.isHidden());
  EXPECT_EQ(loose.webpageProviderLabel()->text(), "x");
}

TEST_F(ContentDecoratorTest, TheBridgeIsInjectedWhenAllLoadsHaveFinished) {
  auto content = std::make_shared<KQPWebViewContentDecorator>();
  auto controller = present<FakePureController>(content);
  auto web = controller->bridgeWebView();
  content->webViewDidStartLoad(*web);
  content->webViewDidStartLoad(*web);
  content->webViewDidFinishLoad(*web);
  EXPECT_EQ(web->injections, 0);
  content->webViewDidFinishLoad(*web);
  EXPECT_EQ(web->injections, 1);
  content->webViewDidStartLoad(*web);
  content->didFailLoadWithError(*web, plat::Error(plat::kNSURLErrorDomain, -1001));
  EXPECT_EQ(content->numRequestsLoading(), 0u);
  EXPECT_EQ(web->injections, 1);  // never after a failure
}

TEST_F(ContentDecoratorTest, BoundariesCalloutAndCompletionAfterEachLoad) {
  auto content = std::make_shared<KQPWebViewContentDecorator>();
  content->setHideWebViewBoundaries(true);
  content->setDisableContextualPopupMenu(true);
  int completions = 0;
  content->setWebviewLoadRequestCompletion([&] { ++completions; });
  auto controller = make<FakePureController>(std::make_shared<KQPNavigationBarDecorator>(), content);
  EXPECT_EQ(controller->view()->backgroundColor(), plat::Color::whiteColor());
  navigation = ui.showInNavigation(controller);
  ui.settle();
  controller->show(kPageWithFrame);
  // Interactive once: the page's own colour.
  EXPECT_EQ(controller->view()->backgroundColor(), plat::Color::greenColor());
  EXPECT_EQ(
      controller->webView()->stringByEvaluatingJavaScriptFromString("document.body.style.webkitTouchCallout"),
      "none");
  EXPECT_EQ(completions, 2);  // the frame and the page (the completion address never loads)

  // A cancelled load neither switches the callout off nor calls the completion.
  auto web = controller->webView();
  web->stringByEvaluatingJavaScriptFromString("document.body.style.webkitTouchCallout='default';");
  for (const auto& cancel :
       {plat::Error(plat::kNSURLErrorDomain, -999), plat::Error(kWebKitErrorDomain, 101)})
    content->didFailLoadWithError(*web, cancel);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.style.webkitTouchCallout"), "default");
  content->didFailLoadWithError(*web, plat::Error(plat::kNSURLErrorDomain, -1004));
  EXPECT_EQ(completions, 3);

  // Without the option the view is grey at load.
  auto grey = make<FakePureController>(std::make_shared<KQPWebViewContentDecorator>());
  EXPECT_EQ(grey->view()->backgroundColor(), plat::Color(0.741, 0.741, 0.76, 1));
}

}  // namespace
