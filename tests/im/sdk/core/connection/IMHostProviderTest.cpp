#include "im/sdk/core/connection/IMHostProvider.h"

#include <gtest/gtest.h>

namespace {

struct HostProviderTest : ::testing::Test {
  ~HostProviderTest() override { IMEnvironment::resetSettings(); }
  static IMURL attempt(IMHostProvider& p) {
    auto url = p.getAvailableURL();
    p.increaseRetryIndex();
    return url;
  }
};

TEST_F(HostProviderTest, ProductionRotatesThroughFallbacksAndRemembersTheWorkingOne) {
  IMEnvironment::setImsHost(8, {"http://127.0.0.1", 22200});
  IMEnvironment::setFallbackHosts(8, {{"127.0.0.2", 1}, {"127.0.0.3", 2}, {"127.0.0.4", 3}});
  IMHostProvider p(8);
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.1", 22200}));  // the scheme is stripped for TCP
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.2", 1}));
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.3", 2}));
  p.setAvailableHost("127.0.0.3", 2);
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.3", 2}));
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.4", 3}));
  p.resetRetryIndex();
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.1", 22200}));
}

TEST_F(HostProviderTest, OtherEnvironmentsAlwaysUseTheConfiguredHost) {
  IMEnvironment::setImsHost(2, {"http://127.0.0.1", 8080});
  IMHostProvider p(2);
  p.setAvailableHost("127.0.0.9", 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(attempt(p), (IMURL{"127.0.0.1", 8080}));
  EXPECT_EQ(IMEnvironment::imsHost(7), IMEnvironment::imsHost(8));
}

TEST_F(HostProviderTest, PreproductionRotatesThroughItsListOfFour) {
  IMEnvironment::setImsHost(5, {"http://127.0.0.1", 8080});
  IMEnvironment::setFallbackHosts(5, {{"127.0.0.2", 8080}, {"127.0.0.3", 8080}, {"127.0.0.4", 8080}});
  IMHostProvider p(5);
  ASSERT_EQ(p.urlList().size(), 4u);
  const std::vector<IMURL> expected = {{"127.0.0.1", 8080},
                                       {"127.0.0.2", 8080},
                                       {"127.0.0.3", 8080},
                                       {"127.0.0.4", 8080},
                                       {"127.0.0.1", 8080}};
  for (const auto& url : expected)
    EXPECT_EQ(attempt(p), url);
}

TEST_F(HostProviderTest, AFailedLookUpStillConnectsTheBareHost) {
  IMEnvironment::setImsHost(2, {"http://127.0.0.1", 8080});
  IMHostProvider::setResolver([](const std::string&) { return std::nullopt; });
  IMHostProvider p(2);
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.1", 8080}));
  IMHostProvider::setResolver([](const std::string& text) {
    EXPECT_EQ(text, "http://127.0.0.1:8080");
    return std::optional<IMURL>(IMURL{"127.0.0.5", 8081});
  });
  EXPECT_EQ(attempt(p), (IMURL{"127.0.0.5", 8081}));
  IMHostProvider::setResolver(nullptr);
}

}  // namespace
