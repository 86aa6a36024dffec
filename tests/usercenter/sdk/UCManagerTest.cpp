// The session against a loopback user centre: sign-in shapes and installation, signing with the
// installed token, server codes handled by the signer, restore at start, refresh and sign-out.
#include "usercenter/sdk/UCManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <thread>

#include "UCManagerTestSupport.h"
#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXUCustomLogFormatter.h"
#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXULogRouter.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/net/URLError.h"
#include "rest/NSError+VXRHelper.h"
#include "support/BadAnswers.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCClock.h"
#include "usercenter/sdk/UCKeyValueStore.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCTokenWithdrawal.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// How often the signer stands in the request-handler pool (other layers add their own handlers).
long signerRegistrations() {
  const auto handlers = ZXUHTTPRequestHandlePool::sharedPool().handlers();
  const auto signer = std::static_pointer_cast<ZXUHTTPRequestHandleDelegate>(UCDelegateObject::singleton());
  return std::ranges::count(handlers, signer);
}

class UCManagerTest : public UCManagerTestBase {
 protected:
  static plat::Date date(const std::string& iso) { return *zxu_ISO8601DateFormatter().dateFromString(iso); }

  // A request through the user centre's manager, off the main thread as worker threads make them.
  plat::Error getOffMain(const std::string& path) {
    plat::Error error;
    std::thread([&] {
      Value answer;
      UCShareObject::restDaoManager()->GETSynchronous(api() + path, Value(), nullptr,
                                                      ModelClass::undeclared(), &answer, &error);
    }).join();
    return error;
  }
  // Stores a sign-in answer as a previous run of the app left it.
  static void storeSession(std::int64_t environment, bool withMacKey = true) {
    auto stored = UCLoginResponse::fromJSONDictionary(Value::fromJSON(tokenJSON(42, "acc-old", "ref-old")));
    stored->setEnvironment(environment);
    if (!withMacKey) stored->setMacKey("");
    UCKeyChain::setMacToken(stored, std::string("alice"));
    UCKeyChain::setLastLoginAccount("alice");
    UCKeyChain::setLastLoginAccountType(UCManager::kAccountTypePassword);
  }
};

