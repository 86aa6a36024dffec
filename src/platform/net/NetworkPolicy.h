#pragma once
// Where the process may open connections. While the loopback-only rule is on, every outgoing
// connection (HTTP loads, the IM socket, queries to DNS resolvers) is refused before a name is
// looked up unless its host is a loopback host (127.0.0.0/8, ::1, "localhost"): a test run never
// asks the system resolver or a public one about a placeholder host, and never reaches beyond the
// machine. The rule starts from the environment variable CAMPUS_LOOPBACK_ONLY ("1" turns it on)
// and is off otherwise; the test main turns it on.

#include <string_view>

namespace plat {

class NetworkPolicy {
 public:
  static bool loopbackOnly();
  static void setLoopbackOnly(bool on);
  // Whether a connection to `host` (a name or an address, IPv6 with or without brackets) may be
  // opened now.
  static bool mayConnectTo(std::string_view host);
};

}  // namespace plat
