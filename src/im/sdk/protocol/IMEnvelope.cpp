/*
 * Packs one call for sending and unpacks received bytes into a list of calls. The layers are the
 * payload inside a RequestMsg or ResponseMsg, and that message inside a Body. A request names its
 * method, while a response is matched through its seq, so its request must still be in the pending
 * table when unwrapResponses runs. An unreadable Body fails the whole call; an unreadable entry
 * only sets the error of its own result.
 */
#include "im/sdk/protocol/IMEnvelope.h"

#include "im/sdk/protocol/IMPendingRequests.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Package.pb.h"

namespace {

// Decodes `bytes` as a fresh message of the prototype's type; null with the error on failure.
std::shared_ptr<const google::protobuf::Message> decodePayload(const google::protobuf::Message& prototype,
                                                               const std::string& bytes, plat::Error& error) {
  // New() creates an empty message of the prototype's actual type and leaves the prototype
  // untouched; the shared_ptr takes ownership.
  std::shared_ptr<google::protobuf::Message> message(prototype.New());
  if (!IMSchemaMessage::parseFromData(*message, bytes, &error)) return nullptr;
  return message;
}

std::optional<IMReceivedBody> parseBody(std::string_view bytes, plat::Error* error) {
  auto body = IMSchemaMessage::parseFromData<impb::Body>(bytes, error);
  if (!body) return std::nullopt;
  IMReceivedBody received;
  received.body = std::move(body);
  // The size is read through received.body, since the local pointer is empty after the move.
  received.calls.reserve(static_cast<std::size_t>(received.body->msgs_size()));
  return received;
}

}  // namespace

std::string IMEnvelope::wrapRequest(std::int32_t methodId, std::uint32_t seq,
                                    const google::protobuf::MessageLite& payload, const impb::Uri* target,
                                    const impb::Uri* from) {
  impb::RequestMsg request;
  request.set_methodid(methodId);
  request.set_seq(seq);
  request.set_dataappend(IMSchemaMessage::serialize(payload));
  impb::Body body;
  // Both addresses are copied into the body, so the caller keeps its own; a null one leaves the
  // field unset.
  if (from) *body.mutable_from() = *from;
  if (target) *body.add_targets() = *target;
  body.add_msgs(IMSchemaMessage::serialize(request));
  return IMSchemaMessage::serialize(body);
}

std::optional<IMReceivedBody> IMEnvelope::unwrapRequests(std::string_view bytes, plat::Error* error) {
  auto received = parseBody(bytes, error);
  if (!received) return std::nullopt;
  for (const std::string& entry : received->body->msgs()) {
    // Added before parsing, so that calls[i] belongs to msgs(i) even when the entry cannot be
    // read.
    IMReceivedCall& call = received->calls.emplace_back();
    impb::RequestMsg request;
    if (!IMSchemaMessage::parseFromData(request, entry, &call.error)) continue;
    call.methodId = request.methodid();
    call.seq = request.seq();
    // A method without a notice prototype leaves the message null and sets no error here, which
    // keeps an unknown notice distinct from a damaged one.
    if (const auto* prototype = IMProtocolMethods::noticePrototype(call.methodId)) {
      call.message = decodePayload(*prototype, request.dataappend(), call.error);
    }
  }
  return received;
}

std::optional<IMReceivedBody> IMEnvelope::unwrapResponses(std::string_view bytes,
                                                          const IMPendingRequests& pending,
                                                          plat::Error* error) {
  auto received = parseBody(bytes, error);
  if (!received) return std::nullopt;
  for (const std::string& entry : received->body->msgs()) {
    IMReceivedCall& call = received->calls.emplace_back();
    impb::ResponseMsg response;
    if (!IMSchemaMessage::parseFromData(response, entry, &call.error)) continue;
    call.seq = response.seq();
    // A seq that matches no pending request gets method id 0.
    call.methodId = pending.methodFor(call.seq).value_or(0);
    call.errCode = response.errcode();
    // An answer with an error code keeps its seq and method id, so it can still be matched to its
    // request, but its payload is not decoded.
    if (call.errCode != 0) {
      call.errMsg = response.errmsg();
      continue;
    }
    if (const auto* prototype = IMProtocolMethods::responsePrototype(call.methodId)) {
      call.message = decodePayload(*prototype, response.dataappend(), call.error);
    }
  }
  return received;
}
