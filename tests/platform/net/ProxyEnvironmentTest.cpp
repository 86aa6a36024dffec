#include "platform/net/ProxyEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::map<std::string, std::string>* variables = nullptr;

char* fakeLookup(const char* name) {
  const auto it = variables->find(name);
  return it == variables->end() ? nullptr : it->second.data();
}

TEST(ProxyEnvironment, ReadsTheVariablesLibcurlReads) {
  const struct {
    std::map<std::string, std::string> set;
    std::string http, https, exceptions;
  } cases[] = {
      {{}, "", "", ""},
      {{{"http_proxy", "h:1"}, {"https_proxy", "s:2"}, {"no_proxy", "localhost"}}, "h:1", "s:2", "localhost"},
      // The upper-case HTTP_PROXY is never read; HTTPS_PROXY and NO_PROXY are.
      {{{"HTTP_PROXY", "evil:1"}, {"HTTPS_PROXY", "S:2"}, {"NO_PROXY", "*"}}, "", "S:2", "*"},
      // all_proxy serves both schemes when theirs is not set, ahead of ALL_PROXY.
      {{{"all_proxy", "a:3"}, {"ALL_PROXY", "A:4"}, {"https_proxy", "s:2"}}, "a:3", "s:2", ""},
      {{{"ALL_PROXY", "A:4"}}, "A:4", "A:4", ""},
      // The lower-case name wins over the upper-case one.
      {{{"https_proxy", "s:2"}, {"HTTPS_PROXY", "S:2"}, {"no_proxy", "a"}, {"NO_PROXY", "b"}},
       "",
       "s:2",
       "a"},
  };
  for (auto c : cases) {
    variables = &c.set;
    const auto proxies = plat::ProxyEnvironment::read(&fakeLookup);
    EXPECT_EQ(proxies.forScheme("http"), c.http);
    EXPECT_EQ(proxies.forScheme("https"), c.https);
    EXPECT_EQ(proxies.exceptions, c.exceptions);
  }
  variables = nullptr;
}

}  // namespace
