#include "web/kit/KQPScriptObject.h"

#include "WebKitFixture.h"
#include "datalayer/cacheproxy/VXRKeyValueMap.h"
#include "datalayer/db/VXRDbManager.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "rest/OQXJSInterfaceIMP.h"
#include "support/LoopbackHttpServer.h"
#include "usercenter/sdk/UCSDKJSInterface.h"
#include "web/kit/KQPBaseWebView.h"
#include "web/kit/KQPWebTrust.h"

namespace {

class KQPScriptObjectTest : public WebKitTest {
 protected:
  KQPScriptObjectTest() { VXRDbManager::resetSharedInstance(); }
  ~KQPScriptObjectTest() override { VXRDbManager::resetSharedInstance(); }

  // A web view showing a page at `url` (for a plug-in's page, with its id) whose context holds
  // the object under `name`.
  std::shared_ptr<KQPUIWebView> pageWith(const std::string& url, const std::shared_ptr<plat::Object>& object,
                                         const std::string& name, const std::string& pluginId = {}) {
    auto webView = KQPUIWebView::webviewWithContainer(nullptr);
    webView->setPluginId(pluginId);
    show(webView, url, "<html></html>");
    webView->registerContext(object, name);
    return webView;
  }
};

TEST_F(KQPScriptObjectTest, SelectorsGetScriptNames) {
  EXPECT_EQ(KQPScriptObject::scriptNameOfSelector("hasObjectForKey:inPlugin:"), "hasObjectForKeyInPlugin");
  EXPECT_EQ(KQPScriptObject::scriptNameOfSelector("dataSourceForName:"), "dataSourceForName");
  EXPECT_EQ(KQPScriptObject::scriptNameOfSelector("setValueWithKey"), "setValueWithKey");
}

// Each page reaches its own maps: a plug-in's page its plug-in's, other pages their origin's.
TEST_F(KQPScriptObjectTest, KeyValueMapsAreKeptApartPerCallingPage) {
  const auto map = std::make_shared<VXRKeyValueMap>();
  const auto pluginPage = pageWith(bundledPage("plugin.html", "<html></html>"), map, "kv", "plugin.one");
  const auto first = pageWith("https://trusted.example/a", map, "kv");
  const auto second = pageWith("https://trusted.example:8443/b", map, "kv");

  eval(pluginPage,
       "kv.setObjectForKeyInPlugin('mine', 'k', 'plugin.one'); kv.setObjectForKeyInPlugin('x', 'k', "
       "'plugin.two');");
  EXPECT_EQ(VXRKeyValueMap::objectForKey("k", "plugin.one"), "mine");
  EXPECT_FALSE(VXRKeyValueMap::objectForKey("k", "plugin.two").has_value());

  eval(first, "kv.setObjectForKeyInPlugin('first', 'k', 'plugin.one');");
  EXPECT_EQ(eval(first, "kv.objectForKeyInPlugin('k', 'plugin.one')"), "first");
  EXPECT_EQ(eval(second, "typeof kv.objectForKeyInPlugin('k', 'plugin.one')"), "undefined");
  EXPECT_EQ(eval(second, "kv.hasObjectForKeyInPlugin('k', 'plugin.one')"), "false");
  EXPECT_EQ(VXRKeyValueMap::objectForKey("k", "plugin.one"), "mine");
}

// Bundled pages are all files: each keeps its own values, however its address is written.
TEST_F(KQPScriptObjectTest, BundledPagesKeepTheirValuesApart) {
  const auto values = std::make_shared<OQXJSInterfaceIMP>();
  const std::string first = bundledPage("first.html", "<html></html>");
  const std::string second = bundledPage("second.html", "<html></html>");
  const auto a = pageWith(first, values, "api");
  const auto b = pageWith(second, values, "api");
  eval(a, "api.setValueWithKey('first-secret', 'k');");
  EXPECT_EQ(eval(a, "api.valueForKey('k')"), "first-secret");
  EXPECT_EQ(eval(b, "typeof api.valueForKey('k')"), "undefined");
  const struct {
    std::string url;
    bool sameAsFirst;
  } cases[] = {
      {first + "?x=1#top", true},
      {"file://" + (std::filesystem::path(second.substr(7)).parent_path() / "sub/../first.html").string(),
       true},
      {second, false},
      {second + "?k=first", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KQPWebTrust::originOfURL(c.url) == KQPWebTrust::originOfURL(first), c.sameAsFirst) << c.url;
    EXPECT_EQ(eval(pageWith(c.url, values, "api"), "api.valueForKey('k') === 'first-secret'"),
              c.sameAsFirst ? "true" : "false")
        << c.url;
  }
}

TEST_F(KQPScriptObjectTest, UntrustedPagesReachNoNativeObject) {
  const auto values = std::make_shared<OQXJSInterfaceIMP>();
  const auto trusted = pageWith("https://trusted.example/a", values, "api");
  const auto untrusted = pageWith("https://evil.example/a", values, "api");
  eval(trusted, "api.setValueWithKey('v', 'k');");
  EXPECT_EQ(eval(trusted, "api.valueForKey('k')"), "v");
  EXPECT_EQ(eval(untrusted, "typeof api.valueForKey('k')"), "undefined");
  eval(untrusted, "api.setValueWithKey('secret-value', 'k');");
  EXPECT_EQ(eval(trusted, "api.valueForKey('k')"), "v");
  const std::string all = logs.all();
  EXPECT_NE(all.find("page call refused: OQXJSInterfaceIMP setValueWithKey"), std::string::npos);
  EXPECT_EQ(all.find("secret-value"), std::string::npos);
}

TEST_F(KQPScriptObjectTest, APageSendsTheDataLayersRequestAndReadsTheAnswer) {
  LoopbackHttpServer server;
  server.post("/items/7", [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    response.contentType = "application/json";
    response.body = R"({"got":")" + request.header("X-Page") + R"("})";
  });
  const auto wrapper = VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + "/items/${id}");
  const auto page = pageWith("https://trusted.example/a", wrapper, "request");
  eval(page,
       "request.bindArgument('id', 7); request.addHeaderField('yes', 'X-Page'); request.addPostField('a', "
       "'b');");
  EXPECT_EQ(eval(page, "request.sendRequest()"), "true");
  EXPECT_EQ(
      eval(page, "request.getStatusCode() + ' ' + request.success() + ' ' + request.getRetrievedJson().got"),
      "200 true yes");
}

