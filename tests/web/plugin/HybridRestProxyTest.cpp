/*
 * Sends REST calls from a page through the native proxy to a loopback server and checks what comes
 * back in the page. The server's routes echo the target or the body they received, so an expected
 * answer shows directly how the proxy built the request. Besides parameters, arrays and server
 * errors, the tests cover descriptions that cannot be read and hosts off the service list, for
 * which nothing may be sent. The last one calls the parser of descriptions directly, without a
 * page.
 */
#include <gtest/gtest.h>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/net/CredentialPolicy.h"
#include "web/plugin/PluginFixture.h"
#include "web/plugin/QYVHybridWebControllerService.h"

namespace {

using plugintest::PluginTest;

// The type check in ok puts "array " before real arrays, so a list that arrived as JSON text or as
// an object would not match.
constexpr const char* kProxyPage =
    "<title>Proxy</title><script>var got = [];"
    "function ok(x) { got.push('ok ' + (Object.prototype.toString.call(x) === '[object Array]' ? 'array ' : "
    "'') +"
    " JSON.stringify(x)); }"
    "function bad(x) { got.push('bad ' + JSON.stringify(x)); }</script>";

class HybridRestProxyTest : public PluginTest {
 protected:
  // The proxy has to be able to sign before a request goes out, so the signer, the service hosts
  // and the user are set up here. This test's server is the one host on the list.
  HybridRestProxyTest() {
    page("index.html", kProxyPage);
    plat::CredentialPolicy::setAllowsPlainLoopback(true);
    // Handlers left from earlier requests are dropped here and again at the end, so that none is
    // shared between tests.
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    UCDelegateObject::registerSigner();
    UCDelegateObject::singleton()->setServiceHosts({server.baseUrl()});
    UCDelegateObject::singleton()->setCurrentUserSource([] { return UCManager::getCurrentUser(); });
    signIn();
    server.get("/r", [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      response.contentType = "application/json";
      response.body = plat::Value::dictionary({{"target", request.target}}).toJSON();
    });
    server.get("/list", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "application/json";
      response.body = R"([{"id": 1}, {"id": 2}])";
    });
    // The body is parsed and nested as a value, so a parameter object sent as quoted text would
    // show up as a string in the answer.
    server.post("/r", [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      response.contentType = "application/json";
      response.body = plat::Value::dictionary({{"body", plat::Value::fromJSON(request.body)}}).toJSON();
    });
    server.del("/r", [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      response.contentType = "application/json";
      response.body = plat::Value::dictionary({{"deleted", request.target}}).toJSON();
    });
    server.get("/refused", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.status = 403;
      response.contentType = "application/json";
      response.body = R"({"code": "APP/DENIED", "message": "not yours"})";
    });
  }
  ~HybridRestProxyTest() override {
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::CredentialPolicy::setAllowsPlainLoopback(false);
  }

  // Runs execute() from the page; answers what the page received.
  std::string execute(const plat::Value& description) {
    // The page is opened on the first call and kept for the later ones, so got keeps growing
    // within a test and the newest answer is the last entry.
    if (!controller) {
      controller = QYVHybridWebController::create();
      controller->setStartPage("index.html");
      open(controller);
    }
    const std::string before = eval(controller, "got.length");
    // Encoded twice: the inner toJSON turns the description into text, and the outer one makes
    // that text a quoted script string, because execute takes a string. The callbacks are passed
    // by name.
    eval(controller,
         "QYVPluginWebJSExport.execute(" + plat::Value(description.toJSON()).toJSON() + ", 'ok', 'bad')");
    waitFor([&] { return eval(controller, "got.length") != before; });
    return eval(controller, "got[got.length - 1]");
  }
  // The form the proxy reads: three elements in fixed order, with the address and the method each
  // wrapped in an object.
  static plat::Value request(const std::string& url, const plat::Value& params, const std::string& method) {
    return plat::Value::array(
        {plat::Value::dictionary({{"url", url}}), params, plat::Value::dictionary({{"method", method}})});
  }

  std::shared_ptr<QYVHybridWebController> controller;
};

TEST_F(HybridRestProxyTest, GetAppendsTheParametersEncodedToTheQuery) {
  // Simple values are encoded, so "x y&z=1" becomes x%20y%26z%3D1. The null under c and the array
  // under d are left out.
  const plat::Value params = plat::Value::dictionary(
      {{"a", 1}, {"b", "x y&z=1"}, {"c", plat::Value()}, {"d", plat::Value::array({1})}});
  EXPECT_EQ(execute(request(server.baseUrl() + "/r", params, "GET")),
            R"(ok {"target":"/r?a=1&b=x%20y%26z%3D1"})");
  // The shared serializer writes every query sorted by key.
  EXPECT_EQ(execute(request(server.baseUrl() + "/r?z=0", params, "get")),
            R"(ok {"target":"/r?a=1&b=x%20y%26z%3D1&z=0"})");
  // A name holding & or = is dropped whole, whereas the same characters in a value are encoded.
  EXPECT_EQ(
      execute(request(server.baseUrl() + "/r", plat::Value::dictionary({{"a&b=c", "1"}, {"k", "v"}}), "get")),
      R"(ok {"target":"/r?k=v"})");
  // Delete carries its parameters in the query as get does, and the letter case of the method does
  // not matter.
  EXPECT_EQ(execute(request(server.baseUrl() + "/r", params, "Delete")),
            R"(ok {"deleted":"/r?a=1&b=x%20y%26z%3D1"})");
  // The request went out signed, as every access object's does.
  EXPECT_NE(server.requests().at(0).header("Authorization"), "");
}

