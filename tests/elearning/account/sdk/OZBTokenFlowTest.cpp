// Stored-token sign-in, local validation and refresh, the refusals every operation makes before
// it sends anything, and the delegate forms.

#include <gtest/gtest.h>

#include "OZBTestSupport.h"
#include "elearning/account/sdk/WebManager.h"
#include "platform/dispatch/BootSession.h"
#include "platform/net/URLError.h"
#include "support/BadAnswers.h"

namespace {

class OZBTokenFlowTest : public OZBServiceTest {
 protected:
  OZBTokenFlowTest() {
    OZBUserObject stored;
    stored.userID = 42;
    stored.userName = "stored";
    EXPECT_TRUE(OZBSDK::saveUserInfo(stored));
  }
  Outcome login() {
    Outcome outcome;
    OZBSDK::loginWithSuccess(outcome.success(), outcome.failure());
    EXPECT_TRUE(outcome.wait());
    return outcome;
  }
  void serveRefresh(const std::string& access = "acc-new") {
    answer("POST", "/v1/oauth/token", okAnswer(tokenData(access, "ref-new", nowSeconds())));
    answer("GET", "/v1/user/me", okAnswer(userData(42, "fresh")));
  }
};

TEST_F(OZBTokenFlowTest, StoredTokenIsValidatedOnceThenCheckedLocally) {
  storeToken(token(100, 7200));
  answer("GET", "/v1/oauth/valid", okAnswer(tokenData("acc-valid", "ref-valid", nowSeconds() - 100)));
  const Outcome first = login();
  ASSERT_TRUE(first.info) << *first.error;
  EXPECT_EQ(requestsTo("/v1/oauth/valid").at(0).param("accessToken"), "acc-old");
  EXPECT_EQ(first.user()->userName, "stored");
  EXPECT_EQ(OZBSDK::accessToken(), "acc-valid");
  EXPECT_TRUE(OZBSDK::sharedInstance()->isValid4Server());

  // At 74 % of its lifetime the token is still good: nothing is sent, the answer comes at once.
  time.advance(std::chrono::seconds(5328 - 100));
  Outcome local;
  OZBSDK::loginWithSuccess(local.success(), local.failure());
  EXPECT_EQ(local.calls, 1);
  ASSERT_TRUE(local.info);
  EXPECT_EQ(local.user()->userName, "stored");
  EXPECT_EQ(server.requestCount(), 1u);

  // At 75 % it is refreshed.
  time.advance(72s);
  serveRefresh();
  const Outcome due = login();
  ASSERT_TRUE(due.info) << *due.error;
  EXPECT_EQ(due.user()->userName, "fresh");
  const auto refresh = requestsTo("/v1/oauth/token").at(0);
  EXPECT_EQ(refresh.param("grant_type"), "refresh_token");
  EXPECT_EQ(refresh.param("refresh_token"), "ref-valid");
  EXPECT_EQ(OZBSDK::accessToken(), "acc-new");
}

TEST_F(OZBTokenFlowTest, ValidationWithoutDataRefreshesThenQueriesTheUser) {
  storeToken(token(100, 7200));
  answer("GET", "/v1/oauth/valid", R"({"Code": 0, "Data": null})");
  serveRefresh();
  const Outcome outcome = login();
  ASSERT_TRUE(outcome.info) << *outcome.error;
  EXPECT_EQ(paths(),
            (std::vector<std::string>{"GET /v1/oauth/valid", "POST /v1/oauth/token", "GET /v1/user/me"}));
  EXPECT_EQ(requestsTo("/v1/oauth/token").at(0).param("refresh_token"), "ref-old");
  EXPECT_EQ(requestsTo("/v1/user/me").at(0).param("access_token"), "acc-new");
  EXPECT_EQ(outcome.user()->userName, "fresh");
  EXPECT_EQ(OZBSDK::userInfo()->userName, "fresh");
}

TEST_F(OZBTokenFlowTest, AValidationThatTimesOutIsAskedAgainButARefusalIsNot) {
  storeToken(token(100, 7200));
  support::Gate gate;
  server.get("/v1/oauth/valid", [gate](const auto&, auto& res) {
    gate.wait();
    res.body = R"({"Code": 0})";
  });
  Outcome timedOut;
  OZBSDK::loginWithSuccess(timedOut.success(), timedOut.failure());
  ASSERT_TRUE(server.waitForRequests(1));
  time.advance(10s);
  ASSERT_EQ(timedOut.calls, 1);
  EXPECT_EQ(timedOut.error->code, plat::kURLErrorTimedOut);
  EXPECT_FALSE(OZBSDK::sharedInstance()->isValid4Server());
  gate.open();

  answer("GET", "/v1/oauth/valid", R"({"Code": 401, "Message": "expired"})");
  const Outcome refused = login();
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, 401);
  EXPECT_EQ(refused.error->localizedDescription(), "expired");
  EXPECT_TRUE(OZBSDK::sharedInstance()->isValid4Server());
  EXPECT_EQ(OZBSDK::accessToken(), "acc-old");  // a failure deletes nothing

