#pragma once
// Registers this device's push token with the server's push service after every successful
// sign-in and whenever the SDK is given a new token (notify type 9), and removes the
// registration when the user's IM service stops (notify type 10) or another device takes the
// user over (the kicked-offline notice). The token sent is always the
// one stored in the user defaults under "IMSDK_GLOBAL_APNS_TOKEN".
//
// Both requests are held by the packet cache until answered. The sender of either core message
// learns the outcome: a set whose token was already sent succeeds at once, a set without a
// stored token fails at once, and otherwise the server's answer decides.

#include <memory>
#include <string>

#include "im/sdk/core/chain/IMPacketProcessChainB.h"

class IMPacketCommonResponse;

class IMPacketUserConfigChainB : public IMPacketProcessChainB {
 public:
  static constexpr const char* kAPNSTokenDefaultsKey = "IMSDK_GLOBAL_APNS_TOKEN";
  // Answer errors carry the server's code.
  static constexpr const char* kErrorDomain = "UserConfig";
  // A set was asked for, but no push token is stored.
  static constexpr long long kErrorNoToken = 404;

  using IMPacketProcessChainB::IMPacketProcessChainB;

  void handleSendCoreMessage(const IMCoreMessagePtr& coreMessage) override;
  void handleReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet) override;

  bool hasSend() const { return hasSend_; }
  const std::string& token() const { return token_; }

 private:
  void send_SET_USER_CONFIG_REQUEST(const IMCoreMessagePtr& coreMessage);
  // Builds the set request with the stored token and sends it; null (and nothing sent) without
  // a stored token.
  std::shared_ptr<IMOutPacketProtobuf> send_SET_USER_CONFIG_REQUEST() { return sendStoredToken(nullptr); }
  // The same, with a core message that waits for the answer.
  std::shared_ptr<IMOutPacketProtobuf> sendStoredToken(const IMCoreMessagePtr& waiting);
  void send_DELETE_USER_CONFIG_REQUEST(const IMCoreMessagePtr& coreMessage);
  void receive_SET_USER_CONFIG_RESPONSE(const IMPacketCommonResponse& response);
  void receive_DELETE_USER_CONFIG_REQUEST(const IMPacketCommonResponse& response);
  void receive_AUTH_RESPONSE(const IMPacketCommonResponse& response);
  void deliver(const IMPacketCommonResponse& response);

  bool hasSend_ = false;
  std::string token_;
};
