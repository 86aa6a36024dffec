#include "platform/web/ScriptContext.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/base/Object.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "support/ManualClockFixture.h"
#include "support/ScriptClock.h"
#include "support/Watchdog.h"

namespace {

using plat::ScriptContext;
using plat::Value;
using namespace std::chrono_literals;

// Records what the page passed and answers what the test sets.
class Recorder : public plat::ScriptExport {
 public:
  explicit Recorder(Arguments mode) : mode_(mode) {}
  std::vector<std::string> scriptMethodNames() const override { return {"call"}; }
  Arguments argumentMode() const override { return mode_; }
  Value callScriptMethod(ScriptContext&, const std::string& method,
                         const std::vector<Value>& arguments) override {
    calls.push_back(method);
    received = arguments;
    if (throws) throw std::runtime_error("native failure");
    return answer;
  }
  std::shared_ptr<plat::ScriptExport> exportForObject(const std::shared_ptr<plat::Object>&) override {
    return std::make_shared<Recorder>(mode_);
  }
  Arguments mode_;
  std::vector<std::string> calls;
  std::vector<Value> received;
  Value answer;
  bool throws = false;
};

TEST(ScriptContextTest, UncaughtExceptionsAreKeptAndReportedNeverThrown) {
  auto context = ScriptContext::create("https://a.example/p", "agent");
  std::vector<std::string> reported;
  context->setExceptionHandler([&](const std::string& text) { reported.push_back(text); });

  EXPECT_FALSE(context->evaluate("throw new TypeError('boom')").has_value());
  EXPECT_FALSE(context->evaluate("this is not script").has_value());
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[0].find("boom"), std::string::npos);
  EXPECT_NE(context->exception().find("SyntaxError"), std::string::npos);

  // The context goes on working; results come back as text and as values.
  EXPECT_EQ(context->evaluate("1 + 2"), "3");
  EXPECT_FALSE(context->evaluate("undefined").has_value());
  EXPECT_EQ(context->evaluateValue("({a: [1, 'x'], b: null})"), Value::fromJSON(R"({"a":[1,"x"],"b":null})"));
  EXPECT_EQ(context->evaluate("navigator.userAgent + ' ' + location.hostname + ' ' + document.readyState"),
            "agent a.example loading");
}

