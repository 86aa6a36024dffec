/*
 * Runs HttpRequest operations through a NetworkQueue against a loopback server and checks what the
 * delegate hears, which error code ends a request and which files stay on disk. The fixture sets
 * up the common routes, and run() attaches a Recorder, queues the request and turns the main loop
 * until a closing event has come. Tests that need a shorter wait, or that act while a request is
 * running, do these steps themselves. Downloads are written beside their destination under the
 * added name ".download", and the tests check both paths.
 */
#include "appframework/HttpRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "appframework/NetworkQueue.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLRequest.h"
#include "support/Gate.h"
#include "support/GzipBomb.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

// Keeps byte counts apart from the events: the number of byte reports depends on how the data
// arrives, while the event list can be compared as a whole.
class Recorder : public appfw::HttpRequestDelegate {
 public:
  void requestStarted(appfw::HttpRequest&) override { events.push_back("started"); }
  void requestDidReceiveResponseHeaders(appfw::HttpRequest&, const plat::HTTPURLResponse& r) override {
    events.push_back("headers " + std::to_string(r.statusCode));
  }
  void requestDidReceiveBytes(appfw::HttpRequest&, std::int64_t bytes) override { received += bytes; }
  void requestFinished(appfw::HttpRequest&) override { events.push_back("finished"); }
  void requestFailed(appfw::HttpRequest& request) override {
    events.push_back("failed " + std::to_string(request.error().code));
  }
  // Looks at the last event only, so anything recorded after "finished" or "failed" would make
  // this false again.
  bool ended() const {
    return !events.empty() && (events.back() == "finished" || events.back().starts_with("failed"));
  }
  std::vector<std::string> events;
  std::int64_t received = 0;
};

class HttpRequestTest : public ::testing::Test {
 protected:
  HttpRequestTest() {
    // Echoes the decoded field and the content type in one body, so a single comparison checks
    // both.
    server.post("/form", [](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
      res.body = req.param("qIds") + "|" + req.header("Content-Type");
    });
    server.get("/big", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      res.body = std::string(5000, 'x');
    });
    server.get("/gone", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) { res.status = 404; });
    server.get("/hop", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      res.status = 302;
      res.headers.emplace("Location", "/big");
    });
  }
  // The delegate is set before the request is queued, or "started" could be missed. Callers assert
  // the result, since the recorder's last event means nothing if the wait ran out.
  bool run(const std::shared_ptr<appfw::HttpRequest>& request, const std::shared_ptr<Recorder>& recorder) {
    request->setDelegate(recorder);
    queue.addOperation(request);
    return support::runMainUntil([&] { return recorder->ended(); });
  }

  TempSandbox sandbox;
  ManualClockScope time;
  LoopbackHttpServer server;
  // Declared last and so destroyed first, while the server, the clock and the sandbox still exist.
  appfw::NetworkQueue queue{1};
};

TEST_F(HttpRequestTest, FormPostsAreUrlEncodedAndAnswersKeptInMemory) {
  auto request = appfw::HttpRequest::requestWithURL(server.baseUrl() + "/form");
  // The route answers POST only, so setting a value must also choose the method. Sent without
  // encoding, the "&" would end the field and the server would read "a b".
  request->setPostValue("qIds", "a b&c");
  auto recorder = std::make_shared<Recorder>();
  ASSERT_TRUE(run(request, recorder));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"started", "headers 200", "finished"}));
  EXPECT_EQ(request->responseString(), "a b&c|application/x-www-form-urlencoded; charset=utf-8");
}

