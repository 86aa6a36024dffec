#pragma once
// A scripted IM access server on 127.0.0.1 (an ephemeral port): frames packets like the real
// server (8-byte little-endian header, then the body), records what the client sends, and
// writes what the test gives it. One client at a time; stops by itself when destroyed.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FakeImServer {
 public:
  struct Packet {
    std::uint8_t op = 0;
    std::string body;
  };

  FakeImServer();
  ~FakeImServer();
  FakeImServer(const FakeImServer&) = delete;
  FakeImServer& operator=(const FakeImServer&) = delete;

  std::uint16_t port() const;
  // The header and body as the server writes them.
  static std::string frame(std::uint8_t op, const std::string& body, std::uint16_t magic = 0x4A57);
  // Writes raw bytes to the connected client.
  void send(const std::string& bytes);
  // Closes the client's connection abruptly.
  void dropClient();
  // Waits (bounded) until `count` packets have arrived in all; false on time-out.
  bool waitForPackets(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(5));
  bool waitForConnections(int count, std::chrono::milliseconds bound = std::chrono::seconds(5));
  std::vector<Packet> received() const;
  int connections() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};
