// The bound on answer bodies: counted as they arrive and after decoding, redirect bodies
// included; an answer over it fails with its own error and keeps nothing.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "common/HeapPeak.h"
#include "platform/net/HTTPRequestOperation.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "support/GzipBomb.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

// Mebibytes as a signed 64-bit value, the type the bounds are held in.
constexpr std::int64_t kMiB = 1024 * 1024;

// What one load handed to its completion. On success the error tests false, and the data is still
// set when the request was a HEAD, only empty.
struct Loaded {
  plat::Data data;
  plat::Error error;
};

// Turns the asynchronous data task into a blocking call: the completion fills `loaded` under the
// mutex and signals, and a wait of more than 30 seconds is recorded as a test failure.
Loaded load(plat::URLRequest request) {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  Loaded loaded;
  auto task = plat::URLSession::shared()->dataTask(
      std::move(request), [&](plat::Data data, std::optional<plat::HTTPURLResponse>, plat::Error error) {
        std::lock_guard lock(mutex);
        loaded = {std::move(data), std::move(error)};
        done = true;
        cv.notify_all();
      });
  task->resume();
  std::unique_lock lock(mutex);
  EXPECT_TRUE(support::waitBounded(cv, lock, std::chrono::seconds(30), [&] { return done; }));
  return loaded;
}

// The domain is compared as well as the code, since the same number may mean something else in
// another domain.
bool overBound(const plat::Error& error) {
  return error.domain == plat::kNSURLErrorDomain && error.code == plat::kURLErrorDataLengthExceedsMaximum;
}

TEST(URLBodyBound, AGzipBombFailsAtTheBoundAndTheHeapStaysNearIt) {
  LoopbackHttpServer server;
  const std::string bomb = support::gzipOfZeros(1024);  // 1 GiB decoded
  // The packed body is under 2 MiB and so well within the 8 MiB bound below. Only a count of
  // decoded bytes can make this load fail.
  ASSERT_LT(bomb.size(), 2 * kMiB);
  server.get("/bomb", [&](const auto&, auto& response) {
    response.body = bomb;
    response.contentType = "application/octet-stream";
    response.headers.emplace("Content-Encoding", "gzip");
  });
  // The handler reads `bomb` by reference, and `bomb` is destroyed before `server`. This guard is
  // declared after both, so it goes first and no handler is left to read a string that is gone.
  const support::StopOnExit stopFirst(server);
  plat::URLRequest request(server.baseUrl() + "/bomb");
  constexpr std::int64_t kBound = 8 * kMiB;
  request.maximumBodyLength = kBound;

  // The bomb is packed before the measuring starts, so the span holds the load and its serving
  // only.
  campus_bench::HeapPeak::start();
  const Loaded loaded = load(request);
  const long long peak = campus_bench::HeapPeak::stop();

  EXPECT_TRUE(overBound(loaded.error)) << loaded.error.localizedDescription();
  EXPECT_TRUE(loaded.data.empty());
  // The body's buffer may double once near the bound, and the server holds its copy of the bomb.
  EXPECT_GE(peak, 0);
  // 8 MiB of bound and 8 MiB of slack make 16 MiB, against 1024 MiB if the answer were decoded
  // whole.
  EXPECT_LT(peak, kBound + 8 * kMiB) << "peak heap " << peak;
}

