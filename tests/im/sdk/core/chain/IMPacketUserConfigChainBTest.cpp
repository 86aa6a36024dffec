// The push-configuration element: the stored token registered after every sign-in and on a new
// token, the registration removed on request, and an outcome for every sender.
#include <gtest/gtest.h>

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMPacketUserConfigChainB.h"
#include "im/sdk/protocol/Apns_provider_server_methods.pb.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "platform/files/UserDefaults.h"

namespace {

using M = IMProtocolMethods;

void storeToken(const std::string& token) {
  EXPECT_TRUE(
      plat::UserDefaults::standard()->setObject(token, IMPacketUserConfigChainB::kAPNSTokenDefaultsKey));
}

std::vector<std::string> tokensSent(const std::vector<WrittenPacket>& packets) {
  std::vector<std::string> tokens;
  for (const WrittenPacket& packet : packets)
    tokens.push_back(packet.as<impb::SetUserConfigRequest>().cfg().token());
  return tokens;
}

class IMPacketUserConfigChainBTest : public IMCoreChainTest {
 protected:
  IMCoreMessagePtr setConfig(const std::string& token) {
    return message(IMCoreNotifySetUserConfig, plat::Value::dictionary({{kCN_SET_USER_CONFIG_TOKEN, token}}));
  }
};

TEST_F(IMPacketUserConfigChainBTest, WithoutAStoredTokenNothingIsSentAndASetFails) {
  authenticate();
  EXPECT_TRUE(written(M::kSetUserConfig).empty());
  EXPECT_FALSE(userConfig().hasSend());
  auto outcome = send(setConfig("tok-A"));
  const plat::Error error = outcome->failure();
  EXPECT_EQ(error.domain, "UserConfig");
  EXPECT_EQ(error.code, IMPacketUserConfigChainB::kErrorNoToken);
  EXPECT_TRUE(written(M::kSetUserConfig).empty());
}

TEST_F(IMPacketUserConfigChainBTest, EverySuccessfulSignInRegistersTheStoredToken) {
  storeToken("tok-A");
  authenticate(-32000);
  EXPECT_TRUE(written(M::kSetUserConfig).empty());
  for (int signIn = 0; signIn < 2; ++signIn) {
    authenticate();
    answer(lastWritten(M::kSetUserConfig).seq);
    disconnect();
  }
  const auto sets = written(M::kSetUserConfig);
  EXPECT_EQ(tokensSent(sets), (std::vector<std::string>{"tok-A", "tok-A"}));
  EXPECT_NE(sets[0].seq, sets[1].seq);
  EXPECT_FALSE(sets[0].as<impb::SetUserConfigRequest>().cfg().has_nodisturb())
      << "no quiet hours reach the server";
}

TEST_F(IMPacketUserConfigChainBTest, ANewTokenIsSentOnceAndTheSenderLearnsTheServersAnswer) {
  storeToken("tok-A");
  authenticate();
  answer(lastWritten(M::kSetUserConfig).seq);
  socket->clearWritten();

  auto same = send(setConfig("tok-A"));
  EXPECT_TRUE(same->success()) << "the token is already registered";
  EXPECT_TRUE(written(M::kSetUserConfig).empty());

  storeToken("tok-B");
  auto renewed = send(setConfig("tok-B"));
  answer(lastWritten(M::kSetUserConfig).seq);
  EXPECT_TRUE(renewed->success());

  storeToken("tok-C");
  auto refused = send(setConfig("something else"));
  EXPECT_EQ(tokensSent(written(M::kSetUserConfig)), (std::vector<std::string>{"tok-B", "tok-C"}))
      << "the request carries the stored token";
  answer(lastWritten(M::kSetUserConfig).seq, nullptr, -9);
  EXPECT_EQ(refused->failure(), plat::Error("UserConfig", -9));
  EXPECT_EQ(userConfig().token(), "tok-C");
}

TEST_F(IMPacketUserConfigChainBTest, ADeleteIsHeldUntilAnsweredAndGoesOutAheadOfTheNextSignInsSet) {
  storeToken("tok-A");
  authenticate();
  answer(lastWritten(M::kSetUserConfig).seq);
  auto deleted = send(message(IMCoreNotifyDeleteUserConfig));
  disconnect();
  socket->clearWritten();

  authenticate();
  EXPECT_EQ(socket->writtenMethods(), (std::vector<std::int32_t>{M::kDeleteUserConfig, M::kSetUserConfig}));
  answer(lastWritten(M::kDeleteUserConfig).seq, nullptr, -4);
  EXPECT_EQ(deleted->failure(), plat::Error("UserConfig", -4));
  EXPECT_TRUE(userConfig().hasSend()) << "a delete does not forget the token sent";
}

}  // namespace
