#pragma once
// The outgoing-packet cache, directly above the socket client. Every request an element sends
// passes it on the way down and every answer on the way up.
//
// - A request with a time-out waits here for its answer; it fails with "time out" (408) when
//   its countdown, one second per tick, reaches zero (60 s; an inbox fetch 10 s), at once when
//   it is sent while the connection is not usable (and it is then not written at all), and when
//   the connection is lost.
// - A request without a time-out (a held packet) must not be lost: it stays until answered or
//   cancelled, across disconnections, and is sent again, in first-send order, after each
//   successful sign-in and every 60 s while connected. A conversation message that goes out a
//   second time carries the resend flag with its first sequence number and message sequence.
//
// - A request whose body is longer than the access server takes (`kMaxBodyLength`: the server
//   closes a connection whose frame passes it, so the request would be written again after every
//   sign-in and never answered, holding up everything queued behind it) is never written: it
//   fails at once with "too large" (413).
//
// The sign-in request, keep-alives and their acknowledgements never pass here. Every operation
// runs on the service queue; the tick is a one-second repeating timer there.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "im/sdk/core/chain/IMPacketProcessChainB.h"
#include "platform/dispatch/TimerHandle.h"

class IMPacketCacheLayerChainB : public IMPacketProcessChainB {
 public:
  static constexpr const char* kTimeOutErrorDomain = "time out";
  static constexpr long long kTimeOutErrorCode = 408;
  static constexpr const char* kTooLargeErrorDomain = "too large";
  static constexpr long long kTooLargeErrorCode = 413;
  // The longest frame body the access server reads.
  static constexpr std::size_t kMaxBodyLength = 1u << 20;

  using IMPacketProcessChainB::IMPacketProcessChainB;
  ~IMPacketCacheLayerChainB() override;

  void processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) override;
  void handleReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet) override;
  void handleDidDisconnectToHost() override;
  // Forgets a held packet: it is not sent again and its core message is dropped. A request with
  // a time-out is left to complete or time out. Nothing goes further down.
  void processCancelSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) override;

  // One tick: counts down the timed requests and the held packets (the latter only while
  // connected).
  void checkTimeOut();

  std::size_t timedPacketCount() const { return packetCache_.size(); }
  std::size_t heldPacketCount() const { return noTimeoutPacketArray_.size(); }

 protected:
  void didAttach() override;

 private:
  void checkTimeOutTimer();
  // Marks a second send of a conversation message as a resend, then writes it.
  void sendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet);
  void receive_AUTH_RESPONSE(const IMProtobufReceivedPacket& packet);
  void removeOutPacket(std::uint32_t seq);
  // Reports "time out" (or `error`) to the core message waiting for the packet and forgets the
  // request.
  void failSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet, const plat::Error& error = {});
  void setAllOutPacketFailed();
  void sendNoTimeoutPacket();
  bool connected() const;

  std::map<std::uint32_t, std::shared_ptr<IMOutPacketProtobuf>> packetCache_;
  std::map<std::uint32_t, std::shared_ptr<IMOutPacketProtobuf>> noTimeoutPacketCache_;
  std::vector<std::shared_ptr<IMOutPacketProtobuf>> noTimeoutPacketArray_;
  plat::TimerHandle timeOutTimer_;
};
