#include "support/FakeImServer.h"

#include <asio.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>

struct FakeImServer::Impl : std::enable_shared_from_this<Impl> {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor{io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  std::shared_ptr<asio::ip::tcp::socket> client;
  std::string pending;
  std::array<char, 8192> buffer{};
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::vector<Packet> packets;
  int connections = 0;
  std::thread thread;

  void accept() {
    auto socket = std::make_shared<asio::ip::tcp::socket>(io);
    acceptor.async_accept(*socket, [this, socket](std::error_code ec) {
      if (ec) return;
      std::error_code ignored;
      if (client) client->close(ignored);
      client = socket;
      pending.clear();
      {
        std::lock_guard lock(mutex);
        ++connections;
      }
      changed.notify_all();
      read(socket);
      accept();
    });
  }

  void read(const std::shared_ptr<asio::ip::tcp::socket>& socket) {
    socket->async_read_some(asio::buffer(buffer), [this, socket](std::error_code ec, std::size_t n) {
      if (ec || socket != client) return;
      pending.append(buffer.data(), n);
      while (pending.size() >= 8) {
        const auto* b = reinterpret_cast<const unsigned char*>(pending.data());
        const std::uint32_t size =
            b[4] | (b[5] << 8) | (b[6] << 16) | (static_cast<std::uint32_t>(b[7]) << 24);
        if (pending.size() < 8 + size) break;
        Packet packet{b[3], pending.substr(8, size)};
        pending.erase(0, 8 + size);
        {
          std::lock_guard lock(mutex);
          packets.push_back(std::move(packet));
        }
        changed.notify_all();
      }
      read(socket);
    });
  }
};

FakeImServer::FakeImServer() : impl_(std::make_shared<Impl>()) {
  impl_->accept();
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

FakeImServer::~FakeImServer() {
  asio::post(impl_->io, [impl = impl_.get()] {
    std::error_code ignored;
    impl->acceptor.close(ignored);
    if (impl->client) impl->client->close(ignored);
    impl->io.stop();
  });
  impl_->thread.join();
}

std::uint16_t FakeImServer::port() const {
  return impl_->acceptor.local_endpoint().port();
}

std::string FakeImServer::frame(std::uint8_t op, const std::string& body, std::uint16_t magic) {
  std::string bytes;
  bytes.push_back(static_cast<char>(magic & 0xFF));
  bytes.push_back(static_cast<char>(magic >> 8));
  bytes.push_back(3);
  bytes.push_back(static_cast<char>(op));
  const auto size = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
  return bytes + body;
}

void FakeImServer::send(const std::string& bytes) {
  asio::post(impl_->io, [impl = impl_.get(), data = std::make_shared<std::string>(bytes)] {
    if (impl->client)
      asio::async_write(*impl->client, asio::buffer(*data), [data](std::error_code, std::size_t) {});
  });
}

void FakeImServer::dropClient() {
  asio::post(impl_->io, [impl = impl_.get()] {
    std::error_code ignored;
    if (impl->client) impl->client->close(ignored);
    impl->client.reset();
  });
}

bool FakeImServer::waitForPackets(std::size_t count, std::chrono::milliseconds bound) {
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, bound, [&] { return impl_->packets.size() >= count; });
}

bool FakeImServer::waitForConnections(int count, std::chrono::milliseconds bound) {
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, bound, [&] { return impl_->connections >= count; });
}

std::vector<FakeImServer::Packet> FakeImServer::received() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->packets;
}

int FakeImServer::connections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->connections;
}
