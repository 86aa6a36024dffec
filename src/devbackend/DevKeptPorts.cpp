#include "devbackend/DevKeptPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

DevKeptPorts::Ports DevKeptPorts::read(const std::string& path) {
  Ports ports;
  if (path.empty()) return ports;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ports;
  std::ostringstream text;
  text << in.rdbuf();
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object() || !json.contains("ports") || !json["ports"].is_object()) return ports;
  for (const auto& [name, value] : json["ports"].items()) {
    if (!value.is_number_unsigned()) continue;
    const auto port = value.get<std::uint64_t>();
    // Only ports a server of any user may take: what the backend itself was given.
    if (port >= kLowest && port <= 65535) ports[name] = static_cast<std::uint16_t>(port);
  }
  return ports;
}

bool DevKeptPorts::write(const std::string& path, const Ports& ports) {
  if (path.empty()) return false;
  nlohmann::json json = {{"ports", nlohmann::json::object()}};
  for (const auto& [name, port] : ports)
    json["ports"][name] = port;
  const std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << "\n";
    if (!out.flush()) {
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, target, ec);
  if (ec) std::filesystem::remove(partial, ec);
  return !ec;
}

bool DevKeptPorts::isFree(std::uint16_t port) {
  if (port == 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto* at = reinterpret_cast<const sockaddr*>(&address);
  // Something listens there (a server of another copy, of any user): the servers would share the
  // port, as they bind with port reuse.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  if (probe < 0) return false;
  const bool answered = ::connect(probe, at, sizeof address) == 0;
  ::close(probe);
  if (answered) return false;
  // Bound as the servers bind it: the closing connections of the last start (left waiting by the
  // servers' own close) do not hold it, a socket of another program bound there does.
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) return false;
  const int yes = 1;
  ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  ::setsockopt(sock, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
  const bool bound = ::bind(sock, at, sizeof address) == 0;
  ::close(sock);
  return bound;
}

std::uint16_t DevKeptPorts::portOf(const std::string& baseUrl) {
  const auto scheme = baseUrl.find("://");
  if (scheme == std::string::npos) return 0;
  const auto colon = baseUrl.find(':', scheme + 3);
  if (colon == std::string::npos) return 0;
  const char* begin = baseUrl.data() + colon + 1;
  const char* end = baseUrl.data() + baseUrl.size();
  unsigned value = 0;
  const auto [at, failed] = std::from_chars(begin, end, value);
  if (failed != std::errc() || at == begin || value > 65535 || (at != end && *at != '/')) return 0;
  return static_cast<std::uint16_t>(value);
}
