/*
 * Drives a WebView through whole page loads and checks what its delegate hears, what the page's
 * script sees and what the view lays out. A test passes its load to the fixture, which pumps the
 * main queue until the view stops loading; the page is then questioned by evaluating script in it
 * or by reading the view's labels. Where a page's script context is stopped or replaced, a probe
 * object owned by the view carries the page's calls out to C++. Registered protocols and the
 * default script budget are shared by the process, so the tests that change them put them back.
 */
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/ScriptContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/ScriptClock.h"
#include "support/TempSandbox.h"
#include "support/Watchdog.h"

namespace {

using plat::URLRequest;
using plat::WebView;

// Keeps requests and load events in two separate lists, so a test can show that the delegate was
// asked without any load having started.
class RecordingDelegate : public plat::WebViewDelegate {
 public:
  // The request is recorded before it is judged, so refused addresses appear in the list as well.
  bool shouldStartLoadWithRequest(WebView&, const URLRequest& request,
                                  plat::WebViewNavigationType type) override {
    // Tests compare this text whole, for example "blocked:::touch for blocked:::touch type 5", so
    // its wording is part of what they check.
    asked.push_back(request.url + " for " + request.mainDocumentURL + " type " +
                    std::to_string(static_cast<int>(type)));
    // A search from the end limited to position 0 can match only at the start: "blocked:page" is
    // refused, while an address with "blocked:" further on is allowed.
    return request.url.rfind("blocked:", 0) != 0;
  }
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
  // The code goes into the same list as the other events, so a failure keeps its place in their
  // order and reads like "fail -1100".
  void didFailLoadWithError(WebView&, const plat::Error& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
  std::vector<std::string> asked;
  std::vector<std::string> events;
};

// Serves one address locally, as the app's own resources are served.
class LocalScript : public plat::URLProtocol {
 public:
  // The whole address is compared, so no other request made while this is registered is claimed.
  bool canInitWithRequest(const URLRequest& request) const override {
    return request.url == "http://local.test/a.js";
  }
  // Nothing is left to start, since serveRequest has an answer for each request.
  void startLoading(URLRequest&) override {}
  std::optional<plat::URLProtocolAnswer> serveRequest(const URLRequest&) override {
    ++served;
    const std::string body = "var served = 'yes';";
    return plat::URLProtocolAnswer{{}, plat::Data(body.begin(), body.end())};
  }
  // Lets the test check that one script element led to exactly one fetch.
  int served = 0;
};

// Counts the page's calls of probe.ran(what) on the view, so what a page ran can be read after
// its context is stopped or replaced.
class ProbedWebView : public WebView {
 public:
  class Probe : public plat::ScriptExport {
   public:
    std::vector<std::string> scriptMethodNames() const override { return {"ran"}; }
    // The method name is not looked at because only one name is offered to the page.
    plat::Value callScriptMethod(plat::ScriptContext&, const std::string&,
                                 const std::vector<plat::Value>& arguments) override {
      // A call without arguments is recorded as an empty string; front() of an empty vector would
      // be undefined.
      ran.push_back(arguments.empty() ? std::string() : arguments.front().stringValue());
      return {};
    }
    std::vector<std::string> ran;
  };
  // One probe serves the view for its whole life, so calls from successive pages gather in one
  // list, such as "before" from the first page and "next" from the second.
  const std::shared_ptr<Probe> probe = std::make_shared<Probe>();

 protected:
  // Runs for each new script context and before the page's own scripts, which may therefore call
  // probe.ran from their first line.
  void didCreateScriptContext(plat::ScriptContext& context) override { context.setGlobal("probe", probe); }
};

class WebViewTest : public ::testing::Test {
 protected:
  // Starts a load and returns once the view is no longer loading, whether the load finished,
  // failed or was refused by the delegate. The load goes through the webView member, so a test may
  // swap the view first. A failed ASSERT here leaves only this function: the calling test goes on.
  void load(const std::function<void()>& start) {
    start();
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      // The condition drains the main queue itself, so the work a load has queued runs before
      // isLoading is read.
      plat::RunLoop::runUntilIdle();
      return !webView->isLoading();
    }));
  }
  TempSandbox sandbox;
  std::shared_ptr<WebView> webView = std::make_shared<WebView>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