TEST_F(HttpRequestTest, ErrorStatusesLongBodiesAndOtherSchemesFail) {
  struct Case {
    std::string url;
    std::int64_t maximum;
    long code;
  };
  const Case cases[] = {
      {server.baseUrl() + "/gone", 0, appfw::HttpRequest::kBadStatus},
      {server.baseUrl() + "/big", 100, appfw::HttpRequest::kBodyTooLong},
      {"file:///etc/hostname", 0, appfw::HttpRequest::kUnableToCreateRequest},
  };
  for (const auto& c : cases) {
    auto request = appfw::HttpRequest::requestWithURL(c.url);
    // A maximum of 0 in the table leaves the request's own default in place. The 5000 bytes of
    // /big fail only because their case sets 100.
    if (c.maximum) request->setMaximumBodyBytes(c.maximum);
    auto recorder = std::make_shared<Recorder>();
    ASSERT_TRUE(run(request, recorder)) << c.url;
    // Compares the last event alone, so the cases may differ in what comes before it.
    EXPECT_EQ(recorder->events.back(), "failed " + std::to_string(c.code)) << c.url;
  }
}

TEST_F(HttpRequestTest, RedirectHeadersComeFirstAndTheFileArrivesWhole) {
  auto request = appfw::HttpRequest::requestWithURL(server.baseUrl() + "/hop");
  const std::string destination = sandbox.path("out/file.bin");
  request->setDownloadDestinationPath(destination);
  auto recorder = std::make_shared<Recorder>();
  ASSERT_TRUE(run(request, recorder));
  // The delegate hears the headers of both answers, while "started" and "finished" come once for
  // the whole chain.
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"started", "headers 302", "headers 200", "finished"}));
  EXPECT_EQ(request->url(), server.baseUrl() + "/big");
  EXPECT_EQ(std::filesystem::file_size(destination), 5000u);
  // The redirect has no body, so the bytes reported are just the 5000 of /big.
  EXPECT_EQ(recorder->received, 5000);
  EXPECT_FALSE(std::filesystem::exists(destination + ".download"));
}

TEST_F(HttpRequestTest, ADownloadStopsAtItsBoundAndAFailedOneLeavesNothingItCannotContinue) {
  using namespace std::chrono_literals;
  namespace fs = std::filesystem;
  // Zeros pack very tightly, so what travels is far shorter than what it unpacks to. The bound set
  // below has to count the unpacked bytes.
  const std::string bomb = support::gzipOfZeros(64);
  server.get("/bomb", [bomb](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    res.body = bomb;
    res.headers.emplace("Content-Encoding", "gzip");
  });
  // 10 bytes a second: slower than any transfer may be.
  server.get("/slow", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    // At 10 bytes a second these 100000 bytes would take 10000 seconds, so only the rate check can
    // end the case in time.
    res.body.assign(100000, 'x');
    res.trickleInterval = 100ms;
  });
  // A window of seconds: a busy machine's pauses do not bring the bomb under the rate before its
  // bound ends it, while the trickle stays under it throughout.
  plat::URLRequest::setTransferRate(4 * 1024, 3);
  struct Case {
    const char* path;
    bool resumes;
    long code;
    bool keepsPartial;
  };
  const Case cases[] = {
      {"/bomb", false, appfw::HttpRequest::kBodyTooLong, false},
      {"/bomb", true, appfw::HttpRequest::kBodyTooLong, false},  // not bytes of the file
      {"/slow", false, appfw::HttpRequest::kRequestTimedOut, false},
      {"/slow", true, appfw::HttpRequest::kRequestTimedOut, true},
  };
  for (const Case& c : cases) {
    // Gives each case its own file, such as "out/slow" and "out/slow-r", so a partial left by one
    // is not found by the next.
    const std::string destination = sandbox.path(std::string("out") + c.path + (c.resumes ? "-r" : ""));
    auto request = appfw::HttpRequest::requestWithURL(server.baseUrl() + c.path);
    request->setDownloadDestinationPath(destination);
    request->setAllowResumeForFileDownloads(c.resumes);
    request->setMaximumBodyBytes(2 * 1024 * 1024);
    auto recorder = std::make_shared<Recorder>();
    ASSERT_TRUE(run(request, recorder)) << c.path;
    EXPECT_EQ(recorder->events.back(), "failed " + std::to_string(c.code)) << c.path << " " << c.resumes;
    // The partial stays in one case only: resuming is allowed and the bytes are a true beginning
    // of the file. The destination itself must not appear in any of them.
    EXPECT_EQ(fs::exists(destination + ".download"), c.keepsPartial) << c.path << " " << c.resumes;
    EXPECT_FALSE(fs::exists(destination));
  }
  // Without this the 4 KiB rate would still hold for tests that run later in the same process.
  plat::URLRequest::setTransferRate(0, 0);
  auto file = appfw::HttpRequest::requestWithURL(server.baseUrl() + "/big");
  // The default bound depends on where the body goes: setting a destination path changes it from
  // the memory limit to the file limit. Neither check needs the request to be sent.
  EXPECT_EQ(file->maximumBodyBytes(), plat::URLRequest::defaultMaximumBodyLength()) << "a load into memory";
  file->setDownloadDestinationPath(sandbox.path("out/big"));
  EXPECT_EQ(file->maximumBodyBytes(), plat::URLRequest::kDefaultMaximumFileLength) << "a download to a file";
}

