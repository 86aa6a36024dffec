/*
 * Drives Routine against a loopback server on a manual clock: a sent routine waits in a static
 * queue until the 10 ms tick, goes out, and reports each change of state to its responder. Tests
 * build one with routine(), call send() and tick(), then wait with settleUntil() until it has left
 * the queue. Answers that must come late are held at a gate while the test cancels, moves the
 * clock or starts another call. The tests also check what reaches the server, and that cancelling,
 * sharing a transfer or dropping an owner affects only the calls it should.
 */
#include "appframework/Routine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/orm/ZXUSystemLog.h"
#include "platform/net/URLError.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "support/TempSandbox.h"

namespace {

using appfw::Message;
using appfw::MessageState;
using appfw::Routine;
using namespace std::chrono_literals;

class Recorder : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(Message& message) override {
    // Stored before the hook runs, so a hook that changes the message does not change the state on
    // record.
    states.push_back(message.state());
    if (onReport) onReport(message);
  }
  std::vector<MessageState> states;
  std::function<void(Message&)> onReport;
};

// A handler that holds its answer until released (or a real-time bound passes), so a transfer
// stays in flight while the test moves the manual clock.

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    // The sink captures the fixture, so the destructor has to take it out before the log and its
    // mutex go. The lock lets lines come from any thread.
    ZXUSystemLog::setSinkForTesting([this](const std::string& line) {
      std::lock_guard lock(logMutex);
      log.push_back(line);
    });
    // GET needs a pattern because its parameters become part of the address; the other methods
    // carry theirs in the body.
    server.respond("GET", "/ok.*", 200, R"({"Code":0})");
    server.respond("POST", "/ok", 200, "{}");
    server.respond("PUT", "/ok", 200, "{}");
    server.respond("DELETE", "/ok", 200, "{}");
    server.respond("GET", "/missing", 404, R"({"message":"gone"})");
  }
  ~RoutineTest() override {
    // The order matters: held handlers are let go first so that the server can end, and the sink
    // is removed last because cancelling still writes log lines.
    gate.open();
    Message::cancelByClassName(std::nullopt);
    ZXUSystemLog::setSinkForTesting(nullptr);
  }

  // Leaves the method at the Routine's default, so a test that wants a GET sets it. The class name
  // is what cancelByClassName() matches, and an empty one makes the call nameless.
  std::shared_ptr<Routine> routine(const std::string& path, const std::string& name = "") {
    auto r = std::make_shared<Routine>("ApiRoutine", responder);
    r->setUrl(server.baseUrl() + path);
    r->setChildClassName(name);
    return r;
  }
  // One step of the clock, just long enough to reach the tick at which queued routines go out.
  void tick() { time.advance(10ms); }
  bool settleUntil(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }

  TempSandbox sandbox;
  ManualClockScope time;
  LoopbackHttpServer server;
  support::Gate gate;
  std::shared_ptr<Recorder> responder = std::make_shared<Recorder>();
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_F(RoutineTest, SendsAtTheNextTickAndReportsTheOutcome) {
  auto r = routine("/ok");
  r->setMethod("GET");
  r->send();
  EXPECT_TRUE(r->created());
  EXPECT_TRUE(r->isQueued());
  // 9 ms and then 1 ms close in on the tick from both sides: nothing may have left at 9, and the
  // call must be out at 10.
  time.advance(9ms);
  EXPECT_TRUE(responder->states.empty());
  EXPECT_EQ(server.requestCount(), 0u);
  time.advance(1ms);
  // Sent at the tick; a fast answer may already be in by the time the tick's work is done.
  ASSERT_FALSE(responder->states.empty());
  EXPECT_EQ(responder->states.front(), MessageState::Sending);
  ASSERT_TRUE(settleUntil([&] { return !r->isQueued(); }));
  EXPECT_EQ(responder->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(r->responseString(), R"({"Code":0})");
  // A finished routine also leaves the static queue; otherwise it would be held there after its
  // answer.
  EXPECT_TRUE(Message::queuedMessages().empty());
}

TEST_F(RoutineTest, CancelBeforeTheTickIsSilentAfterItRunsTheCancelledPass) {
  auto early = routine("/ok", "EarlyResponse");
  early->send();
  // Cancelled before the tick, it reaches neither the server nor the responder, but it still
  // writes its line to the log checked at the end.
  early->cancel();
  tick();
  EXPECT_TRUE(responder->states.empty());
  EXPECT_FALSE(early->isQueued());
  EXPECT_EQ(server.requestCount(), 0u);

  // The copy shares its state with the fixture's gate, so gate.open() on the member frees this
  // handler.
  server.get("/slow", [gate = gate](const auto&, auto& res) {
    gate.wait();
    res.body = "{}";
  });
  auto late = routine("/slow", "LateResponse");
  late->setMethod("GET");
  late->send();
  tick();
  // Makes sure that the transfer is really running, so that the cancel below takes the other path
  // from the one above.
  ASSERT_TRUE(server.waitForRequests(1));
  late->cancel();
  EXPECT_TRUE(late->cancelled());
  // The cancelled report comes within cancel() itself: the clock has not moved and the main loop
  // has not been run since.
  EXPECT_EQ(responder->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Cancelled}));
  gate.open();
  // A late answer changes nothing, once it has come in and been handled.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] {
    return appfw::Routine::transfersInFlight() == 0 && support::nothingLeftToRun();
  }));
  EXPECT_TRUE(late->cancelled());
  EXPECT_EQ(log, (std::vector<std::string>{"CancelMsg message=ApiRoutine.EarlyResponse",
                                           "CancelMsg message=ApiRoutine.LateResponse"}));
}

