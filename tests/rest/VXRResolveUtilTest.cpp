// Host resolution against DNS servers on 127.0.0.1, and the page-script interface over it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/base/ScriptCaller.h"
#include "platform/files/UserDefaults.h"
#include "rest/OQXJSInterfaceIMP.h"
#include "rest/VXRResolveUtil.h"
#include "support/FakeDnsServer.h"
#include "support/TempSandbox.h"

namespace {

// A UDP DNS server that answers every query with the records it is given, each owned by the
// question's name: enough to send the CNAME chains FakeDnsServer does not.
class CannedDnsServer {
 public:
  struct Record {
    std::uint16_t type;  // 1 A, 5 CNAME
    std::uint32_t ttl;
    std::string data;  // dotted address for A, a name for CNAME
  };

  explicit CannedDnsServer(std::vector<Record> records) : records_(std::move(records)) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot bind the DNS test server");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~CannedDnsServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  static void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  }
  static void putName(std::vector<std::uint8_t>& out, const std::string& name) {
    std::size_t start = 0;
    while (start < name.size()) {
      auto dot = name.find('.', start);
      if (dot == std::string::npos) dot = name.size();
      out.push_back(static_cast<std::uint8_t>(dot - start));
      out.insert(out.end(), name.begin() + static_cast<long>(start), name.begin() + static_cast<long>(dot));
      start = dot + 1;
    }
    out.push_back(0);
  }

  void serve() {
    std::uint8_t buffer[512];
    while (!stop_) {
      pollfd waiting{fd_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      sockaddr_in peer{};
      socklen_t peerLength = sizeof(peer);
      const ssize_t got =
          ::recvfrom(fd_, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&peer), &peerLength);
      if (got < 12) continue;
      // The question ends after its name and four bytes of type and class.
      std::size_t end = 12;
      while (end < static_cast<std::size_t>(got) && buffer[end] != 0)
        end += buffer[end] + 1;
      end += 5;
      if (end > static_cast<std::size_t>(got)) continue;
      std::vector<std::uint8_t> reply(buffer, buffer + end);
      reply[2] = 0x81;  // response, recursion desired
      reply[3] = 0x80;  // recursion available, no error
      reply[6] = 0;
      reply[7] = static_cast<std::uint8_t>(records_.size());
      reply[8] = reply[9] = reply[10] = reply[11] = 0;
      for (const auto& record : records_) {
        put16(reply, 0xC00C);  // the question's name
        put16(reply, record.type);
        put16(reply, 1);
        put16(reply, record.ttl >> 16);
        put16(reply, record.ttl & 0xFFFF);
        std::vector<std::uint8_t> data;
        if (record.type == 1) {
          in_addr parsed{};
          inet_pton(AF_INET, record.data.c_str(), &parsed);
          const auto* bytes = reinterpret_cast<const std::uint8_t*>(&parsed.s_addr);
          data.assign(bytes, bytes + 4);
        } else {
          putName(data, record.data);
        }
        put16(reply, static_cast<unsigned>(data.size()));
        reply.insert(reply.end(), data.begin(), data.end());
      }
      ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
    }
  }

