/*
 * Produces the bytes of an outgoing packet at the moment of writing and manages its time-out.
 * Header and body stay stored in the clear, so a resend encrypts afresh with the key then in
 * force.
 */
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"

#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMPacketCMD.h"
#include "im/sdk/core/packets/IMProtobufOutPacketParser.h"
#include "im/sdk/protocol/IMProtocolMethods.h"

void IMOutPacketProtobuf::setInitialTimeOutSeconds(double seconds) {
  initialTimeOutSeconds = seconds;
  timeOutSeconds = seconds;
}

// Restores the full time-out, which is why it is kept apart from the remaining time.
void IMOutPacketProtobuf::resetTimeout() {
  timeOutSeconds = initialTimeOutSeconds;
}

std::string IMOutPacketProtobuf::getPacketData() {
  std::string bytes = headerData;
  const auto factory = factory_.lock();
  // The sign-in carries the session key itself, so it always goes in the clear; heart-beats have
  // no body to encrypt.
  if (factory && cmdID != IMProtocolMethods::kAuth && !bodyData.empty() && factory->encryptType() != 0) {
    const auto encrypted = factory->encryptData(bodyData);
    if (!encrypted) return {};
    bytes += *encrypted;
  } else {
    bytes += bodyData;
  }
  // Must come after the body is appended, since encryption can change its size. body_size below
  // records the unencrypted size instead.
  IMProtobufOutPacketParser::resetHeader_dwLength(bytes);
  packetHeader.body_size = static_cast<std::uint32_t>(bodyData.size());
  return bytes;
}

std::string IMOutPacketProtobuf::getCmdName() const {
  return IMPacketCMD::getCmdName(cmdID, packetHeader.op);
}

std::string IMOutPacketProtobuf::getOpName() const {
  return IMPacketCMD::getOpName(packetHeader.op);
}