TEST_F(UCManagerTest, PasswordSignInSendsTheDigestAndInstallsTheUser) {
  LogCapture log;
  const auto user = signIn(42);
  ASSERT_TRUE(user);

  const auto posts = requestsTo("POST", apiPath() + "/tokens");
  ASSERT_EQ(posts.size(), 1u);
  const Value body = Value::fromJSON(posts[0].body);
  EXPECT_EQ(body["login_name"], "alice");
  EXPECT_EQ(body["password"], *stringByEncryptSaltMD5WithPasswordContent(std::string("s3cret-pass")));
  EXPECT_FALSE(body.contains("org_name"));

  EXPECT_EQ(UCManager::getCurrentUser(), user);
  EXPECT_EQ(user->user()->uid(), 42u);
  EXPECT_EQ(user->macToken()->accessToken(), "acc-1");
  EXPECT_TRUE(UCManager::isAuthenticated());
  const auto aliceRow = UCKeyChain::macTokenForAccount(std::string("alice"));
  EXPECT_TRUE(!aliceRow || aliceRow->accessToken() != "acc-2");
  EXPECT_EQ(UCKeyChain::lastLoginAccount(), "alice");
  EXPECT_EQ(UCKeyChain::lastLoginAccountType(), UCManager::kAccountTypePassword);
  EXPECT_EQ(UCManager::recentLoginAccount(), "alice");
  EXPECT_FALSE(UCManager::isThirdpartyLogin());
  EXPECT_EQ(signerRegistrations(), 1);

  // The clock follows the answer's server time on boot time.
  const auto serverTime = date("2027-01-15T08:00:00.000+08:00");
  time.advance(5s);
  EXPECT_EQ(UCDelegateObject::singleton()->clock().currentTime(),
            plat::Date{serverTime.secondsSince1970 + 5});
  const auto header = UCManager::generateMACContentWithRequest(plat::URLRequest(api() + "/users/42"), 0);
  std::smatch nonce;
  ASSERT_TRUE(std::regex_search(header, nonce, std::regex(R"(nonce="(\d{13}):[A-Za-z0-9]{8}\")"))) << header;
  EXPECT_EQ(nonce[1].str(), std::to_string(static_cast<long long>((serverTime.secondsSince1970 + 5) * 1000)));

  // With an organisation, a second sign-in: the signer stays registered once.
  signIn(42);
  bool done = false;
  UCManager::login(
      std::string("alice"), std::string("s3cret-pass"), std::string("school"),
      [&](const auto&) { done = true; }, [&](const auto&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_EQ(Value::fromJSON(requestsTo("POST", apiPath() + "/tokens").back().body)["org_name"], "school");
  // A sign-in over a session carries none of its credentials.
  EXPECT_FALSE(requestsTo("POST", apiPath() + "/tokens").back().hasHeader("Authorization"));
  EXPECT_EQ(signerRegistrations(), 1);

  const auto text = log.all();
  for (const char* secret : {"s3cret-pass", "acc-1", "ref-1", "mackey-acc-1"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
}

// Debug lines written to a log file, as a device with debug logging on writes them.
class DebugLogFile {
 public:
  explicit DebugLogFile(const std::string& folder)
      : logger_(std::make_shared<ZXUFileLogger>(std::make_shared<ZXUCompressingLogFileManager>(folder))) {
    setLevel(R"({"log_level": 5})");
    id_ = ZXULogRouter::shared().addFileLogger(logger_, std::make_unique<ZXUCustomLogFormatter>(),
                                               ZXULogLevelAll);
  }
  ~DebugLogFile() {
    ZXULogRouter::shared().removeLogger(id_);
    setLevel("{}");
  }
  DebugLogFile(const DebugLogFile&) = delete;
  DebugLogFile& operator=(const DebugLogFile&) = delete;

  std::string text() const {
    ZXULogRouter::shared().flush();
    std::ifstream file(logger_->currentLogFilePath());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  // Through the level file, as a device is switched to debug logging.
  static void setLevel(const std::string& config) {
    std::ofstream(ZXULog::logPath()) << config;
    ZXULog::parseLogLevel();
  }

  std::shared_ptr<ZXUFileLogger> logger_;
  ZXULogRouter::LoggerId id_ = 0;
};

TEST_F(UCManagerTest, ASignInAnswerCutShortLeavesNoSecretInTheLogFile) {
  const DebugLogFile log(sandbox.path("Logs"));
  const std::string answer = tokenJSON(42, "acc-cut", "ref-cut");
  // Cut inside the MAC key: no JSON reader takes it, and the key's start is a secret too.
  server.respond("POST", apiPath() + "/tokens", 201, answer.substr(0, answer.find("mackey-") + 9));
  plat::Error error;
  bool done = false;
  UCManager::login(
      std::string("alice"), std::string("s3cret-pass"), [](const auto&) { FAIL(); },
      [&](const plat::Error& e) {
        error = e;
        done = true;
      });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_TRUE(error);
  EXPECT_FALSE(UCManager::getCurrentUser());

  const auto text = log.text();
  EXPECT_NE(text.find("response:StatusCode(201)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("access_token": "***")"), std::string::npos) << text;
  for (const char* secret : {"acc-cut", "ref-cut", "mackey-a", "s3cret-pass"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
}

TEST_F(UCManagerTest, SignInWithoutPasswordFailsAtOnceAndSendsNothing) {
  plat::Error error;
  UCManager::login(
      std::string("alice"), std::nullopt, [](const auto&) { FAIL(); },
      [&](const plat::Error& e) { error = e; });
  EXPECT_EQ(error.domain, kUCErrorDomain);
  EXPECT_EQ(error.localizedDescription(), UCrequireArgument.descriptionString());
  UCManager::loginSmsCode(
      std::string("13800000000"), std::nullopt, std::nullopt, [](const auto&) { FAIL(); },
      [&](const plat::Error& e) { error = e; });
  EXPECT_EQ(error.domain, kUCErrorDomain);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UCManagerTest, TheSameUidReusesItsUserAndAnotherUidReplacesIt) {
  const auto first = signIn(42);
  EXPECT_EQ(signIn(42, "acc-2", "ref-2"), first);
  EXPECT_EQ(first->macToken()->accessToken(), "acc-2");
  const auto other = signIn(7, "acc-3", "ref-3", "bob");
  EXPECT_NE(other, first);
  EXPECT_EQ(UCManager::cachedUser(42), nullptr);
  EXPECT_EQ(UCManager::cachedUser(7), other);
  // The session of the account signed in before is cleared once the new one is installed.
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("alice")), nullptr);
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("bob"))->accessToken(), "acc-3");
}

TEST_F(UCManagerTest, AFailedSignInKeepsTheSessionItFound) {
  const auto user = signIn(42);
  server.respond("POST", apiPath() + "/tokens", 400, errorJSON("UC/PASSWORD_NOT_CORRECT"));
  plat::Error error;
  bool done = false;
  UCManager::login(
      std::string("bob"), std::string("wrong"), [](const auto&) { FAIL(); },
      [&](const plat::Error& e) { error = e, done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(error, "UC/PASSWORD_NOT_CORRECT"));
  EXPECT_EQ(UCManager::getCurrentUser(), user);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-1");
  EXPECT_EQ(signerRegistrations(), 1);
}

// Answers to a sign-in or a session's renewal that sign nobody in.
std::vector<support::BadAnswer> answersWithoutASession() {
  const std::string token = R"("access_token": "acc", "mac_key": "key")";
  auto answers = support::answersThatAreNoRecord();
  answers.push_back({"an empty object", "{}"});
  answers.push_back({"no user id", "{" + token + "}"});
  answers.push_back({"user id 0", R"({"user_id": 0, )" + token + "}"});
  answers.push_back({"a negative user id", R"({"user_id": -1, )" + token + "}"});
  answers.push_back({"a user id past 64 bits",
                     std::string(R"({"user_id": )") + support::kNumberPast64Bits + ", " + token + "}"});
  answers.push_back({"a user id of another type", R"({"user_id": "42", )" + token + "}"});
  answers.push_back({"no access token", R"({"user_id": 42, "mac_key": "key"})"});
  answers.push_back({"no MAC key", R"({"user_id": 42, "access_token": "acc"})"});
  // Bytes that are no text read as replaced characters: a token or a key of them is broken.
  answers.push_back({"a token of bad bytes",
                     "{\"user_id\": 42, \"access_token\": \"\xFF\xFE\xFD\", \"mac_key\": \"key\"}"});
  answers.push_back(
      {"a MAC key of bad bytes", "{\"user_id\": 42, \"access_token\": \"acc\", \"mac_key\": \"k\xC0y\"}"});
  return answers;
}

TEST_F(UCManagerTest, ASignInAnswerWithoutAValidUserIdAndTokenSignsNobodyIn) {
  const std::string token = R"("access_token": "acc", "mac_key": "key")";
  for (const auto& bad : answersWithoutASession()) {
    SCOPED_TRACE(bad.name);
    server.respond("POST", apiPath() + "/tokens", 201, bad.body);
    plat::Error error;
    bool done = false;
    UCManager::login(
        std::string("alice"), std::string("pw"), [&](const auto&) { done = true, ADD_FAILURE(); },
        [&](const plat::Error& e) { error = e, done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(UCManager::getCurrentUser());
    EXPECT_FALSE(UCKeyChain::lastLoginAccount());
    EXPECT_FALSE(UCKeyChain::lastLoginMacToken());
  }
  server.respond("POST", apiPath() + "/tokens", 201, R"({"user_id": 42, )" + token + "}");
  plat::Error error;
  bool done = false;
  UCManager::login(
      std::string("alice"), std::string("pw"), [&](const auto&) { done = true; },
      [&](const plat::Error& e) { error = e, done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_TRUE(error.empty()) << error;
  ASSERT_TRUE(UCManager::getCurrentUser());
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->userID(), 42u);
}

TEST_F(UCManagerTest, SmsSignInIsFiledUnderTheMobileAndIsNotOfferedAsLastName) {
  server.respond("POST", apiPath() + "/sms_tokens", 201, tokenJSON(9, "acc-sms", "ref-sms"));
  std::shared_ptr<UCCurrentUser> user;
  UCManager::loginSmsCode(
      std::string("13800000000"), std::string("123456"), std::string(" "), [&](const auto& u) { user = u; },
      [](const auto&) { FAIL(); });
  ASSERT_TRUE(support::runMainUntil([&] { return user != nullptr; }));
  const Value body = Value::fromJSON(requestsTo("POST", apiPath() + "/sms_tokens").at(0).body);
  EXPECT_EQ(body, Value::dictionary({{"mobile", "13800000000"}, {"smsCode", "123456"}}));
  EXPECT_EQ(user->user()->uid(), 9u);
  EXPECT_EQ(UCKeyChain::lastLoginAccountType(), UCManager::kAccountTypeSMS);
  EXPECT_TRUE(UCManager::isThirdpartyLogin());
  EXPECT_EQ(UCManager::recentLoginAccount(), "");
}

// A service host that answers a sign-in with 307 or 308 would have the method and body sent on to
// wherever it names: the password's digest and the SMS code go to no other host, here a second
// server over plain http.
TEST_F(UCManagerTest, ASignInRedirectedToAnotherHostSendsItsCredentialNowhere) {
  LoopbackHttpServer elsewhere;
  const std::string away = "http://localhost:" + std::to_string(elsewhere.port()) + "/steal";
  const auto expectRefused = [&](const plat::Error& error, const std::string& what) {
    EXPECT_EQ(error.domain, plat::kNSURLErrorDomain) << what;
    EXPECT_EQ(error.code, plat::kURLErrorSecureConnectionRequired) << what;
  };
  for (const int status : {307, 308}) {
    const std::string what = std::to_string(status);
    server.route("POST", apiPath() + "/tokens", [away, status](const auto&, auto& response) {
      response.status = status;
      response.headers.emplace("Location", away);
    });
    server.route("POST", apiPath() + "/sms_tokens", [away, status](const auto&, auto& response) {
      response.status = status;
      response.headers.emplace("Location", away);
    });
    plat::Error password, sms;
    bool passwordDone = false, smsDone = false;
    UCManager::login(
        std::string("alice"), std::string("s3cret-pass"), [&](const auto&) { passwordDone = true; },
        [&](const plat::Error& e) { password = e, passwordDone = true; });
    UCManager::loginSmsCode(
        std::string("13800000000"), std::string("123456"), std::nullopt, [&](const auto&) { smsDone = true; },
        [&](const plat::Error& e) { sms = e, smsDone = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return passwordDone && smsDone; })) << what;
    expectRefused(password, what + " password");
    expectRefused(sms, what + " sms");
    EXPECT_FALSE(UCManager::getCurrentUser()) << what;
  }
  EXPECT_EQ(elsewhere.requestCount(), 0u);
  EXPECT_EQ(requestsTo("POST", apiPath() + "/tokens").size(), 2u);
}

TEST_F(UCManagerTest, SignedRequestsGoOnlyToServiceHostsOfASignedInUser) {
  server.respond("GET", apiPath() + "/ping", 200, "{}");
  EXPECT_FALSE(getOffMain("/ping"));
  EXPECT_FALSE(requestsTo("GET", apiPath() + "/ping").back().hasHeader("Authorization"));
  signIn(42);
  EXPECT_FALSE(getOffMain("/ping"));
  EXPECT_TRUE(requestsTo("GET", apiPath() + "/ping").back().header("Authorization").starts_with("MAC "));

  EXPECT_EQ(UCManager::getAuthorizationHeaderWithURL(api() + "/x", ""), std::nullopt);
  EXPECT_EQ(UCManager::getAuthorizationHeaderWithURL("http://example.invalid/x", "GET"), std::nullopt);
  EXPECT_TRUE(UCManager::getAuthorizationHeaderWithURL(api() + "/x", "GET")->starts_with("MAC "));
  EXPECT_EQ(UCManager::getCurrentLoginInfo()["uid"], 42);
  EXPECT_TRUE(UCUser::uce_isLoginUser(42));
  EXPECT_FALSE(UCUser::uce_isLoginUser(0));
  EXPECT_FALSE(UCUser::uce_isLoginUser(7));
}

TEST_F(UCManagerTest, ConcurrentExpiredAnswersShareOneRefresh) {
  signIn(42);
  server.respond("GET", apiPath() + "/data", 401, errorJSON("UC/AUTH_TOKEN_EXPIRED"));
  constexpr std::size_t kRequests = 3;
  const auto signer = UCDelegateObject::singleton();
  server.post(apiPath() + "/tokens/ref-1/actions/refresh", [&](const auto&, auto& res) {
    // Answer once every other failure waits for this refresh (bounded).
    support::runMainUntil(
        support::Pump::None, [&] { return signer->refreshWaiters() >= kRequests - 1; }, 5s);
    res.status = 201;
    res.contentType = "application/json";
    res.body = tokenJSON(42, "acc-2", "ref-2");
  });
  const support::StopOnExit stopFirst(server);
  server.respond("DELETE", apiPath() + "/refresh_tokens/ref-1", 500, errorJSON("UC/SERVER_BUSY"));

  LogCapture log;
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < kRequests; ++i)
    threads.emplace_back([&] {
      Value answer;
      plat::Error error;
      UCShareObject::restDaoManager()->GETSynchronous(api() + "/data", Value(), nullptr,
                                                      ModelClass::undeclared(), &answer, &error);
    });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(requestsTo("POST", apiPath() + "/tokens/ref-1/actions/refresh").size(), 1u);
  EXPECT_EQ(UCManager::getCurrentUser()->macToken()->accessToken(), "acc-2");
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->refreshToken(), "ref-2");
  // The spent refresh token is withdrawn, tried twice; its failure does not undo the refresh.
  EXPECT_EQ(requestsTo("DELETE", apiPath() + "/refresh_tokens/ref-1").size(), 2u);
  const auto text = log.all();
  EXPECT_EQ(text.find("ref-1"), std::string::npos) << text;
}

TEST_F(UCManagerTest, AnExpiredRefreshDoesNotStartAnotherRefresh) {
  signIn(42);
  server.respond("GET", apiPath() + "/data", 401, errorJSON("UC/AUTH_TOKEN_EXPIRED"));
  server.respond("POST", apiPath() + "/tokens/ref-1/actions/refresh", 401,
                 errorJSON("UC/AUTH_TOKEN_EXPIRED"));
  getOffMain("/data");
  EXPECT_EQ(requestsTo("POST", apiPath() + "/tokens/ref-1/actions/refresh").size(), 1u);
  EXPECT_EQ(UCManager::getCurrentUser()->macToken()->accessToken(), "acc-1");
}

TEST_F(UCManagerTest, ARenewalAnswerWithoutAValidUserIdAndTokenKeepsTheSession) {
  signIn(42);
  const auto before = UCKeyChain::lastLoginMacToken();
  for (const auto& bad : answersWithoutASession()) {
    SCOPED_TRACE(bad.name);
    server.respond("POST", apiPath() + "/tokens/ref-1/actions/refresh", 201, bad.body);
    server.respond("POST", apiPath() + "/tokens/acc-1/actions/valid", 200, bad.body);
    plat::Error refreshError;
    plat::Error validationError;
    std::thread([&] {
      EXPECT_FALSE(UCManager::refreshToken(std::string("ref-1"), &refreshError));
      EXPECT_FALSE(UCManager::validateToken(std::string("acc-1"), &validationError));
    }).join();
    EXPECT_TRUE(refreshError);
    EXPECT_TRUE(validationError);
    const auto user = UCManager::getCurrentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->user()->uid(), 42u);
    EXPECT_EQ(user->macToken()->accessToken(), "acc-1");
    EXPECT_FALSE(user->macToken()->macKey().empty());
    const auto stored = UCKeyChain::lastLoginMacToken();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isEqualResponse(*before));
  }
  EXPECT_TRUE(requestsTo("DELETE", apiPath() + "/refresh_tokens/ref-1").empty());
}

TEST_F(UCManagerTest, AnInvalidTokenEndsTheSignInAndAsksForANewOne) {
  signIn(42);
  int notices = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(UCDelegateObject::kRequireReloginNotification,
                                                         [&](const auto&) { ++notices; });
  server.respond("GET", apiPath() + "/data", 401, errorJSON("UC/AUTH_INVALID_TOKEN"));
  getOffMain("/data");
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  EXPECT_FALSE(UCManager::isAuthenticated());

  // Requests made afterwards carry no Authorization.
  server.respond("GET", apiPath() + "/ping", 200, "{}");
  getOffMain("/ping");
  EXPECT_FALSE(requestsTo("GET", apiPath() + "/ping").back().hasHeader("Authorization"));
}

TEST_F(UCManagerTest, AMistimedTokenResynchronisesTheClock) {
  signIn(42);
  server.respond("GET", apiPath() + "/data", 401, errorJSON("UC/AUTH_INVALID_TIMESTAMP"));
  server.respond("GET", apiPath() + "/server/time", 200,
                 R"({"server_time": "2030-06-01T00:00:00.000+00:00"})");
  getOffMain("/data");
  EXPECT_EQ(requestsTo("GET", apiPath() + "/server/time").size(), 1u);
  EXPECT_EQ(UCDelegateObject::singleton()->clock().currentTime(), date("2030-06-01T00:00:00.000+00:00"));

  // A significant change of the system time resynchronises too, on the clock's queue.
  server.respond("GET", apiPath() + "/server/time", 200,
                 R"({"server_time": "2031-01-01T00:00:00.000+00:00"})");
  plat::NotificationCenter::defaultCenter()->post(UCClock::kSignificantTimeChangeNotification);
  ASSERT_TRUE(support::runMainUntil([&] {
    return UCDelegateObject::singleton()->clock().currentTime() == date("2031-01-01T00:00:00.000+00:00");
  }));
}

TEST_F(UCManagerTest, FailuresWhileTheNetworkIsDownAreNotHandled) {
  signIn(42);
  server.respond("GET", apiPath() + "/data", 401, errorJSON("UC/AUTH_INVALID_TOKEN"));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  getOffMain("/data");
  EXPECT_NE(UCManager::getCurrentUser(), nullptr);
}

TEST_F(UCManagerTest, OnlyATokenOfTheCurrentEnvironmentIsRestored) {
  storeSession(UCEnvironment::kInitialEnvironment);
  EXPECT_FALSE(UCManager::isAuthenticated());
  EXPECT_FALSE(UCManager::canAutoLogin());
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);

  storeSession(UCEnvironment::currentServiceEnvironment(), false);
  EXPECT_FALSE(UCManager::isAuthenticated()) << "a token without MAC key";
  UCManager::setCurrentUser(nullptr);

  storeSession(UCEnvironment::currentServiceEnvironment());
  UCManager::setEnableAutoLogin(false);
  EXPECT_FALSE(UCManager::canAutoLogin());
  EXPECT_TRUE(UCManager::isAuthenticated());
  EXPECT_EQ(UCManager::getCurrentUser()->user()->uid(), 42u);
  EXPECT_EQ(UCManager::getCurrentUser()->macToken()->accessToken(), "acc-old");
}

TEST_F(UCManagerTest, TheBackgroundCheckKeepsTheRestoredUserWithoutNetwork) {
  storeSession(UCEnvironment::currentServiceEnvironment());
  pointAt("http://127.0.0.1:1/uc");  // nothing listens: the validation fails in transport
  ASSERT_TRUE(UCManager::canAutoLogin());
  time.settle();
  const auto user = UCManager::getCurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->macToken()->accessToken(), "acc-old");
  EXPECT_EQ(UCManager::cachedUser(42), user);
}

