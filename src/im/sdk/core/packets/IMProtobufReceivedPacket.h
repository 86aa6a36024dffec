#pragma once
// What the in-packet parser hands to the connection keeper and up the packet chain: one packet
// per method message of a body (requests and notices of the server, answers to the client's
// requests), or one header-only packet for a heart-beat.

#include <cstdint>
#include <memory>
#include <string>

#include "im/sdk/core/socket/IMPacketHeaderProtobuf.h"
#include "platform/base/Error.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf
namespace impb {
class Body;
}  // namespace impb

class IMProtobufReceivedPacket {
 public:
  virtual ~IMProtobufReceivedPacket() = default;

  IMPacketHeaderProtobuf header;
  // The decoded envelope; null for heart-beats.
  std::shared_ptr<const impb::Body> body;
  // A notice's own (negative) id; for an answer the method sent under its sequence number, 0 when
  // none is known; 0 for heart-beats.
  std::int32_t methodID = 0;
  // An answer's error code (0 when it succeeded) and text.
  std::int32_t err_code = 0;
  std::string err_msg;
  // Set by the connection keeper for a packet that must not go up the chain.
  bool isIgnore = false;

  std::string getCmdName() const;
  std::string getOpName() const;
};

// A request or notice from the server (header op 1).
class IMPacketCommonRequest : public IMProtobufReceivedPacket {
 public:
  // The decoded notice; null when the method id is no known notice.
  std::shared_ptr<const google::protobuf::Message> requestObject;

  template <class M>
  const M* request() const {
    return dynamic_cast<const M*>(requestObject.get());
  }
};

// An answer to one of the client's requests (header op 2).
class IMPacketCommonResponse : public IMProtobufReceivedPacket {
 public:
  std::uint32_t seq = 0;
  // The decoded answer; null when the call failed or the method's answer is judged by its code.
  std::shared_ptr<const google::protobuf::Message> resposeObject;
  // Set when a successful answer's payload did not decode: it still goes up, so the request it
  // answers can fail instead of waiting for an answer that has already come.
  plat::Error decodeError;

  template <class M>
  const M* response() const {
    return dynamic_cast<const M*>(resposeObject.get());
  }
};
