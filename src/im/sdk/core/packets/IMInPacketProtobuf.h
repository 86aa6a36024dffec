#pragma once
// One packet cut from the stream, before parsing: its header and its body (after decryption),
// without the header bytes.

#include <string>

#include "im/sdk/core/socket/IMPacketHeaderProtobuf.h"

struct IMInPacketProtobuf {
  IMPacketHeaderProtobuf packetHeader;
  std::string data;
};
