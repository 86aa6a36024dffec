// Two people on one phone: a sign-out without network still withdraws its token at the server,
// once the network comes back or at the next launch, and the token kept for that never signs
// anybody in, never signs anything else and never touches the next person's session.
#include "usercenter/sdk/UCTokenWithdrawal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "UCComponentFixture.h"
#include "net/ModelJSONAdapter.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/net/NetworkPolicy.h"
#include "support/LogCapture.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCKeyValueStore.h"
#include "usercenter/sdk/UCShareObject.h"

namespace {

using plat::Value;

class UCTokenWithdrawalTest : public UCComponentTest {
 protected:
  UCTokenWithdrawalTest() {
    plat::Reachability::shared()->startMonitoring();
    start();
    ui.show(std::make_shared<plat::ViewController>());
  }
  ~UCTokenWithdrawalTest() override { plat::NetworkPolicy::setNetworkOff(false); }

  // As a person turns flight mode on or off: no connection opens, and the reachability says so.
  static void switchNetwork(bool on) {
    plat::NetworkPolicy::setNetworkOff(!on);
    plat::Reachability::shared()->setStatus(on ? plat::Reachability::Status::ReachableViaWiFi
                                               : plat::Reachability::Status::NotReachable);
  }

  void signInAs(const std::string& name, std::uint64_t uid, const std::string& access) {
    server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(uid, access, "ref-" + access));
    bool done = false;
    UCManager::login(
        name, std::string("s3cret-pass"), [&](const auto&) { done = true; },
        [&](const plat::Error&) { done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
    ASSERT_TRUE(UCManager::isAuthenticated());
  }
  void signOut() {
    listener()->entries.clear();
    go(UCCURILogout);
    ASSERT_TRUE(support::runMainUntil([&] { return listener()->last(UCCEventLogout) != nullptr; }));
  }

  std::vector<LoopbackHttpRequest> withdrawalsOf(const std::string& access) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.method == "DELETE" && request.path == apiPath() + "/tokens/" + access)
        found.push_back(request);
    return found;
  }
  // The MAC header's token id, as the server reads it.
  static std::string signedBy(const LoopbackHttpRequest& request) {
    const std::string header = request.header("Authorization");
    const auto at = header.find("id=\"");
    if (at == std::string::npos) return "";
    const auto end = header.find('"', at + 4);
    return header.substr(at + 4, end - at - 4);
  }
  std::string storeBytes() {
    std::ifstream in(UCKeyChain::keyValueStore()->path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(UCTokenWithdrawalTest, AnOfflineSignOutIsWithdrawnOnceWhenTheNetworkComesBack) {
  LogCapture log;
  signInAs("alice", 42, "acc-1");
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 204, "");
  switchNetwork(false);

  signOut();
  EXPECT_EQ(listener()->last(UCCEventLogout)->param["success"], Value("NO"));
  EXPECT_FALSE(UCManager::isAuthenticated());
  EXPECT_TRUE(withdrawalsOf("acc-1").empty());
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 1u);
  // Kept as a secret: neither the token nor its key stands in the store's file in the clear.
  const std::string bytes = storeBytes();
  EXPECT_EQ(bytes.find("acc-1"), std::string::npos);
  EXPECT_EQ(bytes.find("mackey-acc-1"), std::string::npos);

  switchNetwork(true);
  ASSERT_TRUE(support::runMainUntil([&] { return UCTokenWithdrawal::dueCount() == 0; }));
  // More flaps send nothing more.
  switchNetwork(false);
  switchNetwork(true);
  settle();
  const auto heard = withdrawalsOf("acc-1");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(signedBy(heard[0]), "acc-1");
  EXPECT_FALSE(UCManager::isAuthenticated());
  // Nor in a log line.
  const std::string logged = log.all();
  EXPECT_EQ(logged.find("acc-1"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("mackey-acc-1"), std::string::npos);
}

// Alice, then Bob, sign out while the server fails: each token waits, Bob's sign-in in between
// leaves Alice's alone, and both are withdrawn once it answers.
TEST_F(UCTokenWithdrawalTest, TwoSignOutsTheServerDidNotAnswerAreEachWithdrawn) {
  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 503, "");
  signInAs("alice", 42, "acc-1");
  signOut();
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 1u);
  signInAs("bob", 43, "acc-2");
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 1u);
  signOut();
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 2u);

  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 204, "");
  server.clearRequests();
  switchNetwork(false);
  switchNetwork(true);
  ASSERT_TRUE(support::runMainUntil([&] { return UCTokenWithdrawal::dueCount() == 0; }));
  switchNetwork(false);
  switchNetwork(true);
  settle();
  ASSERT_EQ(withdrawalsOf("acc-1").size(), 1u);
  ASSERT_EQ(withdrawalsOf("acc-2").size(), 1u);
  EXPECT_EQ(signedBy(withdrawalsOf("acc-1")[0]), "acc-1");
  EXPECT_EQ(signedBy(withdrawalsOf("acc-2")[0]), "acc-2");
}

