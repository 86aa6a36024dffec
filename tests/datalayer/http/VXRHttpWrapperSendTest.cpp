// Sending the data layer's requests to a loopback server and reading the answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "datalayer/http/NSDictionary+VXRDataLayer.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/app/Device.h"
#include "platform/dispatch/RunLoop.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using plat::Value;

// Each test gets a fresh fixture and so its own server, which is why the tests can check exact
// request counts without subtracting earlier traffic.
class VXRHttpWrapperSendTest : public TempSandboxTest {
 protected:
  void SetUp() override {
    server.respond("GET", "/ok", 200, R"({"items": [1, 2]})");
    // The error body carries code, message and server_time, so a test can follow each of them into
    // the record attached to the error.
    server.respond("GET", "/missing", 404,
                   R"({"code": "UC/NOT_FOUND", "message": "no such user", "request_id": "r1", "host_id": "h1",
                       "server_time": "2014-06-16T00:00:00"})");
  }
  // No method is chosen here: the wrapper goes out as a GET until a body is added, which is why
  // /ok is registered for GET only.
  std::shared_ptr<VXRHttpWrapper> wrapper(const std::string& path) {
    return VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + path);
  }
  LoopbackHttpServer server;
};

TEST_F(VXRHttpWrapperSendTest, BeforeAnySendThereIsNoErrorAndNoStatus) {
  const auto w = wrapper("/ok");
  EXPECT_TRUE(w->success());
  // -1 means that no successful answer is held. success() is already true at this point, so it
  // cannot be used to tell whether a send took place.
  EXPECT_EQ(w->getStatusCode(), -1);
  EXPECT_FALSE(w->getResponseHeaders());
  EXPECT_FALSE(VXRHttpWrapper::wrapperWithUrl("")->sendRequest());
}

TEST_F(VXRHttpWrapperSendTest, BlockingSendKeepsTheAnswerAndCarriesTheLayersHeaders) {
  const auto w = wrapper("/ok");
  ASSERT_TRUE(w->sendRequest());
  EXPECT_TRUE(w->success());
  EXPECT_EQ(w->getStatusCode(), 200);
  EXPECT_EQ(w->getRetrievedJson(), Value::fromJSON(R"({"items": [1, 2]})"));
  EXPECT_EQ(w->getResponseHeader("content-type"), "application/json");
  // This must be an ASSERT: front() on an empty list of requests would be undefined behaviour.
  ASSERT_EQ(server.requestCount(), 1u);
  const auto request = server.requests().front();
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("Accept-Language"), "zh-CN");  // the device's default language is Chinese
}

TEST_F(VXRHttpWrapperSendTest, AServerErrorBodyBecomesTheUrlDomainErrorWithTheRecord) {
  const auto w = wrapper("/missing");
  EXPECT_FALSE(w->sendRequest());
  const plat::Error error = w->getError();
  EXPECT_EQ(error.domain, "com.jw.vqj.oqx.error.url.domain");
  EXPECT_EQ(error.code, -1011);
  // The record is recovered from the error alone, so code that is handed only the error can still
  // read the server's own code and message.
  const auto info = VXRExtraErrorInfo::fromError(error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, "UC/NOT_FOUND");
  EXPECT_EQ(info->message, "no such user");
  EXPECT_EQ(info->server_time, "2014-06-16T00:00:00");
  EXPECT_TRUE(w->errorMsg());
  EXPECT_EQ(w->getStatusCode(), -1);  // no successful answer yet
  // A blocking send that fails still keeps the body, although the status stays -1. The
  // asynchronous failure further down leaves the retrieved data empty.
  EXPECT_EQ(w->getRetrievedJson()["request_id"], Value("r1"));
}

TEST_F(VXRHttpWrapperSendTest, AsynchronousSendCompletesOnceOnTheMainQueue) {
  const auto w = wrapper("/ok");
  // Plain variables are enough because the completion runs on the main thread, the same one that
  // reads them. They are captured by reference, so the test has to wait for the call before it
  // returns.
  int calls = 0;
  bool onMain = false;
  w->sendRequestWithCompletion([&](const auto& done) {
    ++calls;
    onMain = plat::isMainThread();
    EXPECT_EQ(done, w);
  });
  EXPECT_TRUE(w->isExecuting());
  ASSERT_TRUE(support::runMainUntil([&] { return calls > 0; }));
  // The wait above stops at the first call. Draining the loop gives a second, unwanted call the
  // chance to show up, and only then does the count of 1 prove anything.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onMain);
  EXPECT_FALSE(w->isExecuting());
  EXPECT_TRUE(w->success());
  EXPECT_EQ(w->getStatusCode(), 200);
  EXPECT_EQ(w->getRetrievedJson()["items"], Value::array({1, 2}));
  // The test sets no timeout, so 20 is the wrapper's own default.
  EXPECT_EQ(w->timeout(), 20);
}

