#include "im/sdk/core/packets/IMProtobufOutPacketParser.h"

#include <cstdint>

#include "im/sdk/core/socket/IMPacketHeaderProtobuf.h"

void IMProtobufOutPacketParser::resetHeader_dwLength(std::string& packetBytes) {
  if (packetBytes.size() < IMPacketHeaderProtobuf::kLength) return;
  const auto length = static_cast<std::uint32_t>(packetBytes.size() - IMPacketHeaderProtobuf::kLength);
  for (int i = 0; i < 4; ++i) {
    packetBytes[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  }
}