TEST(ScriptContextTest, NativeObjectsSeeTextOrValuesAsTheyAskAndAnswerBack) {
  auto context = ScriptContext::create("about:blank", "agent");
  auto text = std::make_shared<Recorder>(plat::ScriptExport::Arguments::Text);
  auto values = std::make_shared<Recorder>(plat::ScriptExport::Arguments::Values);
  context->setGlobal("text", text);
  context->setGlobal("values", values);

  context->evaluate("text.call({a: 1}, 2, undefined, null, 'u\\u2028v')");
  EXPECT_EQ(text->received, (std::vector<Value>{"[object Object]", "2", Value(), Value(), "u\u2028v"}));
  context->evaluate("values.call({a: [1, 2]}, 'x', function () {}, true)");
  EXPECT_EQ(values->received, (std::vector<Value>{Value::fromJSON(R"({"a":[1,2]})"), "x", Value(), true}));

  // Null reaches the page as undefined; values as themselves; native objects as script objects.
  EXPECT_EQ(context->evaluate("typeof text.call()"), "undefined");
  values->answer = Value::fromJSON(R"({"k":["a\n'b"]})");
  EXPECT_EQ(context->evaluate("values.call().k[0]"), "a\n'b");
  values->answer = Value(std::make_shared<plat::Object>());
  EXPECT_EQ(context->evaluate("typeof values.call().call"), "function");

  // A native failure is reported and answers undefined; it never unwinds through the page.
  std::string reported;
  context->setExceptionHandler([&](const std::string& t) { reported = t; });
  values->throws = true;
  EXPECT_EQ(context->evaluate("typeof values.call()"), "undefined");
  EXPECT_NE(reported.find("native failure"), std::string::npos);
}

TEST(ScriptContextTest, TimersRunOnThePlatformClockInOrder) {
  ManualClockScope time;
  auto context = ScriptContext::create("about:blank", "agent");
  context->evaluate(R"(
    var log = [];
    setTimeout(function (a, b) { log.push('late ' + a + b); }, 100, 'x', 'y');
    setTimeout(function () { log.push('soon'); }, 0);
    var cleared = setTimeout(function () { log.push('cleared'); }, 50);
    clearTimeout(cleared);
    setTimeout(function () { throw new Error('in a timer'); }, 10);
  )");
  EXPECT_EQ(context->pendingTimerCount(), 3u);
  plat::RunLoop::runFor(1ms);
  EXPECT_EQ(context->evaluate("log.join(',')"), "soon");
  plat::RunLoop::runFor(98ms);
  EXPECT_EQ(context->evaluate("log.join(',')"), "soon");
  EXPECT_NE(context->exception().find("in a timer"), std::string::npos);
  plat::RunLoop::runFor(1ms);
  EXPECT_EQ(context->evaluate("log.join(',')"), "soon,late xy");
  EXPECT_EQ(context->pendingTimerCount(), 0u);

  // A timer of a context that is gone does nothing.
  context->evaluate("setTimeout(function () { log.push('never'); }, 5)");
  context.reset();
  plat::RunLoop::runFor(10ms);
}

// A narrower budget for the contexts a test makes, the default again after it.
class BudgetScope {
 public:
  explicit BudgetScope(ScriptContext::Budget budget) : saved_(ScriptContext::defaultBudget()) {
    ScriptContext::setDefaultBudget(budget);
  }
  ~BudgetScope() { ScriptContext::setDefaultBudget(saved_); }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

 private:
  ScriptContext::Budget saved_;
};

// A script that loops or allocates for ever is stopped past its budget, however it catches what
// stops it; the document then runs no more script (its timers dropped), and the heap stays
// within its bytes (and the quarter more a run may take on its way out).
TEST(ScriptContextTest, AScriptPastItsBudgetIsStoppedAndTheDocumentRunsNoMore) {
  ManualClockScope time;
  struct Case {
    const char* name;
    const char* script;
    std::uint64_t slices;
    const char* reason;
  };
  const std::size_t kHeap = 8u * 1024 * 1024;
  for (const Case& c : {
           Case{"loop", "for (;;) {}", 8, "instruction budget"},
           Case{"caught loop", "for (;;) { try { for (;;) {} } catch (e) {} }", 8, "instruction budget"},
           Case{"timed loop", "clock.wait(); for (;;) {}", 1u << 30, "time budget"},
           Case{"allocating", "var a = []; for (var i = 0;; i++) a.push({n: i, s: 'v' + i});", 1u << 30,
                "memory budget"},
           Case{"caught allocating",
                "var a = []; for (var i = 0;; i++) { try { a.push([i, 'w' + i]); } catch (e) {} }", 1u << 30,
                "memory budget"},
       }) {
    SCOPED_TRACE(c.name);
    const BudgetScope budget({std::chrono::seconds(3), c.slices, kHeap});
    auto context = ScriptContext::create("https://hostile.example/", "agent");
    context->setGlobal("clock", std::make_shared<support::ScriptClock>(time));
    std::vector<std::string> heard;
    context->setExceptionHandler([&](const std::string& text) { heard.push_back(text); });
    context->evaluate("var ticks = 0; setInterval(function () { ticks++; }, 10);");
    EXPECT_EQ(context->evaluate(c.script), std::nullopt);
    EXPECT_TRUE(context->isStopped());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::string("script stopped: past its ") + c.reason);
    EXPECT_LE(context->heapBytes(), kHeap + kHeap / 4);
    EXPECT_EQ(context->pendingTimerCount(), 0u);
    plat::RunLoop::runFor(50ms);
    EXPECT_EQ(context->evaluate("ticks"), std::nullopt);
    EXPECT_TRUE(context->evaluateValue("1 + 1").isNull());
  }
  // Within the budget a script runs as ever; runs back to back draw on one credit for the page,
  // which comes back as time passes.
  const BudgetScope budget({std::chrono::seconds(3), 12, kHeap});
  auto context = ScriptContext::create("about:blank", "agent");
  const char* kWork = "var n = 0; for (var i = 0; i < 50000; i++) n += i; n";
  for (int run = 0; run < 8; ++run) {
    EXPECT_EQ(context->evaluate(kWork), "1249975000");
    time.advance(60s);
  }
  EXPECT_FALSE(context->isStopped());
  int runs = 0;
  while (context->evaluate(kWork) && runs < 100)
    ++runs;
  EXPECT_TRUE(context->isStopped());
  EXPECT_GE(runs, 2);
  EXPECT_LT(runs, 100);
}

