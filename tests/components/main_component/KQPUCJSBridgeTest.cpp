// The main component's "UC" module as a page calls it: users by id (the id rules, the cache
// switch, the user centre's refusal), the signed-in user without any credential, sign-in, and
// pages that are not trusted.
#include "components/main/component/KQPUCJSBridge.h"

#include <gtest/gtest.h>

#include <regex>

#include "components/main/component/KQPJSInputHelper.h"
#include "components/main_component/BridgeTestSupport.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCManagerTestSupport.h"
#include "usercenter/sdk/UCRole.h"
#include "web/kit/KQPWebTrust.h"

namespace {

using plat::Value;

// Answers user look-ups with a user of the asked id, noting whether the cache may be used.
class LookupManager : public UCManagerProtocol {
 public:
  // The manager announces the lookup by id as the one method it provides.
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  std::shared_ptr<UCUser> getUserByID(std::uint64_t uid, const std::string& realm, bool usingCache,
                                      plat::Error*) override {
    // Each lookup is noted as id, realm and source, such as "42/r1/cache". An empty realm leaves
    // two slashes together, as in "7//server".
    seen.push_back(std::to_string(uid) + "/" + realm + (usingCache ? "/cache" : "/server"));
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName("N" + std::to_string(uid));
    return user;
  }
  std::vector<std::string> seen;
};

// The list of hosts is shared by the whole process. It is set for each test and cleared
// afterwards, so other tests do not inherit it.
class KQPUCJSBridgeTest : public UCManagerTestBase {
 protected:
  KQPUCJSBridgeTest() { KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.example"}); }
  ~KQPUCJSBridgeTest() override { KQPWebTrust::setTrustedHosts(std::nullopt); }

  // Calls the method asynchronously from the page; the answers the page got.
  std::vector<AnswerPage::Answer> call(Value (KQPUCJSBridge::*method)(const Value&, const Value&),
                                       const Value& param,
                                       const std::string& url = "https://trusted.example/a") {
    // The page is shared with its context, so both this function and the bridge can refer to it
    // while the answer is pending.
    auto page = std::make_shared<AnswerPage>(url);
    (bridge.*method)(Value(page->context(page)), param);
    // Waiting ends at the first answer. The loop is then drained so that a second, unwanted answer
    // would show up in the callers' count.
    EXPECT_TRUE(support::runMainUntil([&] { return !page->answers.empty(); }));
    plat::RunLoop::runUntilIdle();
    return page->answers;
  }
  static Value failure(const std::string& message) {
    return Value::dictionary({{"message", message}, {"recoverySuggestion", ""}, {"result", false}});
  }

  KQPUCJSBridge bridge;
};

TEST_F(KQPUCJSBridgeTest, UsersAreLookedUpByDecimalIdsOnly) {
  const auto manager = std::make_shared<LookupManager>();
  UCManager::injectManager(manager);
  // A letter and a sign break the digit rule. The third id is all digits, but its twenty nines
  // exceed the largest 64-bit value, 18446744073709551615, so it gets the same message instead of
  // wrapping to another user's id.
  for (const auto& [uid, error] : std::vector<std::pair<std::string, std::string>>{
           {"42a", "uid should be integer."},
           {"-42", "uid should be integer."},
           {"99999999999999999999", "uid should be integer."},  // past the id range
       }) {
    const auto answers = call(&KQPUCJSBridge::getUserById, Value::dictionary({{"uid", uid}}));
    ASSERT_EQ(answers.size(), 1u) << uid;
    EXPECT_EQ(answers[0].value, failure(error)) << uid;
  }
  // The bad ids are refused in the bridge, before the manager is asked.
  EXPECT_TRUE(manager->seen.empty());

  // Leading zeros are accepted and the id is read as decimal, so "0042" is 42. The realm is taken
  // from the key "relam", spelled that way, as the "r1" in the recorded lookup shows.
  auto answers = call(&KQPUCJSBridge::getUserById, Value::dictionary({{"uid", "0042"}, {"relam", "r1"}}));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value["uid"].integerValue(), 42);
  EXPECT_EQ(answers[0].value["nickName"], "N42");
  EXPECT_EQ(answers[0].value["result"], true);
  // "force" set to true bypasses the cache. A false value, like the missing one above, allows it.
  call(&KQPUCJSBridge::getUserById, Value::dictionary({{"uid", "7"}, {"force", true}}));
  call(&KQPUCJSBridge::getUserById, Value::dictionary({{"uid", "8"}, {"force", false}}));
  EXPECT_EQ(manager->seen, (std::vector<std::string>{"42/r1/cache", "7//server", "8//cache"}));

  // The empty id passes the digit rule; the user centre refuses it.
  answers = call(&KQPUCJSBridge::getUserById, Value::dictionary({{"uid", ""}}));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value["result"], false);
  EXPECT_FALSE(answers[0].value["message"].stringValue().empty());
  // The count is still 3, so the empty id did not reach the injected manager.
  EXPECT_EQ(manager->seen.size(), 3u);
}

