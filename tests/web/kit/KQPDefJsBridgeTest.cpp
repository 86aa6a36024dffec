/*
 * Checks the bridge between page scripts and native modules, first by calling it directly and then
 * from pages that load the bridge script. A module is injected under an entry name; a call names
 * the entry, the method and a JSON text. Synchronous calls return their answer as JSON text, while
 * asynchronous ones deliver it later through the page's Bridge callbacks under a callback id. The
 * page tests also cover what must not arrive: second completions, refused ids, answers meant for a
 * page that has gone, and calls from untrusted documents.
 */
#include "web/kit/KQPDefJsBridge.h"

#include <mutex>
#include "WebKitFixture.h"

#include "web/kit/KQPJSBridgeItem.h"

namespace {

using plat::Value;

class KQPDefJsBridgeTest : public WebKitTest {
 protected:
  // Builds a bridge without a container and with three kinds of entry: a working module, one that
  // only inherits its adoption, and an object that is no module at all. Without an access object
  // the calls aren't refused, so the answers depend on names and modules alone.
  std::shared_ptr<KQPDefJsBridge> bridgeWith(std::shared_ptr<KQPJSAccessControlProtocol> access = nullptr) {
    auto bridge = KQPDefJsBridge::bridgeWithContainer(nullptr, std::move(access));
    bridge->injectToJs(std::make_shared<EchoModule>(), "echo");
    bridge->injectToJs(std::make_shared<InheritingModule>(), "inherit");
    bridge->injectToJs(std::make_shared<plat::Object>(), "plain");
    return bridge;
  }
};

// What a synchronous call answers, by what the page named and passed.
TEST_F(KQPDefJsBridgeTest, SynchronousCallsAnswerTheModuleOrNothing) {
  // Unknown, blank, absent and unexposed names all end in "{}", while a parameter text that isn't
  // JSON still reaches the module, as null. The "sys" rows work although the helper injects
  // nothing under that name.
  const auto bridge = bridgeWith();
  struct Case {
    std::optional<std::string> entry, method, param;
    std::optional<std::string> answer;  // JSON compared as values; "{}" as text
  };
  const std::vector<Case> cases = {
      {"nowhere", "echo", "{}", "{}"},
      {std::nullopt, "echo", "{}", "{}"},
      {" \n", "echo", "{}", "{}"},
      {"echo", " ", "{}", "{}"},
      {"echo", "echo:param:", "{}", "{}"},   // the page uses the origin name
      {"inherit", "echo", "{}", "{}"},       // inherited adoption exposes nothing
      {"plain", "echo", "{}", "{}"},         // not a module
      {"echo", "declaredOnly", "{}", "{}"},  // declared, not implemented
      {"echo", "echo", R"({"a":[1,"x"]})", R"({"echo":{"a":[1,"x"]},"result":true})"},
      {"echo", "echo", "not json", R"({"echo":null,"result":true})"},
      {"echo", "echo", "[object Object]", R"({"echo":null,"result":true})"},
      {"sys", "toast", R"({"message":"hi"})", R"({"result":true})"},
      {"sys", "toast", "",
       R"({"message":"invild param","recoverySuggestion":"must provide param:message","result":false})"},
  };
  for (const auto& c : cases) {
    const auto answer = bridge->invokeMethod(c.entry, c.method, c.param);
    // Has to be an ASSERT, because the lines below dereference the answer.
    ASSERT_TRUE(answer.has_value()) << c.entry.value_or("-") << "." << c.method.value_or("-");
    // An empty answer must be exactly this text. Other answers are parsed first, so the order of
    // their keys doesn't matter.
    if (*c.answer == "{}") {
      EXPECT_EQ(*answer, "{}") << c.entry.value_or("-") << "." << c.method.value_or("-");
    } else {
      EXPECT_EQ(Value::fromJSON(*answer), Value::fromJSON(*c.answer))
          << c.entry.value_or("-") << "." << *c.method;
    }
  }
  // The answer "{}" doesn't tell the causes apart, but the log does: one line for a declared
  // method the module can't respond to, one for an object that doesn't adopt the export protocol
  // directly.
  EXPECT_NE(logs.all().find("【EchoModule】无法响应js调用方法【declaredOnly:param:】"), std::string::npos);
  EXPECT_NE(logs.all().find("注入的JSBridge实现对象必须直接实现KQPJSExport协议"), std::string::npos);
}

// The asynchronous form asks the access control before anything else; the synchronous form
// checks the names first.
TEST_F(KQPDefJsBridgeTest, RefusedCallsAnswerAccessDenyInTheirOwnOrder) {
  const auto access = std::make_shared<RefusingAccess>();
  const auto bridge = bridgeWith(access);
  // The blank entry ends the synchronous call before the access control is asked, which the empty
  // list on the next line confirms.
  EXPECT_EQ(bridge->invokeMethod("", "toast", "{}"), "{}");
  EXPECT_TRUE(access->asked.empty());
  EXPECT_EQ(bridge->invokeMethod("echo", "echo", "{}"), KQPDefJsBridge::kAccessDenyAnswer);
  EXPECT_EQ(bridge->invokeMethodAsync("", "toast", "{}", "cb_1"), KQPDefJsBridge::kAccessDenyAnswer);
  // The second record has nothing before its dot: the asynchronous call was put to the access
  // control even with an empty entry name.
  EXPECT_EQ(access->asked, (std::vector<std::string>{"echo.echo", ".toast"}));
}

TEST_F(KQPDefJsBridgeTest, LastInjectionOfANameWinsAndContextObjectsReachTheCall) {
  const auto bridge = bridgeWith();
  // Replaces the whole "sys" entry and doesn't merge into it, so "echo" now answers there and
  // "toast" no longer does.
  bridge->injectToJs(std::make_shared<EchoModule>(), "sys");
  EXPECT_EQ(Value::fromJSON(*bridge->invokeMethod("sys", "echo", "1")),
            Value::fromJSON(R"({"echo":1,"result":true})"));
  EXPECT_EQ(bridge->invokeMethod("sys", "toast", R"({"message":"hi"})"), "{}");
  // Origin names are what stands before the first colon of a selector, so "echo:param:" becomes
  // "echo". A method that is declared but not implemented is listed too.
  EXPECT_EQ(bridge->jsInterfaceWrapperWithKey("echo")->originMethods(),
            (std::vector<std::string>{"echo", "later", "twice", "stream", "declaredOnly"}));
  // The two misses differ: an unknown entry gives an empty text, a known module with no methods
  // gives no text.
  EXPECT_EQ(bridge->require("nowhere"), "");
  EXPECT_FALSE(bridge->require("inherit").has_value());  // a module without methods: no text
}

TEST_F(KQPDefJsBridgeTest, ARegistrationNeedsANameAndAnObject) {
  const auto module = std::make_shared<EchoModule>();
  const auto item =
      KQPJSBridgeItem::itemWithParams(Value::dictionary({{KQPJSBridgeItem::kNameKey, "echo"},
                                                         {KQPJSBridgeItem::kObjectKey, Value(module)},
                                                         {KQPJSBridgeItem::kIdentityKey, "id"}}));
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->name, "echo");
  EXPECT_EQ(item->object, module);
  EXPECT_EQ(item->identity, "id");
  // Leaving out either the name or the object yields no item, so a half-filled registration can't
  // reach the bridge.
  EXPECT_FALSE(KQPJSBridgeItem::itemWithParams(Value::dictionary({{KQPJSBridgeItem::kNameKey, "echo"}})));
  EXPECT_FALSE(
      KQPJSBridgeItem::itemWithParams(Value::dictionary({{KQPJSBridgeItem::kObjectKey, Value(module)}})));
}

