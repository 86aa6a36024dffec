/*
 * Tests the two ways a request meets the DNS optimizer: a serializer object only marks it, while
 * the static call swaps the host for its address at once. The optimizer's state is static, so the
 * fixture resets it around each test and points it at a fake server that answers for one name.
 * Both tests also turn the global switch on and expect requests to be left alone.
 */
#include <gtest/gtest.h>

#include "net/dns/ZXUDNSOptimizer.h"
#include "net/dns/ZXUDNSRequestSerializer.h"
#include "support/FakeDnsServer.h"

namespace {

class DNSRequestSerializerTest : public ::testing::Test {
 protected:
  DNSRequestSerializerTest() {
    ZXUDNSOptimizer::reset();
    ZXUDNSOptimizer::setDNSServerAddresses({dns.address()});
    dns.setAnswer("api.campus.test", {{"203.0.113.5", 60}});
  }
  ~DNSRequestSerializerTest() override { ZXUDNSOptimizer::reset(); }
  bool marked(const std::string& url) {
    // A request that could not be built counts as unmarked.
    const auto request = serializer->requestWithMethod("GET", url, plat::Value::dictionary({{"a", 1}}));
    return request && ZXUDNSOptimizer::isEnableDNSOptimizeWithRequest(*request);
  }

  FakeDnsServer dns;
  std::shared_ptr<ZXUDNSRequestSerializer> serializer =
      ZXUDNSRequestSerializer::serializerWithSerializer(std::make_shared<plat::JSONRequestSerializer>());
};

TEST_F(DNSRequestSerializerTest, MarksOnlyPlainHttpRequestsToNamedHosts) {
  const struct {
    const char* url;
    bool marked;
  } cases[] = {
      {"http://api.campus.test/users", true},   {"http://api.campus.test:8080/users", true},
      {"https://api.campus.test/users", false}, {"http://203.0.113.5/users", false},
      {"http://[2001:db8::1]/users", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(marked(c.url), c.marked) << c.url;

  serializer->setDisableDNSOptimize(true);
  EXPECT_FALSE(marked("http://api.campus.test/users"));
  EXPECT_TRUE(std::static_pointer_cast<ZXUDNSRequestSerializer>(serializer->copy())->disableDNSOptimize());
  // The serializer's own switch goes back off first, so the global one alone must stop the
  // marking.
  serializer->setDisableDNSOptimize(false);
  ZXUDNSOptimizer::setGlobalDisableDNSOptimize(true);
  EXPECT_FALSE(marked("http://api.campus.test/users"));
  EXPECT_TRUE(dns.queries().empty());  // marking never resolves
}

TEST_F(DNSRequestSerializerTest, TheDirectRewriteResolvesUpFront) {
  plat::Error error;
  auto rewritten = ZXUDNSRequestSerializer::requestBySerializingRequestError(
      plat::URLRequest("http://api.campus.test:81/a?b=c"), &error);
  ASSERT_TRUE(rewritten);
  // Only the host changes: port 81, path and query stay, and the Host header keeps the name with
  // its port.
  EXPECT_EQ(rewritten->url, "http://203.0.113.5:81/a?b=c");
  EXPECT_EQ(rewritten->valueForHTTPHeaderField("Host"), "api.campus.test:81");
  EXPECT_TRUE(ZXUDNSOptimizer::isEnableDNSOptimizeWithRequest(*rewritten));

  auto unresolved = ZXUDNSRequestSerializer::requestBySerializingRequestError(
      plat::URLRequest("http://unknown.campus.test/"), &error);
  // A failed lookup still returns the request, unchanged, so only the error code tells the caller.
  EXPECT_EQ(unresolved->url, "http://unknown.campus.test/");
  EXPECT_EQ(error.code, ZXUDNSOptimizer::kErrorNoAddress);

  // This name resolved above, so only the switch can keep it in the URL.
  ZXUDNSOptimizer::setGlobalDisableDNSOptimize(true);
  EXPECT_EQ(ZXUDNSRequestSerializer::requestBySerializingRequestError(
                plat::URLRequest("http://api.campus.test/"), nullptr)
                ->url,
            "http://api.campus.test/");
  EXPECT_FALSE(ZXUDNSRequestSerializer::requestBySerializingRequestError(std::nullopt, nullptr));
}

}  // namespace