  std::vector<Record> records_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(VXRResolveUtil, AnswersKeepUsableAddressesInOrderWithTheLastTimeToLive) {
  using R = CannedDnsServer::Record;
  const struct {
    const char* what;
    std::vector<R> records;
    std::vector<std::string> addresses;  // empty: no entity
    double expire;
  } cases[] = {
      {"alias then two addresses",
       {{5, 300, "edge.example.net"}, {1, 60, "203.0.113.7"}, {1, 120, "198.51.100.9"}},
       {"203.0.113.7", "198.51.100.9"},
       120},
      {"a private one is dropped", {{1, 60, "10.1.2.3"}, {1, 90, "203.0.113.7"}}, {"203.0.113.7"}, 90},
      {"the dropped last record's lifetime counts",
       {{1, 60, "203.0.113.7"}, {1, 30, "192.168.0.1"}},
       {"203.0.113.7"},
       30},
      {"only private", {{1, 60, "172.16.0.5"}, {1, 60, "192.168.1.1"}}, {}, 0},
      {"loopback, link-local and this network",
       {{1, 60, "127.0.0.1"}, {1, 60, "169.254.1.1"}, {1, 60, "0.0.0.0"}},
       {},
       0},
      {"lifetime 0", {{1, 0, "203.0.113.7"}}, {}, 0},
      {"no A record", {{5, 60, "edge.example.net"}}, {}, 0},
  };
  for (const auto& c : cases) {
    CannedDnsServer dns(c.records);
    const auto entity = VXRResolveUtil::resolveHost("www.example.com", dns.address());
    if (c.addresses.empty()) {
      EXPECT_FALSE(entity) << c.what;
      continue;
    }
    ASSERT_TRUE(entity) << c.what;
    EXPECT_EQ(entity->addresses(), c.addresses) << c.what;
    EXPECT_EQ(entity->betterIP(), c.addresses.back()) << c.what;
    EXPECT_EQ(entity->expire(), c.expire) << c.what;
  }
}

TEST(VXRResolveUtil, AnInvalidServerSendsNothingAndFailuresGiveNothing) {
  FakeDnsServer dns;
  dns.setAnswer("api.example.com", {{"203.0.113.7", 60}});
  for (const char* server : {"", "dns.example.com", "300.1.1.1", "127.0.0.1:99999", "127.0.0.1:x"}) {
    EXPECT_FALSE(VXRResolveUtil::resolveHost("api.example.com", server)) << server;
  }
  EXPECT_TRUE(dns.queries().empty());
  EXPECT_FALSE(VXRResolveUtil::resolveHost("unknown.example.com", dns.address())) << "no such name";
  EXPECT_FALSE(VXRResolveUtil::resolveHost("api.example.com", FakeDnsServer::closedAddress())) << "refused";
  const auto entity = VXRResolveUtil::resolveHost("api.example.com", dns.address());
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->addresses(), std::vector<std::string>{"203.0.113.7"});
  EXPECT_FALSE(VXRHostEntity({}, 10).betterIP());
}

class OQXJSInterfaceIMPTest : public TempSandboxTest {
 protected:
  ~OQXJSInterfaceIMPTest() override { OQXJSInterfaceIMP::setBuiltInDNSServerAddress(""); }
};

TEST_F(OQXJSInterfaceIMPTest, PagesKeepValuesInASuiteOfTheirOwn) {
  OQXJSInterfaceIMP::setValue(plat::Value::dictionary({{"n", 1}, {"list", plat::Value::array({"a"})}}), "k");
  OQXJSInterfaceIMP::setValue(plat::Value("x"), "");
  const plat::Value stored = OQXJSInterfaceIMP::valueForKey("k");
  EXPECT_EQ(stored["list"][std::size_t{0}], plat::Value("a"));
  EXPECT_TRUE(plat::UserDefaults::standard()->objectForKey("k").isNull()) << "not the app's own store";
  // It survives a restart: the suite's file holds it.
  plat::UserDefaults reread(OQXJSInterfaceIMP::store()->path());
  const plat::Value rereadValue = reread.objectForKey("k");
  EXPECT_EQ(rereadValue["n"], plat::Value(1));

  OQXJSInterfaceIMP::setValue(plat::Value(), "k");
  EXPECT_TRUE(OQXJSInterfaceIMP::valueForKey("k").isNull());
  EXPECT_TRUE(OQXJSInterfaceIMP::valueForKey("never").isNull());
  EXPECT_TRUE(OQXJSInterfaceIMP::valueForKey("").isNull());
}

// One page's values are its own: another origin, another plug-in and a call without a page
// reach none of them; native code names its keys itself.
TEST_F(OQXJSInterfaceIMPTest, PagesReachOnlyTheirOwnValues) {
  auto api = std::make_shared<OQXJSInterfaceIMP>();
  const plat::Value first = plat::ScriptCaller{"https://a.example.com", ""}.toValue();
  api->performSelector("setValueWithKey", first, plat::Value::array({"secret", "token"}));
  EXPECT_EQ(api->performSelector("valueForKey", first, plat::Value::array({"token"})), plat::Value("secret"));
  for (const plat::Value& other :
       {plat::ScriptCaller{"https://b.example.com", ""}.toValue(),
        plat::ScriptCaller{"https://a.example.com", "plugin.x"}.toValue(), plat::Value()}) {
    EXPECT_TRUE(api->performSelector("valueForKey", other, plat::Value::array({"token"})).isNull())
        << other.description();
    api->performSelector("setValueWithKey", other, plat::Value::array({"overwritten", "token"}));
  }
  EXPECT_EQ(api->performSelector("valueForKey", first, plat::Value::array({"token"})), plat::Value("secret"));
  EXPECT_TRUE(OQXJSInterfaceIMP::valueForKey("token").isNull());
  OQXJSInterfaceIMP::setValue("native", "token");
  EXPECT_EQ(OQXJSInterfaceIMP::valueForKey("token"), plat::Value("native"));
  EXPECT_EQ(api->performSelector("valueForKey", first, plat::Value::array({"token"})), plat::Value("secret"));
}

TEST_F(OQXJSInterfaceIMPTest, TheScriptViewReachesTheStoreAndTheResolver) {
  FakeDnsServer dns;
  dns.setAnswer("cdn.example.com", {{"203.0.113.7", 60}, {"198.51.100.9", 60}});
  OQXJSInterfaceIMP::setBuiltInDNSServerAddress(dns.address());
  auto api = std::make_shared<OQXJSInterfaceIMP>();
  const plat::Value page = plat::ScriptCaller{"https://a.example.com", ""}.toValue();
  EXPECT_EQ(api->performSelector("setValueWithKey", page, plat::Value::array({"v", "key"})), plat::Value());
  EXPECT_EQ(api->performSelector("valueForKey", page, plat::Value::array({"key"})), plat::Value("v"));
  EXPECT_EQ(api->performSelector("valueForKey", page, plat::Value::array({"other"})), plat::Value());
  EXPECT_EQ(api->performSelector("getIPWithHost", {}, plat::Value::array({"cdn.example.com"})),
            plat::Value("198.51.100.9"));
  EXPECT_EQ(api->performSelector("getIPWithHost", {}, plat::Value::array({"nowhere.example.com"})),
            plat::Value());
  EXPECT_FALSE(api->respondsToSelector("generateHMACContentWithRequest"));

  // Its own server, when set, is asked instead.
  FakeDnsServer other;
  other.setAnswer("cdn.example.com", {{"198.51.100.20", 60}});
  api->setDnsServerAddress(other.address());
  EXPECT_EQ(api->getIPWithHost("cdn.example.com"), "198.51.100.20");
  api->setDnsServerAddress("  ");
  EXPECT_EQ(api->getIPWithHost("cdn.example.com"), "198.51.100.9");
}

}  // namespace