TEST_F(KQPUCJSBridgeTest, TheCurrentUserCarriesTheUserTheSignInTimeAndRolesButNoCredential) {
  // With nobody signed in the call answers a failure rather than a success with an empty user.
  EXPECT_EQ(call(&KQPUCJSBridge::getCurrentUser, Value())[0].value, failure("Current User 为 nil"));

  const auto user = signIn(1001);
  ASSERT_TRUE(user);
  auto answers = call(&KQPUCJSBridge::getCurrentUser, Value());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value["result"], true);
  // The user comes as JSON text inside "returnMessage", so it has to be parsed a second time
  // before its fields can be read.
  const std::string text = answers[0].value["returnMessage"].stringValue();
  const Value current = Value::fromJSON(text);
  EXPECT_EQ(current["user"]["user_id"].integerValue(), 1001) << text;
  // The whole text must match: milliseconds with three digits and an offset without a colon, as in
  // 2026-12-27T08:00:00.000+0800.
  EXPECT_TRUE(std::regex_match(current["loginTime"].stringValue(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4})")))
      << text;
  EXPECT_FALSE(current.contains("roleArr")) << text;  // no roles
  // The raw text is searched instead of the parsed value, so a credential would be found under any
  // key and at any depth.
  for (const char* secret : {"acc-1", "ref-1", "mackey-acc-1", "hmac-sha-256"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;

  auto role = UCRole::fromJSONDictionary(Value::dictionary({{"role_id", 5}, {"role_name", "teacher"}}));
  ASSERT_TRUE(role);
  // The role is added to the signed-in user object itself, and the next call must read it from
  // there. The key "roleArr" appears once there is a role to list.
  user->addRole(role);
  const Value withRoles =
      Value::fromJSON(call(&KQPUCJSBridge::getCurrentUser, Value())[0].value["returnMessage"].stringValue());
  ASSERT_EQ(withRoles["roleArr"].arrayItems().size(), 1u);
}

TEST_F(KQPUCJSBridgeTest, SignInAnswersTheNewUserOrTheRefusal) {
  // The answer of the token service is prepared before the call. A successful sign-in returns the
  // user in the same nested JSON form as `getCurrentUser`.
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(1001, "acc-1", "ref-1"));
  auto answers = call(&KQPUCJSBridge::login, Value::dictionary({{"loginName", "alice"}, {"password", "pw"}}));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value["result"], true);
  const std::string text = answers[0].value["returnMessage"].stringValue();
  EXPECT_EQ(Value::fromJSON(text)["user"]["user_id"].integerValue(), 1001) << text;
  EXPECT_EQ(text.find("mackey"), std::string::npos);

  // The same route now refuses, although the first sign-in succeeded, so the answer must come from
  // this attempt and not from the user already signed in.
  server.respond("POST", apiPath() + "/tokens", 400, errorJSON("UC/PASSWORD_NOT_CORRECT"));
  answers = call(&KQPUCJSBridge::login, Value::dictionary({{"loginName", "alice"}, {"password", "bad"}}));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value["result"], false);
}

TEST_F(KQPUCJSBridgeTest, UntrustedPagesGetNothingButARefusal) {
  // A user is signed in first, so the refusals below cannot be explained by a missing user.
  signIn(1001);
  const auto manager = std::make_shared<LookupManager>();
  UCManager::injectManager(manager);
  const Value refusal = Value::dictionary({{"message", "permission denied"},
                                           {"recoverySuggestion", "the page is not trusted"},
                                           {"result", false}});
  // The parameters hold the keys of the lookup and of the sign-in together, so no method can fail
  // for lack of input. Each must give the same refusal because of the page's host.
  for (auto method : {&KQPUCJSBridge::getCurrentUser, &KQPUCJSBridge::getUserById, &KQPUCJSBridge::login}) {
    const auto answers =
        call(method, Value::dictionary({{"uid", "1"}, {"loginName", "a"}, {"password", "b"}}),
             "https://evil.example/a");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, refusal);
  }
  // The refusal comes before the lookup, so the manager was not asked.
  EXPECT_TRUE(manager->seen.empty());
}

TEST(KQPJSInputHelper, DigitsAreAnyRunOfZeroToNine) {
  EXPECT_TRUE(KQPJSInputHelper::isDigital(std::string("0042")));
  // An empty text holds no character that breaks the rule and passes, while a missing text does
  // not. Callers that need a real number must handle the empty case themselves.
  EXPECT_TRUE(KQPJSInputHelper::isDigital(std::string("")));
  EXPECT_FALSE(KQPJSInputHelper::isDigital(std::nullopt));
  // A space, a sign and a decimal point each fail. So do Arabic-Indic digits, whose UTF-8 bytes
  // lie outside '0' to '9'.
  for (const char* text : {"4 2", "-1", "1.0", "١٢"})
    EXPECT_FALSE(KQPJSInputHelper::isDigital(std::string(text))) << text;
}

}  // namespace