TEST_F(RoutineTest, ACancelledPostsLateReportNeverReachesTheNextCall) {
  // The next routine is made where the cancelled one was freed; it must still get its own answer.
  // The first call's answer waits until it was cancelled, so it is still running when
  // it is cancelled however fast the machine answers, and its report comes late.
  std::mutex gateMutex;
  // Hides the fixture's gate in this test. Each round puts in a fresh one, so a handler waits for
  // the cancel of its own round.
  support::Gate gate{true};
  server.route("POST", "/held", [&](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    support::Gate wait;
    {
      std::lock_guard lock(gateMutex);
      // Copied under the lock and waited on outside it; waiting with the lock held would keep the
      // test from putting in the next round's gate.
      wait = gate;
    }
    wait.wait();
    response.body = "{}";
  });
  // The handler refers to the local gate and mutex. Declared after them, this guard is destroyed
  // before them.
  const support::StopOnExit stopFirst(server);
  // Whether a new routine lands at the freed address is up to the allocator, so several rounds
  // give it more chances.
  for (int round = 0; round < 5; ++round) {
    const support::Gate cancelled;
    {
      std::lock_guard lock(gateMutex);
      gate = cancelled;
    }
    auto first = routine("/held");
    first->send();
    tick();
    ASSERT_TRUE(first->sending());
    first->cancel();
    // Drops the test's reference before the next routine is made, so the memory can be used again,
    // and only then lets the late answer in.
    first.reset();
    cancelled.open();
    auto next = routine("/ok");
    next->send();
    tick();
    ASSERT_TRUE(settleUntil([&] { return !next->isQueued(); }));
    EXPECT_TRUE(next->succeed()) << "round " << round << ", transport error " << next->errorCode();
  }
}

TEST_F(RoutineTest, CancelByClassNameTakesTheNamedTheNamelessOrAll) {
  struct Case {
    std::optional<std::string> name;
    std::vector<bool> cancelled;  // A, B, nameless
  };
  // A nameless routine is taken whatever name is given: "C" matches neither A nor B and still
  // cancels it. No name at all takes everything.
  const std::vector<Case> cases = {
      {"A", {true, false, true}},
      {"B", {false, true, true}},
      {"C", {false, false, true}},
      {std::nullopt, {true, true, true}},
  };
  for (const auto& c : cases) {
    auto a = routine("/ok", "A");
    auto b = routine("/ok", "B");
    auto none = routine("/ok");
    for (const auto& r : {a, b, none})
      r->send();
    // The clock has not moved since the sends, so all three are still waiting, and leaving the
    // queue can only come from this call.
    Message::cancelByClassName(c.name);
    EXPECT_EQ((std::vector<bool>{!a->isQueued(), !b->isQueued(), !none->isQueued()}), c.cancelled)
        << c.name.value_or("nil");
    // Clears what the case left, so the next one starts with an empty queue.
    Message::cancelByClassName(std::nullopt);
  }
}