// What a page's script takes over its whole life counts, its timers' runs too: a timer that
// spins most of each run, a chain of timeouts doing the same, timers that set more timers, the
// engine's own functions working on huge arrays and a regular expression that backtracks without
// end all stop the page for good, with nothing of it left on the main queue, which answers at
// once. A repeating timer late behind a busy run has one run waiting, not one for every interval
// missed.
TEST(ScriptContextTest, APagesScriptIsBoundedOverItsWholeLife) {
  ManualClockScope time;
  struct Case {
    const char* name;
    const char* script;
    std::uint64_t slices;
    const char* reason;
  };
  // Spins 2.5 s of the page's 3 s by its clock, working all the while.
  const std::string spin =
      "function spin() { runs++; var t = clock.now(); while (clock.now() - t < 2500) "
      "{ for (var i = 0; i < 300; i++) {} } }";
  const std::string spinningInterval = spin + "; setInterval(spin, 0);";
  const std::string chain = spin + "; function next() { spin(); setTimeout(next, 0); } setTimeout(next, 0);";
  const std::string storm =
      "setInterval(function () { runs++; for (var i = 0; i < 50; i++) setInterval(function () {}, 0); }, 0);";
  const std::string flood = "for (var k = 0;; k++) setTimeout(function () {}, 1000);";
  const std::string joins =
      "setTimeout(function () { var a = []; for (;;) { runs++; a.push(new Array(100000).join('xxxxxxxxxx')); "
      "} }, 0);";
  const std::string search = "setTimeout(function () { runs++; new Array(2000000000).indexOf(1); }, 0);";
  const std::string backtracking =
      "setTimeout(function () { for (;;) { runs++; try { "
      "/^(a+)+$/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!'); } "
      "catch (e) {} } }, 0);";
  const std::size_t kHeap = 8u * 1024 * 1024;
  for (const Case& c : {
           Case{"spinning interval", spinningInterval.c_str(), 1u << 30, "time budget"},
           Case{"chain of timeouts", chain.c_str(), 1u << 30, "time budget"},
           Case{"timers setting timers", storm.c_str(), 1u << 30, "time budget"},
           Case{"a flood of timers", flood.c_str(), 1u << 30, "memory budget"},
           Case{"joins of huge arrays", joins.c_str(), 8, "instruction budget"},
           Case{"a search of a huge array", search.c_str(), 8, "instruction budget"},
           Case{"backtracking expression", backtracking.c_str(), 8, "instruction budget"},
       }) {
    SCOPED_TRACE(c.name);
    const BudgetScope budget({std::chrono::seconds(3), c.slices, kHeap});
    auto context = ScriptContext::create("https://hostile.example/", "agent");
    context->setGlobal("clock", std::make_shared<support::ScriptClock>(time));
    std::vector<std::string> heard;
    context->setExceptionHandler([&](const std::string& text) { heard.push_back(text); });
    context->evaluate("var runs = 0;");
    context->evaluate(c.script);
    for (int step = 0; step < 200 && !context->isStopped(); ++step) {
      plat::RunLoop::runFor(1ms);
      EXPECT_LE(plat::RunLoop::runUntilIdle(), 1u);
    }
    ASSERT_TRUE(context->isStopped());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::string("script stopped: past its ") + c.reason);
    EXPECT_LE(context->heapBytes(), kHeap + kHeap / 4);
    EXPECT_EQ(context->pendingTimerCount(), 0u);
    // The page runs nothing again; the main queue answers at once.
    bool answered = false;
    plat::DispatchQueue::main()->async([&] { answered = true; });
    EXPECT_EQ(plat::RunLoop::runUntilIdle(), 1u);
    EXPECT_TRUE(answered);
    plat::RunLoop::runFor(10s);
    EXPECT_EQ(plat::RunLoop::runUntilIdle(), 0u);
    EXPECT_EQ(context->evaluate("runs"), std::nullopt);
  }
}

// A page reaches none of the engine's own objects, however it looks them up; and what a page
// leaves to run when its context goes (a finalizer, had it a way to set one) gets no time: the
// context is destroyed at once.
TEST(ScriptContextTest, APageReachesNoEngineBuiltinAndLeavesNothingToRunAtTeardown) {
  auto context = ScriptContext::create("https://hostile.example/", "agent");
  for (const char* lookup :
       {"typeof Duktape", "typeof this.Duktape", "typeof (0, eval)('this').Duktape",
        "typeof Function('return this')().Duktape", "typeof CBOR", "typeof Uint8Array.allocPlain",
        "typeof Uint8Array.plainOf", "Object.getOwnPropertyNames(this).indexOf('Duktape')"}) {
    SCOPED_TRACE(lookup);
    const auto answer = context->evaluate(lookup);
    EXPECT_TRUE(answer == "undefined" || answer == "-1") << answer.value_or("(nothing)");
  }
  EXPECT_EQ(context->evaluate("typeof JSON.stringify + typeof Math.max"), "functionfunction");
  for (const char* pending : {"var o = {}; Duktape.fin(o, function () { for (;;) {} }); o = null;",
                              "var o = {}; Duktape.fin(o, function () { for (;;) {} }); this.kept = o;"}) {
    SCOPED_TRACE(pending);
    auto page = ScriptContext::create("https://hostile.example/", "agent");
    page->evaluate(pending);
    const support::Watchdog watchdog("destroying a context with a spinning finalizer");
    page.reset();
  }
}

}  // namespace
