// The connection keeping of the whole stack against the fake access server: sign-in, heart-beat,
// reconnection, refused sign-ins, being displaced, reachability, background and address choice.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/ZXUBackoff.h"
#include "im/sdk/core/IMEndToEndFixture.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/connection/IMHostProvider.h"
#include "im/sdk/core/connection/IMSocketUsabilityAssistant.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;
using M = IMProtocolMethods;
using Statuses = std::vector<std::int64_t>;
constexpr std::uint32_t kServerTime = 1'767'600'000;  // the manual clock's start

struct IMConnectionKeepingTest : IMEndToEndTest {
  std::size_t signIns() const { return server.requests(M::kAuth).size(); }
  bool lastStatusIs(std::int64_t status) const {
    const auto s = observer->statuses();
    return !s.empty() && s.back() == status;
  }
  static std::shared_ptr<IMOutPacketProtobufCreatManager> factory() {
    return IMOutPacketProtobufCreatManager::sharedManager();
  }
};

TEST_F(IMConnectionKeepingTest, SignsInThenKeepsTheConnectionAliveAndRestartsASilentOne) {
  server.setAuthAnswer(FakeImServer::AuthAnswer::success(777, kServerTime + 3600));
  signIn();
  EXPECT_EQ(observer->statuses(), (Statuses{2, 4}));
  EXPECT_EQ(factory()->getPointID(), 777u);
  EXPECT_EQ(ServerTime::time(), kServerTime + 3600);
  EXPECT_EQ(current()->authTime(), kServerTime + 3600);

  // The first keep-alive goes 120 s after the sign-in; an answered one changes nothing.
  advance(119s);
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(server.heartbeatsReceived(), 0u);
  const auto timers = time.clock().pendingTimers();
  advance(1s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return server.heartbeatsReceived() == 1; }));
  // The answer calls off the keep-alive's expiry.
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return time.clock().pendingTimers() == timers; }));
  advance(10s);
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(server.connections(), 1);

  // A server that stays silent after a keep-alive is left 10 s later.
  server.setAnswerHeartbeats(false);
  advance(110s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return server.heartbeatsReceived() == 2; }));
  advance(9s);
  EXPECT_EQ(coreStatus(), 1);  // a restart would have begun with another status
  EXPECT_EQ(server.connections(), 1);
  advance(1s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return server.connections() == 2 && observer->statuses().size() >= 5 && lastStatusIs(4);
  }));
  EXPECT_EQ(observer->statuses(), (Statuses{2, 4, 3, 2, 4}));
}

TEST_F(IMConnectionKeepingTest, AnUnansweredSignInRestartsAfterEightSeconds) {
  server.setAuthAnswer(FakeImServer::AuthAnswer::none());
  IMSManager::currentManager().setIMManager(kUid);
  IMSManager::currentManager().startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns() == 1; }));
  advance(7s);
  ASSERT_TRUE(roundTrip());  // still on the first connection
  EXPECT_EQ(server.connections(), 1);
  advance(1s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns() == 2; }));
  EXPECT_EQ(server.connections(), 2);
  EXPECT_EQ(coreStatus(), 2);
}

TEST_F(IMConnectionKeepingTest, AServerHeartbeatIsAnswered) {
  signIn();
  server.sendHeartbeat();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    for (const auto& p : server.received())
      if (p.op == FakeImServer::kOpHeartbeatAck) return true;
    return false;
  }));
}

