/*
 * Drives the navigation bar decorator through load events and checks the progress it counts, the
 * strip it draws and the title it sets. The parameterised test feeds each case's event names to
 * the decorator by hand, then compares progress, alpha and frame with the case. The later tests
 * call single methods directly or let a real page load run through a stack of decorators.
 * Animations follow the fixture's clock, so the strip's final look is read only after time has
 * been advanced.
 */
#include <chrono>

#include "DecoratorFixture.h"
#include "platform/net/URLError.h"
#include "web/decorators/KQPNavigationBarDecorator.h"
#include "web/decorators/KQPWebViewContentDecorator.h"

using namespace std::chrono_literals;

namespace {

struct ProgressCase {
  const char* name;
  std::vector<std::string> events;
  double progress;
  double alpha;
  bool otherAddress = false;  // the controller's page address differs from the web view's
  bool hideBar = false;
};

// p + (m - p) * count / max, in single precision, as the bar computes it.
double step(double p, double m, double count, double max) {
  // With p 0.1, m 0.5 and one of two loads still open this gives 0.1 + 0.4 * 0.5 = 0.3. The
  // arithmetic stays in float so that the expected value rounds as the bar's does.
  const float next = static_cast<float>(p) + (static_cast<float>(m) - static_cast<float>(p)) *
                                                 (static_cast<float>(count) / static_cast<float>(max));
  return std::min(next, static_cast<float>(m));
}

// WithParamInterface is used instead of TestWithParam because DecoratorTest already brings in
// testing::Test, and a second copy of that base would be ambiguous.
class NavigationBarProgressTest : public DecoratorTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(NavigationBarProgressTest, EventsMoveTheBarForwardOnly) {
  const auto& c = GetParam();
  auto bar = std::make_shared<KQPNavigationBarDecorator>();
  auto controller = present<FakePureController>(bar);
  bar->setShowLoadingBar(!c.hideBar);
  // The decorator is driven by hand here: the web view only keeps a load open.
  auto web = controller->webView();
  // The delegate goes before the load begins, so the load's own callbacks can't add to the events
  // listed in the case.
  web->setDelegate({});
  web->loadHTMLString("<title>T</title>", kTrustedPage);
  if (c.otherAddress) controller->url_ = "https://trusted.example/other";

