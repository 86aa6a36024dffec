/*
 * Drives a plugin runtime through a web view: page script calls a native plugin by service name
 * and action, the plugin answers through its command delegate, and the answer reaches the page's
 * success or error function. The page logs what it hears in its global array got, which the tests
 * read back as joined text. Commands run from the run loop, so a test drains the loop between a
 * call and its check. The fixture has the start page written, the plugin registered and loading
 * finished before a test body begins.
 */
#include "platform/web/PluginRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dispatch/RunLoop.h"
#include "platform/files/Bundle.h"
#include "platform/web/ScriptContext.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using plat::PluginCommandStatus;
using plat::PluginResult;

// Answers "echo" with its arguments, "fail" with an error, "quiet" with no result and "stream"
// twice, keeping the callback for the second.
class EchoPlugin : public plat::Plugin {
 public:
  void pluginInitialize() override {
    ++made;
    registerCommand("echo", [this](const plat::InvokedPluginCommand& command) {
      seen.push_back(command.className + "." + command.methodName + " " + command.arguments.toJSON());
      commandDelegate()->sendPluginResult(
          PluginResult::resultWithStatus(PluginCommandStatus::OK, command.arguments), command.callbackId);
    });
    registerCommand("fail", [this](const plat::InvokedPluginCommand& command) {
      commandDelegate()->sendPluginResult(PluginResult::resultWithStatus(PluginCommandStatus::Error, "bad"),
                                          command.callbackId);
    });
    registerCommand("quiet", [this](const plat::InvokedPluginCommand& command) {
      // The text "x" must not reach the page: got is unchanged after this command.
      commandDelegate()->sendPluginResult(PluginResult::resultWithStatus(PluginCommandStatus::NoResult, "x"),
                                          command.callbackId);
      lastId = command.callbackId;
    });
    registerCommand("stream", [this](const plat::InvokedPluginCommand& command) {
      PluginResult first = PluginResult::resultWithStatus(PluginCommandStatus::OK, 1);
      // Keeps the page's functions registered after this result. The second result lacks the flag
      // and so ends the callback, which is why the page hears 1 and 2 but not 3.
      first.keepCallback = true;
      commandDelegate()->sendPluginResult(first, command.callbackId);
      commandDelegate()->sendPluginResult(PluginResult::resultWithStatus(PluginCommandStatus::OK, 2),
                                          command.callbackId);
      commandDelegate()->sendPluginResult(PluginResult::resultWithStatus(PluginCommandStatus::OK, 3),
                                          command.callbackId);
    });
  }
  // Static, so it outlives each plugin object; the fixture sets it back to 0 for each test.
  static inline int made = 0;
  std::vector<std::string> seen;
  std::string lastId;
};

class PluginRuntimeTest : public ::testing::Test {
 protected:
  PluginRuntimeTest() {
    EchoPlugin::made = 0;
    // The runtime already exists here, made by its member initializer, so the folder is set in
    // time for loading the start page, not for create().
    plat::Bundle::main().setResourcePath(sandbox.path("bundle"));
    std::filesystem::create_directories(sandbox.path("bundle/www"));
    // The temporary stream closes at the end of the statement, so the page is on disk before it is
    // loaded.
    std::ofstream(sandbox.path("bundle/www/index.html"))
        << "<script>var got = []; function run(action, args) { PluginRuntime.exec("
           "function (x) { got.push('ok ' + JSON.stringify(x)); }, function (e) { got.push('error ' + e); },"
           " 'Echo', action, args); }</script>";
    runtime->registerPlugin("Echo", [] { return std::make_shared<EchoPlugin>(); });
    web = runtime->webView({});
    runtime->loadStartPage();
    wait([&] { return !web->isLoading(); });
  }
  template <class Condition>
  void wait(Condition done) {
    // A fatal assertion needs a function returning void, which rules out the constructor itself.
    // On failure it leaves only wait(), and the caller carries on.
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      return done();
    }));
  }
  std::string eval(const std::string& script) { return web->stringByEvaluatingJavaScriptFromString(script); }
  // Returns the whole log since the page loaded, not just this call's answer, so expected strings
  // grow from call to call.
  std::string run(const std::string& call) {
    eval(call);
    plat::RunLoop::runUntilIdle();
    return eval("got.join('|')");
  }

  // Members are built in this order: the runtime needs the controller before it.
  TempSandbox sandbox;
  std::shared_ptr<plat::ViewController> controller = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::PluginRuntime> runtime = plat::PluginRuntime::create(controller);
  std::shared_ptr<plat::WebView> web;
};

