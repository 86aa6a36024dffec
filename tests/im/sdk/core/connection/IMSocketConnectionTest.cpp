#include "im/sdk/core/connection/IMSocketConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/FakeImServer.h"

namespace {

// Polls with a bound: the events come from the network thread.
template <class F>
bool eventually(F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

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
  ASSERT_TRUE(eventually([&] { return connects.load() == 1; }));
  connection->writeData(FakeImServer::frame(3, ""));
  ASSERT_TRUE(server.waitForPackets(1));
  EXPECT_EQ(server.received()[0].op, 3);

  server.dropClient();
  ASSERT_TRUE(eventually([&] { return losses.load() == 1; }));
  EXPECT_FALSE(connection->isConnected());
}

TEST(IMSocketConnectionTest, NoAddressFailsWithCode400) {
  auto queue = plat::DispatchQueue::serial("test.callbacks");
  std::atomic<long long> code{0};
  auto connection = IMSocketConnection::create(nullptr);
  connection->setDidDisconnectBlock([&](auto&&, const plat::Error& e) { code = e.code; })
      .setCallBackQueue(queue);
  connection->connect();
  ASSERT_TRUE(eventually([&] { return code.load() == 400; }));
}

}  // namespace
