#pragma once
// Names of header operations and method ids, as the log writes them.

#include <cstdint>
#include <string>

class IMPacketCMD {
 public:
  // 1 "OpRequest", 2 "OpResponse", 3 "OpHeartbeat", 4 "OpHeartbeatAck", else the number.
  static std::string getOpName(std::uint8_t op);
  // "HEARTBEAT" / "HEARTBEATACK" for ops 3 and 4, else the method's "CMDID_..." name, "unknow"
  // for a method without one.
  static std::string getCmdName(std::int32_t cmdId, std::uint8_t op);
};
