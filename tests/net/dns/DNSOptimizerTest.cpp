#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "net/dns/IPv4Text.h"
#include "net/dns/ZXUDNSManager.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "net/dns/ZXUHostEntity.h"
#include "net/dns/ZXUNSLookup.h"
#include "net/dns/ZXUResolveUtil.h"
#include "support/FakeDnsServer.h"
#include "support/ManualClockFixture.h"

using namespace std::chrono_literals;

namespace {

class DNSOptimizerTest : public ::testing::Test {
 protected:
  DNSOptimizerTest() {
    ZXUDNSOptimizer::reset();
    ZXUDNSOptimizer::setDNSServerAddresses({dns.address()});
  }
  ~DNSOptimizerTest() override { ZXUDNSOptimizer::reset(); }

  FakeDnsServer dns;
};

TEST(DNSOptimizerRules, OnlyPlainHttpRequestsToNamedHostsCanBeOptimised) {
  const struct {
    const char* url;
    bool optimisable;
  } cases[] = {
      {"http://api.example.com/users?id=1", true},
      {"HTTP://api.example.com/", true},
      {"http://api.example.com:8080/", true},
      {"https://api.example.com/", false},
      {"http://203.0.113.7/", false},
      {"http://127.1/", false},
      {"http://[::1]:8080/", false},
      {"ftp://api.example.com/", false},
      {"not a url", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZXUDNSOptimizer::canOptimizeDNS(plat::URLRequest(c.url)), c.optimisable) << c.url;
  }
}

// The quick paths of the address check answer as the system's parsers do, whatever the form.
TEST(DNSOptimizerRules, AddressTextsAreJudgedAsTheSystemParsersReadThem) {
  const auto systemReads = [](const std::string& text) {
    in_addr v4{};
    if (inet_aton(text.c_str(), &v4) != 0) return true;
    std::string bare = text;
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    in6_addr v6{};
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1;
  };
  for (const std::string text : {"127.0.0.1",
                                 "0.0.0.0",
                                 "255.255.255.255",
                                 "256.1.1.1",
                                 "1.2.3",
                                 "1.2.3.4.5",
                                 "010.0.0.1",
                                 "08.0.0.1",
                                 "127.1",
                                 "0x7f.0.0.1",
                                 "1.2.3.4 trailing",
                                 "1.2.3.",
                                 ".1.2.3",
                                 "1..2.3",
                                 "",
                                 "example.com",
                                 "api.example.com",
                                 "abc",
                                 "::1",
                                 "[::1]",
                                 "fe80::1",
                                 "fe80::1%eth0",
                                 "::ffff:1.2.3.4",
                                 "[::1"}) {
    EXPECT_EQ(dns::isIPText(text), systemReads(text)) << '"' << text << '"';
  }
}

TEST(DNSOptimizerRules, TheMarkIsExactlyTheEnableHeader) {
  plat::URLRequest request("http://api.example.com/");
  EXPECT_FALSE(ZXUDNSOptimizer::isEnableDNSOptimizeWithRequest(request));
  ZXUDNSOptimizer::enableDNSOptimizeRequestWithRequest(request);
  EXPECT_EQ(request.valueForHTTPHeaderField("Vqj_dns_optimize"), "enable");
  EXPECT_TRUE(ZXUDNSOptimizer::isEnableDNSOptimizeWithRequest(request));
  request.setValue("Enable", "Vqj_dns_optimize");
  EXPECT_FALSE(ZXUDNSOptimizer::isEnableDNSOptimizeWithRequest(request));
}

TEST_F(DNSOptimizerTest, WhiteListHoldsExactHostNamesAndIgnoresAddresses) {
  ZXUDNSOptimizer::addDNSOptimizeURL("api.example.com");
  ZXUDNSOptimizer::addDNSOptimizeURL("203.0.113.7");
  ZXUDNSOptimizer::addDNSOptimizeURL("");
  EXPECT_EQ(ZXUDNSOptimizer::whiteList(), std::set<std::string>{"api.example.com"});
  EXPECT_TRUE(ZXUDNSOptimizer::isInWhiteList("api.example.com"));
  EXPECT_FALSE(ZXUDNSOptimizer::isInWhiteList("www.api.example.com"));
  EXPECT_FALSE(ZXUDNSOptimizer::isInWhiteList(""));
  ZXUDNSOptimizer::removeDNSOptimizeURL("api.example.com");
  EXPECT_FALSE(ZXUDNSOptimizer::isInWhiteList("api.example.com"));
}

TEST_F(DNSOptimizerTest, RewriteReplacesOnlyTheHostAndNamesItInTheHostField) {
  dns.setAnswer("api.example.com", {{"203.0.113.7", 60}});
  const struct {
    const char* url;
    const char* rewritten;
    const char* host;
  } cases[] = {
      {"http://api.example.com:8080/p/q?a=1&b=2", "http://203.0.113.7:8080/p/q?a=1&b=2",
       "api.example.com:8080"},
      {"http://api.example.com/api.example.com?h=api.example.com",
       "http://203.0.113.7/api.example.com?h=api.example.com", "api.example.com"},
      {"http://api.example.com:80/x", "http://203.0.113.7:80/x", "api.example.com"},
  };
  for (const auto& c : cases) {
    plat::URLRequest request(c.url);
    request.setValue("application/json", "Accept");
    plat::Error error;
    ASSERT_TRUE(ZXUDNSOptimizer::redirectHostWithRequset(request, &error)) << c.url << " " << error;
    EXPECT_EQ(request.url, c.rewritten);
    EXPECT_EQ(request.valueForHTTPHeaderField("Host"), c.host);
    EXPECT_EQ(request.valueForHTTPHeaderField("Accept"), "application/json");
  }
}

TEST_F(DNSOptimizerTest, RewriteFailuresLeaveTheRequestUnchanged) {
  const struct {
    const char* url;
    long long code;
    const char* description;
  } cases[] = {
      {"no host here", ZXUDNSOptimizer::kErrorNoHost, "host内容为空"},
      {"http://unknown.example.com/a", ZXUDNSOptimizer::kErrorNoAddress, "DNS优化失败"},
  };
  for (const auto& c : cases) {
    plat::URLRequest request(c.url);
    plat::Error error;
    EXPECT_FALSE(ZXUDNSOptimizer::redirectHostWithRequset(request, &error));
    EXPECT_EQ(error.domain, "com.jw.ZXUDNSOptimizerErrorDomain");
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.localizedDescription(), c.description);
    EXPECT_EQ(request.url, c.url);
    EXPECT_FALSE(request.hasHTTPHeaderField("Host"));
  }
}