TEST_F(RoutineTest, TimesOutOnTheClockWithTheCallersValue) {
  server.get("/slow", [gate = gate](const auto&, auto& res) {
    gate.wait();
    res.body = "{}";
  });
  auto quick = routine("/slow");
  quick->setMethod("GET");
  // The extra query makes the address differ. Two identical GETs would share one transfer, and the
  // wait for two requests below would not be met.
  auto patient = routine("/slow?p=1");
  patient->setMethod("GET");
  patient->setTimeoutSeconds(30);
  quick->send();
  patient->send();
  tick();
  ASSERT_TRUE(server.waitForRequests(2));
  // The server never answers in this test, so only the clock can end the calls. After 10 s the
  // default timeout has passed while the other call still has 20 of its 30 s left.
  time.advance(10s);
  EXPECT_TRUE(quick->failed());
  EXPECT_EQ(quick->errorCode(), plat::kURLErrorTimedOut);
  EXPECT_TRUE(patient->sending());
  // 10 s and 20 s make the 30 set by the caller, so the second call fails here.
  time.advance(20s);
  EXPECT_TRUE(patient->failed());
  EXPECT_EQ(responder->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Sending,
                                                          MessageState::Failed, MessageState::Failed}));
}

TEST_F(RoutineTest, AnyStatusButTwoHundredFails) {
  auto r = routine("/missing");
  r->setMethod("GET");
  r->send();
  tick();
  ASSERT_TRUE(settleUntil([&] { return !r->isQueued(); }));
  EXPECT_TRUE(r->failed());
  EXPECT_EQ(r->statusCode(), 404);
  // The body of an error answer stays readable, next to the status and a nonzero error code.
  EXPECT_EQ(r->responseString(), R"({"message":"gone"})");
  EXPECT_NE(r->errorCode(), 0);
}

TEST_F(RoutineTest, AFailureMarkDuringASuccessFailsAtTheNextTick) {
  responder->onReport = [](Message& m) {
    // The mark alone does not change the state: the call still counts as succeeded and stays
    // queued until the next tick reports the failure.
    if (m.succeed()) m.setFailed(true);
  };
  auto r = routine("/ok");
  r->setMethod("GET");
  r->send();
  tick();
  // Waiting for it to leave the queue would not work here, since that takes another tick and the
  // clock moves only by hand.
  ASSERT_TRUE(settleUntil([&] { return r->succeed(); }));
  EXPECT_TRUE(r->isQueued());
  tick();
  EXPECT_TRUE(r->failed());
  EXPECT_FALSE(r->isQueued());
  EXPECT_EQ(responder->states,
            (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed, MessageState::Failed}));
}

TEST_F(RoutineTest, EncodesParametersByMethod) {
  struct Case {
    std::string method;
    std::string path;
    std::string sentMethod;
    std::string target;
  };
  // Only GET puts the parameters into the address, after "?" or, where a query is already there,
  // after "&". A space becomes %20 and not "+". PATCH goes out as PUT.
  const std::vector<Case> cases = {
      {"GET", "/ok", "GET", "/ok?k=a%20b%26c%3D%2F%3F%23%5B%5D%21%2A%27%28%29%3B%3A%40%2B%24%2C%25&n=5"},
      {"GET", "/ok?x=1", "GET",
       "/ok?x=1&k=a%20b%26c%3D%2F%3F%23%5B%5D%21%2A%27%28%29%3B%3A%40%2B%24%2C%25&n=5"},
      {"PUT", "/ok", "PUT", "/ok"},
      {"DELETE", "/ok", "DELETE", "/ok"},
      {"PATCH", "/ok", "PUT", "/ok"},
      {"POST", "/ok", "POST", "/ok"},
  };
  for (const auto& c : cases) {
    // Without this, requests().at(0) below would be the first case's request in every round.
    server.clearRequests();
    auto r = routine(c.path);
    r->setMethod(c.method);
    // Nearly every character here has a meaning in a query or form. A raw "&" would cut the value
    // at "a b", and a raw "%" would start an escape.
    r->params().set("k", "a b&c=/?#[]!*'();:@+$,%");
    r->params().set("n", 5);
    r->headers().set("X-Test", "yes");
    r->send();
    tick();
    ASSERT_TRUE(settleUntil([&] { return !r->isQueued(); })) << c.method;
    EXPECT_TRUE(r->succeed()) << c.method;
    const auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method, c.sentMethod);
    EXPECT_EQ(sent.target, c.target);
    EXPECT_EQ(sent.header("X-Test"), "yes");
    // POST sends one multipart part per parameter, with the value unescaped. PUT and DELETE send a
    // form body, which param() decodes.
    if (c.sentMethod == "POST") {
      ASSERT_EQ(sent.parts.size(), 2u);
      EXPECT_EQ(sent.parts[0].name, "k");
      EXPECT_EQ(sent.parts[0].content, "a b&c=/?#[]!*'();:@+$,%");
      EXPECT_EQ(sent.parts[1].content, "5");
    } else if (c.sentMethod != "GET") {
      EXPECT_EQ(sent.param("k"), "a b&c=/?#[]!*'();:@+$,%") << sent.body;
      EXPECT_EQ(sent.param("n"), "5");
    }
  }
}