// The order of scripts shows in one array: the inline script creates it, the fetched one sets
// served to 'yes', the third pushes that value, and the load listener pushes the ready state,
// giving "inline,yes,complete". Were the fetched script run late, served would be undeclared and
// the third script would throw.
TEST_F(WebViewTest, APageIsBuiltFromItsTextAndRunsItsScriptsInOrder) {
  webView->setDelegate(delegate);
  auto local = std::make_shared<LocalScript>();
  plat::URLProtocol::registerClass(local);
  load([&] {
    webView->loadHTMLString(
        R"(<html><head><title> Hello </title><meta name="viewport" content="width=device-width">
      <script>var order = ['inline'];</script><script src="http://local.test/a.js"></script>
      <script>order.push(served); window.addEventListener('load', function () { order.push(document.readyState); });</script>
      </head><body style="color: red; background-color: #ff0000"></body></html>)",
        "https://page.example/dir/index.html");
  });
  // The registration holds for the process, so it is taken back as soon as the page has its
  // script.
  plat::URLProtocol::unregisterClass(local);
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(webView->request().url, "https://page.example/dir/index.html");
  // The title was written as " Hello " and is read without its outer spaces.
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "Hello");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("order.join(',')"), "inline,yes,complete");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(
                "document.getElementsByTagName('meta')[0].getAttribute('content')"),
            "width=device-width");
  // The colour comes back as the page wrote it, not in the rgb() form browsers give.
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(
                "window.getComputedStyle(document.body,null).getPropertyValue('background-color');"),
            "#ff0000");
  EXPECT_EQ(local->served, 1);

  // A new document has a new context: the old page's globals are gone.
  load([&] { webView->loadHTMLString("<html></html>", ""); });
  // typeof answers "undefined" for a name that was never declared, where reading the name would
  // throw.
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("typeof order"), "undefined");
  EXPECT_TRUE(webView->canGoBack());
}

TEST_F(WebViewTest, TheDelegateDecidesAndHearsOfSubFrames) {
  webView->setDelegate(delegate);
  // A refused load leaves the view idle, so load() returns, and the delegate hears neither a start
  // nor a failure.
  load([&] { webView->loadRequest(URLRequest("blocked:page")); });
  EXPECT_TRUE(delegate->events.empty());

  load([&] {
    webView->loadHTMLString(R"(<script>window.addEventListener('load', function () {
        var f = document.createElement('iframe'); f.style.display = 'none';
        f.src = 'webviewprogress:///complete'; document.body.appendChild(f); });</script>)",
                            "https://page.example/");
  });
  // The frame's request names the enclosing page as its main document, while a navigation of the
  // whole view names its own address there.
  EXPECT_EQ(delegate->asked.back(), "webviewprogress:///complete for https://page.example/ type 5");
  // The frame starts while the page's load event runs, before the page's own finish.
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "start", "finish", "finish"}));
}

TEST_F(WebViewTest, PagesComeFromFilesAndTheNetworkWithTheRegisteredUserAgent) {
  plat::UserDefaults::standard()->registerDefaults(plat::Value::dictionary({{"UserAgent", "Campus/1"}}));
  // The fixture's view was made before the defaults were registered, so the test uses a view made
  // after them.
  auto registered = std::make_shared<WebView>();
  registered->setDelegate(delegate);
  LoopbackHttpServer server;
  server.get("/page", [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    response.contentType = "text/html";
    // The server echoes the header it received as the page's title, which lets a script read what
    // was really sent.
    response.body = "<title>" + request.header("User-Agent") + "</title>";
  });
  // load() waits on the member, so the new view has to take its place before the first load.
  webView = registered;
  load([&] { webView->loadRequest(URLRequest(server.baseUrl() + "/page")); });
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "Campus/1");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("navigator.userAgent"), "Campus/1");

  const auto file = sandbox.path("page.html");
  std::ofstream(file) << "<title>from disk</title>";
  load([&] { webView->loadRequest(URLRequest("file://" + file)); });
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "from disk");
  // A failure also ends the loading state, so load() returns here too and the outcome is read from
  // the last event.
  load([&] { webView->loadRequest(URLRequest("file://" + sandbox.path("missing.html"))); });
  EXPECT_EQ(delegate->events.back(), "fail -1100");
  EXPECT_EQ(std::make_shared<WebView>()->userAgent(), "Campus/1");
}

}  // namespace

