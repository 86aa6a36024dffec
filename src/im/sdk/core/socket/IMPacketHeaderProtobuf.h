#pragma once
// The 8-byte header in front of every IM packet body.

#include <cstddef>
#include <cstdint>

struct IMPacketHeaderProtobuf {
  // 'J' << 8 | 'W': on the wire the bytes 0x57 0x4A.
  static constexpr std::uint16_t kMagic = 0x4A57;
  static constexpr std::uint8_t kVersion = 3;
  static constexpr std::size_t kLength = 8;

  // Packet kinds (`op`).
  static constexpr std::uint8_t kOpRequest = 1;       // a call, or a server notice
  static constexpr std::uint8_t kOpResponse = 2;      // an answer, matched by sequence number
  static constexpr std::uint8_t kOpHeartbeat = 3;     // keep-alive, empty body
  static constexpr std::uint8_t kOpHeartbeatAck = 4;  // answer to a keep-alive, empty body

  std::uint16_t flag = 0;
  std::uint8_t ver = 0;
  std::uint8_t op = 0;
  std::uint32_t body_size = 0;

  friend bool operator==(const IMPacketHeaderProtobuf&, const IMPacketHeaderProtobuf&) = default;
};
