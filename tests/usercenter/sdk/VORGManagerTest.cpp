// The virtual organisation: its service environment, the id lookup, the "vorg" header and the
// requests of sign-in, token validation and the account operations, against a loopback server.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "UCManagerTestSupport.h"
#include "platform/net/URLError.h"
#include "support/PlainLoopbackCredentials.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/VORGEnvironment.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

using plat::Value;

// Runs the virtual organisation manager against a loopback server that plays both the user centre
// and the organisation service. A test names an organisation, the manager asks the user centre for
// its numeric id, and that id becomes part of the service address of later calls, as in
// /vorg/v0.1/virtual_organizations/77/tokens. The environment and the current manager are
// process-wide state, so the fixture resets both around each test. Blocking calls run on a helper
// thread, while the callback style of sign-in is waited for by running the main loop.
const std::map<std::string, std::string> kAddresses = {
    {VORGEnvironment::kServerDevelopURLKey, "http://127.0.0.1:1/dev/"},
    {VORGEnvironment::kServerDebugURLKey, "http://127.0.0.1:1/debug"},
    {VORGEnvironment::kServerProductionURLKey, "http://127.0.0.1:1/prod/"},
};

class VORGTest : public UCManagerTestBase {
 protected:
  // The base class is built first, so the loopback server already has its address here. Just the
  // production address is configured, which is enough because a reset environment starts on
  // production. The reset has to come before the address is set, or it could undo it.
  VORGTest() {
    VORGEnvironment::reset();
    VORGManager::resetForTesting();
    VORGEnvironment::setServiceAddresses(
        {{VORGEnvironment::kServerProductionURLKey, server.baseUrl() + "/vorg/"}});
  }
  // Environment and manager state outlive the fixture object, so they are put back here and the
  // next test in the process does not start with this server's address.
  ~VORGTest() override {
    VORGEnvironment::reset();
    VORGManager::resetForTesting();
  }
  std::string lookupPath() const { return apiPath() + "/organizations/actions/query"; }
  // Answers the lookup on the user centre's path, not on the service's. Tests that expect a
  // service request call this first, since without an id no service address can be formed.
  void answerId(std::uint64_t id) {
    server.respond("POST", lookupPath(), 200, R"({"org_id": )" + std::to_string(id) + "}");
  }
  static Value bodyOf(const LoopbackHttpRequest& request) { return Value::fromJSON(request.body); }
  // Runs a blocking call on a thread of its own and returns its result. The result is
  // value-initialised first, so the return type needs a default constructor. The join orders the
  // helper's write before the read, but it also holds up the calling thread, so a call that waited
  // for work on that thread would hang.
  template <class F>
  static auto offMain(F call) {
    decltype(call()) result{};
    std::thread([&] { result = call(); }).join();
    return result;
  }
};

TEST_F(VORGTest, TheEnvironmentStartsOnProductionAndSwitchesByNumber) {
  VORGEnvironment::reset();
  VORGEnvironment::setServiceAddresses(kAddresses);
  EXPECT_EQ(VORGEnvironment::serverEnvironment(), 4);
  // The production address is configured with a trailing slash and the debug one without. Both
  // come out with a single slash before v0.1.
  EXPECT_EQ(VORGEnvironment::currentAPIURL(), "http://127.0.0.1:1/prod/v0.1");

  VORGEnvironment::setServerEnvironment(1);
  EXPECT_EQ(VORGEnvironment::currentAPIURL(), "http://127.0.0.1:1/debug/v0.1");
  // Numbers 1 and 6 share the debug address, yet the environment reports the number that was set,
  // so the number cannot be worked back from the address.
  VORGEnvironment::setServerEnvironment(6);
  EXPECT_EQ(VORGEnvironment::serverEnvironment(), 6);
  EXPECT_EQ(VORGEnvironment::currentAPIURL(), "http://127.0.0.1:1/debug/v0.1");
  VORGEnvironment::setServerEnvironment(2);  // no address configured
  EXPECT_FALSE(VORGEnvironment::currentAPIURL());

  // The version number is stored and read back, but it does not enter the address: after setting 3
  // the path still ends in v0.1.
  VORGEnvironment::setServerVersion(3);
  EXPECT_EQ(VORGEnvironment::serverVersion(), 3);
  VORGEnvironment::setServerEnvironment(0);
  EXPECT_EQ(VORGEnvironment::currentAPIURL(), "http://127.0.0.1:1/dev/v0.1");
}

