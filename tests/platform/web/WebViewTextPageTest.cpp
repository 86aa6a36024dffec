// A web view that only shows text: its pages run no script, and the page text stays readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/dispatch/RunLoop.h"
#include "platform/image/Image.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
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

namespace {

// Serves one small picture, as a content service would.
class LocalPicture : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const plat::URLRequest& request) const override {
    return request.url == "http://local.test/p.png";
  }
  void startLoading(plat::URLRequest&) override {}
  std::optional<plat::URLProtocolAnswer> serveRequest(const plat::URLRequest&) override {
    return plat::URLProtocolAnswer{
        {}, plat::Image::fromPixels(40, 20, plat::Data(40 * 20 * 4, 0x80)).encodePNG()};
  }
};

std::vector<std::shared_ptr<plat::View>> shown(const plat::WebView& view) {
  return view.scrollView()->subviews().front()->subviews();
}

}  // namespace

// A page reads as a browser shows it: on white, a picture at its place between the texts around
// it, at its own size (scaled down to the width) once it has loaded.
TEST(WebViewTextPageTest, APictureStandsBetweenItsParagraphsOnAWhitePage) {
  auto local = std::make_shared<LocalPicture>();
  plat::URLProtocol::registerClass(local);
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {30, 480}});
  view->loadHTMLString("<html><body><p>before</p><img src=\"p.png\"><p>after</p></body></html>",
                       "http://local.test/page.html");
  plat::RunLoop::runUntilIdle();
  plat::URLProtocol::unregisterClass(local);
  const auto browser = view->scrollView()->subviews().front();
  ASSERT_TRUE(browser->backgroundColor());
  EXPECT_EQ(*browser->backgroundColor(), plat::Color::whiteColor());
  const auto views = shown(*view);
  std::shared_ptr<plat::ImageView> picture;
  std::vector<std::shared_ptr<plat::Label>> labels;
  for (const auto& v : views) {
    if (auto image = std::dynamic_pointer_cast<plat::ImageView>(v)) picture = image;
    if (auto label = std::dynamic_pointer_cast<plat::Label>(v)) labels.push_back(label);
  }
  ASSERT_TRUE(picture);
  ASSERT_FALSE(picture->image().isEmpty());
  ASSERT_EQ(labels.size(), 2u);
  std::ranges::sort(labels, {}, [](const auto& l) { return l->frame().origin.y; });
  EXPECT_EQ(labels[0]->text(), "before");
  EXPECT_EQ(labels[1]->text(), "after");
  // 40 × 20 fitted into 30 points less the body's 8-point margins: 14 × 7, between the two texts.
  EXPECT_DOUBLE_EQ(picture->frame().size.width, 14);
  EXPECT_DOUBLE_EQ(picture->frame().size.height, 7);
  EXPECT_EQ(picture->frame().origin.x, 8);
  EXPECT_GE(picture->frame().origin.y, labels[0]->frame().origin.y + labels[0]->frame().size.height);
  EXPECT_GE(labels[1]->frame().origin.y, picture->frame().origin.y + 7);

  view->loadHTMLString("<html><body bgcolor=\"#102030\">x</body></html>", "");
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(*view->scrollView()->subviews().front()->backgroundColor(),
            plat::Color::rgb255(0x10, 0x20, 0x30));
  // The last page's picture and the text after it are gone with it.
  ASSERT_EQ(shown(*view).size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<plat::Label>(shown(*view).front())->text(), "x");
}

// A heading reads as one, bold and larger; a small picture that opens a line stands at its start
// with the line beside it (an icon before a line), and the text after that line goes on below.
TEST(WebViewTextPageTest, AHeadingIsBoldAndAnIconStandsBeforeItsLine) {
  auto local = std::make_shared<LocalPicture>();
  plat::URLProtocol::registerClass(local);
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {300, 480}});
  view->loadHTMLString(
      "<html><head><style>body{font-size:14px;margin:10px}</style></head><body><h3>Concert</h3>"
      "<p><img src=\"p.png\"> Main hall</p><p>Bring a friend.</p></body></html>",
      "http://local.test/page.html");
  plat::RunLoop::runUntilIdle();
  plat::URLProtocol::unregisterClass(local);
  std::shared_ptr<plat::ImageView> icon;
  std::map<std::string, std::shared_ptr<plat::Label>> labels;
  for (const auto& v : shown(*view)) {
    if (auto image = std::dynamic_pointer_cast<plat::ImageView>(v)) icon = image;
    if (auto label = std::dynamic_pointer_cast<plat::Label>(v)) labels[label->text()] = label;
  }
  ASSERT_TRUE(icon);
  ASSERT_FALSE(icon->image().isEmpty());
  ASSERT_TRUE(labels.contains("Concert") && labels.contains("Main hall") &&
              labels.contains("Bring a friend."));

  const auto& heading = labels["Concert"]->attributedText();
  ASSERT_TRUE(heading);
  const auto font = heading->attributesAt(0).font;
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->isBold());
  EXPECT_DOUBLE_EQ(font->pointSize(), 14 * plat::WebView::headingScale(3));

  // The 40 × 20 picture at most one 14-point line high, at the margin; its line beside it.
  const double line = plat::TextMetrics::lineHeight(plat::Font::systemFont(14));
  const auto place = labels["Main hall"]->frame();
  EXPECT_EQ(icon->frame().origin.x, 10);
  EXPECT_DOUBLE_EQ(icon->frame().size.height, line);
  EXPECT_DOUBLE_EQ(icon->frame().size.width, 40 * line / 20);
  EXPECT_GE(place.origin.x, icon->frame().maxX());
  EXPECT_EQ(place.origin.y, icon->frame().origin.y);
  EXPECT_GE(labels["Bring a friend."]->frame().origin.y, place.maxY());
  EXPECT_EQ(labels["Bring a friend."]->frame().origin.x, 10);
}

