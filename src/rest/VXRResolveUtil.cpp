/*
 * Asks one given DNS server for a host's IPv4 addresses, using a private resolver state instead of
 * the system's configured servers. The server text is parsed first, then the query runs and blocks
 * the caller, and the answer's A records are filtered down to publicly usable addresses. Any
 * failed step ends in nothing, so a returned entity holds at least one address and a positive time
 * to live.
 */
#include "rest/VXRResolveUtil.h"

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netinet/in.h>
#include <resolv.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

constexpr std::size_t kAnswerBufferSize = 512;

// Takes "address" or "address:port", with port 53 when none is given. The address must be a
// literal IPv4 one; a server name is refused.
std::optional<sockaddr_in> serverAddress(const std::string& server) {
  std::string host = server;
  int port = 53;
  if (const auto colon = server.rfind(':'); colon != std::string::npos) {
    host = server.substr(0, colon);
    const std::string digits = server.substr(colon + 1);
    // At most five digits keeps stoi from overflowing: "99999" converts and then fails the range
    // check.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    port = std::stoi(digits);
    if (port <= 0 || port > 65535) return std::nullopt;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return std::nullopt;
  return address;
}

std::optional<std::uint32_t> addressBits(const std::string& address) {
  in_addr parsed{};
  if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) return std::nullopt;
  // Host byte order lets the masks below work on the leading octets as the high bits.
  return ntohl(parsed.s_addr);
}

bool within(std::uint32_t address, std::uint32_t network, int prefix) {
  // Shifting 32 bits by 32 is undefined, hence the separate case for prefix 0. Prefix 12 shifts by
  // 20 and gives 0xFFF00000.
  const std::uint32_t mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
  return (address & mask) == (network & mask);
}

// Owns one resolver state and closes it only if it opened; copying is deleted so that it cannot be
// closed twice.
struct ResolverState {
  struct __res_state state {};
  bool open = false;
  ResolverState() { open = res_ninit(&state) == 0; }
  ~ResolverState() {
    if (open) res_nclose(&state);
  }
  ResolverState(const ResolverState&) = delete;
  ResolverState& operator=(const ResolverState&) = delete;
};

}  // namespace

bool VXRResolveUtil::isInternalIPv4(const std::string& address) {
  const auto bits = addressBits(address);
  return bits &&
         (within(*bits, 0x0A000000, 8) || within(*bits, 0xAC100000, 12) || within(*bits, 0xC0A80000, 16));
}

bool VXRResolveUtil::isUsableAddress(const std::string& address) {
  const auto bits = addressBits(address);
  if (!bits || isInternalIPv4(address)) return false;
  // Also drops loopback, link-local and the 0/8 block.
  return !within(*bits, 0x7F000000, 8) && !within(*bits, 0xA9FE0000, 16) && !within(*bits, 0, 8);
}

std::optional<VXRHostEntity> VXRResolveUtil::resolveHost(const std::string& host,
                                                         const std::string& dnsServer) {
  const auto server = serverAddress(dnsServer);
  if (!server || host.empty()) return std::nullopt;
  auto resolver = std::make_unique<ResolverState>();
  if (!resolver->open) return std::nullopt;
  // These settings must follow res_ninit, which fills the state from the system configuration and
  // would overwrite them.
  resolver->state.retrans = kAnswerTimeoutSeconds;
  resolver->state.nscount = 1;
  resolver->state.nsaddr_list[0] = *server;
  std::array<unsigned char, kAnswerBufferSize> answer{};
  const int length = res_nquery(&resolver->state, host.c_str(), ns_c_in, ns_t_a, answer.data(),
                                static_cast<int>(answer.size()));
  if (length <= 0) return std::nullopt;
  ns_msg message{};
  // res_nquery may report a length larger than the buffer, so the parse is capped at the bytes
  // really held.
  if (ns_initparse(answer.data(), std::min(length, static_cast<int>(answer.size())), &message) != 0) {
    return std::nullopt;
  }
  std::vector<std::string> addresses;
  std::uint32_t ttl = 0;
  const int count = ns_msg_count(message, ns_s_an);
  for (int i = 0; i < count; ++i) {
    ns_rr record{};
    if (ns_parserr(&message, ns_s_an, i, &record) != 0) continue;
    // An answer can also carry other records, such as the CNAMEs leading to the address.
    if (ns_rr_type(record) != ns_t_a) continue;
    // Each A record overwrites the value, so the last one counts: 60 then 300 gives 300.
    ttl = ns_rr_ttl(record);
    if (ns_rr_rdlen(record) != 4) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, ns_rr_rdata(record), text, sizeof(text))) continue;
    const std::string address(text);
    if (!address.empty() && isUsableAddress(address)) addresses.push_back(address);
  }
  if (addresses.empty() || ttl == 0) return std::nullopt;
  return VXRHostEntity(std::move(addresses), static_cast<double>(ttl));
}