TEST_F(VORGTest, TheIdIsLookedUpOnceUnderConcurrencyAndAgainAfterAFailure) {
  server.respond("POST", lookupPath(), 500, errorJSON("UC/ORG_NOT_EXIST"));
  const auto manager = VORGManager::initWithName("campus");
  plat::Error error;
  // A failed lookup is reported as id 0 together with an error. Zero must not be remembered as the
  // answer, or the threads below would get it too.
  EXPECT_EQ(offMain([&] { return manager->vorganizationId(&error); }), 0u);
  EXPECT_TRUE(error);

  answerId(77);
  std::vector<std::thread> threads;
  std::atomic<int> right{0};
  // Six threads ask at once while no id is known. They have to share one request, and each must
  // still receive 77.
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([&] {
      if (manager->vorganizationId() == 77) ++right;
    });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(right, 6);
  const auto lookups = requestsTo("POST", lookupPath());
  // One request belongs to the failure and one to the six threads. A third would mean that two
  // threads had looked the id up side by side.
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ(bodyOf(lookups[1])["org_name"].stringValue(), "campus");
}

TEST_F(VORGTest, ACallWhoseIdCannotBeFoundFailsWithoutSending) {
  server.respond("POST", lookupPath(), 500, errorJSON("UC/ORG_NOT_EXIST"));
  const auto manager = VORGManager::initWithName("campus");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return manager->sendSMSCodeToUser("138", 1, std::nullopt, &error); }));
  EXPECT_TRUE(error);
  // The lookup itself goes to the user centre, so it may appear among the requests. A path
  // containing /vorg/ would mean the message call went out without an id.
  for (const auto& request : server.requests())
    EXPECT_EQ(request.path.find("/vorg/"), std::string::npos);
}

TEST_F(VORGTest, TheHeaderGoesOnlyToServiceHosts) {
  const auto manager = VORGManager::initWithName("campus");
  const auto unnamed = VORGManager::initWithName("");
  const struct {
    std::string url;
    bool carries;
    // Rows that leave this out run with the allowance on, so their outcome depends on the host
    // alone. The two rows that set it to false repeat service addresses that otherwise carry the
    // header.
    bool plainLoopback = true;
  } cases[] = {
      {*VORGEnvironment::currentAPIURL() + "/x", true},
      {*UCEnvironment::currentAPIURL() + "/users/1", true},
      // The services speak plain http here: without the loopback allowance nothing is named.
      {*VORGEnvironment::currentAPIURL() + "/x", false, false},
      {*UCEnvironment::currentAPIURL() + "/users/1", false, false},
      {"http://127.0.0.2:9/elsewhere", false},
      {"not a url", false},
  };
  for (const auto& c : cases) {
    // Built anew for each row and dropped at the end of the round, so one row's setting does not
    // reach the next.
    const PlainLoopbackCredentials allowance(c.plainLoopback);
    plat::URLRequest request(c.url);
    manager->HandleBeforeRequest(request);
    EXPECT_EQ(request.valueForHTTPHeaderField("vorg"), c.carries ? "campus" : "") << c.url;
    plat::URLRequest plain(c.url);
    unnamed->HandleBeforeRequest(plain);
    // An empty name must leave the field out altogether. Reading the value could not show this,
    // since a missing field also reads as an empty text, as the line above relies on.
    EXPECT_FALSE(plain.hasHTTPHeaderField("vorg"));
  }
}