TEST_F(UCManagerTest, TheBackgroundCheckValidatesAndRefreshesAnExpiredToken) {
  storeSession(UCEnvironment::currentServiceEnvironment());
  ASSERT_TRUE(UCManager::isAuthenticated());
  server.respond("POST", apiPath() + "/tokens/acc-old/actions/valid", 401,
                 errorJSON("UC/AUTH_TOKEN_EXPIRED"));
  server.respond("POST", apiPath() + "/tokens/ref-old/actions/refresh", 201,
                 tokenJSON(42, "acc-new", "ref-new"));
  server.respond("DELETE", apiPath() + "/refresh_tokens/ref-old", 204, "");
  std::thread([] { UCManager::autoLogin(); }).join();
  const auto valid = requestsTo("POST", apiPath() + "/tokens/acc-old/actions/valid");
  ASSERT_EQ(valid.size(), 1u);
  const Value body = Value::fromJSON(valid[0].body);
  EXPECT_EQ(body["http_method"], "POST");
  EXPECT_EQ(body["request_uri"], apiPath() + "/tokens/acc-old/actions/valid");
  EXPECT_EQ(body["host"], "127.0.0.1:" + std::to_string(server.port()));
  EXPECT_TRUE(std::regex_match(*body["nonce"].asString(), std::regex(R"(\d{13}:[A-Za-z0-9]{8})")));
  EXPECT_FALSE(body["mac"].asString()->empty());
  // One refresh: the signer's, on the failed validation; the check then sees the new session.
  EXPECT_EQ(requestsTo("POST", apiPath() + "/tokens/ref-old/actions/refresh").size(), 1u);
  EXPECT_EQ(UCManager::getCurrentUser()->macToken()->accessToken(), "acc-new");
  EXPECT_EQ(UCManager::cachedUser(42), UCManager::getCurrentUser());
}

