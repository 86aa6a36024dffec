#pragma once
// Where the process may open connections. While the loopback-only rule is on, every outgoing
// connection (HTTP loads, the IM socket, queries to DNS resolvers) is refused before a name is
// looked up unless its host is a loopback host (127.0.0.0/8, ::1, "localhost"): a test run never
// asks the system resolver or a public one about a placeholder host, and never reaches beyond the
// machine. The rule starts from the environment variable CAMPUS_LOOPBACK_ONLY ("1" turns it on)
// and is off otherwise; the test main turns it on.
//
// Apart from that rule the device's network can be switched off (the screen page's network
// switch): while it is off no connection is opened to any host, loopback included, as a device
// without a network opens none, and the HTTP loads running when it goes off (downloads and
// uploads included) fail with kURLErrorNotConnectedToInternet. The IM connection closes on the
// reachability change that goes with the switch.

#include <string_view>

namespace plat {

class NetworkPolicy {
 public:
  static bool loopbackOnly();
  static void setLoopbackOnly(bool on);
  // Whether the device's network is switched off; the process-wide reset switches it on again.
  static bool networkOff();
  static void setNetworkOff(bool off);
  // Whether a connection to `host` (a name or an address, IPv6 with or without brackets) may be
  // opened now.
  static bool mayConnectTo(std::string_view host);
};

}  // namespace plat