// The escaping a callback script needs, and the callback ids a page could have made.
TEST_F(KQPDefJsBridgeTest, CallbackTextsAreEscapedForAScriptLiteral) {
  // Both kinds of quote are escaped, so the result fits a literal in either style.
  EXPECT_EQ(KQPNativeContext::escapeForScriptLiteral("a\\b\"c/d\ne\tf'g\r\b\f"),
            "a\\\\b\\\"c\\/d\\ne\\tf\\'g\\r\\b\\f");
  // The length is passed because the text holds a zero byte, which would otherwise end it early:
  // five plain bytes plus two separators of three bytes each make 11. Older JavaScript treats
  // U+2028 and U+2029 as line ends inside a literal.
  EXPECT_EQ(KQPNativeContext::escapeForScriptLiteral(std::string("x\u2028y\u2029z\0w", 11)),
            "x\\u2028y\\u2029z\\u0000w");
  for (const char* id : {"cb_1", "a.b:c-d"})
    EXPECT_TRUE(KQPNativeContext::isValidCallbackID(id)) << id;
  // The digits in the last id are all allowed characters, so it is refused for its length alone.
  for (const char* id : {"", "x'); evil(); ('", "a b",
                         "0123456789012345678901234567890123456789012345678901234567890123456789"})
    EXPECT_FALSE(KQPNativeContext::isValidCallbackID(id)) << id;
}