TEST_F(VORGTest, SignInPostsTheDigestAndTheGivenFields) {
  answerId(77);
  server.respond("POST", "/vorg/v0.1/virtual_organizations/77/tokens", 201, tokenJSON(5, "a", "r"));
  const auto manager = VORGManager::initWithName("campus");

  // A missing password is refused before the call returns: the error is checked straight away,
  // without running the main loop.
  plat::Error refused;
  manager->loginWithUsername("alice", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             nullptr, [&](const plat::Error& e) { refused = e; });
  EXPECT_TRUE(refused);

  Value answer;
  bool done = false;
  // Either callback ends the wait. After a failure the answer stays null, so the user id check
  // fails at once instead of the wait running to its limit.
  manager->loginWithUsername(
      "alice", "pw", "org", "imei-1", std::nullopt, "phone", [&](const Value& a) { answer = a, done = true; },
      [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_EQ(answer["user_id"].integerValue(), 5);
  const auto posts = requestsTo("POST", "/vorg/v0.1/virtual_organizations/77/tokens");
  // A single post also proves that the refused call above sent nothing.
  ASSERT_EQ(posts.size(), 1u);
  const Value body = bodyOf(posts[0]);
  EXPECT_EQ(body["login_name"].stringValue(), "alice");
  EXPECT_EQ(body["password"].stringValue(), *stringByEncryptSaltMD5WithPasswordContent(std::string("pw")));
  EXPECT_EQ(body["org_name"].stringValue(), "org");
  EXPECT_EQ(body["imei"].stringValue(), "imei-1");
  EXPECT_EQ(body["device_desc"].stringValue(), "phone");
  // The device type was passed as nullopt, so its key must be absent, not present with an empty
  // value. The other optional fields were given and are checked above.
  EXPECT_FALSE(body.isDictionary() && body.dictionaryItems().count("device_type"));
}

TEST_F(VORGTest, ThePasswordAndTheSmsCodeAreRefusedOverPlainHttpAndNothingIsSent) {
  answerId(77);
  const auto manager = VORGManager::initWithName("campus");
  // Takes the loopback allowance away, so the server's plain http address counts as an insecure
  // one for credentials.
  const PlainLoopbackCredentials refused(false);
  plat::Error signIn;
  bool done = false;
  manager->loginWithUsername(
      "alice", "pw", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
      [&](const Value&) { done = true; }, [&](const plat::Error& e) { signIn = e, done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  plat::Error reset;
  EXPECT_FALSE(offMain([&] { return manager->resetPassword("new", "138", "9", std::nullopt, &reset); }));
  for (const auto& error : {signIn, reset})
    EXPECT_EQ(error.code, plat::kURLErrorSecureConnectionRequired) << error.localizedDescription();
  // The id lookup may still go out over plain http. Any other path would mean that the password or
  // the code had left the device.
  for (const auto& request : server.requests())
    EXPECT_EQ(request.path, lookupPath()) << request.method << " " << request.path;
}

TEST_F(VORGTest, ValidationPostsTheRequestFieldsOfTheTokenAddress) {
  answerId(77);
  const std::string path = "/vorg/v0.1/virtual_organizations/77/tokens/tok-1/actions/valid";
  // This route is a pattern: it matches whatever token stands in the path, and the dot of v0.1 is
  // escaped to match literally. The exact path is checked from the recorded request instead.
  server.respond("POST", "/vorg/v0\\.1/virtual_organizations/77/tokens/.*/actions/valid", 200,
                 R"({"valid": true})");
  const auto manager = VORGManager::initWithName("campus");

  plat::Error error;
  EXPECT_TRUE(offMain([&] { return manager->validateToken("", &error).isNull(); }));
  EXPECT_TRUE(error);
  const Value answer = offMain([&] { return manager->validateToken("tok-1", nullptr); });
  EXPECT_TRUE(answer["valid"].boolValue());
  ASSERT_EQ(requestsTo("POST", path).size(), 1u);
  const Value body = bodyOf(requestsTo("POST", path)[0]);
  EXPECT_EQ(body["http_method"].stringValue(), "POST");
  // The body describes the validation request itself: its method, its path and its host with the
  // port.
  EXPECT_EQ(body["request_uri"].stringValue(), path);
  EXPECT_EQ(body["host"].stringValue(), "127.0.0.1:" + std::to_string(server.port()));
  EXPECT_TRUE(body["mac"].isString());
  EXPECT_TRUE(body["nonce"].isString());
}

TEST_F(VORGTest, AccountOperationsSendTheirBodies) {
  answerId(77);
  server.respond("POST", "/vorg/v0.1/virtual_organizations/77/smses", 201, "{}");
  server.respond("PUT", "/vorg/v0.1/virtual_organizations/77/users/password/actions/reset", 200, "{}");
  const auto manager = VORGManager::initWithName("campus");

  EXPECT_TRUE(offMain([&] { return manager->sendSMSCodeToUser("138", 2, std::string(""), nullptr); }));
  EXPECT_TRUE(offMain([&] { return manager->resetPassword("new", "138", "9", std::string(""), nullptr); }));
  plat::Error error;
  // An empty code is refused with an error, whereas the empty organisation name in the call above
  // is accepted.
  EXPECT_FALSE(offMain([&] { return manager->resetPassword("new", "138", "", std::nullopt, &error); }));
  EXPECT_TRUE(error);

  const Value sms = bodyOf(requestsTo("POST", "/vorg/v0.1/virtual_organizations/77/smses").at(0));
  EXPECT_EQ(sms["mobile"].stringValue(), "138");
  EXPECT_EQ(sms["op_type"].integerValue(), 2);
  // The two operations treat an empty organisation name differently: the message request drops the
  // key, while the reset below sends it with an empty text.
  EXPECT_FALSE(sms.dictionaryItems().count("org_name"));
  const Value reset =
      bodyOf(requestsTo("PUT", "/vorg/v0.1/virtual_organizations/77/users/password/actions/reset").at(0));
  EXPECT_EQ(reset["mobile_code"].stringValue(), "9");
  EXPECT_EQ(reset["new_password"].stringValue(),
            *stringByEncryptSaltMD5WithPasswordContent(std::string("new")));
  // Presence is asserted first, because comparing with an empty text may not tell a missing key
  // from an empty one.
  ASSERT_TRUE(reset.dictionaryItems().count("org_name"));
  EXPECT_EQ(reset["org_name"].stringValue(), "");
}

TEST_F(VORGTest, MakingAManagerCurrentTurnsTheIncrementOff) {
  UCManager::enableOrganizationIncrement(true);
  VORGManager::setCurrentManager(VORGManager::initWithName("campus"));
  EXPECT_FALSE(UCManager::canUseOrganizationIncrement());
  EXPECT_EQ(VORGManager::currentManager()->name(), "campus");
  VORGManager::setCurrentManager(nullptr);
  EXPECT_FALSE(VORGManager::currentManager());
  // Clearing the current manager does not bring the increment back. Code that wants it again has
  // to enable it itself.
  EXPECT_FALSE(UCManager::canUseOrganizationIncrement());
}

TEST_F(VORGTest, AUserIsLookedUpAndTakesTheRealmOfASecondAnswer) {
  answerId(77);
  // The answer depends on the realm: without one it holds the nickname, with one the realm's own
  // field. A user showing both must have been put together from two requests.
  server.get("/vorg/v0.1/virtual_organizations/77/users/8",
             [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
               response.contentType = "application/json";
               response.body = request.param("realm").empty() ? R"({"user_id": 8, "nick_name": "eight"})"
                                                              : R"({"user_id": 8, "r.sig": "hi"})";
             });
  const auto manager = VORGManager::initWithName("campus");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return manager->getUserById(0, "", &error); }));
  EXPECT_TRUE(error);
  const auto user = offMain([&] { return manager->getUserById(8, "r", nullptr); });
  ASSERT_TRUE(user);
  EXPECT_EQ(user->nickName(), "eight");
  // Realm fields keep their full key, so the value is found under r.sig and not under sig.
  EXPECT_EQ(user->realmExInfo()["r.sig"].stringValue(), "hi");
}

}  // namespace