// A page's style sheet is read rule by rule: the body's padding keeps the text off the edges
// inside its margin, a heading's own size stands over a browser's, and other rules' values (a
// paragraph's margin) are not taken for the body's.
TEST(WebViewTextPageTest, TheBodysRulesSetTheInsetAndAHeadingsRuleItsSize) {
  struct Case {
    const char* sheet;
    double inset;
    double headingSize;
  };
  for (const Case& c :
       {Case{"body { margin: 0; padding: 16px; font-size: 15px } h1 { font-size: 17px }", 16, 17},
        Case{"p { margin: 20px } body, td { margin: 4px; font-size: 15px }", 4, 30},
        Case{"h2, h1 { font-size: 20px } /* body { padding: 9px } */ body { font-size: 15px }", 8, 20},
        Case{"@media screen { body { padding: 6px; margin: 0; font-size: 15px } }", 6, 30}}) {
    SCOPED_TRACE(c.sheet);
    auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {300, 480}});
    view->loadHTMLString(std::string("<html><head><style>") + c.sheet +
                             "</style></head><body><h1>Offline</h1><p>Check the settings.</p></body></html>",
                         "");
    plat::RunLoop::runUntilIdle();
    const auto views = shown(*view);
    ASSERT_FALSE(views.empty());
    const auto label = std::dynamic_pointer_cast<plat::Label>(views.front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame().origin, (plat::Point{c.inset, c.inset}));
    EXPECT_EQ(label->frame().size.width, 300 - 2 * c.inset);
    ASSERT_TRUE(label->attributedText());
    const auto heading = label->attributedText()->attributesAt(0).font;
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->isBold());
    EXPECT_DOUBLE_EQ(heading->pointSize(), c.headingSize);
  }
}

// A view that is not opaque lets what lies under it show behind a page without a ground of its
// own (white text on a coloured band stays readable); a page's own ground still holds in it.
TEST(WebViewTextPageTest, APageWithoutAGroundIsClearInAViewThatIsNotOpaque) {
  struct Case {
    bool opaque;
    const char* html;
    plat::Color ground;
  };
  for (const auto& [opaque, html, ground] : {
           Case{true, "<body style=\"color: #ffffff\">tip</body>", plat::Color::whiteColor()},
           Case{false, "<body style=\"color: #ffffff\">tip</body>", plat::Color::clearColor()},
           Case{false, "<body bgcolor=\"#102030\">tip</body>", plat::Color::rgb255(0x10, 0x20, 0x30)},
       }) {
    auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {200, 40}});
    view->setOpaque(opaque);
    view->setBackgroundColor(plat::Color::clearColor());
    view->loadHTMLString(std::string("<html>") + html + "</html>", "");
    plat::RunLoop::runUntilIdle();
    const auto browser = view->scrollView()->subviews().front();
    ASSERT_TRUE(browser->backgroundColor()) << html;
    EXPECT_EQ(*browser->backgroundColor(), ground) << opaque << " " << html;
  }
}

// A text's own colour reaches the drawing: an element's style colour over its text (an inner
// one over its outer one, a run broken by a line going on after it) and a font element's
// colour; text outside every coloured element keeps the page's.
TEST(WebViewTextPageTest, ColouredElementsDrawTheirTextInTheirColour) {
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {300, 480}});
  view->loadHTMLString(
      "<html><body><p style=\"font-weight:bold; color:#ff0000\">a<span style=\"color:#0f0\">bb</span>c<br>d  "
      "e</p><font color=\"#0000ff\">f</font>g</body></html>",
      "");
  plat::RunLoop::runUntilIdle();
  std::shared_ptr<plat::Label> label;
  for (const auto& v : shown(*view))
    if (auto l = std::dynamic_pointer_cast<plat::Label>(v); l && !l->text().empty()) label = l;
  ASSERT_TRUE(label);
  ASSERT_EQ(label->text(), "abbc\nd e\nfg");
  const auto& text = label->attributedText();
  ASSERT_TRUE(text);
  const auto red = plat::Color::rgb255(255, 0, 0), green = plat::Color::rgb255(0, 255, 0),
             blue = plat::Color::rgb255(0, 0, 255);
  const std::pair<std::size_t, std::optional<plat::Color>> expected[] = {
      {0, red}, {1, green}, {2, green}, {3, red}, {5, red}, {7, red}, {9, blue}, {10, std::nullopt}};
  for (const auto& [unit, colour] : expected) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(text->attributesAt(unit).foregroundColor, colour);
  }
}
