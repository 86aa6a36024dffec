/*
 * Calls the page modules "sys", "Wendel" and "Oqx-Utils" by name through a web view's bridge and
 * compares their JSON answers. The fixture puts a page on a navigation stack, injects two of the
 * modules into the container and shows a trusted document, while "sys" is there without being
 * injected. The tests then follow the effects behind the answers: stored values, work queued for
 * the main queue, and the user agent written to the defaults.
 */
#include "web/kit/KQPOQXUtilsJsBridge.h"

#include "WebKitFixture.h"
#include "platform/app/Device.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/BannerNotification.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "web/kit/KQPComponentDispatcher.h"
#include "web/kit/KQPWebConfigManager.h"
#include "web/kit/KQPWendelJsBridge.h"

namespace {

using plat::Value;

class KQPBuiltInModulesTest : public WebKitTest {
 protected:
  void SetUp() override {
    // The page is pushed above another controller, so that finishing it has something to go back
    // to.
    navigation = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    container = KQPWebViewContainer::webViewContainerWithViewController(page);
    container->injectedBridges()[KQPWendelJsBridge::kName] = std::make_shared<KQPWendelJsBridge>();
    container->injectedBridges()[KQPOQXUtilsJsBridge::kName] = std::make_shared<KQPOQXUtilsJsBridge>();
    webView = webViewOf(container);
    // The document must be a trusted one, because modules other than "sys" are refused to the
    // rest.
    show(webView, "https://trusted.example/page", "<html></html>");
  }
  // A missing answer becomes a null value, so it shows up as a failed comparison and not as a bad
  // dereference.
  Value call(const std::string& entry, const std::string& method, const std::string& param) {
    const auto answer = webView->getJsBridge()->invokeMethod(entry, method, param);
    return answer ? Value::fromJSON(*answer) : Value();
  }
  // The texts are compared letter for letter, so the literals in the tests must match what the
  // modules answer exactly.
  static Value failure(const char* message, const std::string& suggestion) {
    return Value::dictionary({{"message", message}, {"recoverySuggestion", suggestion}, {"result", false}});
  }

  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<KQPWebViewContainer> container;
  std::shared_ptr<KQPUIWebView> webView;
};

// The failures come in two kinds for "Wendel" and "Oqx-Utils": no parameters at all, as with "{}"
// or "", gives "invalid params", while a missing or blank one among those needed has its own
// message. Blank means whitespace too, as " " and " \n " show.
TEST_F(KQPBuiltInModulesTest, EveryModuleAnswersItsFailuresAndSuccesses) {
  // Whole dictionaries are compared, so this also proves the absence of other keys: reading a key
  // that was never written answers success without a "value".
  const Value ok = Value::dictionary({{"result", true}});
  struct Case {
    std::string entry, method, param;
    Value answer;
  };
  const std::vector<Case> cases = {
      {"sys", "toast", R"({"message":" \n "})", failure("invild param", "must provide param:message")},
      {"sys", "toast", R"({"message":5})", ok},
      {"Wendel", "goPage", "{}", failure("invalid params", "invalid params:page")},
      {"Wendel", "goPage", R"({"page":" "})",
       failure("must provide non emptry param", "invalid params:page")},
      {"Wendel", "goPage", R"({"page":"cmp://nowhere/page"})", ok},
      {"Wendel", "existComponent", "", failure("invalid params", "invalid params:comId")},
      {"Wendel", "existComponent", R"({"comId":""})",
       failure("must provide non emptry param", "invalid params:comId")},
      {"Wendel", "existComponent", R"({"comId":"zad.av.uvariz.ed"})",
       Value::dictionary({{"exist", false}, {"result", true}})},
      {"Oqx-Utils", "getLocalValue", "{}", failure("invalid params", "invalid params:component&key")},
      {"Oqx-Utils", "getLocalValue", R"({"component":"a"})",
       failure("must provide non emptry param", "invalid params:component&key")},
      {"Oqx-Utils", "setLocalValue", R"({"component":"a","key":"b"})",
       failure("must provide non emptry param", "invalid params:component&key&value")},
      {"Oqx-Utils", "getLocalValue", R"({"component":"a","key":"never"})", ok},
      {"Oqx-Utils", "getIpByHost", "{}", failure("invalid params", "invalid params:host")},
      {"Oqx-Utils", "getIpByHost", R"({"host":"  "})",
       failure("must provide non emptry param", "invalid params:host")},
      {"Oqx-Utils", "getIpByHost", R"({"host":"10.1.2.3"})",
       failure("invalid host format", std::string("host format like:") + KQPOQXUtilsJsBridge::kExampleHost)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call(c.entry, c.method, c.param), c.answer) << c.entry << "." << c.method << " " << c.param;
}

// Component "a" and key "b" are stored under "a.b", and the number 1 comes back as the text "1".
TEST_F(KQPBuiltInModulesTest, LocalValuesAreKeptUnderComponentDotKeyAcrossAReopen) {
  EXPECT_EQ(call("Oqx-Utils", "setLocalValue", R"({"component":"a","key":"b","value":1})")["result"],
            Value(true));
  EXPECT_EQ(call("Oqx-Utils", "getLocalValue", R"({"component":"a","key":"b"})"),
            Value::dictionary({{"value", "1"}, {"result", true}}));
  plat::UserDefaults::resetStandard();
  const auto reopened = plat::UserDefaults::suite(KQPOQXUtilsJsBridge::kSuiteName);
  EXPECT_EQ(reopened->objectForKey("a.b"), Value("1"));
  EXPECT_EQ(reopened->path(), sandbox.path("Library/Preferences/com.vqj.jw.oqx.utils.js.kvstore.plist"));
}

TEST_F(KQPBuiltInModulesTest, PageWorkHappensLaterOnTheMainQueue) {
  EXPECT_EQ(call("sys", "toast", R"({"message":"hello"})")["result"], Value(true));
  // The call has already answered, yet the banner appears only once the run loop has turned; the
  // null check pins that order.
  EXPECT_EQ(plat::BannerNotification::current(*page), nullptr);
  plat::RunLoop::runUntilIdle();
  ASSERT_NE(plat::BannerNotification::current(*page), nullptr);
  EXPECT_EQ(plat::BannerNotification::current(*page)->text(), "hello");

  EXPECT_EQ(call("Wendel", "finishCurrentPage", "")["result"], Value(true));
  // The page is still on top right after the answer, since leaving it is queued in the same way.
  EXPECT_EQ(navigation->topViewController(), page);
  plat::RunLoop::runUntilIdle();
  EXPECT_NE(navigation->topViewController(), page);

  // With the page's controller gone, goPage still answers success and opens nothing.
  page.reset();
  // The stack would keep its controllers alive, so the test lets go of both references and drains
  // the loop before it calls again.
  navigation.reset();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(call("Wendel", "goPage", R"({"page":"cmp://nowhere/page"})")["result"], Value(true));
  plat::RunLoop::runUntilIdle();
}

TEST_F(KQPBuiltInModulesTest, TheUserAgentNamesTheAppAndItsLanguage) {
  // The device facts are shared by the whole process, so they are saved here and put back at the
  // end.
  const auto original = plat::Device::current();
  for (const auto& [preferred, language] :
       std::vector<std::pair<std::string, std::string>>{{"zh-Hans", "zh-CN"}, {"fr", "en"}}) {
    auto facts = plat::Device::current();
    facts.preferredLanguages = {preferred};
    plat::Device::set(facts);
    // The agent text is put together during load, so the language has to be set before this call.
    // "zh-Hans" is reported as "zh-CN", and "fr" falls back to "en".
    KQPWebConfigManager::load();
    const std::string agent = plat::UserDefaults::standard()->objectForKey("UserAgent").stringValue();
    EXPECT_EQ(agent, plat::WebView::defaultUserAgent() + " VarrokWebView/1.0.8 Language/" + language +
                         " PackageName/" + plat::Bundle::main().bundleIdentifier() + " AppName/" +
                         plat::Bundle::main().executableName());
    // A web view made after the load must report the same text that was stored in the defaults.
    EXPECT_EQ(KQPUIWebView::webviewWithContainer(nullptr)->userAgent(), agent);
  }
  // The loop uses only EXPECT checks, so a mismatch still gets here; an ASSERT would return early
  // and leave the changed facts to later tests.
  plat::Device::set(original);
}

}  // namespace