TEST_F(DNSOptimizerTest, ResolversAreAskedInOrderUntilOneAnswersAndTheAnswerIsCached) {
  FakeDnsServer second;
  second.setAnswer("api.example.com", {{"203.0.113.8", 60}});
  ZXUDNSOptimizer::setDNSServerAddresses({FakeDnsServer::closedAddress(), dns.address(), second.address()});

  EXPECT_EQ(ZXUDNSOptimizer::getBetterHostByName("api.example.com"), "203.0.113.8");
  EXPECT_EQ(dns.queries(), std::vector<std::string>{"api.example.com"});  // no such name there
  EXPECT_EQ(second.queries().size(), 1u);

  EXPECT_EQ(ZXUDNSOptimizer::getIPsAddressWithDomain("api.example.com"),
            std::vector<std::string>{"203.0.113.8"});
  EXPECT_EQ(second.queries().size(), 1u);
}

TEST_F(DNSOptimizerTest, NoHostAndNoAnswerAreTold) {
  EXPECT_EQ(ZXUDNSOptimizer::getIPsAddressWithDomain(" \n"), std::nullopt);
  EXPECT_EQ(ZXUDNSOptimizer::getIPsAddressWithDomain("unknown.example.com"), std::vector<std::string>{});
  EXPECT_EQ(ZXUDNSOptimizer::getBetterHostByName("unknown.example.com"), "");
  // The blank host never reached the resolver.
  EXPECT_EQ(dns.queries(), (std::vector<std::string>{"unknown.example.com", "unknown.example.com"}));
}

// A resolver that takes the question and never answers.
class SilentResolver {
 public:
  SilentResolver() : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentResolver() { ::close(fd_); }
  SilentResolver(const SilentResolver&) = delete;
  SilentResolver& operator=(const SilentResolver&) = delete;
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_;
  int port_ = 0;
};

TEST_F(DNSOptimizerTest, ALookupNobodyAnswersFailsWhenItsTimeOutRunsOut) {
  EXPECT_EQ(ZXUDNSOptimizer::lookupTimeout(), 5s);
  SilentResolver first, second;
  ZXUDNSOptimizer::setDNSServerAddresses({first.address(), second.address(), dns.address()});
  ZXUDNSOptimizer::setLookupTimeout(100ms);
  dns.setAnswer("api.example.com", {{"203.0.113.7", 60}});
  // Without the bound each silent resolver would hold the caller for all its retries (6 s).
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ZXUDNSOptimizer::getIPsAddressWithDomain("api.example.com"), std::vector<std::string>{});
  EXPECT_EQ(ZXUDNSOptimizer::getBetterHostByName("api.example.com"), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::seconds(ZXUResolveUtil::kRetransmissionInterval));
  // The resolver behind the silent ones was never reached in time.
  EXPECT_TRUE(dns.queries().empty()) << ::testing::PrintToString(dns.queries());
}

