#include "im/sdk/core/IMEndToEndFixture.h"

#include "im/sdk/core/chain/IMSocketClientBase.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/connection/IMSocketUsabilityAssistant.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/Reachability.h"

void RecordingIMSObserver::onConnectionStatusChange(std::int64_t status) {
  std::lock_guard lock(mutex_);
  statuses_.push_back(status);
}

void RecordingIMSObserver::onForceOffLine() {
  std::lock_guard lock(mutex_);
  ++forcedOffline_;
}

void RecordingIMSObserver::onConnectionError(const plat::Error& error) {
  std::lock_guard lock(mutex_);
  errors_.push_back(error);
}

std::vector<plat::Error> RecordingIMSObserver::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

std::vector<std::int64_t> RecordingIMSObserver::statuses() const {
  std::lock_guard lock(mutex_);
  return statuses_;
}

int RecordingIMSObserver::forcedOffline() const {
  std::lock_guard lock(mutex_);
  return forcedOffline_;
}

void RecordingIMSObserver::clear() {
  std::lock_guard lock(mutex_);
  statuses_.clear();
  forcedOffline_ = 0;
  errors_.clear();
}

void FakeTokenRefresher::refreshToken(const std::string&, const std::string&, std::function<void()> done) {
  std::lock_guard lock(mutex_);
  ++refreshes_;
  pending_.push_back(std::move(done));
}

void FakeTokenRefresher::handleAuthError(const std::string&, const std::string& serverError,
                                         const std::string&, std::function<void()> done) {
  std::lock_guard lock(mutex_);
  verdicts_.push_back(serverError);
  pending_.push_back(std::move(done));
}

int FakeTokenRefresher::refreshes() const {
  std::lock_guard lock(mutex_);
  return refreshes_;
}

std::vector<std::string> FakeTokenRefresher::verdicts() const {
  std::lock_guard lock(mutex_);
  return verdicts_;
}

void FakeTokenRefresher::finishAll() {
  std::vector<std::function<void()>> pending;
  {
    std::lock_guard lock(mutex_);
    pending.swap(pending_);
  }
  for (auto& done : pending)
    done();
}

IMEndToEndTest::IMEndToEndTest() {
  plat::Reachability::shared()->startMonitoring();
  IMOutPacketProtobufCreatManager::sharedManager()->setAuthEnvironment(auth);
  // Production, with no fallback list: every attempt goes to the fake server.
  IMEnvironment::setImsHost(IMEnvironment::kProduction, {"http://127.0.0.1", server.port()});
  IMEnvironment::setFallbackHosts(IMEnvironment::kProduction, {});
  IMSocketClient::install();
  IMSocketClient::setTokenRefresher(refresher);
}

IMEndToEndTest::~IMEndToEndTest() {
  // The connection ends before anything is reset; the resets (the IM facade first, the settings
  // and shared instances it was built on after it) may post their last words to the queues.
  IMSManager::currentManager().terminateIM();
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !server.hasClient(); }))
      << "the connection outlived the IM";
  plat::ResetRegistry::runAll();
  time.settle();
}

void IMEndToEndTest::advance(std::chrono::milliseconds by) {
  time.advance(by);
}

void IMEndToEndTest::settle() {
  time.settle();
}

bool IMEndToEndTest::roundTrip() {
  const auto answers = [&] {
    std::size_t n = 0;
    for (const auto& packet : server.received())
      n += packet.op == FakeImServer::kOpHeartbeatAck;
    return n;
  };
  const std::size_t before = answers();
  server.sendHeartbeat();
  return support::runMainUntil(
      support::Pump::Settle, [&] { return answers() > before; }, kWaitBound);
}

std::uint64_t IMEndToEndTest::lossesHandled() const {
  return client().usabilityAssistant().lossesHandled();
}

bool IMEndToEndTest::waitForLoss(std::uint64_t before) {
  return support::runMainUntil(
      support::Pump::Settle, [&] { return lossesHandled() > before; }, kWaitBound);
}

void IMEndToEndTest::signIn(std::uint64_t uid) {
  auto& facade = IMSManager::currentManager();
  facade.setIMManager(uid);
  facade.addObserver(observer);
  facade.startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    const auto s = observer->statuses();
    return !s.empty() && s.back() == 4;
  })) << "no sign-in";
}

bool IMEndToEndTest::reconnectAfterDrop() {
  const int expected = server.connections() + 1;
  const auto losses = lossesHandled();
  server.dropClient();
  if (!server.waitForClientGone() || !waitForLoss(losses)) return false;
  // After a sign-in the back-off starts again from its first wait.
  advance(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::duration<double>(IMSocketUsabilityAssistant::kReconnectSeconds)));
  return support::runMainUntil(
      support::Pump::Settle, [&] { return server.connections() >= expected && coreStatus() == 1; },
      kWaitBound);
}

std::shared_ptr<IMServiceManager> IMEndToEndTest::current() const {
  return IMSManager::currentManager().currentServiceManager();
}

IMSocketClient& IMEndToEndTest::client() const {
  return dynamic_cast<IMSocketClient&>(*current()->coreManager()->socketClient());
}

std::int64_t IMEndToEndTest::coreStatus() const {
  return current()->coreManager()->imstatus();
}