// A page drives the modules through the shipped bridge script.
class PageRoundTripTest : public KQPDefJsBridgeTest {
 protected:
  // The module is injected before the web view is created and the page shown, since the page
  // requires "echo" while it loads. The page wraps callbackSuccess to note each id in "seen" and
  // then passes the call on.
  void SetUp() override {
    container = KQPWebViewContainer::webViewContainerWithViewController(nullptr);
    container->injectedBridges()["echo"] = echo;
    webView = webViewOf(container);
    show(webView, bundledPage("page.html", R"(<html><head><script src="http://localhost/JsBridge.js"></script>
      <script>
        var got = [], seen = [];
        var original = Bridge.callbackSuccess;
        Bridge.callbackSuccess = function (id, text) { seen.push(id); original(id, text); };
        var echo = Bridge.require('echo');
      </script></head><body></body></html>)"));
  }
  // Kept as a member so that a test can read what the module recorded after the page's call.
  std::shared_ptr<EchoModule> echo = std::make_shared<EchoModule>();
  std::shared_ptr<KQPWebViewContainer> container;
  std::shared_ptr<KQPUIWebView> webView;
};

TEST_F(PageRoundTripTest, AsynchronousResultsReachThePageUnchanged) {
  const std::string text = "line\nfeed \\ back 'single' \"double\" a/b \u2028 sep </script>";
  // Handing the text over as a global value avoids quoting it in the test's own script, so only
  // the bridge's escaping is under test.
  webView->scriptContext()->setGlobalValue("text", Value(text));
  eval(webView, "echo.later({text: text}, {success: function (r) { got.push(r.text); }});");
  waitFor([&] { return eval(webView, "got.length") == "1"; });
  EXPECT_EQ(eval(webView, "got[0]"), text);
  EXPECT_EQ(Value::fromJSON(eval(webView, "JSON.stringify(echo.echo({a: 1}))")),
            Value::fromJSON(R"({"echo":{"a":1},"result":true})"));
}

// The module completes twice and the page sees just the first, yet a listener push made after that
// completion still arrives.
TEST_F(PageRoundTripTest, ContractViolationsAreRefusedAndDeliveriesKeepTheirOrder) {
  eval(webView, R"(
    echo.twice({}, {success: function (r) { got.push('s' + r.n); }, listen: function (v) { got.push('after ' + v.after); }});
  )");
  waitFor([&] { return eval(webView, "got.length") == "2"; });
  EXPECT_EQ(eval(webView, "got.join(',')"), "s1,after true");
  EXPECT_FALSE(echo->secondCompletionAccepted);
  EXPECT_NE(logs.all().find("KQPNativeContext call error: " +
                            std::string(KQPNativeContext::kSecondCompletionReason)),
            std::string::npos);

  eval(webView, R"(got = []; echo.stream({}, {success: function (r) { got.push(r); },
                                              listen: function (v) { got.push('l' + v.i); }});)");
  // Three listener pushes and the final success make four entries. The joined text then shows that
  // none overtook another.
  waitFor([&] { return eval(webView, "got.length") == "4"; });
  EXPECT_EQ(eval(webView, "got.join(',')"), "l1,l2,l3,done");
}

