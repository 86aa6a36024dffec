#pragma once
// One DNS query: an A question for a host sent over UDP to one resolver.

#include <chrono>
#include <optional>
#include <string>

#include "net/dns/ZXUHostEntity.h"

class ZXUResolveUtil {
 public:
  // Seconds to wait for an answer before asking again, and how often to ask.
  static constexpr int kRetransmissionInterval = 3;
  static constexpr int kAttempts = 2;
  // Lifetimes longer than this are cut to it: an answer cannot pin an address for days.
  static constexpr double kMaxTTL = 3600;

  // `server` is a dotted IPv4 address, optionally with ":port" (53 by default). The entity holds
  // the answer's public addresses in answer order, with the TTL of the last A record as lifetime;
  // nothing when the query fails, no answer arrives, or no public address or a TTL of 0 remains.
  // Only replies whose id and question match the query are read.
  // No answer by `deadline` (a steady-clock time; by default the attempts' own waits) fails too.
  static std::optional<ZXUHostEntity> resolveHost(
      const std::string& host, const std::string& server,
      std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);
};