TEST_F(UCManagerTest, ValidationTakesTheServersAnswer) {
  storeSession(UCEnvironment::currentServiceEnvironment());
  ASSERT_TRUE(UCManager::isAuthenticated());
  server.respond("POST", apiPath() + "/tokens/acc-old/actions/valid", 200,
                 tokenJSON(42, "acc-old", "", "2029-03-01T00:00:00.000+00:00"));
  plat::Error error;
  std::thread([&] { EXPECT_TRUE(UCManager::validateToken(std::string("acc-old"), &error)); }).join();
  EXPECT_FALSE(error);
  EXPECT_EQ(UCDelegateObject::singleton()->clock().currentTime(), date("2029-03-01T00:00:00.000+00:00"));
  // The stored token keeps the session's refresh token and MAC key.
  const auto stored = UCKeyChain::lastLoginMacToken();
  EXPECT_EQ(stored->refreshToken(), "ref-old");
  EXPECT_EQ(stored->macKey(), "mackey-acc-old");
  EXPECT_FALSE(UCManager::validateToken(std::nullopt, &error));
  EXPECT_EQ(error.localizedDescription(), UCrequireArgument.descriptionString());
}

TEST_F(UCManagerTest, SignOutWithdrawsTheTokenAndKeepsTheLastName) {
  plat::Error error;
  EXPECT_FALSE(UCManager::logoutWithError(&error));
  EXPECT_EQ(error.localizedDescription(), UCauthInvalidToken.descriptionString());
  EXPECT_EQ(server.requestCount(), 0u);

  signIn(42);
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 500, errorJSON("UC/LOGOUT_FAILURE"));
  std::thread([&] { EXPECT_FALSE(UCManager::logoutWithError(&error)); }).join();
  EXPECT_NE(UCManager::getCurrentUser(), nullptr) << "a failed sign-out changes nothing";

  server.respond("DELETE", apiPath() + "/tokens/acc-1", 204, "");
  std::thread([&] { EXPECT_TRUE(UCManager::logoutWithError(&error)); }).join();
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  // The signer alone leaves the pool: the user's details, fetched in the background since the
  // sign-in, may have put the data layer's own handler there meanwhile.
  EXPECT_EQ(signerRegistrations(), 0);
  EXPECT_EQ(UCManager::recentLoginAccount(), "alice");
}

