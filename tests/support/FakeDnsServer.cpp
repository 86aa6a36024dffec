#include "support/FakeDnsServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void putName(std::vector<std::uint8_t>& out, const std::string& name) {
  std::size_t start = 0;
  while (start < name.size()) {
    auto dot = name.find('.', start);
    if (dot == std::string::npos) dot = name.size();
    out.push_back(static_cast<std::uint8_t>(dot - start));
    out.insert(out.end(), name.begin() + static_cast<long>(start), name.begin() + static_cast<long>(dot));
    start = dot + 1;
  }
  out.push_back(0);
}

std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

struct FakeDnsServer::Impl {
  int fd = -1;
  int port = 0;
  std::thread thread;
  std::atomic<bool> stop{false};
  mutable std::mutex mutex;
  std::map<std::string, std::vector<Record>> answers;
  std::vector<std::string> queries;
  bool forge = false;

  void serve() {
    std::uint8_t buffer[512];
    while (!stop) {
      pollfd waiting{fd, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      sockaddr_in from{};
      socklen_t fromLength = sizeof(from);
      const ssize_t got =
          ::recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (got < 12) continue;
      // Question: a plain (uncompressed) name after the 12-byte header.
      std::string name;
      std::size_t at = 12;
      while (at < static_cast<std::size_t>(got) && buffer[at] != 0) {
        const std::size_t length = buffer[at];
        if (at + 1 + length > static_cast<std::size_t>(got)) break;
        if (!name.empty()) name += '.';
        name.append(reinterpret_cast<const char*>(buffer + at + 1), length);
        at += 1 + length;
      }
      const unsigned id = static_cast<unsigned>(buffer[0] << 8 | buffer[1]);
      std::vector<Record> records;
      bool known = false;
      bool forgeNow = false;
      {
        std::lock_guard lock(mutex);
        queries.push_back(name);
        const auto it = answers.find(lower(name));
        known = it != answers.end();
        if (known) records = it->second;
        forgeNow = forge;
      }
      auto send = [&](const std::vector<std::uint8_t>& reply) {
        ::sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
      };
      if (forgeNow) {
        send(reply(id ^ 0x5A5A, name, {{"198.51.100.66", 60}}, true));
        send(reply(id, "forged." + name, {{"198.51.100.67", 60}}, true));
      }
      send(reply(id, name, records, known));
    }
  }

  static std::vector<std::uint8_t> reply(unsigned id, const std::string& name,
                                         const std::vector<Record>& records, bool known) {
    std::vector<std::uint8_t> out;
    put16(out, id);
    put16(out, known ? 0x8180 : 0x8183);  // response, recursion desired and available; NXDOMAIN
    put16(out, 1);
    put16(out, static_cast<unsigned>(records.size()));
    put16(out, 0);
    put16(out, 0);
    putName(out, name);
    put16(out, 1);
    put16(out, 1);
    for (const auto& record : records) {
      put16(out, 0xC00C);  // the question's name
      put16(out, 1);
      put16(out, 1);
      put16(out, record.ttl >> 16);
      put16(out, record.ttl & 0xFFFF);
      put16(out, 4);
      in_addr address{};
      inet_pton(AF_INET, record.address.c_str(), &address);
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&address.s_addr);
      out.insert(out.end(), bytes, bytes + 4);
    }
    return out;
  }
};

FakeDnsServer::FakeDnsServer() : impl_(std::make_unique<Impl>()) {
  impl_->fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (impl_->fd < 0 || ::bind(impl_->fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(impl_->fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("FakeDnsServer: cannot bind 127.0.0.1");
  }
  impl_->port = ntohs(address.sin_port);
  impl_->thread = std::thread([impl = impl_.get()] { impl->serve(); });
}

FakeDnsServer::~FakeDnsServer() {
  impl_->stop = true;
  // Wake the serving thread at once with an empty datagram to itself.
  sockaddr_in self{};
  self.sin_family = AF_INET;
  self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  self.sin_port = htons(static_cast<std::uint16_t>(impl_->port));
  const int waker = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ::sendto(waker, "", 0, 0, reinterpret_cast<sockaddr*>(&self), sizeof(self));
  ::close(waker);
  impl_->thread.join();
  ::close(impl_->fd);
}

int FakeDnsServer::port() const {
  return impl_->port;
}
std::string FakeDnsServer::address() const {
  return "127.0.0.1:" + std::to_string(impl_->port);
}

void FakeDnsServer::setAnswer(const std::string& host, std::vector<Record> records) {
  std::lock_guard lock(impl_->mutex);
  impl_->answers[lower(host)] = std::move(records);
}

void FakeDnsServer::setSendForgedRepliesFirst(bool forge) {
  std::lock_guard lock(impl_->mutex);
  impl_->forge = forge;
}

std::vector<std::string> FakeDnsServer::queries() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->queries;
}

std::string FakeDnsServer::closedAddress() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}
