/*
 * Sends requests through a manager to a loopback server and checks what a failure leaves behind: a
 * notification for a 401, a call to the pool's handlers and a debug log line. The fixture's
 * constructor connects a recorder to all three outlets, so a test sends its request, pumps the
 * main loop until the outcome shows and then reads the recorded lists. The recorder guards its
 * lists with its own mutex, while the log lines and notice URLs share the fixture's. The last test
 * maps error codes to texts and needs no server.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "net/NetTestSupport.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/net/URLError.h"
#include "platform/notify/NotificationCenter.h"
#include "support/StopOnExit.h"

namespace {

class ErrorRecorder : public ZXUHTTPRequestHandleDelegate {
 public:
  // Answers 0, which does not end the pool's walk as 1 would, so handlers added after this one are
  // still asked.
  std::optional<long long> handleError(const plat::Error& error, const plat::URLRequest& request) override {
    std::lock_guard lock(mutex);
    errors.push_back(error);
    urls.push_back(request.url);
    return 0;
  }
  // Guards both lists, and is public so that a test can hold it while it reads them.
  std::mutex mutex;
  std::vector<plat::Error> errors;
  std::vector<std::string> urls;
};

class ReportTest : public NetTest {
 protected:
  ReportTest() {
    plat::NotificationCenter::resetDefaultCenter();
    pool().addHandler(recorder);
    zxu_net::setDebugLogSink([this](const std::string& line) {
      std::lock_guard lock(logMutex);
      lines.push_back(line);
    });
    plat::NotificationCenter::defaultCenter()->addObserver(
        BaseHTTPRequestOperationUnauthorizedNotification, [this](const plat::Notification& n) {
          std::lock_guard lock(logMutex);
          noticeURLs.push_back(n.userInfo[plat::kNSURLErrorFailingURLErrorKey].stringValue());
          // Raised after the URL is stored, so a test that has seen the count go up finds the URL
          // already in the list.
          noticeCount++;
        });
  }
  // The observer holds this fixture's address, so the centre is reset before the lists it writes
  // to are gone.
  ~ReportTest() override { plat::NotificationCenter::resetDefaultCenter(); }
  static ZXUHTTPRequestHandlePool& pool() { return ZXUHTTPRequestHandlePool::sharedPool(); }
  std::vector<std::string> logLines() {
    std::lock_guard lock(logMutex);
    return lines;
  }

  std::shared_ptr<ErrorRecorder> recorder = std::make_shared<ErrorRecorder>();
  std::mutex logMutex;
  std::vector<std::string> lines;
  std::vector<std::string> noticeURLs;
  // Atomic because the waiting conditions read it without taking logMutex.
  std::atomic<int> noticeCount{0};
  // Built from the base class's server, which exists before this member and is destroyed after it.
  ZXUHttpRequestOperationManager manager{server.baseUrl()};
};

TEST_F(ReportTest, EachUnauthorizedAnswerIsAnnouncedOnceAndHandedToThePool) {
  server.respond("GET", "/private", 401, R"({"code": "UC/AUTH_TOKEN_EXPIRED"})");
  // Replaces a failure with the owner's error and passes an empty error through. Finding
  // owner.domain in the recorder later shows that the pool is told the replaced error, not the
  // manager's first one.
  manager.setErrorHandler([](const ZXUHTTPRequestOperation&, const plat::Error& error) {
    return error ? plat::Error("owner.domain", 401) : error;
  });
  for (int expected = 1; expected <= 2; ++expected) {
    bool failed = false;
    manager.GET("private", {}, nullptr, [&](const auto&, const auto&) { failed = true; });
    // Waits for both signs because the failure callback and the notice may arrive in either order.
    ASSERT_TRUE(support::runMainUntil([&] { return failed && noticeCount == expected; }));
  }
  EXPECT_EQ(noticeCount, 2);
  EXPECT_EQ(noticeURLs.front(), server.baseUrl() + "/private");
  std::lock_guard lock(recorder->mutex);
  ASSERT_EQ(recorder->errors.size(), 2u);
  EXPECT_EQ(recorder->errors[0], plat::Error("owner.domain", 401));
}

TEST_F(ReportTest, ASuccessIsNotReported) {
  server.respond("GET", "/fine", 200, "{}");
  bool done = false;
  manager.GET(
      "fine", {}, [&](const auto&, const auto&) { done = true; }, nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_TRUE(recorder->errors.empty());
  EXPECT_TRUE(logLines().empty());
  EXPECT_EQ(noticeCount, 0);
}

TEST_F(ReportTest, LogLinesDescribeTheExchangeWithoutCredentials) {
  server.respond("GET", "/broken", 500, "server says no", "text/plain");
  auto sign = [](plat::HTTPHeaderFields headers) {
    headers["Authorization"] = R"(MAC id="secret-token",nonce="1:abc",mac="xyz")";
    // A harmless field that must appear in the log. It proves that headers are logged at all, so
    // the missing Authorization field means it was left out.
    headers["X-Trace"] = "t-1";
    return headers;
  };
  bool failed = false;
  manager.GET("broken", {}, sign, nullptr, [&](const auto&, const auto&) { failed = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return failed; }));
  // Nothing is expected to listen on this port, so the request fails without a response and the
  // log line says "not response" instead of giving a status code.
  ZXUHttpRequestOperationManager unreachable("http://127.0.0.1:1/");
  plat::Error error;
  unreachable.GETSynchronous("x", {}, sign, &error);

  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("GET '" + server.baseUrl() + "/broken'"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("response:StatusCode(500)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("string(server says no)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("response:not response\nerror:code(-1004) Reason("), std::string::npos) << lines[1];
  for (const auto& line : lines) {
    EXPECT_NE(line.find("t-1"), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
    EXPECT_EQ(line.find("Authorization"), std::string::npos) << line;
  }
}

TEST_F(ReportTest, LogLinesMaskTokensAndSecretQueryValues) {
  server.respond("GET", "/tokens/secret-token/actions/clone", 403, "refused", "text/plain");
  bool failed = false;
  // Mixes values to be masked with plain ones. The path segment after "tokens" and three query
  // values turn into ***, while a=1 and b=2 keep their text and their place.
  manager.GET(
      "tokens/secret-token/actions/clone?a=1&session=secret-session&access_token=tok-two&sign=sig-three&b=2",
      {}, nullptr, [&](const auto&, const auto&) { failed = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return failed; }));
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/tokens/***/actions/clone?a=1&session=***&access_token=***&sign=***&b=2'"),
            std::string::npos)
      << lines[0];
  for (const char* secret : {"secret-token", "secret-session", "tok-two", "sig-three"})
    EXPECT_EQ(lines[0].find(secret), std::string::npos) << lines[0];
  // The pool still gets the request as it was sent.
  std::lock_guard lock(recorder->mutex);
  ASSERT_EQ(recorder->urls.size(), 1u);
  EXPECT_NE(recorder->urls[0].find("/tokens/secret-token/"), std::string::npos);
}

