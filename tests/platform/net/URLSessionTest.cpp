/*
 * Runs real loads through the shared session against a loopback server and compares what the
 * callbacks get with what the server saw. Most tests use load(), which starts a task and blocks
 * until its completion has filled a shared Result. Tests about timing hold a handler at a gate,
 * act while the load is in flight, then open the gate so the server can finish. Registered
 * protocols, the answer witness and the network policy are process-wide, so whatever a test
 * changes there has to be put back before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <zlib.h>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/HTTPHeaderFields.h"
#include "platform/net/HTTPRequestOperation.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/URLError.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLSession.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

// What a completion delivered, with the means to wait for it. The mutex guards the other fields
// until `done` has been seen under it.
struct Result {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  plat::Data data;
  std::optional<plat::HTTPURLResponse> response;
  plat::Error error;
};

// Loads the request and waits (bounded) for its completion.
std::shared_ptr<Result> load(plat::URLRequest request) {
  // The completion holds its own share of the result, so one that comes after the wait has given
  // up still writes to live memory.
  auto result = std::make_shared<Result>();
  auto task = plat::URLSession::shared()->dataTask(
      std::move(request),
      [result](plat::Data data, std::optional<plat::HTTPURLResponse> response, plat::Error error) {
        std::lock_guard lock(result->mutex);
        result->data = std::move(data);
        result->response = std::move(response);
        result->error = std::move(error);
        // Set last and under the same lock as the answer, so a waiter that sees it also sees the
        // data, response and error.
        result->done = true;
        result->cv.notify_all();
      });
  task->resume();
  std::unique_lock lock(result->mutex);
  support::waitBounded(result->cv, lock, std::chrono::seconds(10), [&] { return result->done; });
  // A time-out is recorded as a failure but the result is still returned, with `done` false; the
  // child process further down checks that flag itself.
  EXPECT_TRUE(result->done);
  return result;
}

// Copies by range, so zero bytes inside a body are kept.
std::string text(const plat::Data& data) {
  return std::string(data.begin(), data.end());
}

// Adds a header of its own and marks what it sent; counts the requests it saw.
class TaggingProtocol : public plat::URLProtocol {
 public:
  explicit TaggingProtocol(std::string name) : name_(std::move(name)) {}
  // Claims plain http requests that do not yet bear its mark. The mark is a property under the
  // protocol's own name, so two protocols do not hide requests from each other. The URL is tested
  // before it is used because an unreadable one has no parsed form.
  bool canInitWithRequest(const plat::URLRequest& request) const override {
    return request.parsedURL() && request.parsedURL()->scheme() == "http" &&
           !request.property(name_).boolValue();
  }
  // Setting the property here is what makes canInitWithRequest() refuse the same request next
  // time; without it the request could be claimed again and tagged twice.
  void startLoading(plat::URLRequest& request) override {
    ++seen;
    request.addValue(name_, "X-Protocols");
    request.setProperty(name_, true);
  }
  // Atomic, so the test can read the count whichever thread ran the load.
  std::atomic<int> seen{0};

 private:
  std::string name_;
};

// The gate is declared before the server, so the server is destroyed first and no handler outlives
// the gate it waits on.
class URLSessionTest : public ::testing::Test {
 protected:
  // Registration lasts beyond a test, and a protocol left behind would tag the requests of the
  // next one.
  ~URLSessionTest() override { plat::URLProtocol::unregisterAll(); }
  // Holds a server handler until the test lets it go; the server's end joins the handlers.
  const support::Gate held;
  LoopbackHttpServer server;
};

TEST_F(URLSessionTest, LoadsTheAnswerWithStatusHeadersAndBody) {
  server.post("/echo", [](const auto& request, auto& response) {
    response.status = 201;
    // The answer repeats the method, body and token, so one comparison covers all three parts of
    // the request.
    response.body = request.method + " " + request.body + " " + request.header("X-Token");
    response.headers.emplace("X-Reply", "yes");
  });
  plat::URLRequest request(server.baseUrl() + "/echo", "POST");
  request.setValue("abc", "X-Token");
  request.body = {'h', 'i'};
  const auto result = load(request);
  ASSERT_FALSE(result->error) << result->error;
  ASSERT_TRUE(result->response);
  EXPECT_EQ(result->response->statusCode, 201);
  // The header was sent as X-Reply and is asked for in lower case: the lookup ignores case.
  EXPECT_EQ(result->response->valueForHTTPHeaderField("x-reply"), "yes");
  EXPECT_EQ(text(result->data), "POST hi abc");
  // No field the caller did not set: no form content type.
  EXPECT_FALSE(server.requests().at(0).hasHeader("Content-Type"));
}

TEST_F(URLSessionTest, AnAnswerWitnessHearsEachWholeAnswerThatCompletes) {
  // A body of 100003 bytes can arrive in several pieces, yet the witness has to hear it once and
  // whole; the closing "end" would show a cut.
  server.get("/page", [](const auto&, auto& response) { response.body = std::string(100000, 'a') + "end"; });
  std::mutex heardMutex;
  std::vector<std::string> heard;
  // The witness refers to locals of this test, so it must be removed before they go out of scope.
  plat::URLSession::setAnswerWitness(
      [&](const plat::URLRequest& request, int status, const std::string& body) {
        std::lock_guard lock(heardMutex);
        heard.push_back(std::to_string(status) + " " + request.url + " " + body);
      });
  load(plat::URLRequest(server.baseUrl() + "/page"));
  load(plat::URLRequest("http://127.0.0.1:1/refused"));  // no answer: nothing to hear
  plat::URLSession::setAnswerWitness(nullptr);
  // Loaded after the witness was removed. Together with the refused load this leaves exactly one
  // entry.
  load(plat::URLRequest(server.baseUrl() + "/page"));
  std::lock_guard lock(heardMutex);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], "200 " + server.baseUrl() + "/page " + std::string(100000, 'a') + "end");
}

TEST_F(URLSessionTest, LoadsStartFromCallbacksAndFromManyThreadsAtOnce) {
  server.get("/n", [](const auto& request, auto& response) { response.body = request.param("i"); });
  // A chain whose next load starts inside the engine: from a completion, then from a response.
  struct Chain {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::string> bodies;
    // Kept in the chain so that the callbacks can start the next load through it.
    std::function<void(int)> start;
  };
  auto chain = std::make_shared<Chain>();
  const std::string base = server.baseUrl() + "/n?i=";
  // The chain owns this function, so capturing a strong pointer would make the chain own itself
  // and never be freed. Loads 0 and 1 start their successor on completion, load 2 starts load 3 as
  // soon as its response arrives, and load 3 starts nothing: four bodies in all.
  chain->start = [weak = std::weak_ptr<Chain>(chain), base](int i) {
    auto body = std::make_shared<std::string>();
    plat::URLLoadCallbacks callbacks;
    callbacks.didReceiveResponse = [weak, i](const plat::HTTPURLResponse&) {
      if (i != 2) return;
      if (auto c = weak.lock()) c->start(3);
    };
    // Data may come in several calls, so the pieces are appended and judged only at completion.
    callbacks.didReceiveData = [body](const std::uint8_t* bytes, std::size_t size) {
      body->append(reinterpret_cast<const char*>(bytes), size);
    };
    callbacks.didComplete = [weak, body, i](const plat::Error& error) {
      auto c = weak.lock();
      if (!c) return;
      {
        // The lock ends with this block, before the next load starts below. The mutex is not
        // recursive, and a completion that needs it must not find it held by this one.
        std::lock_guard lock(c->mutex);
        c->bodies.push_back(error ? "error" : *body);
      }
      c->cv.notify_all();
      if (i < 2) c->start(i + 1);
    };
    plat::URLSession::shared()
        ->dataTask(plat::URLRequest(base + std::to_string(i)), std::move(callbacks))
        ->resume();
  };
  chain->start(0);
  {
    std::unique_lock lock(chain->mutex);
    ASSERT_TRUE(support::waitBounded(chain->cv, lock, std::chrono::seconds(10),
                                     [&] { return chain->bodies.size() == 4; }));
    // Load 3 starts while load 2 is still receiving, so the two may finish in either order.
    std::sort(chain->bodies.begin(), chain->bodies.end());
    EXPECT_EQ(chain->bodies, (std::vector<std::string>{"0", "1", "2", "3"}));
  }
  chain->start = nullptr;

  // Threads that start loads together meet a busy engine and hand their loads over.
  std::vector<std::thread> threads;
  std::atomic<int> answered{0};
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 5; ++i) {
        // Each load asks for a number of its own: thread 3, round 2 asks for 32. An answer
        // delivered to the wrong load would not match, and 6 threads of 5 rounds make the 30
        // expected.
        const std::string expected = std::to_string(t * 10 + i);
        const auto result = load(plat::URLRequest(base + expected));
        if (!result->error && text(result->data) == expected) ++answered;
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(answered.load(), 30);
}

TEST_F(URLSessionTest, EveryRegisteredProtocolSeesTheRequestOnceLatestFirst) {
  server.get("/p",
             [](const auto& request, auto& response) { response.body = request.header("X-Protocols"); });
  auto first = std::make_shared<TaggingProtocol>("first");
  auto second = std::make_shared<TaggingProtocol>("second");
  plat::URLProtocol::registerClass(first);
  plat::URLProtocol::registerClass(second);
  const auto result = load(plat::URLRequest(server.baseUrl() + "/p"));
  // The protocol registered last is asked first, and each adds its name to the field, so the order
  // of the names is the order of the calls.
  EXPECT_EQ(text(result->data), "second,first");
  EXPECT_EQ(first->seen, 1);
  EXPECT_EQ(second->seen, 1);
}

TEST_F(URLSessionTest, RedirectsPassTheProtocolsAgainAndDropCredentialsForAnotherHost) {
  // The same server under another host name. The redirect therefore leaves the host while all
  // three hops still appear in one request list.
  const std::string other = "http://localhost:" + std::to_string(server.port());
  server.get("/start", [](const auto&, auto& response) {
    response.status = 302;
    response.headers.emplace("Location", "/same");
  });
  server.get("/same", [other](const auto&, auto& response) {
    response.status = 302;
    response.headers.emplace("Location", other + "/other");
  });
  server.get("/other", [](const auto&, auto& response) { response.body = "arrived"; });
  auto tagging = std::make_shared<TaggingProtocol>("tag");
  plat::URLProtocol::registerClass(tagging);

  plat::URLRequest request(server.baseUrl() + "/start");
  // Set by the caller on the first request only; what later hops carry is up to the redirect
  // handling.
  request.setValue("MAC id=\"token\"", "Authorization");
  const auto result = load(request);
  ASSERT_FALSE(result->error) << result->error;
  EXPECT_EQ(text(result->data), "arrived");
  // One tagging for each hop: /start, /same and /other.
  EXPECT_EQ(tagging->seen, 3);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].header("Authorization"), "MAC id=\"token\"");  // same host keeps it
  EXPECT_FALSE(requests[2].hasHeader("Authorization"));
  EXPECT_EQ(requests[2].header("X-Protocols"), "tag");  // the new request was tagged once, afresh
}

// A request marked as carrying a credential goes only to its service hosts, on every hop: a 307 or
// 308 to another host (over plain http here) is not followed and fails the load, one within the
// service is, and a first hop elsewhere is never sent.
TEST_F(URLSessionTest, ACredentialGoesOnlyToItsServiceHostsOnEveryHop) {
  // A second server, whose request count proves that nothing reached it.
  LoopbackHttpServer elsewhere;
  elsewhere.post("/steal", [](const auto&, auto& response) { response.body = "stolen"; });
  const std::string away = "http://localhost:" + std::to_string(elsewhere.port()) + "/steal";
  server.post("/away", [&away](const auto& request, auto& response) {
    response.status = request.header("X-Status") == "308" ? 308 : 307;
    response.headers.emplace("Location", away);
  });
  // The fixture's server outlives `away`, which its handler reads by reference, so it is stopped
  // before this test's locals go.
  const support::StopOnExit stopFirst(server);
  server.post("/here", [](const auto&, auto& response) {
    response.status = 307;
    response.headers.emplace("Location", "/kept");
  });
  // A 307 keeps the method and the body. Echoing the body shows that the redirect within the
  // service carried it along.
  server.post("/kept", [](const auto& request, auto& response) { response.body = request.body; });
  // Builds a POST with a body and marks it for this server's address alone. X-Status tells the
  // /away handler which redirect to answer with.
  const auto marked = [&](const std::string& url, const std::string& status = "307") {
    plat::URLRequest request(url, "POST");
    request.body = {'p', 'w'};
    request.setValue(status, "X-Status");
    request.markCarriesCredential({server.baseUrl()});
    return request;
  };
  for (const char* status : {"307", "308"}) {
    const auto result = load(marked(server.baseUrl() + "/away", status));
    EXPECT_EQ(result->error.domain, plat::kNSURLErrorDomain) << status;
    EXPECT_EQ(result->error.code, plat::kURLErrorSecureConnectionRequired) << status;
  }
  const auto within = load(marked(server.baseUrl() + "/here"));
  ASSERT_FALSE(within->error) << within->error;
  EXPECT_EQ(text(within->data), "pw");
  // The very first address is outside the service here, so the load must fail before any
  // connection.
  EXPECT_EQ(load(marked(away))->error.code, plat::kURLErrorSecureConnectionRequired);
  // Covers the three attempts together: the 307, the 308 and the direct one.
  EXPECT_EQ(elsewhere.requestCount(), 0u);
}

TEST_F(URLSessionTest, SeeOtherTurnsAPostIntoAGetWithoutBody) {
  server.post("/form", [](const auto&, auto& response) {
    response.status = 303;
    response.headers.emplace("Location", "/done");
  });
  server.get("/done", [](const auto& request, auto& response) {
    // Method and body are joined by a colon, so "GET:" means that the method changed and that no
    // body was sent.
    response.body = request.method + ":" + request.body;
  });
  plat::URLRequest request(server.baseUrl() + "/form", "POST");
  request.body = {'x'};
  request.setValue("text/plain", "Content-Type");
  EXPECT_EQ(text(load(request)->data), "GET:");
}

// A field that holds one value, given twice with two values, fails the load clearly; given twice
// with one value it is that field once.
TEST_F(URLSessionTest, AFieldOfOneValueGivenTwoValuesFailsTheLoad) {
  // Each case gives one field twice. `loads` says whether that is acceptable: two different places
  // are not, the same place twice is, and a list field such as Cache-Control may have several
  // values.
  const struct {
    const char* name;
    int status;
    const char* field;
    const char* first;
    const char* second;
    bool loads;
  } cases[] = {
      {"two places", 302, "Location", "/first", "/second", false},
      {"one place twice", 302, "Location", "/first", "/first", true},
      {"two cache rules joined", 200, "Cache-Control", "no-cache", "no-store", true},
  };
  server.get("/first", [](const auto&, auto& response) { response.body = "first"; });
  server.get("/second", [](const auto&, auto& response) { response.body = "second"; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is copied into the handler because the fixture's server outlives `cases`.
    server.get("/twice", [c](const auto&, auto& response) {
      response.status = c.status;
      response.headers.emplace(c.field, c.first);
      // Both lines must go out, so the response's header container has to keep two entries of one
      // name.
      response.headers.emplace(c.field, c.second);
      if (c.status == 200) response.body = "here";
    });
    // Cleared so that the count checked below is this case's alone.
    server.clearRequests();
    const auto result = load(plat::URLRequest(server.baseUrl() + "/twice"));
    if (c.loads) {
      EXPECT_FALSE(result->error) << result->error.localizedDescription();
      EXPECT_EQ(text(result->data), c.status == 302 ? "first" : "here");
      ASSERT_TRUE(result->response);
      // After a redirect the response is the one from /first, which has no Location. Without one,
      // both values are kept and joined as "no-cache, no-store".
      EXPECT_EQ(result->response->valueForHTTPHeaderField(c.field),
                c.status == 302 ? "" : std::string(c.first) + ", " + c.second);
    } else {
      EXPECT_EQ(result->error.code, plat::kURLErrorBadServerResponse);
      // The message has to name the field, so that the cause can be read from the error.
      EXPECT_NE(result->error.localizedDescription().find(c.field), std::string::npos);
      // One request only: neither of the two places was followed.
      EXPECT_EQ(server.requestCount(), 1u);
    }
  }
}

TEST_F(URLSessionTest, EachLoadSendsOnlyItsOwnMethodBodyAndFields) {
  // Loads one after another share the engine's handles: nothing of one may reach the next.
  const auto echo = [](const auto& request, auto& response) {
    // Four parts joined by colons, so anything left over from an earlier load shows in its place.
    // A PUT of "one" with the field set gives "PUT:one:yes:3".
    response.body = request.method + ":" + request.body + ":" + request.header("X-Only") + ":" +
                    request.header("Content-Length");
  };
  for (const char* method : {"GET", "POST", "PUT", "DELETE"})
    server.route(method, "/echo", echo);
  // The order matters: a bare GET follows the PUT, the HEAD and the POST, and would show a method,
  // body or field left on a reused handle. A POST without a body still states a length of 0, while
  // a GET states none.
  const struct {
    const char* method;
    std::string body;
    bool field;
    std::string expected;  // the echo; empty for HEAD, which has no body
  } loads[] = {
      {"PUT", "one", true, "PUT:one:yes:3"},
      {"GET", "", false, "GET:::"},
      {"HEAD", "", true, ""},
      {"GET", "", false, "GET:::"},
      {"DELETE", "", false, "DELETE:::"},
      {"POST", "", true, "POST::yes:0"},
      {"GET", "", false, "GET:::"},
  };
  for (const auto& l : loads) {
    plat::URLRequest request(server.baseUrl() + "/echo", l.method);
    request.body.assign(l.body.begin(), l.body.end());
    if (l.field) request.setValue("yes", "X-Only");
    const auto result = load(request);
    ASSERT_FALSE(result->error) << l.method << " " << result->error;
    EXPECT_EQ(text(result->data), l.expected) << l.method;
  }
  const auto requests = server.requests();
  // One request for each load, so nothing was sent twice; it also makes the index 2 below valid.
  ASSERT_EQ(requests.size(), std::size(loads));
  EXPECT_EQ(requests[2].method, "HEAD");
  for (const auto& request : requests) {
    // curl can add a form content type or an Expect field by itself. No load here set either, so
    // neither may appear.
    EXPECT_FALSE(request.hasHeader("Content-Type")) << request.method;
    EXPECT_FALSE(request.hasHeader("Expect")) << request.method;
  }
}

TEST_F(URLSessionTest, CompressedAnswersArriveDecoded) {
  const std::string plain(2000, 'a');
  // compressBound() reckons with zlib's short wrapper; the 32 extra bytes leave room for the
  // longer gzip one.
  std::string packed(compressBound(plain.size()) + 32, '\0');
  z_stream stream{};
  // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer, to match the
  // Content-Encoding sent below.
  ASSERT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  // The output has room for everything, so a single call must reach the end of the stream.
  ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  server.get("/packed", [&](const auto& request, auto& response) {
    // If gzip was not asked for, the answer is plain text labelled as gzip, which cannot be
    // decoded to the expected body.
    response.body =
        request.header("Accept-Encoding").find("gzip") == std::string::npos ? "not asked" : packed;
    response.headers.emplace("Content-Encoding", "gzip");
  });
  // `packed` is a local that the handler reads by reference, while the server belongs to the
  // fixture; the server has to stop first.
  const support::StopOnExit stopFirst(server);
  // Compression is asked for whether or not the request sends fields of its own, and a request
  // that names its own codings sends only those.
  const struct {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string sent;
  } cases[] = {
      {{}, "gzip, deflate"},
      {{{"X-Trace", "1"}}, "gzip, deflate"},
      {{{"Accept-Encoding", "gzip"}}, "gzip"},
  };
  for (const auto& c : cases) {
    plat::URLRequest request(server.baseUrl() + "/packed");
    for (const auto& [name, value] : c.fields)
      request.setValue(value, name);
    const auto result = load(request);
    ASSERT_FALSE(result->error) << result->error;
    EXPECT_EQ(text(result->data), plain) << c.sent;
    const auto sent = server.requests().back();
    const auto& fields = sent.headers;
    // Two names are equal when neither sorts before the other, whatever their case. Exactly one
    // may be found: a request's own codings replace the default field and are not sent beside it.
    const auto asked = std::count_if(fields.begin(), fields.end(), [](const auto& field) {
      const plat::CaseInsensitiveLess less;
      return !less(field.first, "Accept-Encoding") && !less("Accept-Encoding", field.first);
    });
    EXPECT_EQ(asked, 1) << c.sent;
    EXPECT_EQ(sent.header("Accept-Encoding"), c.sent);
  }
}

TEST_F(URLSessionTest, AnswersForTheMainQueueReachTheWaitingRunLoop) {
  server.get("/n", [](const auto&, auto& response) { response.body = "n"; });
  server.get("/slow", [&](const auto&, auto& response) {
    held.wait();
    response.body = "slow";
  });
  const support::StopOnExit stopFirst(server);
  // Starts an operation whose two completion blocks store the answer and stop the run loop.
  // `answer` is held by reference and must live until one of them has run.
  const auto get = [&](const std::string& path, std::string& answer) {
    auto operation = std::make_shared<plat::HTTPRequestOperation>(plat::URLRequest(server.baseUrl() + path));
    operation->setCompletionBlockWithSuccess(
        [&answer](const auto& op, const plat::Value&) {
          EXPECT_TRUE(plat::isMainThread());
          answer = text(op->responseData());
          plat::RunLoop::stop();
        },
        [&answer](const auto&, const plat::Error& error) {
          answer = error.localizedDescription();
          plat::RunLoop::stop();
        });
    operation->start();
    return operation;
  };
  // Answers one after another, each waited for by the idle run loop.
  for (int i = 0; i < 20; ++i) {
    std::string answer;
    get("/n", answer);
    // The blocks run on the main thread, which is busy here until run() is entered, so their
    // stop() cannot come before the loop it is meant to end.
    plat::RunLoop::run();
    ASSERT_EQ(answer, "n") << i;
  }
  // While a slow answer is awaited, a task from another thread still runs at once, and stop()
  // from another thread still ends the wait.
  std::string slow;
  // The handler waits at the gate, so this answer cannot be what ends the next run().
  const auto pending = get("/slow", slow);
  std::atomic<bool> ran{false};
  std::thread other([&] {
    plat::DispatchQueue::main()->async([&] { ran = true; });
    // This thread only watches the flag, without pumping: the task has to be run by the main
    // thread waiting in its loop.
    support::runMainUntil(support::Pump::None, [&] { return ran.load(); });
    plat::RunLoop::stop();
  });
  plat::RunLoop::run();
  other.join();
  EXPECT_TRUE(ran);
  // Still empty, so the loop was ended by the other thread's stop() and not by the answer.
  EXPECT_TRUE(slow.empty());
  held.open();
  plat::RunLoop::run();  // ended by the answer's own stop()
  EXPECT_EQ(slow, "slow");
}

TEST_F(URLSessionTest, FailuresCarryTheURLLoadingCodes) {
  const struct {
    std::string url;
    long long code;
  } cases[] = {
      {"http://127.0.0.1:1/", plat::kURLErrorCannotConnectToHost},
      {"ftp://127.0.0.1/", plat::kURLErrorUnsupportedURL},
      {"not a url", plat::kURLErrorBadURL},
  };
  for (const auto& c : cases) {
    const auto result = load(plat::URLRequest(c.url));
    EXPECT_EQ(result->error.domain, plat::kNSURLErrorDomain) << c.url;
    EXPECT_EQ(result->error.code, c.code) << c.url;
  }
  plat::URLRequest injected(server.baseUrl() + "/");
  // Written straight into the header map. Sent as it is, the line break would turn one field into
  // two, so the load must be refused before it connects.
  injected.headers["X-Bad"] = "a\r\nInjected: yes";
  EXPECT_EQ(load(injected)->error.code, plat::kURLErrorBadURL);
  // Shows that the request with the broken field never left.
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(URLSessionTest, CancellingEndsTheLoadWithTheCancellationError) {
  server.get("/slow", [&](const auto&, auto& response) {
    held.wait();
    response.body = "late";
  });
  const support::StopOnExit stopFirst(server);
  std::atomic<bool> done{false};
  plat::Error error;
  auto task = plat::URLSession::shared()->dataTask(
      plat::URLRequest(server.baseUrl() + "/slow"),
      [&](plat::Data, std::optional<plat::HTTPURLResponse>, plat::Error e) {
        // The error is stored before the atomic flag, so the test may read it once it has seen the
        // flag.
        error = e;
        done = true;
      });
  task->resume();
  // Waits until the request is at the server, so that the cancel meets a load in flight and not
  // one still starting.
  ASSERT_TRUE(server.waitForRequests(1));
  task->cancel();
  const bool ended = support::runMainUntil(
      support::Pump::None, [&] { return done.load(); }, std::chrono::seconds(5));
  // The gate is opened before the result is asserted. A failed assertion returns at once, and a
  // handler still held would then keep the server from ending.
  held.open();
  ASSERT_TRUE(ended);
  EXPECT_EQ(error.code, plat::kURLErrorCancelled);
  EXPECT_EQ(task->state(), plat::URLSessionTask::State::Completed);
}

// A wait for a quiet screen reads the count: a load is running from its start until its completion
// has handed the answer on, and a task cancelled before it started never ran.
TEST_F(URLSessionTest, ALoadCountsAsRunningUntilItsCompletionHasReturned) {
  server.get("/held", [&](const auto&, auto& response) {
    held.wait();
    response.body = "held";
  });
  const support::StopOnExit stopFirst(server);
  // Both counts cover the whole process, so the test compares with what they were at its start and
  // not with zero.
  const std::size_t running = plat::URLSession::loadsRunning();
  const std::uint64_t started = plat::URLSession::loadsStarted();
  // Created and cancelled without a resume: it must add to neither count, as the checks below
  // show.
  plat::URLSession::shared()
      ->dataTask(plat::URLRequest(server.baseUrl() + "/held"), plat::URLLoadCallbacks{})
      ->cancel();

  std::atomic<bool> completed{false};
  std::atomic<std::size_t> runningInCompletion{0};
  plat::URLLoadCallbacks callbacks;
  callbacks.didComplete = [&](const plat::Error&) {
    // Read inside the completion, where the load still has to count as running.
    runningInCompletion = plat::URLSession::loadsRunning();
    completed = true;
  };
  auto task = plat::URLSession::shared()->dataTask(plat::URLRequest(server.baseUrl() + "/held"), callbacks);
  // A task that exists but was not resumed does not count yet.
  EXPECT_EQ(plat::URLSession::loadsRunning(), running);
  task->resume();
  EXPECT_EQ(plat::URLSession::loadsStarted(), started + 1);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(plat::URLSession::loadsRunning(), running + 1);
  held.open();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return completed.load(); }));
  EXPECT_EQ(runningInCompletion, running + 1);
  // The count drops only after the completion has returned, a moment after `completed` is set, so
  // it is polled here and not checked once.
  EXPECT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return plat::URLSession::loadsRunning() == running; }));
  task.reset();
  // Releasing the finished task must not lower the count a second time.
  EXPECT_EQ(plat::URLSession::loadsRunning(), running);
}

// Ending the loading is for the process's last steps, so it runs in a child of its own.
TEST_F(URLSessionTest, EndingTheLoadingCancelsWhatRunsAndWhatComesAfter) {
  // This style starts the test program anew for the child. A plain fork would copy only the
  // calling thread and leave the server and the loading without theirs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code tells which step failed: 3, the request never reached the server; 4, the running
  // load was not cancelled; 5, a load started afterwards was not; 6, that later load still reached
  // the server.
  EXPECT_EXIT(
      {
        server.get("/slow", [&](const auto&, auto& response) {
          held.wait();
          response.body = "late";
        });
        auto pending = std::make_shared<Result>();
        auto task = plat::URLSession::shared()->dataTask(
            plat::URLRequest(server.baseUrl() + "/slow"),
            [pending](plat::Data, std::optional<plat::HTTPURLResponse>, plat::Error error) {
              std::lock_guard lock(pending->mutex);
              pending->error = std::move(error);
              pending->done = true;
              pending->cv.notify_all();
            });
        task->resume();
        if (!server.waitForRequests(1)) std::_Exit(3);
        plat::URLSession::endAllLoading();
        held.open();
        {
          std::unique_lock lock(pending->mutex);
          support::waitBounded(pending->cv, lock, std::chrono::seconds(10), [&] { return pending->done; });
          if (!pending->done || pending->error.code != plat::kURLErrorCancelled) std::_Exit(4);
        }
        const auto late = load(plat::URLRequest(server.baseUrl() + "/slow"));
        if (!late->done || late->error.code != plat::kURLErrorCancelled) std::_Exit(5);
        if (server.requests().size() != 1) std::_Exit(6);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(URLSessionTest, DownloadsLandInAFileThatLivesForTheCompletion) {
  server.get("/file", [](const auto&, auto& response) { response.body = "file body"; });
  std::atomic<bool> done{false};
  std::string contents;
  std::string location;
  auto task = plat::URLSession::shared()->downloadTask(
      plat::URLRequest(server.baseUrl() + "/file"),
      [&](std::string path, std::optional<plat::HTTPURLResponse>, plat::Error error) {
        EXPECT_FALSE(error) << error;
        // The file is promised only while the completion runs, so it is read here and the test
        // compares the copy.
        std::ifstream in(path);
        contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        location = path;
        // Set last, so that the contents are complete when the waiting test sees the flag.
        done = true;
      });
  task->resume();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return done.load(); }, std::chrono::seconds(5)));
  EXPECT_EQ(contents, "file body");
}

}  // namespace

namespace {

TEST(NetworkPolicy, OnlyLoopbackHostsAreReachedWhileTheRuleIsOn) {
  ASSERT_TRUE(plat::NetworkPolicy::loopbackOnly());  // the test main's rule
  // The whole 127 block counts as loopback, names match in any case, and the IPv6 address is
  // accepted with or without brackets.
  for (const char* host : {"127.0.0.1", "127.8.9.10", "localhost", "LOCALHOST", "::1", "[::1]"})
    EXPECT_TRUE(plat::NetworkPolicy::mayConnectTo(host)) << host;
  for (const char* host : {"cs.campus.invalid", "10.255.255.53", "114.114.114.114", "128.0.0.1", "::2", ""})
    EXPECT_FALSE(plat::NetworkPolicy::mayConnectTo(host)) << host;

  // A load to another host fails as an unknown host does, and the loopback server still answers.
  LoopbackHttpServer server;
  server.respond("GET", "/ping", 200, "pong");
  const auto refused = load(plat::URLRequest("http://cs.campus.invalid/v0.1/hosts"));
  EXPECT_EQ(refused->error.code, plat::kURLErrorCannotFindHost);
  EXPECT_EQ(text(load(plat::URLRequest(server.baseUrl() + "/ping"))->data), "pong");

  // The rule is lifted for one question only, with no load started meanwhile, and set again at
  // once because it holds for the whole process.
  plat::NetworkPolicy::setLoopbackOnly(false);
  EXPECT_TRUE(plat::NetworkPolicy::mayConnectTo("cs.campus.invalid"));
  plat::NetworkPolicy::setLoopbackOnly(true);
}

TEST(NetworkPolicy, ASwitchedOffNetworkReachesNoHostLoopbackIncludedUntilItIsOnAgain) {
  LoopbackHttpServer server;
  server.respond("GET", "/ping", 200, "pong");
  plat::NetworkPolicy::setNetworkOff(true);
  EXPECT_FALSE(plat::NetworkPolicy::mayConnectTo("127.0.0.1"));
  const auto refused = load(plat::URLRequest(server.baseUrl() + "/ping"));
  // Differs from the loopback rule's refusal, which looks like an unknown host: a switched-off
  // network reads as being offline.
  EXPECT_EQ(refused->error.code, plat::kURLErrorNotConnectedToInternet);
  EXPECT_EQ(server.requests().size(), 0u);

  plat::NetworkPolicy::setNetworkOff(false);
  // The same address answers again, so the switch leaves nothing behind that would block later
  // loads.
  EXPECT_EQ(text(load(plat::URLRequest(server.baseUrl() + "/ping"))->data), "pong");
}

TEST(NetworkPolicy, SwitchingTheNetworkOffCutsTheLoadsRunning) {
  LoopbackHttpServer server;
  const support::Gate held;
  // The gate is declared after the server and destroyed before it, so the handler keeps a copy.
  // Copies have to share one state, or the open() below would not release the handler.
  server.get("/slow", [held](const auto&, auto& response) {
    held.wait();
    response.body = "late";
  });
  const support::StopOnExit stopFirst(server);
  // The load runs on its own thread: load() waits for its end while the switch goes off.
  std::shared_ptr<Result> result;
  std::thread loader([&] { result = load(plat::URLRequest(server.baseUrl() + "/slow")); });
  // The load must be in flight before the switch goes off; otherwise it would be refused at its
  // start, which the test above already covers.
  ASSERT_TRUE(server.waitForRequests(1));
  plat::NetworkPolicy::setNetworkOff(true);
  // Joined while the handler is still held, so only the switch can have ended the load. The join
  // also makes `result` readable here without a lock.
  loader.join();
  held.open();
  plat::NetworkPolicy::setNetworkOff(false);
  ASSERT_TRUE(result);
  // A load that is cut reports being offline, the same code as one refused at its start, and not a
  // cancellation.
  EXPECT_EQ(result->error.code, plat::kURLErrorNotConnectedToInternet);
  EXPECT_TRUE(result->data.empty());
}

}  // namespace