// A sign-in over the stored token of the person before, with no sign-out between, withdraws that
// token as a sign-out does: kept while the server fails, tried again when the network returns,
// signed by itself, and the new session stands throughout. The same person signing in again
// withdraws her old token too; a token the server hands back again is the one in use and stays.
TEST_F(UCTokenWithdrawalTest, ASignInOverAStoredTokenWithdrawsIt) {
  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 503, "");
  signInAs("alice", 42, "acc-1");
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 0u);
  signInAs("bob", 43, "acc-2");
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 1u);
  ASSERT_TRUE(support::runMainUntil([&] { return withdrawalsOf("acc-1").size() == 1; }));
  EXPECT_EQ(signedBy(withdrawalsOf("acc-1")[0]), "acc-1");
  settle();
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 1u);

  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 204, "");
  server.clearRequests();
  switchNetwork(false);
  switchNetwork(true);
  ASSERT_TRUE(support::runMainUntil([&] { return UCTokenWithdrawal::dueCount() == 0; }));
  settle();
  ASSERT_EQ(withdrawalsOf("acc-1").size(), 1u);
  EXPECT_EQ(signedBy(withdrawalsOf("acc-1")[0]), "acc-1");
  EXPECT_TRUE(withdrawalsOf("acc-2").empty());
  ASSERT_TRUE(UCManager::isAuthenticated());
  EXPECT_EQ(UCManager::getCurrentUser()->user()->uid(), 43u);
  ASSERT_TRUE(UCKeyChain::lastLoginMacToken());
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-2");

  signInAs("bob", 43, "acc-3");
  ASSERT_TRUE(support::runMainUntil(
      [&] { return withdrawalsOf("acc-2").size() == 1 && UCTokenWithdrawal::dueCount() == 0; }));
  EXPECT_EQ(signedBy(withdrawalsOf("acc-2")[0]), "acc-2");
  signInAs("bob", 43, "acc-3");
  settle();
  EXPECT_TRUE(withdrawalsOf("acc-3").empty());
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 0u);
  EXPECT_TRUE(UCManager::isAuthenticated());
}

// The server's word on the token ends the withdrawal, whatever it is; a failure of its own, or an
// answer that says nothing of the token, leaves it due.
TEST_F(UCTokenWithdrawalTest, WhatTheServerAnswersDecidesWhetherTheWithdrawalWaits) {
  struct Case {
    int status;
    bool waits;
  };
  std::size_t due = 0;
  for (const Case& c :
       {Case{204, false}, Case{200, false}, Case{400, false}, Case{401, false}, Case{404, false},
        Case{408, true}, Case{429, true}, Case{499, false}, Case{500, true}, Case{503, true}}) {
    SCOPED_TRACE(c.status);
    const std::string access = "acc-" + std::to_string(c.status);
    signInAs("alice", 42, access);
    server.respond("DELETE", apiPath() + "/tokens/" + access, c.status,
                   c.status < 300 ? "" : errorJSON("UC/X"));
    signOut();
    due += c.waits ? 1 : 0;
    EXPECT_EQ(UCTokenWithdrawal::dueCount(), due);
    EXPECT_EQ(withdrawalsOf(access).size(), 1u);
  }
}