TEST_F(IMConnectionKeepingTest, RefusedSignInsAndTheirEffects) {
  struct Case {
    std::int32_t code;
    std::string message;
    bool waitsForRenewal;
    int refreshes;
    std::vector<std::string> verdicts;
  };
  const Case cases[] = {
      {-32600, "token expired", true, 1, {}},
      {-32000, "UC/AUTH_TOKEN_EXPIRED", true, 0, {"UC/AUTH_TOKEN_EXPIRED"}},
      {-32604, "no encryption", false, 0, {}},
      {-1, "busy", false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    refresher = std::make_shared<FakeTokenRefresher>();
    IMSocketClient::setTokenRefresher(refresher);
    server.scriptAuth(FakeImServer::AuthAnswer::error(c.code, c.message));
    const int before = server.connections();
    const std::size_t asked = signIns();
    IMSManager::currentManager().setIMManager(kUid);
    IMSManager::currentManager().startIM();
    // The refusal goes out before anything the server sends after it has the sign-in.
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::Settle, [&] { return server.connections() == before + 1 && signIns() == asked + 1; }));
    ASSERT_TRUE(roundTrip());  // the refusal has been taken in
    EXPECT_EQ(refresher->refreshes(), c.refreshes);
    EXPECT_EQ(refresher->verdicts(), c.verdicts);
    if (c.waitsForRenewal) {
      // One renewal, and no attempt each second while it runs.
      advance(5s);
      ASSERT_TRUE(roundTrip());  // still on the refused connection
      EXPECT_EQ(server.connections(), before + 1);
      EXPECT_EQ(refresher->refreshes() + static_cast<int>(refresher->verdicts().size()), 1);
      refresher->finishAll();
    }
    advance(1s);
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::Settle, [&] { return server.connections() == before + 2 && coreStatus() == 1; }));
    if (c.code == -32604) {
      EXPECT_EQ(factory()->encryptType(), IMOutPacketProtobufCreatManager::kEncryptNone);
    }
    IMSManager::currentManager().stopIM();
    ASSERT_TRUE(server.waitForClientGone());
  }
}

TEST_F(IMConnectionKeepingTest, SignInsRefusedAgainAndAgainBackOffUntilOneSucceedsOrTheNetworkChanges) {
  // The largest draw: each wait is its whole doubled base.
  ZXUBackoff::setDefaultRandomSource([] { return 0.999999; });
  struct SourceReset {
    ~SourceReset() { ZXUBackoff::setDefaultRandomSource(nullptr); }
  } sourceReset;
  server.setAuthAnswer(FakeImServer::AuthAnswer::error(-1, "busy"));
  IMSManager::currentManager().setIMManager(kUid);
  IMSManager::currentManager().startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns() == 1; }));
  // Each refusal is taken in (a round trip behind it) before the clock moves on.
  ASSERT_TRUE(roundTrip());
  // The next attempt comes 1 s, then 2, 4 and 8 s after each refusal.
  std::size_t expected = 1;
  for (const auto wait : {1s, 2s, 4s, 8s}) {
    SCOPED_TRACE(wait.count());
    advance(wait - 10ms);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(signIns(), expected);
    advance(10ms);
    ++expected;
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns() == expected; }));
    ASSERT_TRUE(roundTrip());
  }
  // A change of network starts again from 1 s, also for the attempt already waiting 16 s.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  settle();
  advance(1s);
  ++expected;
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns() == expected; }));
  ASSERT_TRUE(roundTrip());
  advance(1s);
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(signIns(), expected);  // the second refusal since waits 2 s
  advance(1s);
  ++expected;
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns() == expected; }));
  ASSERT_TRUE(roundTrip());

  // So does a successful sign-in: the next loss is retried after 1 s again.
  server.scriptAuth(FakeImServer::AuthAnswer::success(5, kServerTime));
  advance(4s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return coreStatus() == 1; }));
  ++expected;
  const auto losses = lossesHandled();
  server.dropClient();
  ASSERT_TRUE(waitForLoss(losses));
  advance(1s);
  ++expected;
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns() == expected; }));
}

