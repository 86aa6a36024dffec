#include "im/sdk/core/connection/IMSocketConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "support/FakeImServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"

namespace {

TEST(IMSocketConnectionTest, ConnectsWritesAndReportsTheServersCloseOnce) {
  FakeImServer server;
  auto queue = plat::DispatchQueue::serial("test.callbacks");
  std::atomic<int> connects{0}, losses{0};
  auto connection = IMSocketConnection::create(nullptr);
  connection->setHost("127.0.0.1")
      .setPort(server.port())
      .setDidConnectBlock([&](auto&&, const std::string&, std::uint16_t) { ++connects; })
      .setDidDisconnectBlock([&](auto&&, const plat::Error&) { ++losses; })
      .setReadPacketBlock([](auto&&, auto&&) {})
      .setCallBackQueue(queue);
  connection->connect();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return connects.load() == 1; }));
  connection->writeData(FakeImServer::frame(3, ""));
  ASSERT_TRUE(server.waitForPackets(1));
  EXPECT_EQ(server.received()[0].op, 3);

  server.dropClient();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return losses.load() == 1; }));
  EXPECT_FALSE(connection->isConnected());
}

TEST(IMSocketConnectionTest, NoAddressFailsWithCode400) {
  auto queue = plat::DispatchQueue::serial("test.callbacks");
  std::atomic<long long> code{0};
  auto connection = IMSocketConnection::create(nullptr);
  connection->setDidDisconnectBlock([&](auto&&, const plat::Error& e) { code = e.code; })
      .setCallBackQueue(queue);
  connection->connect();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return code.load() == 400; }));
}

// A listener on 127.0.0.1 whose accept queue is full: further connection requests are dropped
// by the system, so a connect to it hangs. The queue counts as full only once the system says so:
// a filler's handshake can finish after its connect returns, and a request arriving before that
// would still be answered.
class FullListener {
 public:
  FullListener() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 0);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    const int filler = socket(AF_INET, SOCK_STREAM, 0);
    fcntl(filler, F_SETFL, O_NONBLOCK);
    connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers_.push_back(filler);
    // On a listening socket the system reports the accept queue's length and bound here.
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [this] {
      tcp_info info{};
      socklen_t size = sizeof info;
      return getsockopt(listener_, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
             info.tcpi_unacked > info.tcpi_sacked;
    })) << "the accept queue never filled";
  }
  ~FullListener() {
    for (int filler : fillers_)
      close(filler);
    close(listener_);
  }
  std::uint16_t port() const { return port_; }

 private:
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::vector<int> fillers_;
};

TEST(IMSocketConnectionTest, AConnectThatHangsFailsWhenItsTimeOutRunsOut) {
  ManualClockScope time;
  FullListener listener;
  auto queue = plat::DispatchQueue::serial("test.callbacks");
  std::atomic<int> connects{0};
  std::atomic<long long> code{0};
  auto connection = IMSocketConnection::create(nullptr);
  connection->setHost("127.0.0.1")
      .setPort(listener.port())
      .setTimeout(10)
      .setDidConnectBlock([&](auto&&, const std::string&, std::uint16_t) { ++connects; })
      .setDidDisconnectBlock([&](auto&&, const plat::Error& e) { code = e.code; })
      .setCallBackQueue(queue);
  connection->connect();
  time.settle();  // the connect, and its time-out, start on the socket queue
  time.advance(std::chrono::milliseconds(9'999));
  EXPECT_EQ(code.load(), 0);
  time.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return code.load() != 0; }));
  EXPECT_EQ(code.load(), IMSocketConnection::kErrorConnectTimeout);
  EXPECT_EQ(connects.load(), 0);
}

}  // namespace