  Outcome local;
  OZBSDK::loginWithSuccess(local.success(), local.failure());
  EXPECT_TRUE(local.info);
  EXPECT_EQ(requestsTo("/v1/oauth/valid").size(), 2u);
}

// A token that arrives ages from its arrival on the boot clock: the device clock set back an hour
// before the token is first checked leaves a token 7,300 s old in a 7,200 s life expired.
TEST_F(OZBTokenFlowTest, ATokenThatArrivedAgesFromItsArrivalWhateverTheDeviceClockIsSetTo) {
  serveRefresh("acc-arrived");
  Outcome arrived;
  OZBSDK::refreshToken("ref-old", arrived.success(), arrived.failure());
  ASSERT_TRUE(arrived.wait());
  ASSERT_TRUE(arrived.info) << *arrived.error;
  ASSERT_EQ(OZBSDK::accessToken(), "acc-arrived");

  time.clock().setWallTime(time.clock().now() - std::chrono::hours(1));
  time.advance(std::chrono::seconds(7300));
  EXPECT_TRUE(OZBSDK::accessTokenHasExpire());
  serveRefresh("acc-refreshed");
  Outcome checked;
  OZBSDK::validTokenWithSuccess(checked.success(), checked.failure());
  ASSERT_TRUE(checked.wait());
  ASSERT_TRUE(checked.info) << *checked.error;
  EXPECT_EQ(requestsTo("/v1/oauth/token").size(), 2u);
  EXPECT_EQ(OZBSDK::accessToken(), "acc-refreshed");
}

// The app restarted between the token's arrival and the check: its age still counts from its
// arrival, whether the device clock went back an hour before the restart or after it. In a later
// boot its age cannot be known: it is due.
TEST_F(OZBTokenFlowTest, ATokensAgeCountsFromItsArrivalAcrossARestart) {
  struct Case {
    const char* what;
    bool clockBackBeforeRestart;
    bool reboot;
    long long after;  // seconds from the arrival
    bool expired;
  };
  for (const Case& c : std::vector<Case>{{"clock back, then a restart", true, false, 7300, true},
                                         {"a restart, then clock back", false, false, 7300, true},
                                         {"a restart, early in its life", false, false, 1000, false},
                                         {"a reboot", false, true, 1000, true}}) {
    restart(true);
    plat::setBootSession("boot-1");
    serveRefresh("acc-arrived");
    Outcome arrived;
    OZBSDK::refreshToken("ref-old", arrived.success(), arrived.failure());
    ASSERT_TRUE(arrived.wait()) << c.what;
    ASSERT_TRUE(arrived.info) << c.what;
    const auto back = [&] { time.clock().setWallTime(time.clock().now() - std::chrono::hours(1)); };
    if (c.clockBackBeforeRestart) back();
    time.advance(std::chrono::seconds(c.after));
    restart(true);  // the next run on the same sandbox: nothing of the last kept in memory
    plat::setBootSession(c.reboot ? "boot-2" : "boot-1");
    if (!c.clockBackBeforeRestart) back();
    EXPECT_EQ(OZBSDK::accessToken(), "acc-arrived") << c.what;
    EXPECT_EQ(OZBSDK::accessTokenHasExpire(), c.expired) << c.what;
  }
}

