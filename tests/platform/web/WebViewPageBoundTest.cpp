// A page's own text is bounded as it arrives, counted decoded, from a server or a file, and a page
// from a slow server ends within a call's whole bound: nothing of a page past either is built.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/net/URLError.h"
#include "platform/web/WebView.h"
#include "support/GzipBomb.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;

class Outcome : public plat::WebViewDelegate {
 public:
  void webViewDidFinishLoad(plat::WebView&) override { events.push_back("finish"); }
  void didFailLoadWithError(plat::WebView&, const plat::Error& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
  std::vector<std::string> events;
};

// A page of exactly `bytes`: paragraphs, then spaces.
std::string pageOf(std::size_t bytes) {
  const std::string head = "<html><body>";
  const std::string tail = "</body></html>";
  std::string page = head;
  while (page.size() + 17 + tail.size() <= bytes)
    page += "<p>some text</p>\n";
  page.append(bytes - page.size() - tail.size(), ' ');
  return page + tail;
}

class WebViewPageBound : public ::testing::Test {
 protected:
  void TearDown() override {
    server.stop();
    plat::URLRequest::setMaximumCallInterval(0);
  }
  // Loads the address and answers what the delegate heard, and whether the page was built.
  std::pair<std::string, bool> load(const std::string& url) {
    auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
    auto outcome = std::make_shared<Outcome>();
    view->setDelegate(outcome);
    view->loadRequest(plat::URLRequest(url));
    EXPECT_TRUE(support::runMainUntil(
        support::Pump::Settle, [&] { return !outcome->events.empty(); }, 20s))
        << url;
    const bool built = view->sizeThatFits({320, 0}).height > 0;
    return {outcome->events.empty() ? "" : outcome->events.front(), built};
  }

  ManualClockScope time;
  TempSandbox sandbox;
  LoopbackHttpServer server;
};

TEST_F(WebViewPageBound, APageIsBoundedDecodedFromAServerAndFromAFile) {
  const std::string bomb = support::gzipOfZeros(60);  // 60 MiB of page in some 60 KB
  server.get("/bomb.html", [&bomb](const auto&, auto& response) {
    response.body = bomb;
    response.contentType = "text/html";
    response.headers.emplace("Content-Encoding", "gzip");
  });
  const std::string big = pageOf(plat::WebView::kMaxPageBytes + 1);
  const std::string fits = pageOf(64 * 1024);
  server.get("/big.html", [&big](const auto&, auto& response) {
    response.body = big;
    response.contentType = "text/html";
  });
  server.get("/fits.html", [&fits](const auto&, auto& response) {
    response.body = fits;
    response.contentType = "text/html";
  });
  const support::StopOnExit stopFirst(server);
  std::ofstream(sandbox.path("big.html")) << big;
  const std::string overBound = "fail " + std::to_string(plat::kURLErrorDataLengthExceedsMaximum);
  struct Case {
    std::string url;
    std::string heard;
  };
  const Case cases[] = {
      {server.baseUrl() + "/bomb.html", overBound},
      {server.baseUrl() + "/big.html", overBound},
      {"file://" + sandbox.path("big.html"), overBound},
      {server.baseUrl() + "/fits.html", "finish"},
  };
  for (const Case& c : cases) {
    const auto [heard, built] = load(c.url);
    EXPECT_EQ(heard, c.heard) << c.url;
    EXPECT_EQ(built, c.heard == "finish") << c.url;
  }
}

TEST_F(WebViewPageBound, APageFromASlowServerEndsWithinACallsWholeBound) {
  server.get("/slow.html", [](const auto&, auto& response) {
    response.body = pageOf(100000);
    response.contentType = "text/html";
    response.trickleInterval = 10ms;  // 100 bytes a second: some 17 minutes for the page
  });
  plat::URLRequest::setMaximumCallInterval(0.5);
  const auto [heard, built] = load(server.baseUrl() + "/slow.html");
  EXPECT_EQ(heard, "fail " + std::to_string(plat::kURLErrorTimedOut));
  EXPECT_FALSE(built);
}

}  // namespace