TEST_F(ReportTest, CancellationsAreReportedAndRecognised) {
  server.get("/slow", [&](const auto&, auto&) { release.wait(); });
  const support::StopOnExit stopFirst(server);
  auto operation = manager.GET(
      "slow", {}, [](const auto&, const auto&) {}, [](const auto&, const auto&) {});
  // The request has to be at the server before the cancel, so that a running exchange is cancelled
  // and not one still waiting to be sent.
  ASSERT_TRUE(server.waitForRequests(1));
  operation->cancel();
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(recorder->mutex);
    return !recorder->errors.empty();
  }));
  // Opened after the error has been recorded, so that error cannot come from the server's answer.
  release.open();
  EXPECT_TRUE(zxu_isHTTPRequestCanceledError(recorder->errors[0]));
  // The same code in another domain does not count: both the domain and the code decide.
  EXPECT_FALSE(zxu_isHTTPRequestCanceledError(plat::Error("other", -999)));
  EXPECT_EQ(logLines().size(), 1u);
}

TEST(LocalizedErrorTexts, KnownURLLoadingCodesGiveTheirKeysOthersTheStatusPhrase) {
  // Negative codes give a lookup key, not a readable sentence, and -1 gives the Unknown key. HTTP
  // statuses give their phrase in lower case, so 404 becomes "not found".
  const struct {
    long long code;
    const char* text;
  } cases[] = {
      {-1009, "ZXUHTTPRequestOperationError_NotConnectedToInternet"},
      {-1001, "ZXUHTTPRequestOperationError_TimedOut"},
      {-1016, "ZXUHTTPRequestOperationError_CannotDecodeContentData"},
      {-1, "ZXUHTTPRequestOperationError_Unknown"},
      {503, "service unavailable"},
      {404, "not found"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZXUHTTPRequestOperation::localizedStringForCode(c.code), c.text) << c.code;
}

}  // namespace
