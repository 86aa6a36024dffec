#include <gtest/gtest.h>

#include <atomic>

#include "net/NetTestSupport.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "net/ZXUSynchronousTask.h"
#include "net/ZXUURLProtocol.h"
#include "net/dns/ZXUDNSManager.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "support/FakeDnsServer.h"

namespace {

constexpr const char* kServiceHost = "api.campus.test";

// Keeps every test on this machine: whatever leaves the other protocols still naming a host
// other than the loopback one is sent to a closed loopback port instead.
class LoopbackGuard : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const plat::URLRequest& request) const override {
    return !request.property("LoopbackGuard").boolValue();
  }
  void startLoading(plat::URLRequest& request) override {
    request.setProperty("LoopbackGuard", true);
    const auto url = request.parsedURL();
    if (!url || (url->host() != "127.0.0.1" && url->host() != "localhost")) {
      diverted++;
      request.url = "http://127.0.0.1:1/diverted";
    }
  }
  std::atomic<int> diverted{0};
};

// Sees every request as the loading system is about to send it.
class WillSendRecorder : public ZXUHTTPRequestHandleDelegate {
 public:
  void handleWillSendRequest(plat::URLRequest& request) override {
    std::lock_guard lock(mutex);
    urls.push_back(request.url);
  }
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex);
    return urls;
  }
  std::mutex mutex;
  std::vector<std::string> urls;
};

class URLProtocolTest : public NetTest {
 protected:
  URLProtocolTest() {
    ZXUURLProtocol::load();
    ZXUDNSOptimizer::setDNSServerAddresses({dns.address()});
    dns.setAnswer(kServiceHost, {{"127.0.0.1", 60}});
    plat::URLProtocol::registerClass(guard);
    ZXUHTTPRequestHandlePool::sharedPool().addHandler(recorder);
    ZXUDNSOptimizer::setGlobalDisableDNSOptimize(false);  // registers the protocol in front of the guard
    zxu_net::setDebugLogSink([this](const std::string& line) {
      std::lock_guard lock(mutex);
      log.push_back(line);
    });
  }
  std::string serviceURL(const std::string& path) const {
    return "http://" + std::string(kServiceHost) + ":" + std::to_string(server.port()) + path;
  }
  std::string serviceHostField() const {
    return std::string(kServiceHost) + ":" + std::to_string(server.port());
  }
  // A plain session load, waited for.
  plat::Error load(const std::string& url) {
    plat::Error error;
    std::optional<plat::HTTPURLResponse> response;
    zxu_sendSynchronousDataTaskWithRequest(*plat::URLSession::shared(), plat::URLRequest(url), &response,
                                           &error);
    return error;
  }

  FakeDnsServer dns;
  std::shared_ptr<LoopbackGuard> guard = std::make_shared<LoopbackGuard>();
  std::shared_ptr<WillSendRecorder> recorder = std::make_shared<WillSendRecorder>();
  std::mutex mutex;
  std::vector<std::string> log;
};

