#pragma once
// Writes and reads the packet header: magic (2 bytes), version, op, body length (4 bytes); the
// two multi-byte fields little-endian.

#include <string>
#include <string_view>

#include "im/sdk/core/socket/IMPacketHeaderProtobuf.h"

class IMProtobufPacketHeaderParser {
 public:
  // Appends the 8 header bytes to `bytes`.
  static void appendHeader(const IMPacketHeaderProtobuf& header, std::string& bytes);
  // Reads the first 8 bytes of `bytes` into `header`; false (header unchanged) when there are
  // fewer than 8.
  static bool appendData(std::string_view bytes, IMPacketHeaderProtobuf& header);
};
