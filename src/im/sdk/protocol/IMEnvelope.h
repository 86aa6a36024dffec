#pragma once
// The Body behind every packet header that carries method calls: wrapping one call of the client,
// and unwrapping the notices of a request packet or the answers of a response packet.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"

namespace google::protobuf {
class Message;
class MessageLite;
}  // namespace google::protobuf
namespace impb {
class Body;
class Uri;
}  // namespace impb
class IMPendingRequests;

// One entry of a received Body's msgs.
struct IMReceivedCall {
  // A notice's own id; for an answer the method of the open request with the same seq, 0 when
  // no request is open under it.
  std::int32_t methodId = 0;
  std::uint32_t seq = 0;
  // Answers only: 0 is success. A failed call's payload is not decoded.
  std::int32_t errCode = 0;
  std::string errMsg;
  // The decoded notice or answer; null when the method has none to decode, the call failed, or
  // decoding failed (then `error` says why).
  std::shared_ptr<const google::protobuf::Message> message;
  plat::Error error;

  template <class M>
  const M* as() const {
    return dynamic_cast<const M*>(message.get());
  }
};

struct IMReceivedBody {
  std::shared_ptr<const impb::Body> body;
  std::vector<IMReceivedCall> calls;  // in the order of msgs
};

class IMEnvelope {
 public:
  // The Body of a request: one RequestMsg with methodId, seq and the serialized payload as
  // dataAppend and nothing else; `target` as the only target and `from` as the sender when given.
  static std::string wrapRequest(std::int32_t methodId, std::uint32_t seq,
                                 const google::protobuf::MessageLite& payload,
                                 const impb::Uri* target = nullptr, const impb::Uri* from = nullptr);

  // A request packet's Body: each entry a RequestMsg, whose payload is decoded when its method id
  // names a known notice. Fails as a whole only when the Body itself does not parse; an entry
  // that does not decode carries its error.
  static std::optional<IMReceivedBody> unwrapRequests(std::string_view bytes, plat::Error* error = nullptr);

  // A response packet's Body: each entry a ResponseMsg, tied to its method only through `seq`;
  // the payload is decoded only when errCode is 0 and the method has an answer to decode.
  static std::optional<IMReceivedBody> unwrapResponses(std::string_view bytes,
                                                       const IMPendingRequests& pending,
                                                       plat::Error* error = nullptr);
};