// A server that takes each connection and closes it at once: every loss waits out the back-off,
// and the sign-in wait of a connection already gone does not bring the next attempt forward.
TEST_F(IMConnectionKeepingTest, AServerThatClosesEachConnectionAtOnceIsRetriedOnTheBackOff) {
  // The largest draw: the waits are 1, 2, 4 ... s up to the 60 s ceiling.
  ZXUBackoff::setDefaultRandomSource([] { return 0.999999; });
  struct SourceReset {
    ~SourceReset() { ZXUBackoff::setDefaultRandomSource(nullptr); }
  } sourceReset;
  server.setClosingAtOnce(true);
  IMSManager::currentManager().setIMManager(kUid);
  IMSManager::currentManager().addObserver(observer);
  IMSManager::currentManager().startIM();
  // An attempt is done when the server has counted it and the client has taken in its loss; the
  // clock moves only then, so each wait starts when its loss happened.
  const auto attempts = [&] {
    const auto s = observer->statuses();
    return static_cast<int>(std::count(s.begin(), s.end(), 2));
  };
  const auto attemptsDone = [&] {
    return support::runMainUntil(
        support::Pump::Settle,
        [&] {
          const int started = attempts();
          return server.connections() == started && lossesHandled() == static_cast<std::uint64_t>(started);
        },
        kWaitBound);
  };
  constexpr int kMinutes = 8;
  std::vector<int> perMinute;
  int before = 0;
  for (int minute = 0; minute < kMinutes; ++minute) {
    for (int second = 0; second < 60; ++second) {
      ASSERT_TRUE(attemptsDone()) << "minute " << minute << " second " << second;
      advance(1s);
    }
    ASSERT_TRUE(attemptsDone());
    perMinute.push_back(server.connections() - before);
    before = server.connections();
  }
  std::string figures;
  for (const int n : perMinute)
    figures += std::to_string(n) + " ";
  // 0, 1, 3, 7, 15, 31 s, then 63, 123 s and each minute after.
  EXPECT_EQ(perMinute[0], 6) << "connects per minute: " << figures;
  for (int minute = 1; minute < kMinutes; ++minute)
    EXPECT_EQ(perMinute[static_cast<std::size_t>(minute)], 1) << "connects per minute: " << figures;
  EXPECT_EQ(coreStatus(), 2);
}

TEST_F(IMConnectionKeepingTest, NoSignInRequestWithoutCredentials) {
  auth->credentials.reset();
  IMSManager::currentManager().setIMManager(kUid);
  IMSManager::currentManager().startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return server.connections() == 1; }));
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(signIns(), 0u);
  advance(8s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return server.connections() == 2; }));
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(signIns(), 0u);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(IMConnectionKeepingTest, DisplacedByThisDevicesOwnOlderSessionReconnects) {
  signIn();
  server.sendKickedOffline(factory()->getDeviceName());
  // The second connection can be up before the observer has heard of the drop: wait for both.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return server.connections() == 2 && observer->statuses().size() >= 5 && lastStatusIs(4);
  }));
  EXPECT_EQ(observer->forcedOffline(), 0);
  EXPECT_EQ(observer->statuses(), (Statuses{2, 4, 3, 2, 4}));
  EXPECT_NE(current(), nullptr);
}

TEST_F(IMConnectionKeepingTest, DisplacedByAnotherDeviceStopsAndRemovesThePushConfiguration) {
  signIn();
  server.sendKickedOffline("Someone Else's Phone");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return observer->forcedOffline() == 1; }));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.requests(M::kDeleteUserConfig).size() == 1; }));
  ASSERT_TRUE(server.waitForClientGone());
  EXPECT_EQ(IMSManager::currentManager().imstatus(), 0);
  EXPECT_EQ(IMSManager::currentManager().currentServiceManager(), nullptr);
  advance(10s);
  EXPECT_EQ(IMSManager::currentManager().currentServiceManager(), nullptr);  // nothing left to connect
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(IMConnectionKeepingTest, UnreachableNetworkMakesNoAttemptUntilItReturns) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  IMSManager::currentManager().setIMManager(kUid);
  IMSManager::currentManager().addObserver(observer);
  IMSManager::currentManager().startIM();
  advance(5s);
  EXPECT_EQ(coreStatus(), 3);  // an attempt would have begun with status 2
  EXPECT_EQ(server.connections(), 0);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return lastStatusIs(4); }));
  EXPECT_EQ(observer->statuses(), (Statuses{2, 4}));

  // Lost again: the connection closes and no attempt follows.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(server.waitForClientGone());
  advance(5s);
  EXPECT_TRUE(lastStatusIs(3));  // an attempt would have told the observers status 2
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(IMConnectionKeepingTest, AStartWhileRunningDoesNothingAndAnUnknownNetworkCountsAsNone) {
  signIn();
  IMSManager::currentManager().startIM();
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(observer->statuses(), (Statuses{2, 4}));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::Unknown);
  ASSERT_TRUE(server.waitForClientGone());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return lastStatusIs(3); }));
}

