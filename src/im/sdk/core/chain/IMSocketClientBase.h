#pragma once
// The bottom of a user's packet chain: the element that owns the TCP connection to the access
// server. It writes every out packet that reaches it (processSendPacket), hands every received
// packet up (processReceivedPacket on itself) and signals each loss of the connection
// (processDidDisconnectToHost on itself). Core messages stop here.

#include <cstdint>

#include "im/sdk/core/chain/IMPacketProcessChainB.h"

class IMSocketClientBase : public IMPacketProcessChainB {
 public:
  // The connection status as the rest of the core sees it.
  static constexpr std::int64_t kStatusConnected = 1;  // authenticated and usable
  static constexpr std::int64_t kStatusConnecting = 2;
  static constexpr std::int64_t kStatusDisconnected = 3;

  using IMPacketProcessChainB::IMPacketProcessChainB;

  // Switch the connection on and off; the work is queued on the service queue.
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual std::int64_t getStatus() const = 0;
};
