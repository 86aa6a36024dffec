#pragma once
// The whole IM stack of one process against the scripted fake access server on 127.0.0.1: the
// facade, the service managers, the real socket client on TCP, on the manual clock and a fresh
// sandbox. Timers move only with advance(); network events are waited for with a bound.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "im/sdk/core/IMCoreTestSupport.h"
#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "support/FakeImServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

class IMServiceManager;
class IMSocketStatusAssistant;
class IMSocketUsabilityAssistant;

// What the app's observers are told, on the main queue.
class RecordingIMSObserver : public IMSObserver {
 public:
  void onConnectionStatusChange(std::int64_t status) override;
  void onForceOffLine() override;
  void onConnectionError(const plat::Error& error) override;
  std::vector<std::int64_t> statuses() const;
  int forcedOffline() const;
  std::vector<plat::Error> errors() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::int64_t> statuses_;
  int forcedOffline_ = 0;
  std::vector<plat::Error> errors_;
};

// The user centre's side of a refused sign-in; the test decides when a renewal finishes.
class FakeTokenRefresher : public IMTokenRefresher {
 public:
  void refreshToken(const std::string& uid, const std::string& signedWith,
                    std::function<void()> done) override;
  void handleAuthError(const std::string& uid, const std::string& serverError, const std::string& signedWith,
                       std::function<void()> done) override;
  int refreshes() const;
  std::vector<std::string> verdicts() const;
  // Runs every renewal waiting to finish.
  void finishAll();

 private:
  mutable std::mutex mutex_;
  int refreshes_ = 0;
  std::vector<std::string> verdicts_;
  std::vector<std::function<void()>> pending_;
};

class IMEndToEndTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kUid = 42;
  // The real time a wait on the loopback may take on a busy machine.
  static constexpr std::chrono::seconds kWaitBound{20};

  IMEndToEndTest();
  ~IMEndToEndTest() override;

  void advance(std::chrono::milliseconds by);
  // Lets the work queued in this process run, without moving time: enough to see what the client
  // decided on its own queues (a timer's consequences, a notice's), not what is on the wire.
  void settle();
  // The server sends a keep-alive and waits for the client's answer to it: everything either side
  // wrote before has then been read, and the client has handled every packet that came before.
  // The keep-alive is a packet, so it also counts as the server's sign of life.
  bool roundTrip();
  // How many lost or refused connections the client has taken in so far.
  std::uint64_t lossesHandled() const;
  // Waits until the client has taken in a loss after the `before`th.
  bool waitForLoss(std::uint64_t before);

  // setIMManager, addObserver, startIM; then waits until the server has answered the sign-in and
  // the observers were told (status 4).
  void signIn(std::uint64_t uid = kUid);
  // Closes the client's connection at the server, waits until the client has taken in the loss,
  // moves the clock by the first reconnection delay and waits until the client has signed in
  // again.
  bool reconnectAfterDrop();
  std::shared_ptr<IMServiceManager> current() const;
  IMSocketClient& client() const;
  std::int64_t coreStatus() const;

  TempSandbox sandbox;
  ManualClockScope time;
  FakeImServer server;
  std::shared_ptr<FakeAuthEnvironment> auth = std::make_shared<FakeAuthEnvironment>();
  std::shared_ptr<FakeTokenRefresher> refresher = std::make_shared<FakeTokenRefresher>();
  std::shared_ptr<RecordingIMSObserver> observer = std::make_shared<RecordingIMSObserver>();
};
