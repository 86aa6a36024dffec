// Where a credential may go: https to a service host, plain http only to an allowed loopback host.
#include "platform/net/CredentialPolicy.h"

#include <gtest/gtest.h>

#include "support/PlainLoopbackCredentials.h"

namespace {

using plat::CredentialPolicy;

TEST(CredentialPolicy, HttpsToAServiceHostAndPlainHttpOnlyToAnAllowedLoopbackHost) {
  const std::vector<std::string> hosts = {"uc.example", "http://127.0.0.1:8080/v0.93", "localhost", "[::1]",
                                          "127.0.0.2"};
  const struct {
    const char* url;
    bool allowed;   // with the loopback allowance
    bool deployed;  // without it
  } cases[] = {
      {"https://uc.example/v0.93/users/1", true, true},
      {"https://UC.Example:8443/x", true, true},
      {"http://uc.example/v0.93/users/1", false, false},
      {"https://other.example/x", false, false},
      {"https://uc.example.evil/x", false, false},
      // An address entry names its port too.
      {"http://127.0.0.1:8080/v0.93/tokens", true, false},
      {"http://127.0.0.1:9090/v0.93/tokens", false, false},
      {"https://127.0.0.1:8080/x", true, true},
      {"http://localhost:1234/x", true, false},
      {"http://[::1]:1234/x", true, false},
      {"http://127.0.0.2/x", true, false},
      {"ftp://uc.example/x", false, false},
      {"not a url", false, false},
  };
  for (const auto& c : cases) {
    {
      const PlainLoopbackCredentials allowance(true);
      EXPECT_EQ(CredentialPolicy::mayCarryCredentials(c.url, hosts), c.allowed) << c.url;
    }
    const PlainLoopbackCredentials allowance(false);
    EXPECT_EQ(CredentialPolicy::mayCarryCredentials(c.url, hosts), c.deployed) << c.url;
  }
}

TEST(CredentialPolicy, LoopbackHosts) {
  for (const char* host : {"127.0.0.1", "127.255.0.9", "::1", "[::1]", "LOCALHOST"})
    EXPECT_TRUE(CredentialPolicy::isLoopbackHost(host)) << host;
  for (const char* host : {"128.0.0.1", "10.0.0.1", "::2", "localhost.example", "127.0.0.1.example", ""})
    EXPECT_FALSE(CredentialPolicy::isLoopbackHost(host)) << host;
}

}  // namespace