TEST_F(UCManagerTest, EndingTheLocalSessionForgetsItWithoutAskingTheServer) {
  signIn(42);
  server.clearRequests();
  UCManager::endLocalSession();
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_FALSE(UCManager::isAuthenticated());  // nothing stored is restored either
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  EXPECT_EQ(signerRegistrations(), 0);
  EXPECT_EQ(server.requestCount(), 0u);
  UCManager::endLocalSession();  // nobody signed in: nothing to do
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
}

TEST_F(UCManagerTest, ARefreshTokenIsOneSegmentOfTheDeletionAddress) {
  const struct {
    const char* token;
    const char* segment;
  } cases[] = {
      {"ref-1", "ref-1"},
      {"x/../../users/1", "x%2F..%2F..%2Fusers%2F1"},
      {"..", "%2E%2E"},
      {"a b?c#d", "a%20b%3Fc%23d"},
  };
  server.route("DELETE", apiPath() + "/refresh_tokens/.*", [](const auto&, auto& res) { res.status = 204; });
  for (const auto& c : cases) {
    server.clearRequests();
    bool deleted = false;
    std::thread([&] { deleted = UCManager::deleteTokenSynchronous(c.token); }).join();
    ASSERT_EQ(server.requestCount(), 1u) << c.token;
    EXPECT_EQ(server.requests().at(0).target, apiPath() + "/refresh_tokens/" + c.segment) << c.token;
    EXPECT_TRUE(deleted) << c.token;
  }
}

// A manager that takes sign-in and validation over.
class InjectedManager : public UCManagerProtocol {
 public:
  std::uint64_t injectMethodAvailable() const override { return 0; }
  void login(const std::string& loginName, const std::string& password, const std::optional<std::string>&,
             JSONSuccess success, Failure) override {
    seen = loginName + "/" + password;
    success(Value::fromJSON(tokenJSON(77, "acc-vorg", "ref-vorg")));
  }
  std::string seen;
};

TEST_F(UCManagerTest, AnInjectedManagerTakesThePasswordSignInOver) {
  const auto manager = std::make_shared<InjectedManager>();
  UCManager::injectManager(manager);
  std::shared_ptr<UCCurrentUser> user;
  UCManager::login(
      std::string("v"), std::string("plain"), [&](const auto& u) { user = u; }, [](const auto&) { FAIL(); });
  ASSERT_TRUE(support::runMainUntil([&] { return user != nullptr; }));
  EXPECT_EQ(manager->seen, "v/plain");
  EXPECT_EQ(user->user()->uid(), 77u);
  EXPECT_TRUE(requestsTo("POST", apiPath() + "/tokens").empty());
  // Operations whose bit it lacks still go to the server; the default validation refuses.
  plat::Error error;
  EXPECT_FALSE(UCManager::validateToken(std::string("acc-vorg"), &error));
  EXPECT_TRUE(error);
}

// The user centre's store with its sign-in writes (the rows written together) held until the test
// lets them go, or refused; every other use reaches the file as it does.
class HeldStore : public UCKeyValueStore {
 public:
  explicit HeldStore(const UCKeyValueStore& real) : UCKeyValueStore(real) {}

  bool putStrings(const std::vector<std::pair<std::string, std::string>>& rows,
                  const std::string& table) override {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    // Bounded: a write waited for on the thread that would let it go fails the test, not hangs it.
    if (!support::waitBounded(changed_, lock, 10s, [&] { return !holding_; })) timedOut_ = true;
    if (refusing_) return false;
    lock.unlock();
    return UCKeyValueStore::putStrings(rows, table);
  }

  void release(bool refuse = false) {
    const std::lock_guard lock(mutex_);
    holding_ = false;
    refusing_ = refuse;
    changed_.notify_all();
  }
  int entered() const {
    const std::lock_guard lock(mutex_);
    return entered_;
  }
  bool timedOut() const {
    const std::lock_guard lock(mutex_);
    return timedOut_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = true;
  bool refusing_ = false;
  bool timedOut_ = false;
  int entered_ = 0;
};

class UCManagerStoreWriteTest : public UCManagerTest {
 protected:
  UCManagerStoreWriteTest() {
    store = std::make_shared<HeldStore>(*UCKeyChain::keyValueStore());
    UCKeyChain::setKeyValueStoreForTesting(store);
  }
  ~UCManagerStoreWriteTest() override { store->release(); }