TEST(URLBodyBound, DeclaredAndRedirectedBodiesCountAndTheDefaultIsASetting) {
  LoopbackHttpServer server;
  // The number in the path is the length of the body: /body/600 answers 600 bytes.
  server.get("/body/(\\d+)", [](const auto& request, auto& response) {
    response.body.assign(std::stoul(request.matches[1]), 'x');
  });
  // The redirect brings 600 bytes and its target 600 more. Neither passes a bound of 1000 alone,
  // so that case fails only if the hops are added up; 1200 is exactly their sum and passes.
  server.get("/hop", [](const auto&, auto& response) {
    response.status = 302;
    response.headers.emplace("Location", "/body/600");
    response.body.assign(600, 'r');
  });
  struct Case {
    const char* name;
    const char* path;
    std::int64_t bound;
    bool fails;
    const char* method = "GET";
  };
  const Case cases[] = {
      {"declared over the bound", "/body/2000", 1000, true},
      {"exactly the bound", "/body/1000", 1000, false},
      {"the redirect's body counts", "/hop", 1000, true},
      {"redirect and answer within", "/hop", 1200, false},
      {"unbounded", "/body/2000", plat::URLRequest::kUnboundedBody, false},
      {"a HEAD answer declares a length it does not bring", "/body/2000", 1000, false, "HEAD"},
  };
  for (const Case& c : cases) {
    plat::URLRequest request(server.baseUrl() + c.path, c.method);
    request.maximumBodyLength = c.bound;
    const Loaded loaded = load(request);
    EXPECT_EQ(overBound(loaded.error), c.fails) << c.name << ": " << loaded.error.localizedDescription();
    // A load that should pass must have no error at all: a time-out, for one, would satisfy the
    // check above because it is not the bound's error.
    EXPECT_FALSE(!c.fails && loaded.error) << c.name << ": " << loaded.error.localizedDescription();
    EXPECT_EQ(loaded.data.empty(), c.fails || std::string(c.method) == "HEAD") << c.name;
  }

  // The default is process-wide, so it is put back right after the one load that needs it. That
  // request sets no bound of its own, and 2000 bytes exceed 1500.
  plat::URLRequest::setDefaultMaximumBodyLength(1500);
  const Loaded byDefault = load(plat::URLRequest(server.baseUrl() + "/body/2000"));
  plat::URLRequest::setDefaultMaximumBodyLength(0);  // back to the built-in default
  EXPECT_TRUE(overBound(byDefault.error));
  EXPECT_EQ(plat::URLRequest::defaultMaximumBodyLength(), plat::URLRequest::kDefaultMaximumBodyLength);
}

TEST(URLBodyBound, JSONAnswersHaveTheirOwnSmallerBound) {
  LoopbackHttpServer server;
  server.get("/list", [](const auto&, auto& response) {
    // An empty array padded to 1 + 3000 + 1 = 3002 bytes. It is valid JSON, so a failure here
    // comes from the bound and not from parsing.
    response.body = "[" + std::string(3000, ' ') + "]";
    response.contentType = "application/json";
  });
  server.get("/moved", [](const auto&, auto& response) {
    response.status = 302;
    response.headers.emplace("Location", "/list");
  });
  plat::URLRequest::setDefaultMaximumJSONBodyLength(2000);
  // An `ownBound` of 0 leaves the request without a bound of its own, so a default decides.
  const auto operation = [&](const std::string& path, bool readsJSON, std::int64_t ownBound = 0) {
    plat::URLRequest request(server.baseUrl() + path);
    request.maximumBodyLength = ownBound;
    auto made = std::make_shared<plat::HTTPRequestOperation>(std::move(request));
    if (readsJSON) made->setResponseSerializer(std::make_shared<plat::JSONResponseSerializer>());
    // Completions go to a global queue because the main thread is blocked in waitUntilFinished()
    // below.
    made->setCompletionQueue(plat::DispatchQueue::global());
    made->start();
    return made;
  };
  const auto json = operation("/list", true);
  const auto redirected = operation("/moved", true);
  const auto ownBound = operation("/list", true, 4000);
  const auto raw = operation("/list", false);
  for (const auto& op : {json, redirected, ownBound, raw})
    ASSERT_TRUE(op->waitUntilFinished(std::chrono::seconds(30)));
  plat::URLRequest::setDefaultMaximumJSONBodyLength(0);
  EXPECT_TRUE(overBound(json->error())) << json->error().localizedDescription();
  EXPECT_TRUE(json->responseData().empty());
  EXPECT_TRUE(overBound(redirected->error())) << "the JSON bound holds on every hop";
  EXPECT_FALSE(ownBound->error()) << "a request's own bound comes before the reader's";
  // The JSON bound must be applied without writing it back into the request the caller reads.
  EXPECT_EQ(json->request().maximumBodyLength, 0) << "the operation's request is left as it was given";
  EXPECT_FALSE(raw->error()) << raw->error().localizedDescription();
  EXPECT_EQ(raw->responseData().size(), 3002u);
}

}  // namespace