TEST_F(VXRHttpWrapperSendTest, AsynchronousFailureKeepsNoBodyAndCallsOnlyTheFailureBlock) {
  const auto w = wrapper("/missing");
  int successes = 0, failures = 0;
  w->sendRequestWithSuccess([&](const auto&) { ++successes; }, [&](const auto&) { ++failures; });
  ASSERT_TRUE(support::runMainUntil([&] { return failures > 0; }));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(w->success());
  // On this path the error is the only trace of the answer; a caller that needs the server's
  // fields has to take them from there.
  EXPECT_TRUE(w->getRetrievedData().empty());
  EXPECT_EQ(w->getError().domain, "com.jw.vqj.oqx.error.url.domain");

  // Only a failure block: a successful send calls nothing.
  const auto ok = wrapper("/ok");
  bool called = false;
  ok->setSuccessBlock(nullptr, [&](const auto&) { called = true; });
  ok->startRequest();
  // No callback is expected, so the end of execution is the only thing to wait for. The drain that
  // follows would catch a late call of the failure block.
  ASSERT_TRUE(support::runMainUntil([&] { return !ok->isExecuting(); }));
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(called);
  EXPECT_TRUE(ok->success());
}

TEST_F(VXRHttpWrapperSendTest, ACancelledSendCallsNothing) {
  // The handler's signals are shared with it, so they outlive this test body if it must.
  const auto arrived = std::make_shared<std::promise<void>>();
  const support::Gate released;
  auto arrival = arrived->get_future();
  server.get("/slow", [arrived, released](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    // A promise can be fulfilled only once, so this handler serves a single request; a second one
    // would make set_value() throw.
    arrived->set_value();
    released.wait();
    res.body = "{}";
    res.contentType = "application/json";
  });
  const auto w = wrapper("/slow");
  bool called = false;
  w->sendRequestWithCompletion([&](const auto&) { called = true; });
  // Waiting until the handler holds the request makes the cancel hit a load in flight, not one
  // that has yet to leave. The zero wait only polls the future and never blocks.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return arrival.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  w->cancel();
  // The wrapper stops counting as executing as soon as it is cancelled, while the server's handler
  // is still blocked.
  EXPECT_FALSE(w->isExecuting());
  // Opened only after the cancel, so the answer cannot arrive first. Without it the handler would
  // stay blocked.
  released.open();
  // The cancelled load ends through the failure path, which must stay silent.
  support::runMainUntil([&] { return called; }, std::chrono::milliseconds(300));
  EXPECT_FALSE(called);
  EXPECT_FALSE(w->isExecuting());
}

TEST_F(VXRHttpWrapperSendTest, CallbacksRunOnTheChosenQueue) {
  const auto background = wrapper("/ok");
  background->setRunCallBackBlockInBackground(true);
  std::atomic<bool> done{false};
  // Starts as true, so the false expected below can only come from the callback. The callback
  // writes it before done, so it is settled once done is seen.
  std::atomic<bool> onMain{true};
  background->sendRequestWithCompletion([&](const auto&) {
    onMain = plat::isMainThread();
    done = true;
  });
  ASSERT_TRUE(support::runMainUntil([&] { return done.load(); }));
  EXPECT_FALSE(onMain);

  const auto queue = plat::DispatchQueue::serial("datalayer.test.caller");
  const auto current = wrapper("/ok");
  current->setRunCallBackBlockInCurrentQueue(true);
  std::atomic<bool> onCaller{false};
  // The flag is reused; left at true, the next wait would return before the second callback had
  // run.
  done = false;
  // The send is made from inside the queue, which makes that queue the current one. The sync block
  // ends once the send has started, leaving the serial queue free to run the callback later.
  queue->sync([&] {
    current->sendRequestWithCompletion([&](const auto&) {
      onCaller = queue->isCurrent();
      done = true;
    });
  });
  ASSERT_TRUE(support::runMainUntil([&] { return done.load(); }));
  EXPECT_TRUE(onCaller);
}

