#include "im/sdk/core/connection/IMEnvironment.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstring>

#include "im/sdk/core/connection/IPTool.h"

namespace {

using S = IMEnvironment::Service;

struct IMEnvironmentTest : ::testing::Test {
  ~IMEnvironmentTest() override { IMEnvironment::resetSettings(); }
};

TEST_F(IMEnvironmentTest, EveryServiceAppendsItsFixedPathToItsHost) {
  const struct {
    S service;
    const char* path;
  } cases[] = {{S::Friends, "/v0.1"},          {S::Groups, "/v0.2"},     {S::CoreTool, "/v0.2/api"},
               {S::OfficialAccounts, "/v1.8"}, {S::Agent, "/v0.2/api"},  {S::Tool, "/v0.1"},
               {S::QRCode, "/v2.0"},           {S::UserCenter, "/v0.93"}};
  for (const auto& c : cases) {
    IMEnvironment::setServiceHost(c.service, 2, "http://127.0.0.1:9");
    EXPECT_EQ(IMEnvironment::serviceHost(c.service, 2), std::string("http://127.0.0.1:9") + c.path);
  }
}

TEST_F(IMEnvironmentTest, EnvironmentsWithoutAValueFallBackToProduction) {
  // 7 has no entry anywhere; 6 has only some; 9 lacks the tools service, which must not send a
  // production-like environment to the development server.
  for (auto service : {S::Friends, S::Groups, S::CoreTool, S::Agent, S::Tool, S::QRCode, S::UserCenter})
    EXPECT_EQ(IMEnvironment::serviceHost(service, 7), IMEnvironment::serviceHost(service, 8));
  EXPECT_EQ(IMEnvironment::serviceHost(S::Tool, 9), IMEnvironment::serviceHost(S::Tool, 8));
  EXPECT_NE(IMEnvironment::serviceHost(S::Tool, 1), IMEnvironment::serviceHost(S::Tool, 8));
  EXPECT_NE(IMEnvironment::serviceHost(S::OfficialAccounts, 6),
            IMEnvironment::serviceHost(S::OfficialAccounts, 8));
  EXPECT_EQ(IMEnvironment::serviceHost(S::Friends, 6), IMEnvironment::serviceHost(S::Friends, 8));
  // Shared values.
  EXPECT_EQ(IMEnvironment::serviceHost(S::QRCode, 10), IMEnvironment::serviceHost(S::QRCode, 8));
  EXPECT_EQ(IMEnvironment::serviceHost(S::UserCenter, 10), IMEnvironment::serviceHost(S::UserCenter, 8));
  EXPECT_EQ(IMEnvironment::serviceHost(S::UserCenter, 8).rfind("https://", 0), 0u);
  EXPECT_EQ(IMEnvironment::imsHost(7), IMEnvironment::imsHost(8));
}

TEST_F(IMEnvironmentTest, BucketNamesPerEnvironment) {
  EXPECT_EQ(IMEnvironment::serviceHost(S::AgentBucket, 1), "preproduction_content_dev_avatar");
  EXPECT_EQ(IMEnvironment::serviceHost(S::AgentBucket, 9), "product_content_im_agent_avata");
  EXPECT_EQ(IMEnvironment::serviceHost(S::AgentBucket, 6), "product_content_im_agent_avata");
  EXPECT_EQ(IMEnvironment::serviceHost(S::AgentBucket, 16), "im_agent");
  EXPECT_EQ(IMEnvironment::serviceHost(S::GroupContentBucket, 6), "pressure_content_im_group_file");
  EXPECT_EQ(IMEnvironment::serviceHost(S::GroupContentBucket, 10), "im_group_file");
  EXPECT_EQ(IMEnvironment::serviceHost(S::GroupContentBucket, 7), "im_group_file");
}

TEST(IPToolTest, FormatsMostSignificantByteFirst) {
  EXPECT_EQ(IPTool::formatIP(0x01020304), "1.2.3.4");
  EXPECT_EQ(IPTool::formatIP(0xFFFFFFFF), "255.255.255.255");
}

TEST(IPToolTest, LooksUpTheFirstIPv4Address) {
  const auto bytes = IPTool::lookupHost("127.0.0.1", 8080);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), sizeof(sockaddr_in));
  sockaddr_in address{};
  std::memcpy(&address, bytes->data(), sizeof address);
  EXPECT_EQ(address.sin_family, AF_INET);
  EXPECT_EQ(ntohs(address.sin_port), 8080);
  EXPECT_EQ(IPTool::formatIP(ntohl(address.sin_addr.s_addr)), "127.0.0.1");
  EXPECT_FALSE(IPTool::lookupHost("::1", 80));  // IPv6 only
}

}  // namespace