namespace {

// Runs the main queue until nothing is left to do.
void drain() {
  // Unlike load(), this does not wait for the view to finish, so it also suits a load that is held
  // back on purpose.
  plat::RunLoop::runUntilIdle();
}

}  // namespace

// The expected height adds up as follows: "aaaa bbbb" and "cccc dddd" wrap into two lines of 26,
// "abc" and "def" take 26 each, and the image adds its 30, which makes 134. The script element
// adds nothing.
TEST_F(WebViewTest, ThePageBodyIsInTheDocumentAndItsHeightFollowsTheRule) {
  // The width decides the wrapping; the height of 10 is far below the content's, so a height taken
  // from the frame would be noticed.
  webView->setFrame({{0, 0}, {100, 10}});
  load([&] {
    // 16-point text, 26-point lines, no margin: 100 points hold 12 narrow units per line.
    webView->loadHTMLString(
        "<html><head><style>body {font-size: 16; line-height:26px; margin:0}</style></head><body>"
        "<p>aaaa bbbb cccc dddd</p>abc<br>def<img src='http://img.test/a.png' width='40' height='30'>"
        "<script>var x = 1;</script></body></html>",
        "");
  });
  // Two lines, then "abc" and "def" one each, and the 30-point image.
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"), "134");
  // The fitting size is the whole document's, whatever the frame holds.
  EXPECT_EQ(webView->sizeThatFits({0, 0}), (plat::Size{100, 134}));
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.getElementsByTagName('img').length"),
            "1");
  // The image's size in the layout comes from its width and height attributes.
  EXPECT_EQ(
      webView->stringByEvaluatingJavaScriptFromString("var i = document.getElementsByTagName('img')[0]; "
                                                      "i.src + ' ' + i.offsetWidth + 'x' + i.offsetHeight"),
      "http://img.test/a.png 40x30");
  EXPECT_EQ(
      webView->stringByEvaluatingJavaScriptFromString("document.getElementsByTagName('p')[0].textContent"),
      "aaaa bbbb cccc dddd");

  // Without styles: 16-point text in 1.2 lines inside a browser's 8-point body margin.
  load([&] { webView->loadHTMLString("<body>one</body>", ""); });
  // One line of 16 × 1.2 = 19.2 plus margins of 8 above and below is 35.2, which the script reads
  // rounded up to 36.
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"), "36");
  // The range admits both the exact 35.2 and the rounded 36, but not the 134 of the page before.
  EXPECT_GE(webView->sizeThatFits({0, 0}).height, 35);
  EXPECT_LE(webView->sizeThatFits({0, 0}).height, 36) << "the earlier, longer page's height stays";
}