TEST_F(OZBTokenFlowTest, RefreshFailuresEndTheFlow) {
  storeToken(token(7000, 7200));
  answer("POST", "/v1/oauth/token", R"({"Code": 400100, "Message": "refresh refused"})");
  Outcome outcome;
  OZBSDK::validTokenWithSuccess(outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, 400100);
  EXPECT_EQ(requestsTo("/v1/user/me").size(), 0u);
  EXPECT_EQ(OZBSDK::accessToken(), "acc-old");

  serveRefresh();
  answer("GET", "/v1/user/me", R"({"Code": 0, "Data": null})");  // a user answer without Data
  Outcome noUser;
  OZBSDK::refreshToken("ref-old", noUser.success(), noUser.failure());
  ASSERT_TRUE(noUser.wait());
  ASSERT_TRUE(noUser.error);
  EXPECT_EQ(noUser.error->code, OZBSDK::kErrorUnknown);
  EXPECT_EQ(OZBSDK::userInfo()->userName, "stored");
}

// A token or user answer of another shape is no token and no user: the operation fails with the
// SDK's unknown error and what is stored stays.
TEST_F(OZBTokenFlowTest, NoAnswerOfAnotherShapeReportsSuccessOrReplacesTheStoredTokenOrUser) {
  const std::string goodToken = okAnswer(tokenData("acc-new", "ref-new", nowSeconds()));
  const std::vector<support::BadAnswer> noToken = {
      {"an empty token", R"({"Code": 0, "Data": {}})"},
      {"a token of nulls", R"({"Code": 0, "Data": {"access_token": null, "refresh_token": null}})"},
      {"a blank access token", R"({"Code": 0, "Data": {"access_token": " ", "refresh_token": "r"}})"},
      {"no refresh token", R"({"Code": 0, "Data": {"access_token": "a", "expire_in": 7200}})"},
      {"an access token that is a number",
       R"({"Code": 0, "Data": {"access_token": 5, "refresh_token": "r"}})"},
      {"a code that is a text", R"({"Code": "0", "Data": )" + tokenData("a", "r", nowSeconds()) + "}"},
      {"a lifetime past 64 bits",
       std::string(R"({"Code": 0, "Data": {"access_token": "a", "refresh_token": "r", "expire_in": )") +
           support::kNumberPast64Bits + "}}"},
  };
  const auto keptTheStored = [](const Outcome& outcome, const std::string& access) {
    EXPECT_EQ(outcome.calls, 1);
    if (!outcome.info) {
      EXPECT_EQ(OZBSDK::accessToken(), access);
      EXPECT_EQ(OZBSDK::userInfo()->userName, "stored");
    }
    return outcome.info.has_value();
  };
  const struct {
    const char* name;
    std::string path;
    std::string good;
    std::function<void(Outcome&)> start;
  } calls[] = {
      {"a refresh", "/v1/oauth/token", goodToken,
       [](Outcome& o) { OZBSDK::refreshToken("ref-old", o.success(), o.failure()); }},
      {"a password sign-in", "/v1/oauth/token", goodToken,
       [](Outcome& o) { OZBSDK::loginWithUserName("alice", "pw-1", "", o.success(), o.failure()); }},
      {"the user query", "/v1/user/me", okAnswer(userData(42, "fresh")),
       [](Outcome& o) { OZBSDK::queryUserInfoWithToken("acc-old", o.success(), o.failure()); }},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.name);
    std::vector<support::BadAnswer> more = noToken;
    more.push_back({"a user without its id", R"({"Code": 0, "Data": {"UserName": "nobody"}})"});
    more.push_back({"an empty user", R"({"Code": 0, "Data": {}})"});
    support::expectOnlyGoodAnswersPass(
        call.good, more,
        [&](const std::string& body) {
          storeToken(token(100, 7200));
          OZBUserObject stored;
          stored.userID = 42;
          stored.userName = "stored";
          EXPECT_TRUE(OZBSDK::saveUserInfo(stored));
          answer("GET", "/v1/oauth/servertime", okAnswer(R"({"Now": "/Date(1420070400123)/"})"));
          answer("POST", "/v1/oauth/token", call.path == "/v1/oauth/token" ? body : goodToken);
          answer("GET", "/v1/user/me", call.path == "/v1/user/me" ? body : okAnswer(userData(42, "fresh")));
        },
        [&] {
          Outcome outcome;
          call.start(outcome);
          EXPECT_TRUE(outcome.wait());
          return keptTheStored(outcome, "acc-old");
        });
  }

  // A validation answers a token or nothing (refresh it); a token of another shape is neither.
  for (const auto& bad : noToken) {
    SCOPED_TRACE(bad.name);
    server.clearRequests();
    storeToken(token(100, 7200));
    OZBSDK::sharedInstance()->setIsValid4Server(false);
    answer("GET", "/v1/oauth/valid", bad.body);
    serveRefresh();
    const Outcome outcome = login();
    EXPECT_FALSE(keptTheStored(outcome, "acc-old"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, OZBSDK::kErrorUnknown) << *outcome.error;
    EXPECT_EQ(requestsTo("/v1/oauth/token").size(), 0u);
  }
}

