/*
 * Asks one DNS server for a host's IPv4 addresses over UDP and turns the reply into a host entity.
 * resolveHost parses the server address, checks it against the network policy and encodes the
 * question before it opens a socket, so bad input or a forbidden server costs no traffic. Every
 * attempt sends the same bytes and leaves the waiting to awaitAnswer, which drops foreign replies
 * until its time is up. The accepted reply is then filtered to public addresses, and a failure on
 * the way ends as nullopt.
 */
#include "net/dns/ZXUResolveUtil.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

#include "foundation/categories/ZXUStringHelper.h"
#include "net/dns/DNSMessage.h"
#include "platform/net/NetworkPolicy.h"

namespace {

constexpr std::size_t kAnswerBufferSize = 512;

class Socket {
 public:
  Socket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Splits at the last colon, so "host:5353" gives port 5353 and text without a colon keeps 53. Port
// text that stoi rejects, or a number such as 0 or 70000, gives nullopt, as does a host that is
// not a dotted IPv4 address: names are not looked up here.
std::optional<sockaddr_in> serverAddress(const std::string& server) {
  std::string host = server;
  int port = 53;
  if (const auto colon = server.rfind(':'); colon != std::string::npos) {
    host = server.substr(0, colon);
    try {
      port = std::stoi(server.substr(colon + 1));
    } catch (...) {
      return std::nullopt;
    }
    if (port <= 0 || port > 65535) return std::nullopt;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return std::nullopt;
  return address;
}

std::uint16_t randomId() {
  static thread_local std::mt19937 generator(std::random_device{}());
  return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 0xFFFF)(generator));
}

// Waits for our reply until `deadline`; replies that are not ours are dropped.
std::optional<dns::Answer> awaitAnswer(int fd, std::uint16_t id, const std::string& host,
                                       std::chrono::steady_clock::time_point deadline) {
  std::array<std::uint8_t, kAnswerBufferSize> buffer{};
  for (;;) {
    // Rounded up: a wait cut short by the rounding would end just before the deadline, and the
    // next question would go out with no time left to answer it.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready <= 0) {
      if (ready < 0 && errno == EINTR) continue;
      return std::nullopt;
    }
    const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      // On a connected UDP socket an ICMP port-unreachable surfaces here as an error. Returning an
      // engaged Answer ends the caller's attempts at once, where nullopt would make it ask again.
      return dns::Answer{};  // refused: this server is not there
    }
    dns::Answer answer = dns::parseAnswer(buffer.data(), static_cast<std::size_t>(got), id, host);
    if (answer.status != dns::AnswerStatus::NotOurs) return answer;
  }
}

}  // namespace

std::optional<ZXUHostEntity> ZXUResolveUtil::resolveHost(
    const std::string& host, const std::string& server,
    std::optional<std::chrono::steady_clock::time_point> deadline) {
  const auto address = serverAddress(server);
  if (!address) return std::nullopt;
  char dotted[INET_ADDRSTRLEN] = {};
  if (!inet_ntop(AF_INET, &address->sin_addr, dotted, sizeof dotted) ||
      !plat::NetworkPolicy::mayConnectTo(dotted))
    return std::nullopt;
  const std::uint16_t id = randomId();
  const auto query = dns::encodeQuery(id, host);
  if (!query) return std::nullopt;
  Socket socket;
  // Connecting a datagram socket sends nothing; it fixes the peer, so the kernel delivers only
  // that server's datagrams and recv needs no sender check.
  if (socket.fd() < 0 ||
      ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
    return std::nullopt;
  }
  std::optional<dns::Answer> answer;
  for (int attempt = 0; attempt < kAttempts && !answer; ++attempt) {
    const auto now = std::chrono::steady_clock::now();
    if (deadline && now >= *deadline) break;
    if (::send(socket.fd(), query->data(), query->size(), 0) != static_cast<ssize_t>(query->size())) break;
    // With 3 seconds per attempt and a deadline 4 seconds away, the first wait ends at 3 and the
    // second at 4. Both attempts share one id, so a late reply to the first still counts during
    // the second.
    auto until = now + std::chrono::seconds(kRetransmissionInterval);
    if (deadline) until = std::min(until, *deadline);
    answer = awaitAnswer(socket.fd(), id, host, until);
  }
  if (!answer || answer->status != dns::AnswerStatus::Accepted) return std::nullopt;

  std::vector<std::string> addresses;
  std::uint32_t ttl = 0;
  for (const auto& record : answer->records) {
    if (record.type != dns::kTypeA || record.klass != dns::kClassIN || record.data.size() != 4) continue;
    // Taken before the public-address test, so an internal address also sets the lifetime: TTLs of
    // 60 and then 300 give 300.
    ttl = record.ttl;
    const std::string text = dns::dottedAddress(record.data);
    if (!text.empty() && !zxu_stringIsInternalIPV4(text)) addresses.push_back(text);
  }
  if (ttl == 0 || addresses.empty()) return std::nullopt;
  // A TTL with the top bit set means 0 (RFC 2181); other long ones are capped.
  if (ttl & 0x80000000u) return std::nullopt;
  return ZXUHostEntity(std::move(addresses), std::min<double>(ttl, kMaxTTL));
}