// A person reads the page: its body text shows, paragraph by paragraph, in the page's font size
// inside its margin; a new page replaces it.
TEST_F(WebViewTest, ThePageShowsItsBodyTextAsPlainText) {
  webView->setFrame({{0, 0}, {200, 100}});
  // Looks up the text label afresh at each call, as a new page may have built another one. It
  // gives null when there is no page or no text, so a test fails on its assertion and not on a
  // missing element.
  const auto shown = [&]() -> std::shared_ptr<plat::Label> {
    if (webView->subviews().empty()) return nullptr;
    const auto& browser = webView->scrollView()->subviews().front();
    return browser->subviews().empty() ? nullptr
                                       : std::dynamic_pointer_cast<plat::Label>(browser->subviews()[0]);
  };
  load([&] {
    webView->loadHTMLString(
        "<html><head><style>body {font-size: 14; margin: 8}</style><script>var x = 'no';</script></head>"
        "<body><p>Where do you <b>store</b>   acids?</p>A<br>B</body></html>",
        "");
  });
  ASSERT_EQ(webView->subviews().size(), 1u);
  EXPECT_EQ(webView->subviews()[0].get(), webView->scrollView().get());
  auto label = shown();
  ASSERT_TRUE(label);
  // Runs of spaces shrink to one, inline tags vanish, and the end of a paragraph and a br each
  // become one line break. The script in the head is not shown.
  EXPECT_EQ(label->text(), "Where do you store acids?\nA\nB");
  EXPECT_EQ(label->font(), plat::Font::systemFont(14));
  EXPECT_EQ(label->frame().origin, (plat::Point{8, 8}));
  // The frame's 200 less a margin of 8 on either side.
  EXPECT_EQ(label->frame().size.width, 184);

  // A page without a margin of its own has a browser's.
  load([&] { webView->loadHTMLString("<body>Next page</body>", ""); });
  // Loading again must not stack a second scroll view on the first.
  EXPECT_EQ(webView->subviews().size(), 1u);
  label = shown();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Next page");
  EXPECT_EQ(label->frame().origin, (plat::Point{8, 8}));

  // The oldest named references read as a browser reads them, with or without their semicolon.
  load([&] { webView->loadHTMLString("<body>A&nbsp&nbspB &amp;&amp x&lt&nbsp;y &zz</body>", ""); });
  label = shown();
  ASSERT_TRUE(label);
  // No-break spaces are not collapsed as plain ones are, so both stay, and "&zz", which names no
  // reference, is left as written.
  EXPECT_EQ(label->text(), "A\u00a0\u00a0B && x<\u00a0y &zz");
}

// The text takes the colour the page gives it (a light page on a dark view stays readable): its
// styles' colour, else its first font element's, else black.
TEST_F(WebViewTest, ThePageTextTakesThePagesColour) {
  webView->setFrame({{0, 0}, {200, 100}});
  // The cases follow the order of choice: a style rule with several selectors, a font element with
  // an unquoted colour, and a page giving only a background. The last one also guards against
  // taking the "color" inside "background-color" for the text's colour, which would give white
  // instead of black.
  const struct {
    const char* html;
    plat::Color color;
  } cases[] = {
      {"<html><head><style>body,p,span {font-size: 16; color: #ffffff;margin:0}</style></head>"
       "<body><p>Stem</p></body></html>",
       plat::Color::whiteColor()},
      {"<body style=\"background-color: #111\"><font color=#c3c3c3>Option</font></body>",
       plat::Color::rgb255(0xC3, 0xC3, 0xC3)},
      {"<html><head><style>body {background-color: #fff}</style></head><body>Plain</body></html>",
       plat::Color::blackColor()},
  };
  for (const auto& c : cases) {
    load([&] { webView->loadHTMLString(c.html, ""); });
    const auto& browser = webView->scrollView()->subviews().front();
    // Stops the test before the first subview is read, as indexing an empty list would be
    // undefined.
    ASSERT_FALSE(browser->subviews().empty()) << c.html;
    const auto label = std::dynamic_pointer_cast<plat::Label>(browser->subviews()[0]);
    ASSERT_TRUE(label) << c.html;
    EXPECT_EQ(label->textColor(), c.color) << c.html;
  }
}

TEST_F(WebViewTest, SettingTheLocationAsksTheDelegateAfterTheScriptReturned) {
  webView->setDelegate(delegate);
  load([&] { webView->loadHTMLString("<body>page</body>", ""); });
  // Drops what the first load recorded, so the later comparisons cover the navigation alone.
  delegate->asked.clear();
  delegate->events.clear();
  // The variable set after the assignment shows that the script ran on to its end; the navigation
  // waits for the main queue.
  webView->stringByEvaluatingJavaScriptFromString("document.location = 'blocked:::touch'; var after = 1;");
  EXPECT_TRUE(delegate->asked.empty());
  drain();
  EXPECT_EQ(delegate->asked, (std::vector<std::string>{"blocked:::touch for blocked:::touch type 5"}));
  // Refused: the document stays.
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("after"), "1");
  EXPECT_TRUE(delegate->events.empty());
}

