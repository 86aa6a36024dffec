/*
 * Runs a request manager against a loopback server to pin down which GETs share one operation, in
 * what order callers are answered, and how writes, cancels and error handlers change that. Many
 * server handlers wait on the fixture's gate, so a test can line up callers while the first
 * request is known to be under way, then open the gate and pump the main loop until the answers
 * are in. The record helpers store caller names and answers in two parallel lists. Other tests
 * cover synchronous calls, raw downloads, addresses that cannot be built and the secure base URL.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "net/NetTestSupport.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/net/URLError.h"
#include "support/StopOnExit.h"

namespace {

// What one callback was given. A success leaves the error empty and a failure leaves the object
// null.
struct Answer {
  ZXUHTTPRequestOperationPtr operation;
  plat::Value object;
  plat::Error error;
};

class ManagerTest : public NetTest {
 protected:
  // Both lists are captured by reference and must outlive the callback, while the name is copied
  // because callers pass a temporary. Every call adds to both lists, so order[i] names the caller
  // of answers[i].
  ZXUHttpRequestOperationManager::Success record(std::vector<std::string>& order, const std::string& who,
                                                 std::vector<Answer>& answers) {
    return [&order, &answers, who](const ZXUHTTPRequestOperationPtr& op, const plat::Value& object) {
      order.push_back(who);
      answers.push_back({op, object, {}});
    };
  }
  ZXUHttpRequestOperationManager::Failure recordFailure(std::vector<std::string>& order,
                                                        const std::string& who,
                                                        std::vector<Answer>& answers) {
    return [&order, &answers, who](const ZXUHTTPRequestOperationPtr& op, const plat::Error& error) {
      order.push_back(who);
      answers.push_back({op, {}, error});
    };
  }

  // The base has no trailing slash, yet "list" must reach /api/list. The manager has to add the
  // slash, since resolving a relative path against "/api" would otherwise replace "api".
  ZXUHttpRequestOperationManager manager{server.baseUrl() + "/api"};
};

TEST_F(ManagerTest, ConcurrentGetsOfOneURLShareOneRequestAndAnswerInOrder) {
  server.get("/api/list", [&](const auto&, auto& response) {
    release.wait();
    response.body = R"({"n": 1})";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  std::vector<std::string> order;
  std::vector<Answer> answers;
  auto first =
      manager.GET("list", {}, record(order, "first", answers), recordFailure(order, "first", answers));
  // The second GET is asked once the first has reached the server and is held there, so it meets a
  // request that is surely unfinished.
  ASSERT_TRUE(server.waitForRequests(1));
  auto second =
      manager.GET("list", {}, record(order, "second", answers), recordFailure(order, "second", answers));
  // A caller who joins gets the very operation the first caller got.
  EXPECT_EQ(first, second);
  // A POST to the same URL never joins the GET.
  server.post("/api/list", [](const auto&, auto& response) { response.status = 204; });
  manager.POST("list", plat::Value::dictionary({{"a", 1}}), record(order, "post", answers),
               recordFailure(order, "post", answers));
  ASSERT_TRUE(server.waitForRequests(2));
  release.open();

  ASSERT_TRUE(support::runMainUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(server.requestCount(), 2u);
  // The POST may be answered before or after the two GETs. With post, first, second the GETs are
  // at 1 and 2, with first, second, post at 0 and 1. A POST between them fails the check, as the
  // joined callers are to be answered one right after the other.
  const std::vector<std::string> getOrder = {order[0] == "post" ? order[1] : order[0],
                                             order[0] == "post" ? order[2] : order[1]};
  EXPECT_EQ(getOrder, (std::vector<std::string>{"first", "second"}));
  for (const auto& answer : answers) {
    if (answer.operation == first) {
      EXPECT_EQ(answer.object["n"].intValue(), 1);
    }
  }
}

TEST_F(ManagerTest, AGetAskedAfterAWriteIsSentAnewAndAnswersTheOneBeforeIt) {
  // The first GET is held until the end; every caller hears what the write made, the one before
  // it too, and the held answer, arriving last, fills nothing.
  std::atomic<int> gets{0};
  server.get("/api/members", [&](const auto&, auto& response) {
    // The number is taken before the wait. Read after it, the held request would see the later GET
    // counted too and answer as if it were the second.
    const int n = ++gets;
    if (n == 1) release.wait();
    response.body = n == 1 ? R"({"n": 1})" : R"({"n": 2})";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  server.post("/api/signup", [](const auto&, auto& response) { response.status = 204; });
  std::vector<std::string> order;
  std::vector<Answer> answers;
  auto before =
      manager.GET("members", {}, record(order, "before", answers), recordFailure(order, "before", answers));
  ASSERT_TRUE(server.waitForRequests(1));
  manager.POST("signup", plat::Value::dictionary({{"a", 1}}), record(order, "write", answers),
               recordFailure(order, "write", answers));
  // The write must be answered before the next GETs are asked, so that they clearly come after it.
  ASSERT_TRUE(support::runMainUntil([&] { return order.size() == 1; }));
  ASSERT_EQ(order[0], "write");

  auto after =
      manager.GET("members", {}, record(order, "after", answers), recordFailure(order, "after", answers));
  auto again =
      manager.GET("members", {}, record(order, "again", answers), recordFailure(order, "again", answers));
  EXPECT_NE(after, before);
  EXPECT_EQ(again, after);  // asked after the same write: one answer
  ASSERT_TRUE(support::runMainUntil([&] { return order.size() == 4; }));
  // The newer operation answers the earlier caller as well, and puts it first because it asked
  // first.
  EXPECT_EQ(order, (std::vector<std::string>{"write", "before", "after", "again"}));
  // Starts at 1 because the first answer belongs to the write, which returned no body.
  for (std::size_t i = 1; i < answers.size(); ++i)
    EXPECT_EQ(answers[i].object["n"].intValue(), 2) << order[i];
  release.open();
  // The held answer has to come in and the main loop has to settle before the size is checked.
  // Checked sooner, an unchanged list would prove nothing.
  ASSERT_TRUE(support::runMainUntil([&] { return before->isFinished(); }));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  EXPECT_EQ(order.size(), 4u);
  // Two GETs and one POST: "again" cost no request of its own.
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(ManagerTest, ACallerWhoCancelledTheGetBeforeAWriteHearsNothingFromTheOneAfter) {
  std::atomic<int> gets{0};
  server.get("/api/members", [&](const auto&, auto& response) {
    if (++gets == 1) release.wait();
    response.body = R"({"n": 2})";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  server.post("/api/signup", [](const auto&, auto& response) { response.status = 204; });
  std::vector<std::string> order;
  std::vector<Answer> answers;
  auto before =
      manager.GET("members", {}, record(order, "before", answers), recordFailure(order, "before", answers));
  ASSERT_TRUE(server.waitForRequests(1));
  manager.POST("signup", plat::Value::dictionary({{"a", 1}}), record(order, "write", answers),
               recordFailure(order, "write", answers));
  ASSERT_TRUE(support::runMainUntil([&] { return order.size() == 1; }));
  manager.GET("members", {}, record(order, "after", answers), recordFailure(order, "after", answers));
  // Cancelled after the newer GET was asked, when that GET would otherwise answer this caller too.
  // The cancel has to take the caller off the newer request's list, not just stop the old
  // exchange.
  before->cancel();
  ASSERT_TRUE(support::runMainUntil([&] { return order.size() == 2; }));
  release.open();
  ASSERT_TRUE(support::runMainUntil([&] { return before->isFinished(); }));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  EXPECT_EQ(order, (std::vector<std::string>{"write", "after"}));
}

TEST_F(ManagerTest, DifferentHeadersOrNoCallbacksDoNotJoin) {
  server.get("/api/item", [&](const auto&, auto& response) {
    release.wait();
    response.body = "{}";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  int answered = 0;
  auto count = [&](const auto&, const auto&) { ++answered; };
  auto english = [](plat::HTTPHeaderFields h) {
    h["Accept-Language"] = "en";
    return h;
  };
  auto chinese = [](plat::HTTPHeaderFields h) {
    h["Accept-Language"] = "zh-CN";
    return h;
  };
  // This request and the next differ in one header, set by the hook, so the comparison for joining
  // must look at the headers the hook returns and not just at the URL.
  manager.GET("item", {}, english, count, count);
  manager.GET("item", {}, chinese, count, count);
  // Without callbacks there is nobody to answer, so the request runs by itself. It adds nothing to
  // the count, and its end is seen through isFinished.
  auto silent = manager.GET("item", {}, nullptr, nullptr);
  ASSERT_TRUE(server.waitForRequests(2));  // the queue's width is 2: the third waits for room
  release.open();
  ASSERT_TRUE(support::runMainUntil([&] { return answered == 2 && silent->isFinished(); }));
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(ManagerTest, ACallbackMayStartRequestsOnTheSameManager) {
  server.get("/api/a", [](const auto&, auto& response) {
    response.body = "[1]";
    response.contentType = "application/json";
  });
  bool nestedDone = false;
  manager.GET(
      "a", {},
      [&](const auto&, const auto&) {
        // Asks for the same URL while its first answer is being delivered. The finished operation
        // must no longer be open to join, hence two requests, and a manager that held a plain lock
        // during callbacks would hang here.
        manager.GET(
            "a", {}, [&](const auto&, const auto&) { nestedDone = true; }, nullptr);
      },
      nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return nestedDone; }));
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(ManagerTest, FailuresAnswerEveryCallerWithTheSameErrorInOrder) {
  server.get("/api/missing", [&](const auto&, auto& response) {
    release.wait();
    response.status = 404;
    response.body = "{}";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  std::vector<std::string> order;
  std::vector<Answer> answers;
  manager.GET("missing", {}, record(order, "first", answers), recordFailure(order, "first", answers));
  ASSERT_TRUE(server.waitForRequests(1));
  // Joins while the 404 is held back, so one failed exchange has two callers to tell.
  manager.GET("missing", {}, record(order, "second", answers), recordFailure(order, "second", answers));
  release.open();
  ASSERT_TRUE(support::runMainUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(answers[0].error.code, -1011);
  EXPECT_EQ(answers[0].error, answers[1].error);
}

TEST_F(ManagerTest, CancellingTellsJoinedCallersAndLeavesNothingBehind) {
  server.get("/api/slow", [&](const auto&, auto& response) {
    release.wait();
    response.body = "{}";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  std::vector<std::string> order;
  std::vector<Answer> answers;
  auto operation =
      manager.GET("slow", {}, record(order, "maker", answers), recordFailure(order, "maker", answers));
  ASSERT_TRUE(server.waitForRequests(1));
  manager.GET("slow", {}, record(order, "joined", answers), recordFailure(order, "joined", answers));
  // The cancel is made through the operation the maker holds. The maker hears nothing, while the
  // joined caller, who did not ask for it, is told with a cancellation error.
  operation->cancel();
  ASSERT_TRUE(support::runMainUntil([&] { return !order.empty(); }));
  EXPECT_EQ(order, std::vector<std::string>{"joined"});
  EXPECT_TRUE(zxu_isHTTPRequestCanceledError(answers[0].error));

  // The gate stays open from here on, so the next request's handler passes its wait at once.
  release.open();
  bool again = false;
  auto next = manager.GET(
      "slow", {}, [&](const auto&, const auto&) { again = true; }, nullptr);
  // A cancelled operation must not stay open to join, or this caller would be tied to an exchange
  // that never answers it.
  EXPECT_NE(next, operation);
  ASSERT_TRUE(support::runMainUntil([&] { return again; }));
  // The first exchange, let go by the gate, adds no second answer for the maker or the joined
  // caller.
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(ManagerTest, HeadGivesTheOperationAndDownloadGivesRawBytes) {
  server.get("/api/page", [](const auto&, auto& response) {
    response.body = "<html>hi</html>";
    response.contentType = "text/html";
  });
  ZXUHTTPRequestOperationPtr headOperation;
  plat::Value downloaded;
  // The success callback takes the operation alone, since a HEAD answer has no body to hand over.
  manager.HEAD(
      "page", {}, [&](const ZXUHTTPRequestOperationPtr& op) { headOperation = op; }, nullptr);
  std::int64_t progressTotal = 0;
  manager.DOWNLOAD(
      "page", {}, [&](std::int64_t, std::int64_t total, std::int64_t) { progressTotal = total; },
      [&](const auto&, const plat::Value& object) { downloaded = object; }, nullptr);
  // Progress and completion come through separate callbacks, so the wait covers both as well as
  // the HEAD.
  ASSERT_TRUE(
      support::runMainUntil([&] { return headOperation && !downloaded.isNull() && progressTotal > 0; }));
  EXPECT_EQ(headOperation->response()->statusCode, 200);
  ASSERT_TRUE(downloaded.isData());
  EXPECT_EQ(std::string(downloaded.asData()->begin(), downloaded.asData()->end()), "<html>hi</html>");
  // The body "<html>hi</html>" is 15 bytes long: 6 for the opening tag, 2 for the text and 7 for
  // the closing tag.
  EXPECT_EQ(progressTotal, 15);
}

TEST_F(ManagerTest, SynchronousCallsReturnTheFinishedOperationAndTheError) {
  server.get("/api/ok", [](const auto& request, auto& response) {
    response.body = R"({"q": ")" + request.param("q") + R"("})";
    response.contentType = "application/json";
  });
  // Starts with an old error to show that a successful call clears it, so callers can reuse one
  // variable.
  plat::Error error = plat::Error("stale", 1);
  auto ok = manager.GETSynchronous("ok", plat::Value::dictionary({{"q", "a b"}}), &error);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(error) << error;
  EXPECT_EQ(ok->responseObject()["q"].stringValue(), "a b");
  // The space in "a b" is sent as %20 and not as a plus sign.
  EXPECT_EQ(server.requests().at(0).target, "/api/ok?q=a%20b");

  // No handler is registered for this path, so the server answers 404. The operation is returned
  // all the same and its response can be read next to the error.
  auto missing = manager.GETSynchronous("nothing", {}, &error);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->isFinished());
  EXPECT_EQ(missing->response()->statusCode, 404);
  EXPECT_EQ(error.code, -1011);
}

TEST_F(ManagerTest, TheErrorHandlerDecidesWhatCallersSee) {
  server.respond("GET", "/api/teapot", 418, R"({"code": "X/TEAPOT"})");
  server.respond("GET", "/api/tolerated", 500, "{}");
  // What this returns replaces the manager's own error. The 418 comes out as owner.domain with the
  // body kept in userInfo, and the empty error returned for the 500 sends that request to its
  // success callback.
  manager.setErrorHandler([](const ZXUHTTPRequestOperation& op, const plat::Error& error) {
    if (!error) return error;
    if (op.response() && op.response()->statusCode == 500) return plat::Error();  // counts as success
    return plat::Error("owner.domain", 7, plat::Value::dictionary({{"body", op.responseString()}}));
  });
  plat::Error seen;
  bool toleratedSucceeded = false;
  manager.GET("teapot", {}, nullptr, [&](const auto&, const plat::Error& error) { seen = error; });
  manager.GET(
      "tolerated", {}, [&](const auto&, const auto&) { toleratedSucceeded = true; }, nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return seen && toleratedSucceeded; }));
  EXPECT_EQ(seen.domain, "owner.domain");
  EXPECT_EQ(seen.userInfo["body"], plat::Value(R"({"code": "X/TEAPOT"})"));
}

TEST_F(ManagerTest, AnAddressThatCannotBeBuiltFailsWithoutOperation) {
  // Has no base URL, so the text must be an address by itself. It has no scheme and no request can
  // be made from it.
  ZXUHttpRequestOperationManager bare;
  plat::Error seen;
  EXPECT_EQ(bare.GET("no scheme here", {}, nullptr,
                     [&](const auto& op, const plat::Error& e) {
                       // A failure callback can be given a null operation, so it must check before
                       // using it.
                       EXPECT_EQ(op, nullptr);
                       seen = e;
                     }),
            nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return static_cast<bool>(seen); }));
  plat::Error error;
  // The synchronous form returns null here, unlike for a 404, and the error is the one account of
  // what went wrong.
  EXPECT_EQ(bare.GETSynchronous("no scheme here", {}, &error), nullptr);
  EXPECT_TRUE(error);
}

TEST(ManagerBaseURL, SecureBaseURLSwitchesOnlyTheScheme) {
  // The first base holds "http" in its scheme, path and query, and just the scheme may change. The
  // third gains a trailing slash, and an empty base has no secure form.
  const struct {
    const char* base;
    std::optional<std::string> secure;
  } cases[] = {
      {"http://api.example.com/http/v1/?x=http", "https://api.example.com/http/v1/?x=http"},
      {"https://api.example.com/v1/", "https://api.example.com/v1/"},
      {"http://api.example.com/v1", "https://api.example.com/v1/"},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZXUHttpRequestOperationManager(c.base).secureBaseURL(), c.secure) << c.base;
}

}  // namespace