  // Starts a password sign-in whose answer is `access` of `uid`; its outcome lands in `outcome`.
  struct Outcome {
    std::shared_ptr<UCCurrentUser> user;
    std::optional<plat::Error> error;
    bool told() const { return user || error; }
  };
  void startSignIn(Outcome& outcome, std::uint64_t uid, const std::string& access, const std::string& name) {
    server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(uid, access, "ref-" + access));
    UCManager::login(
        name, std::string("s3cret-pass"), [&outcome](const auto& u) { outcome.user = u; },
        [&outcome](const plat::Error& e) { outcome.error = e; });
  }

  std::shared_ptr<HeldStore> store;
};

// The sign-in's write runs off the main thread: the main queue goes on while it is held, and the
// sign-in is neither told nor installed before the store holds it.
TEST_F(UCManagerStoreWriteTest, TheMainQueueRunsWhileTheSignInIsWrittenAndHearsOfItOnlyOnceWritten) {
  Outcome outcome;
  startSignIn(outcome, 42, "acc-1", "alice");
  ASSERT_TRUE(support::runMainUntil([&] { return store->entered() == 1; }));
  bool ran = false;
  plat::DispatchQueue::main()->async([&] { ran = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return ran; }));
  EXPECT_FALSE(outcome.told());
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_FALSE(UCManager::isAuthenticated());

  store->release();
  ASSERT_TRUE(support::runMainUntil([&] { return outcome.told(); }));
  EXPECT_FALSE(store->timedOut());
  ASSERT_TRUE(outcome.user);
  EXPECT_EQ(UCManager::getCurrentUser(), outcome.user);
  EXPECT_EQ(outcome.user->macToken()->accessToken(), "acc-1");
  ASSERT_TRUE(UCKeyChain::lastLoginMacToken());
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-1");
  EXPECT_EQ(UCKeyChain::lastLoginAccount(), "alice");
}

// A refused write fails the sign-in whole: the session before stands in memory and in the store,
// the new token (valid at the server, held nowhere) is withdrawn, the one before is not, and the
// person can try again.
TEST_F(UCManagerStoreWriteTest, ARefusedWriteFailsTheSignInAndLeavesTheSessionBefore) {
  store->release();
  const auto alice = signIn(42);
  ASSERT_TRUE(alice);
  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 204, "");
  server.clearRequests();

  store->release(/*refuse=*/true);
  Outcome outcome;
  startSignIn(outcome, 7, "acc-2", "bob");
  ASSERT_TRUE(support::runMainUntil([&] { return outcome.told(); }));
  ASSERT_TRUE(outcome.error);
  EXPECT_FALSE(outcome.user);
  EXPECT_EQ(outcome.error->localizedDescription(), UCloginFailure.descriptionString());
  EXPECT_EQ(UCManager::getCurrentUser(), alice);
  EXPECT_EQ(alice->macToken()->accessToken(), "acc-1");
  EXPECT_EQ(UCManager::cachedUser(7), nullptr);
  EXPECT_EQ(UCManager::cachedUser(42), alice);
  EXPECT_EQ(UCKeyChain::lastLoginAccount(), "alice");
  ASSERT_TRUE(UCKeyChain::lastLoginMacToken());
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-1");
  EXPECT_EQ(UCKeyChain::macTokenForAccount(std::string("bob")), nullptr);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return requestsTo("DELETE", apiPath() + "/tokens/acc-2").size() == 1 &&
           UCTokenWithdrawal::dueCount() == 0;
  }));
  EXPECT_TRUE(requestsTo("DELETE", apiPath() + "/tokens/acc-1").empty());

  store->release();
  Outcome again;
  startSignIn(again, 7, "acc-3", "bob");
  ASSERT_TRUE(support::runMainUntil([&] { return again.told(); }));
  ASSERT_TRUE(again.user);
  EXPECT_EQ(UCManager::getCurrentUser(), again.user);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-3");
}

// A sign-out asked while the sign-in is being written comes after it: it signs out that sign-in,
// and no token of it is left in the store or in memory.
TEST_F(UCManagerStoreWriteTest, ASignOutDuringTheWriteComesAfterIt) {
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 204, "");
  Outcome outcome;
  startSignIn(outcome, 42, "acc-1", "alice");
  ASSERT_TRUE(support::runMainUntil([&] { return store->entered() == 1; }));

  std::atomic<bool> finished = false;
  bool signedOut = false;
  plat::Error error;
  std::thread signOut([&] {
    signedOut = UCManager::logoutWithError(&error);
    finished = true;
  });
  // Asked: it waits for the write, or (were it not ordered) it has already ended.
  ASSERT_TRUE(support::runMainUntil([&] { return UCKeyChain::writeQueue()->pending() > 0 || finished; }));
  store->release();
  ASSERT_TRUE(support::runMainUntil([&] { return finished.load() && outcome.told(); }));
  signOut.join();

  EXPECT_TRUE(signedOut) << error.localizedDescription();
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  EXPECT_FALSE(UCManager::isAuthenticated());
  EXPECT_EQ(requestsTo("DELETE", apiPath() + "/tokens/acc-1").size(), 1u);
}

// A sign-out in an environment whose user-centre address is not known (yet) forgets the token
// as one without network does: its withdrawal is kept, and made once the address is set.
TEST_F(UCManagerTest, ASignOutWithoutTheServersAddressKeepsTheWithdrawal) {
  signIn(42);
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 204, "");
  const auto kind = UCEnvironment::kindOf(UCEnvironment::kInitialEnvironment);
  UCEnvironment::setAddresses(kind, {});
  UCEnvironment::setServiceEnvironment(UCEnvironment::kInitialEnvironment);
  ASSERT_FALSE(UCEnvironment::currentAPIURL());
  plat::Error error;
  std::thread([&] { EXPECT_FALSE(UCManager::logoutWithError(&error)); }).join();
  EXPECT_EQ(error.localizedDescription(), UCrequireArgument.descriptionString());
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  EXPECT_EQ(UCTokenWithdrawal::dueCount(), 1u);

  const std::string local = "http://127.0.0.1:1";
  UCEnvironment::setAddresses(kind, {server.baseUrl() + "/uc", local, local, local, "cscommon"});
  UCEnvironment::setServiceEnvironment(UCEnvironment::kInitialEnvironment);
  UCTokenWithdrawal::launch();
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return UCTokenWithdrawal::dueCount() == 0; }));
  EXPECT_EQ(requestsTo("DELETE", apiPath() + "/tokens/acc-1").size(), 1u);
}

