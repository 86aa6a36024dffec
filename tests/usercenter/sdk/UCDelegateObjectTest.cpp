/*
 * Exercises the request signer: which outgoing requests get an Authorization header, and what
 * happens to the session when the server refuses one. The tests share the process-wide singleton
 * that the fixture resets, and change the session underneath it by assigning the fixture's user,
 * which the signer reads back through a callback. Refusals are fed in as hand-built errors paired
 * with a request that names the token it was signed by, so no server runs. The token refresher and
 * sign-out handler are replaced by counters, and those counts show whether a refusal reached the
 * session. Refusals are mostly reported from a worker thread that is joined before the counts are
 * read.
 */
#include "usercenter/sdk/UCDelegateObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <thread>

#include "datalayer/VXRMemberWrapper.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRSecurityChannel.h"
#include "support/LogCapture.h"
#include "support/ManualClockFixture.h"
#include "support/PlainLoopbackCredentials.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCClock.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using namespace std::chrono_literals;

// The signer, the handler pool, the member wrapper and reachability outlive a single test, so both
// SetUp and TearDown clear them; otherwise a handler or session left by one test would be seen by
// the next.
class UCDelegateObjectTest : public ManualClockTest {
 protected:
  void SetUp() override {
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    // The reset comes before singleton(), so the pointer kept in the fixture is the instance the
    // code under test goes on to use.
    UCDelegateObject::resetForTesting();
    // Failures are handled only while the network is reachable.
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    signer = UCDelegateObject::singleton();
    signer->setServiceHosts({"127.0.0.1"});
    // The lambda reads the member at each call, so a test signs in, signs out or swaps tokens by
    // changing user, without telling the signer. It holds this fixture's address, so it must not
    // be called once the test object is gone.
    signer->setCurrentUserSource([this] { return user; });
  }
  void TearDown() override {
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    UCDelegateObject::resetForTesting();
    VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
    plat::Reachability::resetShared();
  }
  // Gives the session a token but no account; a test that needs a uid sets a UCUser itself. The
  // token text "access" has to match the default of handleOffMain, or refusals would count as
  // belonging to another session.
  void signIn() {
    user = std::make_shared<UCCurrentUser>();
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access");
    token->setMacKey("key");
    user->setMacToken(token);
  }
  // The nonce of an Authorization header value.
  static std::string nonceOf(const std::string& header) {
    std::smatch m;
    // The backslash before the last quote keeps the parenthesis and quote from closing the raw
    // string early; to the regex it is still a plain quote.
    static const std::regex re(R"(nonce="([^"]*)\")");
    // A header without a nonce gives "", so the caller's format check fails with a readable
    // message.
    return std::regex_search(header, m, re) ? m[1].str() : "";
  }

  std::shared_ptr<UCDelegateObject> signer;
  std::shared_ptr<UCCurrentUser> user;
};

TEST_F(UCDelegateObjectTest, RegistersOnceInThePoolAndAsTheMember) {
  UCDelegateObject::registerSigner();
  UCDelegateObject::registerSigner();
  // The second registration must not add a second handler, or each request would be handled twice.
  EXPECT_EQ(ZXUHTTPRequestHandlePool::sharedPool().handlers().size(), 1u);
  EXPECT_FALSE(signer->isLogin());
  EXPECT_EQ(signer->memberSeq(), "");
  signIn();
  auto account = std::make_shared<UCUser>();
  // The largest 64-bit unsigned value: a conversion through a signed type would print -1 instead
  // of the twenty digits expected below.
  account->setUid(18446744073709551615ull);
  user->setUser(account);
  auto& member = VXRMemberWrapper::sharedInstance();
  EXPECT_TRUE(member.isLogin());
  EXPECT_EQ(member.memberSeq(), "18446744073709551615");
  // Without an account the sequence is an empty string, not "0", even though the token is still in
  // place.
  user->setUser(nullptr);
  EXPECT_EQ(member.memberSeq(), "");
  UCDelegateObject::unregisterSigner();
  EXPECT_TRUE(ZXUHTTPRequestHandlePool::sharedPool().handlers().empty());
}

TEST_F(UCDelegateObjectTest, NamedHostSourcesAddTheirAddressesBesideTheOthers) {
  signer->setServiceHosts({"uc.example"});
  std::string base = "https://cmtirt.example:8443/v0.1/";
  // Captures base by reference, so assigning it below changes what the source answers without
  // registering it again.
  signer->addServiceHostSource("interaction", [&] { return std::vector<std::string>{base}; });
  EXPECT_TRUE(signer->isServiceHost("https://uc.example/v0.93/users/1"));
  EXPECT_TRUE(signer->isServiceHost("https://cmtirt.example:8443/v0.1/comments"));
  EXPECT_FALSE(signer->isServiceHost("https://cmtirt.example/v0.1/comments"));  // another port
  base = "https://cmtirt.beta.example/v0.1/";                                   // read at each request
  EXPECT_TRUE(signer->isServiceHost("https://cmtirt.beta.example/v0.1/comments"));
  // Registering under a name already in use replaces the source: the beta address stops matching
  // while the new bare host starts to.
  signer->addServiceHostSource("interaction", [] { return std::vector<std::string>{"forum.example"}; });
  EXPECT_FALSE(signer->isServiceHost("https://cmtirt.beta.example/v0.1/comments"));
  EXPECT_TRUE(signer->isServiceHost("https://forum.example/v0.1/posts"));
  // A null source removes the name. The fixed list from setServiceHosts is kept apart from the
  // named sources, so uc.example still matches at the end.
  signer->addServiceHostSource("interaction", nullptr);
  EXPECT_FALSE(signer->isServiceHost("https://forum.example/v0.1/posts"));
  EXPECT_TRUE(signer->isServiceHost("https://uc.example/v0.93/users/1"));
}

TEST_F(UCDelegateObjectTest, SignsOnlySignedInRequestsToServiceHostsOverHttps) {
  signer->setServiceHosts({"127.0.0.1", "uc.example"});
  struct Case {
    const char* name;
    bool signedIn;
    const char* url;
    bool expectAuthorization;
    // Rows that leave this out run with the allowance on; the two that pass a fifth value turn it
    // off.
    bool plainLoopback = true;
  } const cases[] = {
      {"signed out", false, "http://127.0.0.1:8080/v0.93/users/1", false},
      {"loopback service host", true, "http://127.0.0.1:8080/v0.93/users/1", true},
      {"loopback without the allowance", true, "http://127.0.0.1:8080/v0.93/users/1", false, false},
      {"https loopback without the allowance", true, "https://127.0.0.1:8443/v0.93/users/1", true, false},
      {"service host over https", true, "https://uc.example/v0.93/users/1", true},
      {"service host over plain http", true, "http://uc.example/v0.93/users/1", false},
      {"outside host", true, "http://example.invalid/steal", false},
      {"outside host over https", true, "https://example.invalid/steal", false},
      {"no host", true, "not a url", false},
  };
  for (const auto& c : cases) {
    // Built inside the loop so that each row runs under its own setting.
    const PlainLoopbackCredentials allowance(c.plainLoopback);
    // Cleared first, or a signed-out row placed after a signed-in one would inherit its session.
    user = nullptr;
    if (c.signedIn) signIn();
    plat::URLRequest request(c.url);
    signer->HandleBeforeRequest(request);
    // The marker goes on whether or not the request was signed. Send-time signing looks for it, as
    // the next test shows.
    EXPECT_EQ(request.valueForHTTPHeaderField("vqj_security_channel"), "enable") << c.name;
    EXPECT_EQ(request.hasHTTPHeaderField("Authorization"), c.expectAuthorization) << c.name;
  }
}

TEST_F(UCDelegateObjectTest, SendTimeSigningNeedsTheMarkerAndAServiceHost) {
  signIn();
  // Signed in and to a listed host, so the absent marker is the one thing that keeps this request
  // unsigned.
  plat::URLRequest unmarked("http://127.0.0.1/x");
  signer->handleWillSendRequest(unmarked);
  EXPECT_FALSE(unmarked.hasHTTPHeaderField("Authorization"));

  // A page can set the marker itself: that alone never signs a request to its own host.
  plat::URLRequest foreign("http://example.invalid/x");
  foreign.setValue("enable", "vqj_security_channel");
  signer->handleWillSendRequest(foreign);
  EXPECT_FALSE(foreign.hasHTTPHeaderField("Authorization"));

  plat::URLRequest marked("http://127.0.0.1/x");
  marked.setValue("enable", "vqj_security_channel");
  signer->handleWillSendRequest(marked);
  EXPECT_TRUE(marked.valueForHTTPHeaderField("Authorization").starts_with("MAC "));
}

TEST_F(UCDelegateObjectTest, NonceFollowsTheServerClockOnBootTime) {
  signIn();
  // The quarter second shows that milliseconds survive: 1800000000.25 s plus the 5 s advanced
  // below is 1800000005.25 s, or 1800000005250 ms. A quarter is exact in binary, so no rounding
  // can shift the last digit.
  const plat::Date server{1'800'000'000.25};
  signer->clock().setCurrentTime(server);
  time.advance(5s);
  plat::URLRequest request("http://127.0.0.1/x");
  signer->HandleBeforeRequest(request);
  const auto nonce = nonceOf(request.valueForHTTPHeaderField("Authorization"));
  // A nonce is thirteen digits of milliseconds, a colon and eight letters or digits.
  EXPECT_TRUE(std::regex_match(nonce, std::regex(R"(\d{13}:[A-Za-z0-9]{8})"))) << nonce;
  EXPECT_EQ(nonce.substr(0, 13), "1800000005250");

  // A cleared clock falls back to the device date.
  signer->clock().setCurrentTime(std::nullopt);
  // The trailing characters of a nonce differ from call to call, so the search covers its time
  // part alone. The opening quote and the colon pin both ends of the number, so a longer number
  // containing it would not match.
  const auto json = signer->generateMACContentWithRequest(request, 1);
  const auto expected = std::to_string(static_cast<long long>(plat::Date::now().secondsSince1970 * 1000));
  EXPECT_NE(json.find("\"" + expected + ":"), std::string::npos) << json;
}

// The signer finds the server's code inside the user info, under kVXRErrorResponseKey, not in the
// error's own number: that is 401 for every error built here, while the outcomes differ.
plat::Error serverError(const std::string& code, const std::string& serverTime = "") {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->server_time = serverTime;
  return plat::Error("VXRErrorDomain", 401,
                     plat::Value::dictionary({{kVXRErrorResponseKey, plat::Value(info)}}));
}

// A request as it went out signed by `token` ("": unsigned).
plat::URLRequest sentWith(const std::string& token) {
  // The token travels in the id field, and that is what ties a refusal to a session. With an empty
  // token no header is set at all.
  plat::URLRequest request("http://127.0.0.1/x");
  if (!token.empty())
    request.setValue("MAC id=\"" + token + "\",nonce=\"1:abcdefgh\",mac=\"x\"", "Authorization");
  return request;
}

// Off the main thread, as completions and worker threads report failures; signed by the session's
// token ("access") unless told otherwise.
long long handleOffMain(UCDelegateObject& signer, const plat::Error& error,
                        const std::string& token = "access") {
  // Stands for an empty answer, so that "no opinion" can be told apart from the real answers 0 and
  // 1.
  long long answer = -1;
  // The join makes the worker's write to answer visible here and keeps the captured references
  // alive for as long as the thread runs.
  std::thread([&] { answer = signer.handleError(error, sentWith(token)).value_or(-1); }).join();
  return answer;
}

TEST_F(UCDelegateObjectTest, ServerCodesAreHandledByTheirSuffix) {
  signIn();
  int refreshes = 0, signOuts = 0, notices = 0;
  // The comma expression counts the call and then reports success, as the sign-out handler below
  // does too.
  signer->setTokenRefresher([&](plat::Error*) { return ++refreshes, true; });
  signer->setSignOutHandler([&](const auto&) { return ++signOuts, true; });
  plat::NotificationCenter::resetDefaultCenter();
  const auto observer = plat::NotificationCenter::defaultCenter()->addObserver(
      UCDelegateObject::kRequireReloginNotification, [&](const auto&) { ++notices; });

  // Answer 1 means the refusal was dealt with, 0 that it was not. The match is on the end of the
  // code: "CS/UC/AUTH_TOKEN_EXPIRED" still refreshes, while "UC/AUTH_TOKEN_EXPIRED/X", which has
  // the same words in the middle, does nothing.
  struct Case {
    const char* code;
    long long answer;
    int refreshes, signOuts, notices;
  } const cases[] = {
      {"UC/AUTH_TOKEN_EXPIRED", 1, 1, 0, 0},   {"CS/UC/AUTH_TOKEN_EXPIRED", 1, 1, 0, 0},
      {"UC/AUTH_INVALID_TOKEN", 1, 0, 1, 1},   {"UC/AUTH_INVALID_TIMESTAMP", 0, 0, 0, 0},
      {"UC/AUTH_TOKEN_EXPIRED/X", 0, 0, 0, 0}, {"", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The columns hold counts per row, so the counters restart with each one.
    refreshes = signOuts = notices = 0;
    EXPECT_EQ(handleOffMain(*signer, serverError(c.code)), c.answer) << c.code;
    EXPECT_EQ(refreshes, c.refreshes) << c.code;
    EXPECT_EQ(signOuts, c.signOuts) << c.code;
    EXPECT_EQ(notices, c.notices) << c.code;
  }
  // An error that carries no server answer, such as a network failure, is left alone.
  EXPECT_EQ(handleOffMain(*signer, plat::Error("NSURLErrorDomain", -1001)), 0);

  // A request that went out unsigned says nothing of the session: refused as expired or invalid,
  // it neither renews nor ends it, and asks nobody to sign in again.
  refreshes = signOuts = notices = 0;
  for (const char* code : {"UC/AUTH_TOKEN_EXPIRED", "UC/AUTH_INVALID_TOKEN"}) {
    // The answer has to be 0 itself; an empty one would arrive here as -1.
    EXPECT_EQ(handleOffMain(*signer, serverError(code), ""), 0) << code;
    EXPECT_EQ(signer->handleNoAuthorization(sentWith("")), std::nullopt);
  }
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(signOuts, 0);
  EXPECT_EQ(notices, 0);
  plat::NotificationCenter::defaultCenter()->removeObserver(observer);
}

// A refusal the session's sign-out handler does not end the session with (a sign-out of it under
// way, a session that replaced it meanwhile) asks nobody to sign in again; one that ended it says
// whom it signed out.
TEST_F(UCDelegateObjectTest, OnlyASessionTheRefusalEndedIsAskedToSignInAgain) {
  signIn();
  // The notice names the user who was signed out, so this session needs an account.
  auto account = std::make_shared<UCUser>();
  account->setUid(42);
  user->setUser(account);
  bool ends = false;
  // The handler's result tells the signer whether the session really ended. It receives the
  // refused token, and ends is read at each call, so the same refusal can be tried both ways.
  signer->setSignOutHandler([&](const std::string& token) { return token == "access" && ends; });
  plat::NotificationCenter::resetDefaultCenter();
  std::vector<plat::Value> notices;
  const auto observer = plat::NotificationCenter::defaultCenter()->addObserver(
      UCDelegateObject::kRequireReloginNotification,
      [&](const plat::Notification& n) { notices.push_back(n.userInfo); });
  // Still answered 1: the refusal counts as handled even when the handler did not end the session.
  // Just the notice is held back.
  EXPECT_EQ(handleOffMain(*signer, serverError("UC/AUTH_INVALID_TOKEN")), 1);
  EXPECT_TRUE(notices.empty());
  ends = true;
  EXPECT_EQ(handleOffMain(*signer, serverError("UC/AUTH_INVALID_TOKEN")), 1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0][UCDelegateObject::kSignedOutUserKey].unsignedLongLongValue(), 42u);
  plat::NotificationCenter::defaultCenter()->removeObserver(observer);
}

// A sign-in again (or a refresh) replaces the token while requests signed by the old one are still
// out; the server's refusal of that token must not end, or refresh, the session that replaced it.
TEST_F(UCDelegateObjectTest, ARefusalOfAReplacedTokenLeavesTheSessionAlone) {
  int refreshes = 0, signOuts = 0;
  signer->setTokenRefresher([&](plat::Error*) { return ++refreshes, true; });
  signer->setSignOutHandler([&](const auto&) { return ++signOuts, true; });
  // The requests below go over plain http to loopback, which are signed only while this allowance
  // is on.
  const PlainLoopbackCredentials allowance(true);
  // Signs through the real path instead of writing the header by hand, and checks that the token
  // read back from the request is the one the session holds now.
  const auto signedNow = [&] {
    plat::URLRequest request("http://127.0.0.1/v0.93/users/1");
    signer->HandleBeforeRequest(request);
    EXPECT_EQ(VXRSecurityChannel::signingAccessToken(request), user->macToken()->accessToken());
    return request;
  };
  const auto handle = [&](const char* code, const plat::URLRequest& request) {
    std::thread([&] { signer->handleError(serverError(code), request); }).join();
  };
  signIn();
  // Keeps the header made with "access". After the swap the session holds "access-2", so a refusal
  // of this request no longer matches it.
  const auto old = signedNow();
  auto replacement = std::make_shared<UCMacToken>();
  replacement->setAccessToken("access-2");
  replacement->setMacKey("key-2");
  user->setMacToken(replacement);

  for (const char* code : {"UC/AUTH_INVALID_TOKEN", "UC/AUTH_TOKEN_EXPIRED"})
    handle(code, old);
  EXPECT_EQ(signer->handleNoAuthorization(old), std::nullopt);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(signOuts, 0);

  // The same refusals of the token in use are the session's.
  const auto current = signedNow();
  handle("UC/AUTH_TOKEN_EXPIRED", current);
  EXPECT_EQ(refreshes, 1);
  // The refresher here reports success without changing the token, so current still carries the
  // session's token and this refusal counts as well.
  handle("UC/AUTH_INVALID_TOKEN", current);
  EXPECT_EQ(signOuts, 1);
  // Once signed out, no late refusal ends anything more.
  user = nullptr;
  // With no session left there is nothing for the token to match, so the count stays at 1.
  handle("UC/AUTH_INVALID_TOKEN", current);
  EXPECT_EQ(signOuts, 1);
}

TEST_F(UCDelegateObjectTest, TokensInAddressesNeverReachTheLog) {
  LogCapture log;
  std::thread([&] {
    // The code is one the signer does not act on; the failed address is logged all the same.
    signer->handleError(serverError("UC/NOT_HANDLED"),
                        plat::URLRequest("http://127.0.0.1/v0.93/tokens/s3cret/actions/valid"));
  }).join();
  const auto text = log.all();
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  // Shows that the address was logged with its token masked. Without this check, an empty log
  // would satisfy the one above.
  EXPECT_NE(text.find("/tokens/***/actions/valid"), std::string::npos) << text;
}

TEST_F(UCDelegateObjectTest, ConcurrentExpiredAnswersShareOneRefresh) {
  signIn();
  std::atomic<int> refreshes = 0;
  std::atomic<bool> release = false;
  std::atomic<int> waiting = 0;
  // Holds the refresh open until release is set, so that the other threads report their failures
  // while it is still running.
  signer->setTokenRefresher([&](plat::Error*) {
    ++refreshes;
    // The refresh's own request fails as expired too: that must not start another refresh.
    EXPECT_EQ(signer->handleNoAuthWithrequest(plat::URLRequest("http://127.0.0.1/tokens/abc")), 1);
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return release.load(); }));
    return true;
  });
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      ++waiting;
      EXPECT_EQ(signer->handleError(serverError("UC/AUTH_TOKEN_EXPIRED"), sentWith("access")), 1);
    });
  // waiting counts threads about to call handleError, not threads already inside it. One may
  // therefore still arrive after the refresh has ended, which is why the final count is a range
  // and not exactly 1.
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return waiting == 4 && refreshes >= 1; }));
  release = true;
  for (auto& t : threads)
    t.join();
  // Late arrivals after the first refresh ended may start their own; overlapping ones never do.
  EXPECT_GE(refreshes.load(), 1);
  // Four callers can start at most one refresh each, even if none of them overlap.
  EXPECT_LE(refreshes.load(), 4);
}