TEST_F(WebViewTest, TouchesAndImageTapsReachThePageHandlers) {
  load([&] { webView->loadHTMLString("<body><img src='http://img.test/b.png'></body>", ""); });
  // With no handler on the page yet, the touch is reported as not taken.
  EXPECT_FALSE(webView->sendTouch(plat::WebTouchPhase::Start, {1, 2}));
  webView->stringByEvaluatingJavaScriptFromString(
      "var seen = [];"
      "document.ontouchstart = function (e) { seen.push('s' + e.targetTouches[0].clientX + ',' + "
      "e.targetTouches[0].clientY); };"
      "document.ontouchmove = function (e) { seen.push('m' + e.targetTouches[0].clientX); };"
      "document.ontouchend = function (e) { seen.push('e' + e.targetTouches.length); };"
      "document.getElementsByTagName('img')[0].onclick = function () { seen.push('c ' + this.src); };");
  // Coordinates reach the page with their fraction: 4.5 is seen as 4.5.
  EXPECT_TRUE(webView->sendTouch(plat::WebTouchPhase::Start, {3, 4.5}));
  EXPECT_TRUE(webView->sendTouch(plat::WebTouchPhase::Move, {5, 6}));
  // The lifted finger is no longer among the target touches, so the end handler sees a count of 0.
  EXPECT_TRUE(webView->sendTouch(plat::WebTouchPhase::End, {5, 6}));
  EXPECT_TRUE(webView->clickElement("img"));
  // The index counts from zero, so 1 asks for a second image, which this page lacks.
  EXPECT_FALSE(webView->clickElement("img", 1));
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("seen.join('|')"),
            "s3,4.5|m5|e0|c http://img.test/b.png");
}

TEST_F(WebViewTest, AHeldLoadFinishesOnlyOnceReleased) {
  webView->setDelegate(delegate);
  // The hold is set before the load begins. The test drains the queue instead of calling load(),
  // which would wait in vain for a held page to stop loading.
  webView->setHoldsLoads(true);
  webView->loadHTMLString("<body>late</body>", "");
  drain();
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(webView->isLoading());
  webView->setHoldsLoads(false);
  drain();
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "finish"}));
}

// A page whose script loops for ever is shown all the same: the script is stopped past its
// budget, the page's later scripts do not run, and the page's text and finish come as for any
// page. The next page runs its scripts again.
TEST_F(WebViewTest, APageWhoseScriptLoopsForEverGoesOnWithoutIt) {
  // Kept for the last line of the test: the default applies to the whole process, and a narrow one
  // would stop scripts of later tests.
  const auto saved = plat::ScriptContext::defaultBudget();
  auto narrow = saved;
  // Few slices make the endless loop reach its limit soon.
  narrow.instructionSlices = 8;
  plat::ScriptContext::setDefaultBudget(narrow);
  const auto probed = std::make_shared<ProbedWebView>();
  webView = probed;
  webView->setDelegate(delegate);
  std::vector<std::string> heard;
  webView->setScriptExceptionHandler([&](const std::string& text) { heard.push_back(text); });
  load([&] {
    webView->loadHTMLString(
        "<html><body><p>Still here</p><script>probe.ran('before'); for (;;) {}</script>"
        "<script>probe.ran('after');</script></body></html>",
        "https://hostile.example/");
  });
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_TRUE(webView->scriptContext()->isStopped());
  // Read from the probe, because a stopped context can no longer be asked what ran.
  EXPECT_EQ(probed->probe->ran, (std::vector<std::string>{"before"}));
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "script stopped: past its instruction budget");
  bool shown = false;
  for (const auto& v : webView->scrollView()->subviews().front()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(v))
      shown = shown || label->text().find("Still here") != std::string::npos;
  EXPECT_TRUE(shown);

  load([&] {
    webView->loadHTMLString("<script>document.title = 'next'; probe.ran('next');</script>",
                            "https://next.example/");
  });
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "next");
  // The first page's entry is still there, since the probe outlives that page's context.
  EXPECT_EQ(probed->probe->ran, (std::vector<std::string>{"before", "next"}));
  plat::ScriptContext::setDefaultBudget(saved);
}