TEST_F(PageRoundTripTest, CallbackIdsAndUnknownEntriesNeverRunAnything) {
  // Put into a callback script unescaped, this id would close the literal and run the assignment.
  // The direct answer is "{}" for the unknown entry below as well, so the refusal has to be looked
  // for in the log.
  EXPECT_EQ(eval(webView, R"(iOSInterface.invokeMethodAsync('echo', 'later', '{}', "x'); evil = 1; ('"))"),
            "{}");
  EXPECT_EQ(eval(webView, "iOSInterface.invokeMethodAsync('nowhere', 'later', '{}', 'cb_z')"), "{}");
  eval(webView, "echo.later({}, {success: function () { got.push('marker'); }});");
  // Calls run side by side on the bridge's queue: wait for both the marker and the refusal.
  waitFor([&] {
    return eval(webView, "got.length") == "1" && logs.all().find("refused callback id") != std::string::npos;
  });
  // Lets any callback script still waiting run first; otherwise the two checks below could pass
  // merely by being early.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(eval(webView, "typeof evil"), "undefined");
  // An index of -1 means that no success was ever delivered for the call to the unknown entry.
  EXPECT_EQ(eval(webView, "seen.indexOf('cb_z')"), "-1");
}

// Keeps the context of every call, for the test to answer when it likes.
inline const KQPJSProtocol HoldingProtocol{"HoldingProtocol", {"hold:param:"}, {}, {}};

