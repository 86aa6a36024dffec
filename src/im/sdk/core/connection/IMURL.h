#pragma once
// A host and port pair: a host name, an IP text, or for the configured access server a text that
// carries the "http://" scheme. Port 0 when none was given.

#include <cstdint>
#include <string>

struct IMURL {
  std::string host;
  std::uint16_t port = 0;

  static IMURL urlWithHost(std::string host, std::uint16_t port = 0) { return IMURL{std::move(host), port}; }
  friend bool operator==(const IMURL&, const IMURL&) = default;
};
