#include "platform/web/ScriptContext.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/base/Object.h"
#include "platform/dispatch/RunLoop.h"
#include "support/ManualClockFixture.h"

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

}  // namespace