TEST_F(HttpRequestTest, AWriteThatFailsEndsTheDownloadAtOnce) {
  using namespace std::chrono_literals;
  // 64 KiB every 10 ms for some 10 s: the wait ends long before, or the load went on.
  server.get("/long", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    res.body.assign(64u * 1024 * 1024, 'x');
    res.trickleInterval = 10ms;
    res.trickleBytes = 64 * 1024;
  });
  const std::string destination = sandbox.path("out/long");
  // The directory has to exist before a link can be made in it.
  std::filesystem::create_directories(sandbox.path("out"));
  // The link has the partial file's name, so opening that file reaches /dev/full, where Linux
  // fails every write for lack of space.
  std::filesystem::create_symlink("/dev/full", destination + ".download");  // no room left
  auto request = appfw::HttpRequest::requestWithURL(server.baseUrl() + "/long");
  request->setDownloadDestinationPath(destination);
  auto recorder = std::make_shared<Recorder>();
  request->setDelegate(recorder);
  queue.addOperation(request);
  // The limit is the real check. 64 MiB in pieces of 64 KiB makes 1024 pieces, over 10 s at 10 ms
  // each, so a load that went on after the failed write would outlast the 5 s.
  ASSERT_TRUE(support::runMainUntil([&] { return recorder->ended(); }, 5s));
  EXPECT_EQ(recorder->events.back(), "failed " + std::to_string(appfw::HttpRequest::kFileManagement));
  EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST_F(HttpRequestTest, ACancelledRequestIsSilentAndTheQueueGoesOn) {
  // The first answer is held until the cancel: a fast one would end before it.
  const support::Gate held;
  // The handler holds a copy of the gate; copies share their state, so open() below frees it.
  server.get("/held", [held](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    held.wait();
    res.body = "late";
  });
  auto first = appfw::HttpRequest::requestWithURL(server.baseUrl() + "/held");
  auto second = appfw::HttpRequest::requestWithURL(server.baseUrl() + "/form");
  second->setPostValue("qIds", "1");
  auto quiet = std::make_shared<Recorder>();
  auto next = std::make_shared<Recorder>();
  first->setDelegate(quiet);
  second->setDelegate(next);
  queue.addOperation(first);
  queue.addOperation(second);
  // Waits for "started" before cancelling, since the list checked at the end must hold that one
  // event.
  ASSERT_TRUE(support::runMainUntil([&] { return !quiet->events.empty(); }));
  first->clearDelegatesAndCancel();
  // Opened only after the cancel, so the late answer meets a request that has already been given
  // up, and the handler can return.
  held.open();
  ASSERT_TRUE(support::runMainUntil([&] { return next->ended(); }));
  EXPECT_EQ(quiet->events, std::vector<std::string>{"started"});
  EXPECT_EQ(next->events.back(), "finished");
  // Both requests must have left the queue, the cancelled one included.
  EXPECT_EQ(queue.requestsCount(), 0u);
}

}  // namespace
