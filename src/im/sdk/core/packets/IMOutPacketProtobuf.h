#pragma once
// One packet the client writes: the header as written at creation, the serialised envelope, and
// what the packet cache needs to time, hold and resend it. Made by the request factory and used
// on the service queue only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/core/socket/IMPacketHeaderProtobuf.h"
#include "platform/base/Error.h"

class IMOutPacketProtobufCreatManager;

class IMOutPacketProtobuf {
 public:
  static constexpr double kDefaultTimeOutSeconds = 60.0;

  IMPacketHeaderProtobuf packetHeader;
  // The 8 header bytes as written at creation (length field 0).
  std::string headerData;
  // The serialised Body, never encrypted.
  std::string bodyData;
  // The method id; 0 for keep-alives and their acknowledgements.
  std::int32_t cmdID = 0;
  std::uint32_t firstReqSeq = 0;
  std::vector<std::uint32_t> seqArray;
  // Time left before the request fails, and the full time-out it is reset to.
  double timeOutSeconds = kDefaultTimeOutSeconds;
  double initialTimeOutSeconds = kDefaultTimeOutSeconds;
  // Clear for a request that must not be lost: it is held and resent until answered.
  bool timeOutEnable = true;
  // Already written once while connected.
  bool hasSend = false;
  // Server seconds at which a conversation message was built.
  std::uint64_t time = 0;
  plat::Error error;

  // Sets the full and the remaining time-out.
  void setInitialTimeOutSeconds(double seconds);
  void resetTimeout();

  // The bytes to write: the header, then the body, encrypted with the factory's current key
  // unless this is the sign-in request or a body-less packet, with the length field fixed up.
  // Empty when the body cannot be encrypted: a packet without its body must not go out.
  std::string getPacketData();

  std::string getCmdName() const;
  std::string getOpName() const;

 private:
  friend class IMOutPacketProtobufCreatManager;
  // The factory that made the packet, for its encryption setting at the time of writing.
  std::weak_ptr<const IMOutPacketProtobufCreatManager> factory_;
};
