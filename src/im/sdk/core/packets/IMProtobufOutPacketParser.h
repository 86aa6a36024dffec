#pragma once
// Fixes up the header of a packet whose body was replaced after the header was written.

#include <string>

class IMProtobufOutPacketParser {
 public:
  // Overwrites bytes 4 to 7 (the header's length field) with the packet's length minus the 8
  // header bytes, little-endian. Does nothing to fewer than 8 bytes.
  static void resetHeader_dwLength(std::string& packetBytes);
};