// A page whose interval keeps the thread busy most of each run is stopped once its script has
// taken its budget over the page's life, and stays shown; the main queue answers at once, and
// the next page runs its scripts again.
TEST_F(WebViewTest, APageWhoseIntervalSpinsIsStoppedAndTheAppAnswers) {
  // Time comes from a manual clock, so the spinning interval is measured without really waiting.
  ManualClockScope time;
  const auto probed = std::make_shared<ProbedWebView>();
  webView = probed;
  std::vector<std::string> heard;
  webView->setScriptExceptionHandler([&](const std::string& text) { heard.push_back(text); });
  load([&] {
    webView->loadHTMLString(
        "<html><body><p>Still here</p><script>setInterval(function () { probe.ran('interval'); "
        "var t = clock.now(); while (clock.now() - t < 2500) { for (var i = 0; i < 300; i++) {} } }, 0);"
        "</script></body></html>",
        "https://hostile.example/");
  });
  const auto context = webView->scriptContext();
  // The page's context exists only once the page is loaded, so the clock its interval asks for is
  // handed over afterwards.
  context->setGlobal("clock", std::make_shared<support::ScriptClock>(time));
  // Each run of the interval spins until the page's clock has moved by 2500, and the runs add up
  // towards the budget. The cap of 20 steps turns a script that is never stopped into a failed
  // assertion, not an endless test.
  for (int step = 0; step < 20 && !context->isStopped(); ++step)
    plat::RunLoop::runFor(std::chrono::milliseconds(1));
  ASSERT_TRUE(context->isStopped());
  const auto runsAtStop = probed->probe->ran.size();
  // Without at least one run, the later check that the count stays the same would prove nothing.
  ASSERT_GT(runsAtStop, 0u);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "script stopped: past its time budget");
  EXPECT_EQ(context->pendingTimerCount(), 0u);
  bool answered = false;
  plat::DispatchQueue::main()->async([&] { answered = true; });
  // The count of 1 means that the block just queued was the only work: the stopped page left none
  // of its own behind.
  EXPECT_EQ(plat::RunLoop::runUntilIdle(), 1u);
  EXPECT_TRUE(answered);
  // Gives a surviving interval ten seconds to fire; the count of runs must not move.
  plat::RunLoop::runFor(std::chrono::seconds(10));
  EXPECT_EQ(probed->probe->ran.size(), runsAtStop);
  bool shown = false;
  for (const auto& v : webView->scrollView()->subviews().front()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(v))
      shown = shown || label->text().find("Still here") != std::string::npos;
  EXPECT_TRUE(shown);
  load(
      [&] { webView->loadHTMLString("<script>document.title = 'next';</script>", "https://next.example/"); });
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "next");
}

// A page that leaves a spinning finalizer behind holds nothing when it goes: neither when the
// view loads the next page nor when the view itself is closed.
TEST_F(WebViewTest, APagesLastScriptHoldsNothingWhenThePageGoes) {
  // The two objects meet their finalizers at different times: dropped loses its last reference
  // while the page is still running, and kept stays reachable until its context is taken down.
  const char* kFinalizer =
      "<script>var kept = {}; Duktape.fin(kept, function () { for (;;) {} });"
      "var dropped = {}; Duktape.fin(dropped, function () { for (;;) {} }); dropped = null;</script>";
  load([&] { webView->loadHTMLString(kFinalizer, "https://hostile.example/"); });
  {
    // The block confines the watchdog to replacing the page, so the checks and the load after it
    // are not counted.
    const support::Watchdog watchdog("loading the page after a spinning finalizer");
    load([&] {
      webView->loadHTMLString("<script>document.title = 'next';</script>", "https://next.example/");
    });
  }
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "next");
  load([&] { webView->loadHTMLString(kFinalizer, "https://hostile.example/"); });
  const support::Watchdog watchdog("closing a page with a spinning finalizer");
  // Releases the fixture's hold on the view, which takes the page's context with it; the watchdog
  // lives to the end of the test and so also covers the draining of the queue.
  webView.reset();
  plat::RunLoop::runUntilIdle();
}