TEST_F(UCDelegateObjectTest, TakeOverReplacesTheBuiltInSignOut) {
  signIn();
  int signOuts = 0, takenOver = 0;
  signer->setSignOutHandler([&](const auto&) { return ++signOuts, true; });
  // A missing handler or a name made of blanks is turned down, so neither of these two calls
  // replaces the sign-out handler.
  EXPECT_FALSE(signer->takeOverAuthInvalidWithHandler(nullptr, "web"));
  EXPECT_FALSE(signer->takeOverAuthInvalidWithHandler([](const auto&) {}, " \t "));
  EXPECT_TRUE(signer->takeOverAuthInvalidWithHandler([&](const auto&) { ++takenOver; }, "web"));
  EXPECT_EQ(handleOffMain(*signer, serverError("UC/AUTH_INVALID_TOKEN")), 1);
  EXPECT_EQ(takenOver, 1);
  EXPECT_EQ(signOuts, 0);
}

TEST_F(UCDelegateObjectTest, MistimedTokenResynchronisesTheClock) {
  signIn();
  int syncs = 0;
  // Counts how often a mistimed refusal makes the clock ask the server for its time.
  signer->clock().setServerTimeSource([&](plat::Error*) -> std::optional<plat::Date> {
    ++syncs;
    return std::nullopt;  // the server gives no time: the clock stays as the error left it
  });
  signer->clock().setCurrentTime(plat::Date{1'800'000'000});
  EXPECT_EQ(handleOffMain(*signer, serverError("UC/AUTH_INVALID_TIMESTAMP", "2027-01-15T08:00:00.000+08:00")),
            0);
  EXPECT_EQ(syncs, 1);
  // Checks that the clock still has a base, not which one.
  EXPECT_TRUE(signer->clock().currentTime());

  // Without a server time in the answer the base is cleared: signing falls back to the device date.
  EXPECT_EQ(handleOffMain(*signer, serverError("UC/AUTH_INVALID_TIMESTAMP")), 0);
  EXPECT_EQ(syncs, 2);
  EXPECT_FALSE(signer->clock().currentTime());
}

}  // namespace