// Globals registered for a web view class are set once, in a new web view's first context; the
// two generations keep separate registries.
TEST_F(KQPScriptObjectTest, ClassGlobalsAreSetAtCreationOnlyAndPerGeneration) {
  KQPBaseWebView::registerClassContext("OQXAPIInstnace", std::make_shared<OQXJSInterfaceIMP>());
  KQPUIWebView::registerClassContext(std::make_shared<UCSDKJSInterface>(), "UCManager");
  const auto first = KQPBaseWebView::webView();
  const auto bridged = KQPUIWebView::webviewWithContainer(nullptr);
  EXPECT_EQ(eval(first, "typeof OQXAPIInstnace.valueForKey + ' ' + typeof UCManager"), "function undefined");
  EXPECT_EQ(eval(bridged, "typeof UCManager.getCurrentLoginInfo + ' ' + typeof OQXAPIInstnace"),
            "function undefined");
  show(bridged, "https://trusted.example/next", "<html></html>");
  EXPECT_EQ(eval(bridged, "typeof UCManager + ' ' + typeof iOSInterface"), "undefined undefined");
  KQPBaseWebView::resetClassContexts();
}

// The user centre's script object signs nothing for a host outside its services, and tells a
// page nobody is signed in.
TEST_F(KQPScriptObjectTest, TheUserCentresObjectGivesNoSigningForOtherHosts) {
  const auto page = pageWith("https://trusted.example/a", std::make_shared<UCSDKJSInterface>(), "UCManager");
  EXPECT_EQ(
      eval(page, "typeof UCManager.getAuthorizationHeaderWithURLHttpMethod('https://evil.example/x', 'GET')"),
      "undefined");
  EXPECT_EQ(eval(page, "typeof UCManager.getCurrentLoginInfo()"), "undefined");
}

}  // namespace