// The services read UTF-8 and answer in JSON: an ill-formed sequence (a pasted fragment) goes as
// U+FFFD whatever the method, never as the bytes themselves.
TEST_F(RoutineTest, IllFormedUTF8GoesAsTheReplacementCharacter) {
  for (const char* method : {"GET", "PUT", "POST"}) {
    server.clearRequests();
    auto r = routine("/ok");
    r->setMethod(method);
    // C3 opens a two-byte sequence, but "(" cannot continue it, so C3 alone is replaced and the
    // "(" stays. F0 9F 98 is a four-byte sequence without its last byte, and the three bytes
    // become one U+FFFD, which is EF BF BD in UTF-8.
    r->params().set("content", std::string("note \xC3( \xF0\x9F\x98 end"));
    r->send();
    tick();
    ASSERT_TRUE(settleUntil([&] { return !r->isQueued(); })) << method;
    const auto sent = server.requests().at(0);
    const std::string received =
        std::string(method) == "POST" ? sent.parts.at(0).content : sent.param("content");
    EXPECT_EQ(received, "note \xEF\xBF\xBD( \xEF\xBF\xBD end") << method;
  }
}

TEST_F(RoutineTest, ARawBodyIsSentInsteadOfTheFields) {
  auto r = routine("/ok");
  r->params().set("ignored", 1);
  const std::string json = "{\n  \"a\": 1\n}";
  // The body must arrive byte for byte, line breaks included, and the parameter set above must not
  // show up in it.
  r->setBody(plat::Data(json.begin(), json.end()), "application/json");
  r->send();
  tick();
  ASSERT_TRUE(settleUntil([&] { return !r->isQueued(); }));
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.body, json);
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
}

TEST_F(RoutineTest, OnlyIdenticalGetsShareATransfer) {
  server.get("/shared", [gate = gate](const auto&, auto& res) {
    gate.wait();
    res.body = R"({"v":1})";
  });
  auto first = routine("/shared");
  auto same = routine("/shared");
  auto other = routine("/shared");
  for (const auto& r : {first, same, other})
    r->setMethod("GET");
  // The ids make first and same one address, while other differs only in its query, so three calls
  // need two transfers.
  first->params().set("id", 1);
  same->params().set("id", 1);
  other->params().set("id", 2);
  for (const auto& r : {first, same, other})
    r->send();
  tick();
  // Both transfers are held at the gate, so the third call has to join one that is still running.
  ASSERT_TRUE(server.waitForRequests(2));
  gate.open();
  ASSERT_TRUE(settleUntil([&] { return !first->isQueued() && !same->isQueued() && !other->isQueued(); }));
  // Counted again after all three have ended: a third request that was merely late would show
  // here.
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_TRUE(first->succeed() && same->succeed() && other->succeed());
  EXPECT_EQ(same->responseString(), R"({"v":1})");
}

