/*
 * Registers the device's push token for the user and removes that registration, on request from
 * above or in reaction to server packets. A core message that needs an answer is stored in the
 * context under its request's sequence number, and the response with that number takes it out
 * again and sends it up with success or an error. Requests made on the element's own account have
 * no core message, so their responses are just logged. hasSend_ and token_ remember the last token
 * sent.
 */
#include "im/sdk/core/chain/IMPacketUserConfigChainB.h"

#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "platform/files/UserDefaults.h"

namespace {

// The quiet hours the set request is built with; the server is told only the token.
constexpr std::uint32_t kStartHour = 4, kStartMinute = 1, kEndHour = 4, kEndMinute = 2;

}  // namespace

// Other notify types are ignored here and continue down the chain, since the base class passes the
// message on after this call.
void IMPacketUserConfigChainB::handleSendCoreMessage(const IMCoreMessagePtr& coreMessage) {
  switch (coreMessage->notifyType) {
    case IMCoreNotifyDeleteUserConfig:
      send_DELETE_USER_CONFIG_REQUEST(coreMessage);
      break;
    case IMCoreNotifySetUserConfig:
      send_SET_USER_CONFIG_REQUEST(coreMessage);
      break;
    default:
      break;
  }
}

void IMPacketUserConfigChainB::send_SET_USER_CONFIG_REQUEST(const IMCoreMessagePtr& coreMessage) {
  const std::string token = coreMessage->content[kCN_SET_USER_CONFIG_TOKEN].stringValue();
  // A token equal to the last one sent is answered with success at once and nothing is written.
  // The sender's callback can therefore run before its message has finished travelling down.
  if (hasSend_ && token == token_) {
    processReceivedCoreMessage(coreMessage, {});
    return;
  }
  // The message's token serves just for the comparison above; the one sent is read from the user
  // defaults. With none stored, no response will ever come, so the failure has to be reported
  // here.
  if (!sendStoredToken(coreMessage))
    processReceivedCoreMessage(
        coreMessage, plat::Error::withDescription(kErrorDomain, kErrorNoToken, "no push token is stored"));
}

// Returns null, leaving the remembered state untouched, when no token is stored. The waiting
// message may be null, in which case nobody is told the result.
std::shared_ptr<IMOutPacketProtobuf> IMPacketUserConfigChainB::sendStoredToken(
    const IMCoreMessagePtr& waiting) {
  const std::string stored = plat::UserDefaults::standard()->stringForKey(kAPNSTokenDefaultsKey);
  if (stored.empty()) return nullptr;
  hasSend_ = true;
  token_ = stored;
  auto packet = context()->factory()->creat_SET_USER_CONFIG_REQUEST(kStartHour, kStartMinute, kEndHour,
                                                                    kEndMinute, token_);
  if (waiting) {
    waiting->packet = packet;
    // Must happen before the packet is handed down. While disconnected, the cache layer fails a
    // timed request inside that very call and looks the core message up by firstReqSeq; registered
    // later, it would not be found and the sender would hear nothing.
    context()->addCoreMessage(waiting, packet->firstReqSeq);
  }
  IM_CORE_LOG_INFO("push configuration sent, request {}", packet->firstReqSeq);
  handleSendPacket(packet);
  return packet;
}

void IMPacketUserConfigChainB::send_DELETE_USER_CONFIG_REQUEST(const IMCoreMessagePtr& coreMessage) {
  auto packet = context()->factory()->creat_DELETE_USER_CONFIG_REQUEST();
  coreMessage->packet = packet;
  // Registered before sending for the same reason as in sendStoredToken: the failure may come back
  // during handleSendPacket.
  context()->addCoreMessage(coreMessage, packet->firstReqSeq);
  IM_CORE_LOG_INFO("push configuration deleted, request {}", packet->firstReqSeq);
  handleSendPacket(packet);
}

void IMPacketUserConfigChainB::handleReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet) {
  // The notice is a request from the server, so it is tested before the filter that lets only
  // responses through. No core message is registered for the removal, so its response ends in
  // deliver without a report.
  if (packet->header.op == IMPacketHeaderProtobuf::kOpRequest &&
      packet->methodID == IMProtocolMethods::kKickedOfflineNotify) {
    // Another device took this user over and the connection keeper has already queued the stop,
    // which closes the connection before the service layer's own removal could be written: the
    // registration goes now, while the connection is still open.
    auto removal = context()->factory()->creat_DELETE_USER_CONFIG_REQUEST();
    IM_CORE_LOG_INFO("signed in elsewhere: push configuration deleted, request {}", removal->firstReqSeq);
    handleSendPacket(removal);
    return;
  }
  if (packet->header.op != IMPacketHeaderProtobuf::kOpResponse) return;
  // The cast gives access to the sequence number and error code; a response of another type
  // carries neither in this form and is left alone.
  const auto* response = dynamic_cast<const IMPacketCommonResponse*>(packet.get());
  if (!response) return;
  switch (packet->methodID) {
    case IMProtocolMethods::kAuth:
      receive_AUTH_RESPONSE(*response);
      break;
    case IMProtocolMethods::kDeleteUserConfig:
      receive_DELETE_USER_CONFIG_REQUEST(*response);
      break;
    case IMProtocolMethods::kSetUserConfig:
      receive_SET_USER_CONFIG_RESPONSE(*response);
      break;
    default:
      break;
  }
}

void IMPacketUserConfigChainB::receive_AUTH_RESPONSE(const IMPacketCommonResponse& response) {
  // Runs after each successful sign-in, without a core message to answer. A refused sign-in sends
  // nothing.
  if (response.err_code == 0) send_SET_USER_CONFIG_REQUEST();
}

void IMPacketUserConfigChainB::receive_SET_USER_CONFIG_RESPONSE(const IMPacketCommonResponse& response) {
  if (response.err_code == 0)
    IM_CORE_LOG_INFO("push configuration set");
  else
    IM_CORE_LOG_WARN("push configuration not set, code {}", response.err_code);
  deliver(response);
}

void IMPacketUserConfigChainB::receive_DELETE_USER_CONFIG_REQUEST(const IMPacketCommonResponse& response) {
  if (response.err_code == 0)
    IM_CORE_LOG_INFO("push configuration removed");
  else
    IM_CORE_LOG_WARN("push configuration not removed, code {}", response.err_code);
  deliver(response);
}

// Taking the message out of the context ensures one report per request. Nothing is found when the
// request had no sender waiting or has already failed, for example by time-out, and the late
// response is then dropped. Code 0 becomes an empty error, which means success; code 5 becomes an
// error with kErrorDomain and 5.
void IMPacketUserConfigChainB::deliver(const IMPacketCommonResponse& response) {
  auto coreMessage = context()->removeCoreMessage(response.seq);
  if (!coreMessage) return;
  processReceivedCoreMessage(
      coreMessage, response.err_code == 0 ? plat::Error() : plat::Error(kErrorDomain, response.err_code));
}