TEST(ZXUURLProtocolRules, TakesPlainAndSecureWebRequestsOnce) {
  const ZXUURLProtocol protocol;
  const struct {
    const char* url;
    bool taken;
  } cases[] = {
      {"http://api.campus.test/", true},  {"https://api.campus.test/", true},
      {"HTTP://api.campus.test/", false}, {"Https://api.campus.test/", false},
      {"ftp://api.campus.test/", false},  {"cmp://zad.av/home", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(protocol.canInitWithRequest(plat::URLRequest(c.url)), c.taken) << c.url;
  plat::URLRequest sent("http://api.campus.test/");
  sent.setProperty(ZXUURLProtocol::kURLProtocolHandledKey, true);
  EXPECT_FALSE(protocol.canInitWithRequest(sent));
}

TEST_F(URLProtocolTest, MarkedRequestsGoToTheResolvedAddressNamingTheHost) {
  server.get("/p", [](const auto& request, auto& response) {
    response.body = R"({"q": ")" + request.param("q") + R"("})";
    response.contentType = "application/json";
  });
  ZXUHttpRequestOperationManager manager(serviceURL("/"));
  plat::Error error;
  auto operation = manager.GETSynchronous("p", plat::Value::dictionary({{"q", "1"}}), &error);
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(operation->responseObject()["q"], plat::Value("1"));
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.target, "/p?q=1");
  EXPECT_EQ(request.header("Host"), serviceHostField());
  EXPECT_EQ(request.header("Vqj_dns_optimize"), "enable");
  EXPECT_EQ(recorder->seen(), std::vector<std::string>{serviceURL("/p?q=1")});  // before the rewrite
  EXPECT_EQ(guard->diverted, 0);
}

TEST_F(URLProtocolTest, WhiteListedHostsAreRewrittenWithoutMark) {
  server.get("/w", [](const auto&, auto& response) { response.body = "ok"; });
  EXPECT_TRUE(load(serviceURL("/w")));  // unmarked, not listed: diverted by the guard
  EXPECT_EQ(guard->diverted, 1);
  ZXUDNSOptimizer::addDNSOptimizeURL(kServiceHost);
  EXPECT_FALSE(load(serviceURL("/w")));
  EXPECT_EQ(server.requests().at(0).header("Host"), serviceHostField());
}

TEST_F(URLProtocolTest, NothingIsRewrittenWhileTheSwitchIsOff) {
  server.get("/x", [](const auto&, auto& response) { response.body = "{}"; });
  ZXUDNSOptimizer::addDNSOptimizeURL(kServiceHost);
  ZXUDNSOptimizer::setGlobalDisableDNSOptimize(true);
  ZXUHttpRequestOperationManager manager(serviceURL("/"));
  plat::Error error;
  auto operation = manager.GETSynchronous("x", {}, &error);
  EXPECT_FALSE(operation->request().hasHTTPHeaderField("Vqj_dns_optimize"));
  EXPECT_EQ(guard->diverted, 1);
  EXPECT_TRUE(dns.queries().empty());
  EXPECT_EQ(recorder->seen().size(), 1u);  // the pool still sees it
}

TEST_F(URLProtocolTest, SecureRequestsPassThePoolButAreNeverRewritten) {
  ZXUDNSOptimizer::addDNSOptimizeURL(kServiceHost);
  plat::URLRequest request("https://" + serviceHostField() + "/s");
  ZXUDNSOptimizer::enableDNSOptimizeRequestWithRequest(request);
  plat::Error error;
  zxu_sendSynchronousDataTaskWithRequest(*plat::URLSession::shared(), request, nullptr, &error);
  EXPECT_TRUE(error);
  EXPECT_EQ(recorder->seen().size(), 1u);
  EXPECT_EQ(guard->diverted, 1);
  EXPECT_TRUE(dns.queries().empty());
}

TEST_F(URLProtocolTest, ARedirectedRequestPassesTheProtocolAgain) {
  server.get("/from", [](const auto&, auto& response) {
    response.status = 302;
    response.headers.emplace("Location", "/to?k=v");
  });
  server.get("/to", [](const auto&, auto& response) { response.body = "there"; });
  ZXUDNSOptimizer::addDNSOptimizeURL(kServiceHost);
  EXPECT_FALSE(load(serviceURL("/from")));
  EXPECT_EQ(recorder->seen(), (std::vector<std::string>{serviceURL("/from"), serviceURL("/to?k=v")}));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].target, "/to?k=v");
  EXPECT_EQ(requests[1].header("Host"), serviceHostField());
}

TEST_F(URLProtocolTest, AFailedRewriteIsLoggedAndTheRequestGoesOutUnchanged) {
  ZXUDNSOptimizer::addDNSOptimizeURL("unknown.campus.test");
  EXPECT_TRUE(load("http://unknown.campus.test/"));
  EXPECT_EQ(guard->diverted, 1);  // it still named its own host
  std::lock_guard lock(mutex);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "dnsOptimizeRequestWithRequest faiure:DNS优化失败");
}

}  // namespace