TEST_F(OZBTokenFlowTest, RefusalsComeBeforeTheCallReturnsAndSendNothing) {
  using Start = std::function<void(Outcome&)>;
  const auto refusedWith = [](long long code, const std::string& text, const Start& start) {
    Outcome outcome;
    start(outcome);
    EXPECT_EQ(outcome.calls, 1) << text;
    ASSERT_TRUE(outcome.error) << text;
    EXPECT_EQ(outcome.error->domain, OZBSDK::kErrorDomain) << text;
    EXPECT_EQ(outcome.error->code, code) << text;
    EXPECT_EQ(outcome.error->localizedDescription(), text);
  };
  constexpr long long kEmpty = OZBSDK::kErrorEmptyArgument;
  refusedWith(kEmpty, "Username must not be empty.",
              [](Outcome& o) { OZBSDK::loginWithUserName(" \n", "pw", "", o.success(), o.failure()); });
  refusedWith(kEmpty, "Password must not be empty.",
              [](Outcome& o) { OZBSDK::loginWithUserName("alice", "  ", "", o.success(), o.failure()); });
  refusedWith(kEmpty, "Third token must not be empty.",
              [](Outcome& o) { OZBSDK::loginWithThirdToken("", "sol", o.success(), o.failure()); });
  refusedWith(kEmpty, "Solution must not be empty.",
              [](Outcome& o) { OZBSDK::loginWithThirdToken("ticket", " ", o.success(), o.failure()); });
  refusedWith(kEmpty, "old password must not be empty.",
              [](Outcome& o) { OZBSDK::changePassword("", "new", "", o.success(), o.failure()); });
  refusedWith(kEmpty, "new password must not be empty.",
              [](Outcome& o) { OZBSDK::changePassword("old", "", "", o.success(), o.failure()); });
  refusedWith(OZBSDK::kErrorNoToken, "There have no valid access token.",
              [](Outcome& o) { OZBSDK::loginWithSuccess(o.success(), o.failure()); });
  refusedWith(OZBSDK::kErrorNoToken, "There have no valid access token.",
              [](Outcome& o) { OZBSDK::validTokenWithSuccess(o.success(), o.failure()); });
  refusedWith(OZBSDK::kErrorNoToken, "There have no valid access token.",
              [](Outcome& o) { OZBSDK::refreshToken("", o.success(), o.failure()); });
  // A password change needs a token to send.
  refusedWith(OZBSDK::kErrorNoToken, "There have no valid access token.",
              [](Outcome& o) { OZBSDK::changePassword("old", "new", "", o.success(), o.failure()); });

  // Without registration.
  restart(false);
  const std::string client = "Client id or client secret invalid.";
  refusedWith(400, client,
              [](Outcome& o) { OZBSDK::loginWithUserName("a", "b", "", o.success(), o.failure()); });
  refusedWith(400, client,
              [](Outcome& o) { OZBSDK::loginWithThirdToken("a", "b", o.success(), o.failure()); });
  refusedWith(400, client, [](Outcome& o) { OZBSDK::refreshToken("r", o.success(), o.failure()); });
  refusedWith(400, client,
              [](Outcome& o) { OZBSDK::changePassword("a", "b", "", o.success(), o.failure()); });
  refusedWith(400, "Client id invalid.",
              [](Outcome& o) { OZBSDK::verifycodeWithSuccess(o.success(), o.failure()); });

  // Without a network.
  restart(true);
  storeToken(token(0, 7200));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  const std::string offline = "A connection failure occurred.";
  refusedWith(-1005, offline, [](Outcome& o) { OZBSDK::loginWithSuccess(o.success(), o.failure()); });
  refusedWith(-1005, offline,
              [](Outcome& o) { OZBSDK::loginWithThirdToken("t", "s", o.success(), o.failure()); });
  refusedWith(-1005, offline, [](Outcome& o) { OZBSDK::verifycodeWithSuccess(o.success(), o.failure()); });
  refusedWith(-1005, offline,
              [](Outcome& o) { OZBSDK::changePassword("a", "b", "", o.success(), o.failure()); });
  EXPECT_FALSE(OZBSDK::sharedInstance()->isValid4Server());
  EXPECT_EQ(server.requestCount(), 0u);

  // The password sign-in asks the clock first, and finds the network gone after it.
  answer("GET", "/v1/oauth/servertime", R"({"Code": 0})");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  Outcome late;
  OZBSDK::loginWithUserName("alice", "pw", "", late.success(), late.failure());
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(late.wait());
  EXPECT_EQ(late.error->code, -1005);
  EXPECT_EQ(requestsTo("/v1/oauth/token").size(), 0u);
}