class HoldingModule : public KQPJSExport {
 public:
  std::string className() const override { return "HoldingModule"; }
  // Names the class itself, which makes the adoption direct; a module that merely inherits it
  // exposes no methods.
  std::string adoptingClassName() const override { return "HoldingModule"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&HoldingProtocol}; }
  static const plat::SelectorTable& classSelectors() {
    static const auto table =
        plat::SelectorTable::of<HoldingModule>(nullptr, {{"hold:param:", &HoldingModule::hold}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Runs on the bridge's queue, where calls may overlap, so the list is locked. Returning null
  // without completing the context leaves the page waiting until the test answers.
  plat::Value hold(const plat::Value& caller, const plat::Value&) {
    std::lock_guard lock(mutex);
    held.push_back(caller.as<KQPNativeContext>());
    return {};
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return held.size();
  }
  // Guards the list while calls come in. The test indexes the list without the lock, but only
  // after count() has reached the two calls the page makes.
  std::mutex mutex;
  // Holding the contexts here keeps them usable after the page that made the calls has gone.
  std::vector<std::shared_ptr<KQPNativeContext>> held;
};

// A trusted page asks a module and listens for an event; the view moves on to a remote page,
// which has its own Bridge callbacks. The late answer, the late listener push and the event are
// the first page's: none reaches the remote page. The same deliveries reach the page that asked
// while it shows.
TEST_F(KQPDefJsBridgeTest, ALateNativeAnswerNeverReachesTheNextPage) {
  auto holder = std::make_shared<HoldingModule>();
  const auto container = KQPWebViewContainer::webViewContainerWithViewController(nullptr);
  container->injectedBridges()["holder"] = holder;
  const auto webView = webViewOf(container);
  show(webView,
       bundledPage("asks.html", R"HTML(<html><head><script src="http://localhost/JsBridge.js"></script>
    <script>
      var got = [], holder = Bridge.require('holder');
      var ask = function () {
        holder.hold({}, {success: function (r) { got.push('answer ' + r.n); }, listen: function (v) { got.push('push ' + v.n); }});
      };
      ask(); ask();
      iOSInterface.registerListener('ping', "got.push('ping')");
    </script></head><body></body></html>)HTML"));
  waitFor([&] { return holder->count() == 2; });
  const auto centre = container->getEventCenter();
  holder->held[0]->success(Value::dictionary({{"n", 1}}));
  centre->triggerEvent("ping", Value::dictionary());
  // The exact text is awaited, so the order counts: the event is expected ahead of the answer,
  // although the answer was given first.
  waitFor([&] { return eval(webView, "got.join(',')") == "ping,answer 1"; });

  // This page defines the same callback names and a "got" of its own, so a stray delivery of any
  // of the three kinds would land in "stolen".
  show(webView, "https://remote.example/next.html", R"(<html><body><script>
      var stolen = [];
      window.Bridge = {callbackSuccess: function (id, text) { stolen.push(text); },
                       callbackFail: function (id, text) { stolen.push(text); },
                       callbackListen: function (id, text) { stolen.push(text); }};
      var got = stolen;
    </script></body></html>)");
  holder->held[1]->callListener(Value::dictionary({{"n", 2}}));
  holder->held[1]->success(Value::dictionary({{"n", 3}}));
  centre->triggerEvent("ping", Value::dictionary());
  // The deliveries are queued, so the loop is drained before the check; an empty list before that
  // would prove nothing.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(eval(webView, "JSON.stringify(stolen)"), "[]");
  EXPECT_EQ(centre->listeners("ping"), std::vector<std::string>{}) << "the gone page's listener went with it";
}

// Untrusted documents reach "sys" alone; the refusal names module and method, never the
// parameters.
TEST_F(KQPDefJsBridgeTest, OnlyTrustedDocumentsReachModulesBeyondSys) {
  const std::string page = R"(<script src="http://localhost/JsBridge.js"></script>
    <script>var echo = Bridge.require('echo'); Bridge.require('sys');</script>)";
  struct Case {
    std::string url;
    bool trusted;
  };
  // Trust depends on the scheme as well as the host: trusted.example counts over https but not
  // over http. A file counts when it is a bundled page, not merely because it is local.
  for (const auto& c : std::vector<Case>{{"https://trusted.example/p", true},
                                         {bundledPage("own.html", "<html></html>"), true},
                                         {"https://evil.example/p", false},
                                         {"http://trusted.example/p", false},
                                         {"file://" + sandbox.path("outside.html"), false},
                                         {"about:blank", false}}) {
    // Each address gets its own container and web view, so no trust or module state carries over
    // from the case before.
    auto container = KQPWebViewContainer::webViewContainerWithViewController(nullptr);
    container->injectedBridges()["echo"] = std::make_shared<EchoModule>();
    const auto webView = webViewOf(container);
    show(webView, c.url, page);
    EXPECT_EQ(
        Value::fromJSON(eval(webView, "JSON.stringify(Bridge.entry.sys.toast({message: 'hi'}))"))["result"],
        Value(true))
        << c.url;
    const Value answer = Value::fromJSON(eval(webView, "JSON.stringify(echo.echo({secret: 'p4ss'}))"));
    // A refusal carries an "access_deny" key and a real answer doesn't, so the key's absence must
    // agree with the case.
    EXPECT_EQ(answer["access_deny"].isNull(), c.trusted) << c.url;
  }
  const std::string all = logs.all();
  EXPECT_NE(all.find("page call refused: module echo method echo"), std::string::npos);
  // The parameter value was passed in every case, so this covers the log lines of granted and
  // refused calls alike.
  EXPECT_EQ(all.find("p4ss"), std::string::npos);
}

}  // namespace