TEST_F(IMConnectionKeepingTest, BackgroundExpirySuspendsAndTheForegroundReconnects) {
  signIn();
  advance(3s);  // past the one-shot status check after the start, which would reconnect
  auto center = plat::NotificationCenter::defaultCenter();
  // Back in the foreground before the background time ran out: nothing happens.
  center->post(IMSocketUsabilityAssistant::kDidEnterBackgroundNotification);
  center->post(IMSocketUsabilityAssistant::kWillEnterForegroundNotification);
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(server.connections(), 1);
  EXPECT_TRUE(server.hasClient());

  center->post(IMSocketUsabilityAssistant::kDidEnterBackgroundNotification);
  client().usabilityAssistant().stopBackgroundTask();
  ASSERT_TRUE(server.waitForClientGone());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return lastStatusIs(3); }));
  advance(5s);
  EXPECT_TRUE(lastStatusIs(3));  // an attempt would have told the observers status 2
  EXPECT_EQ(server.connections(), 1);
  center->post(IMSocketUsabilityAssistant::kWillEnterForegroundNotification);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.connections() == 2 && lastStatusIs(4); }));
}

struct IMAddressRotationTest : IMConnectionKeepingTest {
  // Two addresses that refuse connections, then the live server.
  FakeImServer refusingA, refusingB;
  IMAddressRotationTest() {
    refusingA.setRefusing(true);
    refusingB.setRefusing(true);
    IMEnvironment::setImsHost(IMEnvironment::kProduction, {"http://127.0.0.1", refusingA.port()});
    IMEnvironment::setFallbackHosts(IMEnvironment::kProduction,
                                    {{"127.0.0.1", refusingB.port()}, {"127.0.0.1", server.port()}});
  }
};

TEST_F(IMAddressRotationTest, FailedAttemptsMoveThroughTheListAndTheWorkingAddressIsKept) {
  // The largest draw: the second wait is its whole doubled base, 2 s.
  ZXUBackoff::setDefaultRandomSource([] { return 0.999999; });
  struct SourceReset {
    ~SourceReset() { ZXUBackoff::setDefaultRandomSource(nullptr); }
  } sourceReset;
  IMSManager::currentManager().setIMManager(kUid);
  IMSManager::currentManager().addObserver(observer);
  IMSManager::currentManager().startIM();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle, [&] { return client().hostProvider().retryIndex() == 1 && coreStatus() == 2; }));
  ASSERT_TRUE(waitForLoss(0));
  EXPECT_EQ(server.connections(), 0);
  advance(1s);  // the first fallback refuses too
  ASSERT_TRUE(waitForLoss(1));
  advance(2s);  // the second one is the live server
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.connections() == 1 && lastStatusIs(4); }));
  EXPECT_EQ(client().hostProvider().retryIndex(), 2);

  // After a loss the working address is tried first.
  const auto losses = lossesHandled();
  server.dropClient();
  ASSERT_TRUE(server.waitForClientGone());
  ASSERT_TRUE(waitForLoss(losses));
  advance(1s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.connections() == 2 && lastStatusIs(4); }));

  // A reachability change starts the list again.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return client().hostProvider().retryIndex() == 0; }));
}

}  // namespace