  for (const auto& event : c.events) {
    // An event name that matches no branch is skipped without a failure, so a new case must use
    // these exact spellings.
    if (event == "start") bar->webViewDidStartLoad(*web);
    if (event == "finish") bar->webViewDidFinishLoad(*web);
    if (event == "fail") bar->didFailLoadWithError(*web, plat::Error(plat::kNSURLErrorDomain, -1001));
    if (event == "cancel") bar->didFailLoadWithError(*web, plat::Error(plat::kNSURLErrorDomain, -999));
    if (event == "reset") bar->resetLoadProgress();
    // This changes only the script context and doesn't call the bar, so a case needs a later
    // "finish" for the new state to count.
    if (event == "interactive" || event == "complete") web->scriptContext()->setReadyState(event);
    if (event == "done") {
      // The completion address is a signal from the page, not a place to go: the decorator takes
      // note of it and refuses the navigation.
      EXPECT_FALSE(bar->shouldStartLoadWithRequest(*web, plat::URLRequest(kKQPCompleteRPCURL), 5));
    }
  }
  EXPECT_NEAR(bar->loadingProgress(), c.progress, 1e-6);
  time.advance(500ms);  // the slide, and a fade after a full bar
  const auto strip = bar->loadingBarView();
  EXPECT_DOUBLE_EQ(strip->alpha(), c.alpha);
  const double width = controller->view()->bounds().width();
  // With the bar turned off the progress is still counted, but the strip must not be in any view.
  if (c.hideBar) {
    EXPECT_EQ(strip->superview(), nullptr);
  } else {
    EXPECT_EQ(strip->superview(), controller->view());
    EXPECT_EQ(controller->view()->subviews().back(), strip);  // topmost
    // The strip slides in from the left: at progress 0.3 in a view 320 wide its x is 96 - 320 =
    // -224, and at progress 1 it is 0.
    EXPECT_NEAR(strip->frame().x(), c.progress * width - width, 1e-3);
    EXPECT_DOUBLE_EQ(strip->frame().height(), 2);
  }
}

// The ready state is read after each step, so "interactive" raises the cap from the next one.
const double kTwoOfFour = step(step(0.1, 0.5, 3, 4), 0.5, 2, 4);
// In the interactive case the finishes leave 3, 2 and 1 of 4 loads open: 0.1 goes to 0.4, then
// 0.45 under the cap of 0.5, then 0.5625 under the cap of 0.9. The failure case keeps its 0.1,
// since only the strip's alpha drops.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NavigationBarProgressTest,
    ::testing::Values(
        ProgressCase{"StartShowsATenth", {"start"}, 0.1, 1},
        ProgressCase{"HalfOfTwoSubLoads", {"start", "start", "finish"}, step(0.1, 0.5, 1, 2), 1},
        ProgressCase{"InteractiveRaisesTheCap",
                     {"start", "start", "start", "start", "finish", "interactive", "finish", "finish"},
                     step(kTwoOfFour, 0.9, 1, 4),
                     1},
        ProgressCase{"CompletionAddressFillsAndFades", {"start", "done"}, 1, 0},
        ProgressCase{"CompleteOnTheCurrentPageFills", {"start", "complete", "finish"}, 1, 0},
        ProgressCase{"CompleteOnAnotherPageDoesNot", {"start", "complete", "finish"}, 0.1, 1, true},
        ProgressCase{"CancelChangesNothing", {"start", "cancel"}, 0.1, 1},
        ProgressCase{"FailureHidesTheBarAtOnce", {"start", "fail"}, 0.1, 0},
        ProgressCase{"FinishAfterAResetStaysPut", {"start", "start", "finish", "reset", "finish"}, 0, 1},
        ProgressCase{
            "HiddenBarStillCounts", {"start", "start", "finish"}, step(0.1, 0.5, 1, 2), 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class NavigationBarTest : public DecoratorTest {};

TEST_F(NavigationBarTest, ProgressNeverMovesBackExceptToZero) {
  auto bar = std::make_shared<KQPNavigationBarDecorator>();
  present<FakePureController>(bar);
  bar->setLoadingProgress(0.5);
  // A smaller value is ignored unless it is exactly 0, which starts the bar over.
  bar->setLoadingProgress(0.3);
  EXPECT_DOUBLE_EQ(bar->loadingProgress(), 0.5);
  bar->setLoadingProgress(0);
  EXPECT_DOUBLE_EQ(bar->loadingProgress(), 0);
}

TEST_F(NavigationBarTest, ACancelledLoadIsKeptFromTheDecoratorsBehind) {
  auto content = std::make_shared<KQPWebViewContentDecorator>();
  int completions = 0;
  content->setWebviewLoadRequestCompletion([&] { ++completions; });
  auto bar = std::make_shared<KQPNavigationBarDecorator>();
  auto controller = present<FakePureController>(content, bar);  // the content decorator behind
  auto web = controller->webView();
  // Both errors are handed to the bar alone, so the content decorator's completion can run only if
  // the bar passes the error on. It holds back -999, the platform's code for a cancelled load.
  bar->didFailLoadWithError(*web, plat::Error(plat::kNSURLErrorDomain, -999));
  EXPECT_EQ(completions, 0);
  bar->didFailLoadWithError(*web, plat::Error(plat::kNSURLErrorDomain, -1001));
  EXPECT_EQ(completions, 1);
}

TEST_F(NavigationBarTest, APageCompletesThroughItsLoadListenerAndTitlesTheBar) {
  auto bar = std::make_shared<KQPNavigationBarDecorator>();
  auto content = std::make_shared<KQPWebViewContentDecorator>();
  auto controller = present<FakePureController>(bar, content);
  // The page's frame keeps it "interactive" until the frame has loaded: that finish brings the
  // load listener, whose own frame then asks for the completion address.
  controller->show(
      "<title>News</title><script>var f = document.createElement('iframe'); f.src = "
      "'https://trusted.example/ad';"
      "document.body.appendChild(f);</script>");
  // Comparing the whole list also shows that the completion address was asked for just once.
  EXPECT_EQ(controller->refused, (std::vector<std::string>{kKQPCompleteRPCURL}));
  EXPECT_DOUBLE_EQ(bar->loadingProgress(), 1);
  EXPECT_TRUE(bar->interactive());
  EXPECT_EQ(controller->navigationItem().title(), "News");
  time.advance(500ms);
  EXPECT_DOUBLE_EQ(bar->loadingBarView()->alpha(), 0);

  // A page already complete when it finishes gets no listener and completes by its ready state.
  controller->refused.clear();
  controller->show("<title>Plain</title><p>x</p>", "https://trusted.example/plain");
  EXPECT_TRUE(controller->refused.empty());
  EXPECT_DOUBLE_EQ(bar->loadingProgress(), 1);
  EXPECT_EQ(controller->navigationItem().title(), "Plain");
}

}  // namespace