TEST_F(VXRHttpWrapperSendTest, ResetKeepsTheEmptiedBodySoTheNextSendIsAnEmptyPost) {
  server.respond("POST", "/ok", 200, "{}");
  const auto w = wrapper("/ok");
  // The value comes first and the key second: this stores "1" under "a", and the next line puts
  // q=2 in the query.
  w->addPost("1", "a");
  w->addGet("2", "q");
  ASSERT_TRUE(w->sendRequest());
  // The answer is cleared and the posted fields go, but the body stays as an empty dictionary and
  // the query is kept. The second send is therefore a POST of {} with q=2, not a GET.
  w->reset();
  EXPECT_EQ(w->getStatusCode(), -1);
  EXPECT_TRUE(w->getRetrievedData().empty());
  ASSERT_TRUE(w->sendRequest());
  const auto second = server.requests().back();
  EXPECT_EQ(second.method, "POST");
  EXPECT_EQ(Value::fromJSON(second.body), Value::dictionary());
  EXPECT_EQ(second.param("q"), "2");
}

TEST_F(VXRHttpWrapperSendTest, MultipartBodiesReadAsFormDataOnTheServer) {
  server.respond("POST", "/upload", 200, "{}");
  const auto w = wrapper("/upload");
  w->addPost("first", "note");
  // No content type is given and the bytes are no real image, so the image/png seen by the server
  // has to follow from the file name.
  w->addUploadData({'P', 'N', 'G'}, "a.png", "file");
  ASSERT_TRUE(w->sendRequest()) << w->getError();
  auto parts = server.requests().back().parts;
  ASSERT_EQ(parts.size(), 2u);
  // Sorting by descending name makes the checks independent of the order of the parts: "note"
  // sorts above "file" and lands at index 0.
  std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.name > b.name; });
  EXPECT_EQ(parts[0].name, "note");
  EXPECT_EQ(parts[0].content, "first");
  EXPECT_EQ(parts[1].name, "file");
  EXPECT_EQ(parts[1].filename, "a.png");
  EXPECT_EQ(parts[1].contentType, "image/png");
  EXPECT_EQ(parts[1].content, "PNG");
}

TEST_F(VXRHttpWrapperSendTest, EveryRequestOfTheProcessGetsTheLayersHeadersOnceAWrapperExists) {
  wrapper("/ok");  // the first wrapper installs the header handler
  plat::DeviceFacts facts = plat::Device::current();
  facts.preferredLanguages = {"th-TH"};
  plat::Device::set(facts);
  ZXUHttpRequestOperationManager other;
  plat::Error error;
  // This manager is used directly, without a wrapper, and its block asks for text/html and fr. The
  // server still sees the layer's values, so the layer's headers are applied after the caller's
  // block.
  other.GETSynchronous(
      server.baseUrl() + "/ok", Value(),
      [](const plat::HTTPHeaderFields& headers) {
        auto changed = headers;
        changed["Accept"] = "text/html";
        changed["Accept-Language"] = "fr";
        return changed;
      },
      &error);
  // Reset before the ASSERT, which may leave the test early and would otherwise pass the Thai
  // setting on to later tests.
  plat::Device::reset();
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().front().header("Accept"), "application/json");
  EXPECT_EQ(server.requests().front().header("Accept-Language"), "th");
}

TEST(VXRLanguageHeader, FollowsTheFirstPreferredLanguage) {
  // Only the first language counts: pt-BR followed by zh-CN gives en, not zh-CN. Region and script
  // are ignored, so zh-Hant-TW and zh-Hans-CN both give zh-CN, and an empty list falls back to en.
  const struct {
    std::vector<std::string> languages;
    const char* header;
  } cases[] = {
      {{"zh-Hant-TW", "en"}, "zh-CN"},
      {{"zh-Hans-CN"}, "zh-CN"},
      {{"id-ID"}, "id"},
      {{"th"}, "th"},
      {{"pt-BR", "zh-CN"}, "en"},
      {{}, "en"},
  };
  for (const auto& c : cases) {
    plat::DeviceFacts facts = plat::Device::current();
    facts.preferredLanguages = c.languages;
    plat::Device::set(facts);
    EXPECT_EQ(vxr_httpRequestHeaderDictionary(),
              (std::map<std::string, std::string>{{"Accept-Language", c.header}}))
        << (c.languages.empty() ? "" : c.languages.front());
  }
  plat::Device::reset();
}

TEST(VXRObjectForKey, AnswersNullForAbsentKeysAndTheDefaultForNullValues) {
  const Value definition = Value::fromJSON(R"({"expire": 60, "mode": null})");
  EXPECT_EQ(vxr_objectForKey(definition, "expire", 0), Value(60));
  EXPECT_EQ(vxr_objectForKey(definition, "mode", "list"), Value("list"));
  // The default of 20 is not used for a key that is absent. A caller that reads an optional key
  // must handle null itself.
  EXPECT_TRUE(vxr_objectForKey(definition, "pagesize", 20).isNull());
}

}  // namespace
