#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"

#include "im/sdk/core/packets/IMPacketCMD.h"

std::string IMProtobufReceivedPacket::getCmdName() const {
  return IMPacketCMD::getCmdName(methodID, header.op);
}

std::string IMProtobufReceivedPacket::getOpName() const {
  return IMPacketCMD::getOpName(header.op);
}