TEST_F(PluginRuntimeTest, StartPagesAreFoundInTheFolderOrTakenAsAddresses) {
  EXPECT_EQ(runtime->startPageURL(), "file://" + sandbox.path("bundle/www/index.html"));
  EXPECT_TRUE(runtime->isStartFolderURL(runtime->startPageURL()));
  // Begins with the start folder's path but climbs out of it, so comparing prefixes alone would
  // accept it.
  EXPECT_FALSE(runtime->isStartFolderURL("file://" + sandbox.path("bundle/www/../other.html")));
  EXPECT_FALSE(runtime->isStartFolderURL("https://example.com/www/index.html"));
  runtime->setStartPage("index.html?a=1");
  // The query is no part of the file name: index.html is looked up without it, then ?a=1 is put
  // back.
  EXPECT_EQ(runtime->startPageURL(), "file://" + sandbox.path("bundle/www/index.html") + "?a=1");
  runtime->setStartPage("missing.html");
  EXPECT_EQ(runtime->startPageURL(), "");
  runtime->setStartPage("https://example.com/p");
  EXPECT_EQ(runtime->startPageURL(), "https://example.com/p");
}

TEST_F(PluginRuntimeTest, CommandsRunAfterThePageCallAndAnswerTheirCallbacks) {
  eval("run('echo', [1, 'two'])");
  // The call has only been queued; nothing answers until the loop runs.
  EXPECT_EQ(eval("got.length"), "0");
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(eval("got.join('|')"), R"(ok [1,"two"])");
  EXPECT_EQ(run("run('fail', [])"), R"(ok [1,"two"]|error bad)");
  EXPECT_EQ(run("run('quiet', [])"), R"(ok [1,"two"]|error bad)");
  EXPECT_EQ(run("run('stream', [])"), R"(ok [1,"two"]|error bad|ok 1|ok 2)");
  // Not an array: an empty one. An unknown command or service: nothing.
  EXPECT_EQ(run("run('echo', 'x')"), R"(ok [1,"two"]|error bad|ok 1|ok 2|ok [])");
  EXPECT_EQ(run("run('nothing', [])"), R"(ok [1,"two"]|error bad|ok 1|ok 2|ok [])");
  EXPECT_EQ(run("PluginRuntime.exec(null, null, 'Other', 'echo', [])"),
            R"(ok [1,"two"]|error bad|ok 1|ok 2|ok [])");
  EXPECT_EQ(EchoPlugin::made, 1);  // one object per service
  const auto plugin = std::dynamic_pointer_cast<EchoPlugin>(runtime->getCommandInstance("Echo"));
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->seen.front(), R"(Echo.echo [1,"two"])");
  EXPECT_EQ(plugin->viewController(), controller);
}

TEST_F(PluginRuntimeTest, ResultsForIdsTheRuntimeDidNotMakeAreDropped) {
  const auto delegate = runtime->commandDelegate();
  eval("PluginRuntime.callback = function (id) { got.push('callback ' + id); };");
  // Wrong in form: empty, no digits, a trailing letter, another prefix, a quote that would end a
  // script string, and far too many digits. By contrast cb7 passes below although no call here
  // made it, so the form decides.
  for (const char* id : {"", "cb", "cb1x", "x1", "cb1');alert('", "cb123456789012345678901234"})
    delegate->sendPluginResult(PluginResult::resultWithStatus(PluginCommandStatus::OK, 1), id);
  EXPECT_EQ(eval("got.join('|')"), "");
  delegate->sendPluginResult(PluginResult::resultWithStatus(PluginCommandStatus::OK, 1), "cb7");
  EXPECT_EQ(eval("got.join('|')"), "callback cb7");
}

TEST_F(PluginRuntimeTest, EveryNewDocumentCarriesThePageGlobal) {
  web->loadHTMLString("<title>next</title>", "https://example.com/");
  wait([&] { return !web->isLoading(); });
  EXPECT_EQ(eval("typeof PluginRuntime.exec"), "function");
  // The fixture still holds the web view, so the page outlives the runtime. Nothing is compared
  // afterwards: the test passes if the call and the drain finish without a crash.
  runtime.reset();  // a page call after the runtime is gone does nothing
  eval("PluginRuntime.exec(null, null, 'Echo', 'echo', [])");
  plat::RunLoop::runUntilIdle();
}

}  // namespace