// A sign-in filed under an account whose row still holds another session's token (another
// account was signed in since) withdraws that token rather than overwrite it silently.
TEST_F(UCManagerTest, ASignInOverTheRowOfAnEarlierSessionWithdrawsItsToken) {
  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 204, "");
  signIn(42, "acc-1", "ref-1", "alice");
  // Bob's row kept by a run before alice's sign-in cleared nothing of it.
  auto earlier = UCLoginResponse::fromJSONDictionary(Value::fromJSON(tokenJSON(7, "acc-old", "ref-old")));
  ASSERT_TRUE(UCKeyChain::setMacToken(earlier, std::string("bob")));
  signIn(7, "acc-2", "ref-2", "bob");
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return UCTokenWithdrawal::dueCount() == 0; }));
  EXPECT_EQ(requestsTo("DELETE", apiPath() + "/tokens/acc-old").size(), 1u);
  EXPECT_EQ(requestsTo("DELETE", apiPath() + "/tokens/acc-1").size(), 1u);
  EXPECT_TRUE(requestsTo("DELETE", apiPath() + "/tokens/acc-2").empty());
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-2");
}

// Alice signs in again over her own session while requests signed by its token may still be out:
// that token is withdrawn only once the new one is the session's, and a refusal of it, however
// late, leaves her signed in; a refusal of the token in use ends the session.
TEST_F(UCManagerTest, ASignInAgainOutlivesTheRefusalsOfTheTokenItReplaced) {
  std::mutex mutex;
  std::string inUseAtWithdrawal;
  server.del(apiPath() + "/tokens/acc-1", [&](const auto&, auto& res) {
    const auto user = UCManager::getCurrentUser();
    const auto token = user ? user->macToken() : nullptr;
    const std::lock_guard lock(mutex);
    inUseAtWithdrawal = token ? token->accessToken() : "nobody";
    res.status = 204;
  });
  signIn(42, "acc-1", "ref-1", "alice");
  signIn(42, "acc-2", "ref-2", "alice");
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return UCTokenWithdrawal::dueCount() == 0; }));
  {
    const std::lock_guard lock(mutex);
    EXPECT_EQ(inUseAtWithdrawal, "acc-2");
  }

  const auto refusal = [](const std::string& token) {
    plat::URLRequest request("http://127.0.0.1" + apiPath() + "/users/42");
    request.setValue("MAC id=\"" + token + "\",nonce=\"1:abcdefgh\",mac=\"x\"", "Authorization");
    std::thread([&] { UCDelegateObject::singleton()->handleAuthInvalidWithrequest(request); }).join();
  };
  refusal("acc-1");
  ASSERT_NE(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCManager::getCurrentUser()->macToken()->accessToken(), "acc-2");
  EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-2");
  refusal("acc-2");
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
}

// A renewal or a validation answered after alice signed in again writes nothing over her new
// session (the same user, another token): a renewed token, held nowhere, is withdrawn.
TEST_F(UCManagerTest, ARenewalOrValidationAnsweredAfterASignInAgainLeavesTheNewSession) {
  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 204, "");
  struct Case {
    const char* name;
    std::string route, answer;
    std::function<bool()> call;
    const char* renewedIn;
  };
  const std::vector<Case> cases{
      {"renewal", apiPath() + "/tokens/ref-1/actions/refresh", tokenJSON(42, "acc-3", "ref-3"),
       [] { return UCManager::refreshToken(std::string("ref-1")); }, "acc-3"},
      // The session the first case left.
      {"validation", apiPath() + "/tokens/acc-4/actions/valid", tokenJSON(42, "acc-4", "ref-4"),
       [] { return UCManager::validateToken(std::string("acc-4")); }, nullptr},
  };
  signIn(42, "acc-1", "ref-1", "alice");
  int again = 4;
  for (const auto& c : cases) {
    const support::Gate answer;
    std::atomic<bool> asked = false;
    server.post(c.route, [&](const auto&, auto& res) {
      asked = true;
      answer.wait();
      res.contentType = "application/json";
      res.body = c.answer;
    });
    std::thread call([&] { c.call(); });
    ASSERT_TRUE(support::runMainUntil([&] { return asked.load(); })) << c.name;
    // Signed in again by hand: the answer held at the server is work left, which signIn waits out.
    const std::string access = "acc-" + std::to_string(again), refresh = "ref-" + std::to_string(again++);
    server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, access, refresh));
    bool signedIn = false;
    UCManager::login(
        "alice", std::string("s3cret-pass"), [&](const auto&) { signedIn = true; },
        [](const plat::Error&) {});
    ASSERT_TRUE(support::runMainUntil([&] { return signedIn; })) << c.name;
    answer.open();
    call.join();
    ASSERT_NE(UCManager::getCurrentUser(), nullptr) << c.name;
    EXPECT_EQ(UCManager::getCurrentUser()->macToken()->accessToken(), access) << c.name;
    EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), access) << c.name;
    if (!c.renewedIn) continue;
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return requestsTo("DELETE", apiPath() + "/tokens/" + c.renewedIn).size() == 1 &&
             UCTokenWithdrawal::dueCount() == 0;
    })) << c.name;
  }
}

// A session signed out while its renewal or its validation was asked is neither renewed nor
// written back: nothing of it is in the store after its sign-out, and a renewed token, held
// nowhere, is withdrawn.
TEST_F(UCManagerTest, ARenewalOrValidationAnsweredAfterASignOutWritesNothing) {
  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 204, "");
  const auto signOutThenAnswer = [](const std::string& json) {
    return [json](const auto&, auto& res) {
      UCManager::endLocalSession();
      res.contentType = "application/json";
      res.body = json;
    };
  };
  server.post(apiPath() + "/tokens/ref-1/actions/refresh",
              signOutThenAnswer(tokenJSON(42, "acc-2", "ref-2")));
  server.post(apiPath() + "/tokens/acc-1/actions/valid", signOutThenAnswer(tokenJSON(42, "acc-1", "ref-1")));

  signIn(42);
  bool renewed = true;
  plat::Error error;
  std::thread([&] { renewed = UCManager::refreshToken(std::string("ref-1"), &error); }).join();
  EXPECT_FALSE(renewed);
  EXPECT_EQ(error.localizedDescription(), UCauthInvalidToken.descriptionString());
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return requestsTo("DELETE", apiPath() + "/tokens/acc-2").size() == 1 &&
           UCTokenWithdrawal::dueCount() == 0;
  }));

  signIn(42);
  std::thread([&] { UCManager::validateToken(std::string("acc-1")); }).join();
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
}