TEST_F(OZBTokenFlowTest, WithoutABaseAddressTheQueriesFailAsABadAddress) {
  OZBSDKSettings::set(OZBSDKSettings());
  OZBSDK::registerAppID(kAppID, kAppSecret, false);
  storeToken(token(0, 7200));
  for (const auto& start : std::vector<std::function<void(Outcome&)>>{
           [](Outcome& o) { OZBSDK::queryUserInfoWithToken("acc", o.success(), o.failure()); },
           [](Outcome& o) { OZBSDK::loginWithSuccess(o.success(), o.failure()); }}) {
    Outcome outcome;
    start(outcome);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error->domain, plat::kNSURLErrorDomain);
    EXPECT_EQ(outcome.error->code, plat::kURLErrorBadURL);
  }
  EXPECT_EQ(WebManager::existingManager(), nullptr);
}

class RecordingDelegate : public OZBHttpRequestDelegate {
 public:
  void didReceiveSuccessWithResponseType(long long type, const plat::Value& info) override {
    successes.emplace_back(type, info);
  }
  std::vector<std::pair<long long, plat::Value>> successes;
};

class FailureRecordingDelegate : public RecordingDelegate {
 public:
  void didReceiveFailWithResponseType(long long type, const plat::Error& error) override {
    failures.emplace_back(type, error);
  }
  std::vector<std::pair<long long, plat::Error>> failures;
};

TEST_F(OZBTokenFlowTest, DelegatesHearTheResponseTypeOfTheOperation) {
  const auto delegate = std::make_shared<FailureRecordingDelegate>();
  answer("GET", "/v1/oauth/token/verifycode", R"({"Code": 0, "Data": {"HasCode": false}})");
  OZBSDK::verifycode(delegate);
  storeToken(token(0, 7200));
  answer("POST", "/v1/user/ozbpassword/edit", R"({"Code": 0, "Message": "done"})");
  OZBSDK::changePassword("old", "new", "", delegate);
  ASSERT_TRUE(support::runMainUntil([&] { return delegate->successes.size() == 2; }));
  std::vector<long long> types{delegate->successes[0].first, delegate->successes[1].first};
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<long long>{2, 3}));

  OZBSDK::loginWithUserName("", "pw", "", "sol", delegate);
  ASSERT_EQ(delegate->failures.size(), 1u);
  EXPECT_EQ(delegate->failures[0].first, 0);
  EXPECT_EQ(delegate->failures[0].second.code, OZBSDK::kErrorEmptyArgument);

  // A delegate without the failure method hears nothing of a failure.
  const auto successOnly = std::make_shared<RecordingDelegate>();
  OZBSDK::loginWithUserName("", "pw", "", successOnly);
  EXPECT_TRUE(successOnly->successes.empty());
}

TEST_F(OZBTokenFlowTest, TheDelegateIsHeldUntilTheOperationEnds) {
  struct NameDelegate : OZBHttpRequestDelegate {
    explicit NameDelegate(std::shared_ptr<std::string> name) : name(std::move(name)) {}
    void didReceiveSuccessWithResponseType(long long, const plat::Value& info) override {
      *name = info[OZBSDK::kUserInfoKey].as<OZBUserObject>()->userName;
    }
    std::shared_ptr<std::string> name;
  };
  answer("GET", "/v1/user/me", okAnswer(userData(42, "held")));
  const auto name = std::make_shared<std::string>();
  auto delegate = std::make_shared<NameDelegate>(name);
  const std::weak_ptr<NameDelegate> weak = delegate;
  OZBSDK::queryUserInfoWithToken("acc", std::move(delegate));
  EXPECT_FALSE(weak.expired());
  ASSERT_TRUE(support::runMainUntil([&] { return !name->empty(); }));
  EXPECT_EQ(*name, "held");
  ASSERT_TRUE(support::runMainUntil([&] { return weak.expired(); }));
}

}  // namespace