TEST_F(UCTokenWithdrawalTest, AWithdrawalLeftDueIsMadeAfterTheNextLaunch) {
  signInAs("alice", 42, "acc-1");
  switchNetwork(false);
  signOut();
  ASSERT_EQ(UCTokenWithdrawal::dueCount(), 1u);

  // The process ends; the next one starts with the network there and hears no change of it.
  UCManager::resetForTesting();
  UCKeyChain::reset();
  UCComponent::resetProcessState();
  KQPWendel::resetInstance();
  plat::NetworkPolicy::setNetworkOff(false);
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 404, errorJSON("UC/AUTH_TOKEN_NOT_EXIST"));
  UCManager::start();
  // Not before the server's address is set.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  settle();
  EXPECT_TRUE(withdrawalsOf("acc-1").empty());
  start();
  // What waits to be withdrawn signs nobody in.
  EXPECT_FALSE(UCManager::isAuthenticated());
  ASSERT_TRUE(support::runMainUntil([&] { return withdrawalsOf("acc-1").size() == 1; }));
  // The server no longer knows it: that ends it too.
  ASSERT_TRUE(support::runMainUntil([&] { return UCTokenWithdrawal::dueCount() == 0; }));
  UCKeyChain::reset();
  UCTokenWithdrawal::resetForTesting();
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 0u);
  EXPECT_FALSE(UCManager::isAuthenticated());
}

// The token waiting is sent in its own withdrawal only, signed by itself; its refusal leaves the
// person signed in now as he is.
TEST_F(UCTokenWithdrawalTest, ATokenWaitingToBeWithdrawnIsNobodysCredential) {
  signInAs("alice", 42, "acc-1");
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 503, "");
  signOut();
  ASSERT_EQ(UCTokenWithdrawal::dueCount(), 1u);
  server.clearRequests();
  signInAs("bob", 43, "acc-2");
  server.respond("GET", apiPath() + "/users/43", 200, R"({"user_id": 43})");
  const auto api = *UCEnvironment::currentAPIURL();
  std::thread([&] {
    plat::Value answer;
    UCShareObject::restDaoManager()->GETSynchronous(api + "/users/43", plat::Value(), nullptr,
                                                    ModelClass::notRead(), &answer);
  }).join();
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 401, errorJSON("UC/AUTH_INVALID_TOKEN"));
  switchNetwork(false);
  switchNetwork(true);
  ASSERT_TRUE(support::runMainUntil([&] { return UCTokenWithdrawal::dueCount() == 0; }));
  settle();

  std::size_t bobs = 0;
  for (const auto& request : server.requests()) {
    SCOPED_TRACE(request.method + " " + request.path);
    const bool withdrawal = request.method == "DELETE" && request.path == apiPath() + "/tokens/acc-1";
    if (withdrawal) {
      EXPECT_EQ(signedBy(request), "acc-1");
    } else {
      EXPECT_NE(signedBy(request), "acc-1");
    }
    bobs += request.path == apiPath() + "/users/43" && signedBy(request) == "acc-2" ? 1 : 0;
  }
  EXPECT_EQ(withdrawalsOf("acc-1").size(), 1u);
  // His own lookup, and the one his sign-in made.
  EXPECT_GE(bobs, 1u);
  // Bob's session stands, and his store keeps his own sign-in.
  ASSERT_TRUE(UCManager::isAuthenticated());
  EXPECT_EQ(UCManager::getCurrentUser()->user()->uid(), 43u);
  const auto stored = UCKeyChain::lastLoginMacToken();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->accessToken(), "acc-2");
}

}  // namespace
