#pragma once
// One DNS question of type A, sent over UDP through the system's resolver library to one
// chosen server, never through the system's own lookup. Each call has a resolver state of its
// own: any thread, at the same time; it blocks until the answer or the library's last try
// (3 seconds each).

#include <optional>
#include <string>

#include "rest/VXRHostEntity.h"

class VXRResolveUtil {
 public:
  static constexpr int kAnswerTimeoutSeconds = 3;

  // `dnsServer` is a dotted IPv4 address, optionally with ":port" (53 otherwise). The entity
  // holds the answer's A addresses in order, less those no page may be pointed at (private,
  // loopback, link-local, "this network"), with the last A record's time to live (also when that
  // record's address was dropped). Nothing for an invalid server (nothing is sent), a failed or
  // unreadable answer, no address left, or a time to live of 0.
  static std::optional<VXRHostEntity> resolveHost(const std::string& host, const std::string& dnsServer);
  // Whether a dotted IPv4 address lies in 10/8, 172.16/12 or 192.168/16.
  static bool isInternalIPv4(const std::string& address);
  // Whether answers may hand the address on: public, not loopback, link-local or 0/8.
  static bool isUsableAddress(const std::string& address);
};
