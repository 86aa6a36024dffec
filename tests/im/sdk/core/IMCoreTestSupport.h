#pragma once
// Fixtures of the IM core tests: a sign-in environment whose facts a test sets, packets as the
// server writes them, and readable forms of addresses and received packets.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/socket/IMPacketHeaderProtobuf.h"
#include "im/sdk/protocol/IMAuthEnvironment.h"
#include "platform/base/Value.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf
namespace impb {
class Uri;
}  // namespace impb

class FakeAuthEnvironment : public IMAuthEnvironment {
 public:
  std::optional<IMMacCredentials> credentials =
      IMMacCredentials{"token-1", "1700000000000:abcd1234", "ma/c=="};
  std::string bundle = "com.example.campus";
  std::string device = "Lab Phone";
  std::string version = "2.3.1";
  IMNetworkStatus network = IMNetworkStatus::WIFI;
  std::map<std::string, plat::Value> defaults;
  std::vector<IMSigningRequest> signedRequests;

  std::optional<IMMacCredentials> macCredentials(const IMSigningRequest& request) override {
    signedRequests.push_back(request);
    return credentials;
  }
  std::string bundleIdentifier() const override { return bundle; }
  std::string deviceName() const override { return device; }
  std::string shortVersion() const override { return version; }
  IMNetworkStatus networkStatus() const override { return network; }
  plat::Value userDefault(const std::string& key) const override {
    auto it = defaults.find(key);
    return it == defaults.end() ? plat::Value() : it->second;
  }
  void setUserDefault(const std::string& key, const plat::Value& value) override { defaults[key] = value; }
};

namespace imtest {

// The 8-byte header and the body, as written on the wire.
std::string packet(std::uint8_t op, std::string_view body,
                   std::uint16_t magic = IMPacketHeaderProtobuf::kMagic,
                   std::uint8_t version = IMPacketHeaderProtobuf::kVersion);
// A header that announces `bodyLength` bytes, without them.
std::string header(std::uint8_t op, std::uint32_t bodyLength,
                   std::uint16_t magic = IMPacketHeaderProtobuf::kMagic);

// One ResponseMsg; the payload is serialised into dataAppend when given.
std::string responseMsg(std::uint32_t seq, const google::protobuf::MessageLite* payload = nullptr,
                        std::int32_t errCode = 0, const std::string& errMsg = "");
// One RequestMsg of a server notice.
std::string noticeMsg(std::int32_t methodId, const google::protobuf::MessageLite& payload);
std::string noticeMsg(std::int32_t methodId, std::string_view rawPayload);
// A Body whose msgs are the given serialised entries.
std::string body(const std::vector<std::string>& msgs);

// "<service>|point <uid>/<pointId>/<platform>", "<service>|conv <id>", "<service>|user <uid>" or
// "-" for an unset address.
std::string describeUri(const impb::Uri& uri);
// "<op name> <cmd name>", plus " seq=<n>" for answers and " err=<code>" for failed ones.
std::string describe(const IMProtobufReceivedPacket& packet);

}  // namespace imtest