TEST_F(HybridRestProxyTest, PostSendsParametersGivenAsJSONTextAsTheBody) {
  // Text holding a JSON object is parsed before sending, so the server sees the same kind of body
  // as for the dictionary below.
  EXPECT_EQ(execute(request(server.baseUrl() + "/r", plat::Value(R"({"k": "v"})"), "post")),
            R"(ok {"body":{"k":"v"}})");
  EXPECT_EQ(execute(request(server.baseUrl() + "/r", plat::Value::dictionary({{"n", 2}}), "POST")),
            R"(ok {"body":{"n":2}})");
}

TEST_F(HybridRestProxyTest, ArrayResponsesReachThePageAsArrays) {
  EXPECT_EQ(execute(request(server.baseUrl() + "/list", plat::Value(), "get")),
            R"(ok array [{"id":1},{"id":2}])");
}

TEST_F(HybridRestProxyTest, ServerRefusalsGiveTheServersCodeAndMessage) {
  // The server's "message" reaches the page under the name "msg".
  EXPECT_EQ(execute(request(server.baseUrl() + "/refused", plat::Value(), "get")),
            R"(bad {"code":"APP/DENIED","msg":"not yours"})");
  // No route answers this path, so there is no code or message to pass on and both arrive empty.
  EXPECT_EQ(execute(request(server.baseUrl() + "/missing", plat::Value(), "get")),
            R"(bad {"code":"","msg":""})");
}

TEST_F(HybridRestProxyTest, MalformedDescriptionsAndMethodsFailWithoutAServerBody) {
  const std::string empty = R"(bad {"code":"","msg":""})";
  // execute puts this in quotes, so what the proxy receives is JSON text for a string where an
  // array is expected.
  EXPECT_EQ(execute(plat::Value("not json")), empty);
  // Two elements: the method is absent.
  EXPECT_EQ(execute(plat::Value::array(
                {plat::Value::dictionary({{"url", server.baseUrl() + "/r"}}), plat::Value()})),
            empty);
  EXPECT_EQ(execute(request("", plat::Value(), "get")), empty);
  EXPECT_EQ(execute(request(server.baseUrl() + "/r", plat::Value(), "head")), empty);
  // Each of the four descriptions above was turned down before a request was made.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HybridRestProxyTest, AddressesOutsideTheServiceHostsAreRefusedBeforeAnythingIsSent) {
  // A second server with an address that is not on the service list; its catch-all route would
  // answer if it were asked.
  LoopbackHttpServer other;
  other.get("/.*", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) { response.body = "{}"; });
  EXPECT_EQ(execute(request(other.baseUrl() + "/steal", plat::Value(), "get")),
            R"(bad {"code":"","msg":""})");
  EXPECT_TRUE(other.requests().empty());
  plat::Error error;
  // The page gets just an empty code and message, so the reason is read by calling the service
  // directly: the result is null and the error tells that the host is not allowed.
  EXPECT_TRUE(QYVHybridWebControllerService::execute(other.baseUrl() + "/x", {}, "get", &error).isNull());
  EXPECT_EQ(error.domain, QYVHybridWebControllerService::kErrorDomain);
  EXPECT_EQ(error.code, QYVHybridWebControllerService::kErrorHostNotAllowed);
}

TEST_F(HybridRestProxyTest, RequestDescriptionsAreReadAsTheirElements) {
  using S = QYVHybridWebControllerService;
  // A number as the address becomes text, parameters given as text are parsed, and the method
  // keeps its letter case. Elements after the third have no effect.
  auto parsed = S::parseRequestDescription(R"([{"url": 12}, "{\"a\": 1}", {"method": "PUT"}, "ignored"])");
  EXPECT_EQ(parsed.url, "12");
  EXPECT_EQ(parsed.params, plat::Value::dictionary({{"a", 1}}));
  EXPECT_EQ(parsed.method, "PUT");
  // Parameters that do not parse become null without spoiling the address, and an object without a
  // method gives an empty one.
  parsed = S::parseRequestDescription(R"([{"url": "u"}, "not json", {}])");
  EXPECT_EQ(parsed.url, "u");
  EXPECT_TRUE(parsed.params.isNull());
  EXPECT_EQ(parsed.method, "");
  // An object in place of the array yields an empty address, even though it has a url of its own.
  parsed = S::parseRequestDescription(R"({"url": "u"})");
  EXPECT_EQ(parsed.url, "");
}

}  // namespace