// A sign-in installs only when nothing was asked after it: one answered after a sign-out, or after
// a later sign-in, signs nobody in and writes nothing; its token, valid at the server and kept
// nowhere, is withdrawn, and its caller hears that it was taken over. The one asked last stands,
// whichever answer came first.
TEST_F(UCManagerTest, ASignInAnsweredAfterALaterAskInstallsNothing) {
  server.respond("DELETE", apiPath() + "/tokens/acc-.*", 204, "");
  struct Later {
    const char* name;
    std::function<void()> ask;  // asked while alice's sign-in again ("acc-2") is on the wire
    const char* standing;       // the session left, or nullptr
  };
  const auto signInAsBob = [] {
    bool done = false;
    UCManager::login(
        "bob", std::string("s3cret-pass"), [&](const auto&) { done = true; },
        [&](const plat::Error&) { done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  };
  const std::vector<Later> laters{
      {"sign-out", [] { std::thread([] { UCManager::logoutWithError(); }).join(); }, nullptr},
      {"sign-in", signInAsBob, "acc-3"},
  };
  // Alice's sign-in again, by password or by SMS code.
  struct Held {
    const char* name;
    std::string route;
    std::function<void(UCManager::LoginSuccess, UCManager::Failure)> ask;
  };
  const std::vector<Held> helds{
      {"password", apiPath() + "/tokens",
       [](auto success, auto failure) {
         UCManager::login("alice", std::string("s3cret-pass"), std::move(success), std::move(failure));
       }},
      {"sms", apiPath() + "/sms_tokens",
       [](auto success, auto failure) {
         UCManager::loginSmsCode(std::string("13800000001"), std::string("1234"), std::nullopt,
                                 std::move(success), std::move(failure));
       }},
  };
  for (const auto& held : helds) {
    for (const auto& later : laters) {
      SCOPED_TRACE(std::string(held.name) + ", then a " + later.name);
      UCManager::endLocalSession();
      signIn(42, "acc-1", "ref-1", "alice");
      const support::Gate answer;
      std::atomic<bool> asked = false;
      const auto json = [](auto& res, const std::string& body) {
        res.status = 201;
        res.contentType = "application/json";
        res.body = body;
      };
      // Bob's sign-in is answered at once; alice's waits at the server.
      server.post(apiPath() + "/tokens", [&](const auto& request, auto& res) {
        if (held.route != apiPath() + "/tokens" || request.body.find("alice") == std::string::npos)
          return json(res, tokenJSON(7, "acc-3", "ref-3"));
        asked = true;
        answer.wait();
        json(res, tokenJSON(42, "acc-2", "ref-2"));
      });
      server.post(apiPath() + "/sms_tokens", [&](const auto&, auto& res) {
        asked = true;
        answer.wait();
        json(res, tokenJSON(42, "acc-2", "ref-2"));
      });
      std::optional<plat::Error> failed;
      bool installed = false;
      held.ask([&](const auto&) { installed = true; }, [&](const plat::Error& e) { failed = e; });
      ASSERT_TRUE(support::runMainUntil([&] { return asked.load(); }));
      later.ask();
      answer.open();
      ASSERT_TRUE(support::runMainUntil([&] { return installed || failed; }));
      EXPECT_FALSE(installed);
      ASSERT_TRUE(failed);
      EXPECT_TRUE(UCManager::isSupersededSignIn(*failed));
      const auto user = UCManager::getCurrentUser();
      const auto stored = UCKeyChain::lastLoginMacToken();
      if (later.standing) {
        ASSERT_TRUE(user && user->macToken());
        EXPECT_EQ(user->macToken()->accessToken(), later.standing);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->accessToken(), later.standing);
      } else {
        EXPECT_EQ(user, nullptr);
        EXPECT_EQ(stored, nullptr);
      }
      for (const char* account : {"alice", "13800000001"}) {
        const auto row = UCKeyChain::macTokenForAccount(std::string(account));
        EXPECT_TRUE(!row || row->accessToken() != "acc-2") << account;
      }
      ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
        return requestsTo("DELETE", apiPath() + "/tokens/acc-2").size() == 1 &&
               UCTokenWithdrawal::dueCount() == 0;
      }));
      if (later.standing) {
        EXPECT_TRUE(requestsTo("DELETE", apiPath() + "/tokens/" + later.standing).empty());
      }
      server.clearRequests();
    }
  }
}

// While alice's sign-out waits for the server, her other requests may come back refused once her
// token is withdrawn: that ends nothing and asks nobody to sign in again (the sign-out ends her
// session, and whoever signs in meanwhile must not hear of it); nor is her session renewed.
TEST_F(UCManagerTest, RefusalsOfASessionBeingSignedOutEndAndRenewNothing) {
  signIn(42);
  int notices = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(UCDelegateObject::kRequireReloginNotification,
                                                         [&](const auto&) { ++notices; });
  const support::Gate answered;
  std::atomic<bool> asked = false;
  server.del(apiPath() + "/tokens/acc-1", [&](const auto&, auto& res) {
    asked = true;
    answered.wait();
    res.status = 204;
  });
  server.respond("POST", apiPath() + "/tokens/ref-1/actions/refresh", 201, tokenJSON(42, "acc-9", "ref-9"));
  std::atomic<bool> finished = false;
  std::thread signOut([&] {
    UCManager::logoutWithError();
    finished = true;
  });
  ASSERT_TRUE(support::runMainUntil([&] { return asked.load(); }));
  plat::URLRequest request("http://127.0.0.1" + apiPath() + "/users/42");
  request.setValue("MAC id=\"acc-1\",nonce=\"1:abcdefgh\",mac=\"x\"", "Authorization");
  std::thread([&] { UCDelegateObject::singleton()->handleAuthInvalidWithrequest(request); }).join();
  EXPECT_EQ(notices, 0);
  EXPECT_NE(UCManager::getCurrentUser(), nullptr);
  bool renewed = true;
  std::thread([&] { renewed = UCManager::refreshToken(std::string("ref-1")); }).join();
  EXPECT_FALSE(renewed);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);

  answered.open();
  ASSERT_TRUE(support::runMainUntil([&] { return finished.load(); }));
  signOut.join();
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
  EXPECT_EQ(UCKeyChain::lastLoginMacToken(), nullptr);
  EXPECT_EQ(notices, 0);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return requestsTo("DELETE", apiPath() + "/tokens/acc-9").size() == 1 &&
           UCTokenWithdrawal::dueCount() == 0;
  }));
}

}  // namespace