TEST_F(DNSOptimizerTest, AnswersKeepPublicAddressesInOrderAndPreferTheLast) {
  const struct {
    const char* host;
    std::vector<FakeDnsServer::Record> records;
    std::vector<std::string> kept;
  } cases[] = {
      {"two.example.com", {{"203.0.113.1", 60}, {"203.0.113.2", 60}}, {"203.0.113.1", "203.0.113.2"}},
      {"mixed.example.com",
       {{"10.0.0.1", 60}, {"203.0.113.3", 60}, {"172.16.5.5", 60}, {"192.168.1.1", 60}, {"172.32.0.1", 60}},
       {"203.0.113.3", "172.32.0.1"}},
      {"private.example.com", {{"10.0.0.1", 60}, {"192.168.0.9", 60}}, {}},
      {"zero.example.com", {{"203.0.113.4", 0}}, {}},
      {"empty.example.com", {}, {}},
  };
  for (const auto& c : cases) {
    dns.setAnswer(c.host, c.records);
    const auto entity = ZXUResolveUtil::resolveHost(c.host, dns.address());
    if (c.kept.empty()) {
      EXPECT_FALSE(entity) << c.host;
      continue;
    }
    ASSERT_TRUE(entity) << c.host;
    EXPECT_EQ(entity->addresses(), c.kept) << c.host;
    EXPECT_EQ(entity->batterIP(), c.kept.back()) << c.host;
  }
}

TEST_F(DNSOptimizerTest, RepliesWithAnotherIdOrQuestionAreNotBelieved) {
  dns.setAnswer("api.example.com", {{"203.0.113.7", 60}});
  dns.setSendForgedRepliesFirst(true);
  EXPECT_EQ(ZXUNSLookup(dns.address()).getIPAddressWithDomain("api.example.com"), "203.0.113.7");
}

TEST_F(DNSOptimizerTest, CachedHostsExpireWithTheirTTLOnTheClock) {
  ManualClockScope time;
  dns.setAnswer("api.example.com", {{"203.0.113.7", 60}});
  dns.setAnswer("long.example.com", {{"203.0.113.9", 86400}});
  ASSERT_EQ(ZXUDNSOptimizer::getBetterHostByName("api.example.com"), "203.0.113.7");
  ASSERT_EQ(ZXUDNSOptimizer::getBetterHostByName("long.example.com"), "203.0.113.9");

  auto& cache = ZXUDNSManager::sharedInstance();
  time.advance(59s);
  EXPECT_TRUE(cache.ipAddressWithHost("api.example.com"));
  time.advance(1s);
  EXPECT_TRUE(cache.ipAddressWithHost("api.example.com"));
  time.advance(1s);
  EXPECT_FALSE(cache.ipAddressWithHost("api.example.com"));

  EXPECT_EQ(ZXUDNSOptimizer::getBetterHostByName("api.example.com"), "203.0.113.7");
  EXPECT_EQ(dns.queries().size(), 3u);  // asked again once expired

  // A day-long TTL is held for an hour at most.
  time.advance(3600s - 61s);
  EXPECT_TRUE(cache.ipAddressWithHost("long.example.com"));
  time.advance(2s);
  EXPECT_FALSE(cache.ipAddressWithHost("long.example.com"));
}

TEST(HostEntity, ValidUntilItsLifetimeHasPassed) {
  ManualClockScope time;
  const ZXUHostEntity entity({"203.0.113.7"}, 60);
  time.advance(60s);
  EXPECT_TRUE(entity.isValid());
  time.advance(1ms);
  EXPECT_FALSE(entity.isValid());
  entity.timerKeeper()->stopKeeper();
  EXPECT_TRUE(entity.isValid());
}

TEST(HostCache, KeepsTheMostRecentlyUsedHosts) {
  auto& cache = ZXUDNSManager::sharedInstance();
  cache.removeAllHosts();
  for (int i = 0; i < 32; ++i)
    cache.setIpAddress(ZXUHostEntity({"203.0.113.1"}, 60), "h" + std::to_string(i));
  ASSERT_TRUE(cache.ipAddressWithHost("h0"));  // now the most recent
  cache.setIpAddress(ZXUHostEntity({"203.0.113.1"}, 60), "h32");
  EXPECT_EQ(cache.count(), 32u);
  EXPECT_TRUE(cache.ipAddressWithHost("h0"));
  EXPECT_FALSE(cache.ipAddressWithHost("h1"));
  cache.removeAllHosts();
}

}  // namespace