TEST_F(RoutineTest, ACancelledTransferDoesNotEndTheNextOneOfTheSameAddress) {
  // Atomic because the server may run its handlers on several threads at once.
  std::atomic<int> served = 0;
  server.get("/again", [&served, gate = gate](const auto&, auto& res) {
    // The old value is compared, so only the first request waits and the second is answered at
    // once.
    if (served++ == 0) gate.wait();  // the first answer comes only after it was given up
    res.body = R"({"v":2})";
  });
  const support::StopOnExit stopFirst(server);
  auto first = routine("/again");
  first->setMethod("GET");
  first->send();
  tick();
  ASSERT_TRUE(settleUntil([&] { return first->sending(); }));
  ASSERT_TRUE(server.waitForRequests(1));
  first->cancel();
  // The next call starts before the transport has told the cancelled one's end.
  auto next = routine("/again");
  next->setMethod("GET");
  next->send();
  tick();
  // The second request proves that the new call did not join the cancelled transfer, though method
  // and address are the same and the first is still held.
  ASSERT_TRUE(settleUntil([&] { return server.requestCount() == 2; }));
  gate.open();
  ASSERT_TRUE(settleUntil([&] { return !next->isQueued(); }));
  EXPECT_TRUE(first->cancelled());
  // The end of the cancelled transfer, let in by the gate, must not be taken for the end of this
  // one.
  EXPECT_TRUE(next->succeed());
  EXPECT_EQ(next->responseString(), R"({"v":2})");
}

}  // namespace

namespace {

// A routine that signs what really goes out, as the e-learning routine signs its MAC.
class SigningRoutine : public appfw::Routine {
 public:
  using Routine::Routine;

 protected:
  // Called with the request as it will go out: method, address and query parameters are already in
  // place, so a signature made here covers them.
  void willStartTransfer(plat::URLRequest& request) override {
    request.setValue("sig " + request.httpMethod + " " + request.url, "Authorization");
  }
};

TEST_F(RoutineTest, TheLastLookSignsTheAddressTheTransportSends) {
  auto r = std::make_shared<SigningRoutine>("ApiRoutine", responder);
  r->setMethod("GET");
  r->setUrl(server.baseUrl() + "/ok?x=1");
  r->params().set("title", "a b&c");
  r->send();
  tick();
  ASSERT_TRUE(settleUntil([&] { return !r->isQueued(); }));
  const auto sent = server.requests().at(0);
  // (The test server decodes header values, so the signature is read from the request sent.)
  EXPECT_EQ(r->sentRequest()->valueForHTTPHeaderField("Authorization"),
            "sig GET " + server.baseUrl() + sent.target);
  EXPECT_TRUE(sent.hasHeader("Authorization"));
  EXPECT_EQ(sent.param("title"), "a b&c");
  EXPECT_EQ(r->sentRequest()->url, r->requestURL());
}

}  // namespace

namespace {

TEST_F(RoutineTest, TheQueueHoldsTheRoutineAndNotItsResponder) {
  auto other = std::make_shared<Recorder>();
  std::weak_ptr<Routine> unheld;
  {
    auto r = std::make_shared<Routine>("ApiRoutine", responder);
    r->setMethod("GET");
    r->setUrl(server.baseUrl() + "/ok");
    r->send();
    // When the block ends, the test holds no more than this weak reference, so the queue alone
    // keeps the routine alive until its answer.
    unheld = r;
  }
  auto orphan = std::make_shared<Routine>("ApiRoutine", other);
  orphan->setMethod("GET");
  orphan->setUrl(server.baseUrl() + "/ok");
  orphan->send();
  const std::weak_ptr<Recorder> gone = other;
  other.reset();
  // Expires at once although the routine is still queued: a routine does not own its responder, so
  // whoever needs the reports must keep it.
  EXPECT_TRUE(gone.expired());
  tick();
  // The first half shows that the queue lets go of a routine once it has ended.
  ASSERT_TRUE(settleUntil([&] { return unheld.expired() && !orphan->isQueued(); }));
  EXPECT_EQ(responder->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  // With nobody left to tell, the call still goes out and reaches its end.
  EXPECT_TRUE(orphan->succeed());
}

}  // namespace

namespace {

TEST_F(RoutineTest, AHandlerMayTakeOverAFailedCallAsASuccess) {
  responder->onReport = [](Message& m) {
    // Lets the sending report pass untouched, as the takeover applies to a failure only.
    if (!m.failed()) return;
    // Must come before cancel(): the call then counts as done, so cancelling neither changes the
    // state to cancelled nor writes a log line.
    m.setSucceed();
    m.cancel();
  };
  auto r = routine("/missing", "Report");
  r->setMethod("GET");
  r->send();
  tick();
  ASSERT_TRUE(settleUntil([&] { return !r->isQueued(); }));
  EXPECT_TRUE(r->succeed());
  // Taking over brings no further report: the responder hears neither a success nor a cancel after
  // the failure.
  EXPECT_EQ(responder->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Failed}));
  EXPECT_TRUE(log.empty());  // nothing was left to cancel
}

}  // namespace
