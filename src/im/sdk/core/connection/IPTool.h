#pragma once
// Host look-up and IPv4 address text. Keeps no state.

#include <cstdint>
#include <optional>
#include <string>

class IPTool {
 public:
  // The first IPv4 address the host and port resolve to for a TCP stream socket, as the raw
  // bytes of a socket address (sockaddr_in); nothing when resolution fails or finds no IPv4.
  static std::optional<std::string> lookupHost(const std::string& host, std::uint16_t port);
  // The four bytes as decimal numbers joined by dots, most significant first.
  static std::string formatIP(std::uint32_t address);
};
