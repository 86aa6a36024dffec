// Account operations, user queries and profile updates: the requests they make and what they
// answer, and the arguments they refuse without sending anything.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "UCManagerTestSupport.h"
#include "platform/net/URLError.h"
#include "support/BadAnswers.h"
#include "support/PlainLoopbackCredentials.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

using plat::Value;

class UCAccountOperationTest : public UCManagerTestBase {
 protected:
  UCAccountOperationTest() {
    account->setUid(42);
    account->setOrgExInfo(Value::dictionary({{"org_id", 11}}));
    me->setUser(account);
  }
  // Synchronous operations run off the main thread, as the pages run them.
  static bool offMain(const std::function<bool()>& call) {
    bool result = false;
    std::thread([&] { result = call(); }).join();
    return result;
  }
  static std::string digest(const char* password) {
    return *stringByEncryptSaltMD5WithPasswordContent(std::string(password));
  }

  std::shared_ptr<UCCurrentUser> me = std::make_shared<UCCurrentUser>();
  std::shared_ptr<UCUser> account = std::make_shared<UCUser>();
};

TEST_F(UCAccountOperationTest, OperationsSendTheirRequestsAndReadTheAnswers) {
  const std::string userJSON = R"({"user_id": 5, "nick_name": "n"})";
  std::vector<UCUserExinfoProperty> properties{{"age", "3", "="}};
  UserExinfoSearchModel model;
  model.scopeType = "realm";
  model.scopeValue = "uc.vqj.jw";
  model.size = 10;
  model.pageNum = 1;
  model.orderProperty = "age";
  model.orderType = "asc";

  const struct {
    const char* what;
    std::function<bool(plat::Error*)> call;
    int status;
    std::string answer;
    const char* method;
    std::string target;
    Value body;  // null: no body looked at
    bool result;
  } cases[] = {
      {"SMS code, blank organisation",
       [](plat::Error* e) {
         return UCManager::sendSMSCodeToUser(std::string("138"), 1, std::string(" "), e);
       },
       201, "{}", "POST", "/smses", Value::dictionary({{"mobile", "138"}, {"op_type", 1}}), true},
      {"SMS code answered 200",
       [](plat::Error* e) {
         return UCManager::sendSMSCodeToUser(std::string("138"), 2, std::string("org"), e);
       },
       200, "{}", "POST", "/smses",
       Value::dictionary({{"mobile", "138"}, {"op_type", 2}, {"org_name", "org"}}), false},
      {"SMS code commit",
       [](plat::Error* e) {
         return UCManager::commitSMSCodeForMobile(std::string("138"), std::string("9"), 3, e);
       },
       201, "{}", "POST", "/third_smses",
       Value::dictionary({{"mobile", "138"}, {"mobile_code", "9"}, {"op_type", 3}}), true},
      {"registration without node or realm",
       [](plat::Error* e) {
         const auto user =
             UCManager::registerUser(std::string("138"), std::string("pw"), std::string("9"),
                                     std::string("org"), std::nullopt, std::string("u"), std::nullopt, 0, e);
         return user && user->uid() == 5;
       },
       201, userJSON, "POST", "/users",
       Value::dictionary({{"mobile", "138"},
                          {"password", digest("pw")},
                          {"mobile_code", "9"},
                          {"realm", ""},
                          {"org_name", "org"},
                          {"user_name", "u"}}),
       true},
      {"registration into a node",
       [](plat::Error* e) {
         return UCManager::registerUser(std::string("138"), std::string("pw"), std::string("9"), std::nullopt,
                                        std::string("r"), std::nullopt, std::string("nick"), 8, e) != nullptr;
       },
       201, userJSON, "POST", "/users",
       Value::dictionary({{"mobile", "138"},
                          {"password", digest("pw")},
                          {"mobile_code", "9"},
                          {"realm", "r"},
                          {"nick_name", "nick"},
                          {"node_id", 8}}),
       true},
      {"password reset",
       [](plat::Error* e) {
         return UCManager::resetPassword(std::string("new"), std::string("138"), std::string("9"), e);
       },
       200, "{}", "PUT", "/users/password/actions/reset",
       Value::dictionary({{"mobile", "138"}, {"mobile_code", "9"}, {"new_password", digest("new")}}), true},
      {"search by key",
       [](plat::Error* e) {
         const Value users = UCManager::searchUser(std::string("ann"), 20, 2, e);
         return users.size() == 2 && users[1].as<UCUser>()->uid() == 6;
       },
       200, R"([{"user_id": 5}, {"user_id": 6}])", "GET", "/users", Value(), true},
      {"search by extra properties",
       [&](plat::Error* e) { return !UCManager::searchUser(properties, model, e).isNull(); }, 200, userJSON,
       "POST", "/users/extend/actions/search", uc_userExinfoSearchBody(model, properties), true},
      {"users by ids in a realm",
       [](plat::Error* e) {
         return UCManager::getUserInfo(std::vector<std::uint64_t>{5, 6}, std::string("uc.vqj.jw"), e)
                    .size() == 2;
       },
       200, R"([{"user_id": 5}, {"user_id": 6}])", "POST", "/users/actions/query?realm=uc.vqj.jw",
       Value::array({Value::dictionary({{"user_id", "5"}}), Value::dictionary({{"user_id", "6"}})}), true},
      {"mobile change",
       [&](plat::Error* e) { return me->updateMobile(std::string("139"), std::string("9"), e); }, 200, "{}",
       "PUT", "/users/42/mobile", Value::dictionary({{"new_mobile", "139"}, {"mobile_code", "9"}}), true},
      {"password change",
       [&](plat::Error* e) { return me->updatePassword(std::string("old"), std::string("new"), e); }, 200,
       "{}", "PUT", "/users/42/password/actions/modify",
       Value::dictionary({{"old_password", digest("old")}, {"new_password", digest("new")}}), true},
      {"user name change", [&](plat::Error* e) { return me->updateUserName(std::string("u2"), e); }, 200,
       "{}", "PATCH", "/users/42", Value::dictionary({{"user_name", "u2"}}), true},
      {"refused nick-name change", [&](plat::Error* e) { return me->updateNickName(std::string("n2"), e); },
       400, errorJSON("UC/USERNAME_INVALID"), "PATCH", "/users/42", Value::dictionary({{"nick_name", "n2"}}),
       false},
      {"extra information",
       [&](plat::Error* e) {
         const auto user = me->updateUserExInfo(
             Value::dictionary({{"org.real_name", "X"}, {"signature", "Y"}, {"org.", "Z"}, {"level", 3}}),
             std::string("R"), e);
         return user && me->user() == account;
       },
       200, userJSON, "PATCH", "/users/42",
       Value::dictionary(
           {{"org_exinfo", Value::dictionary({{"real_name", "X"}})},
            {"realm_exinfo", Value::dictionary({{"R.signature", "Y"}, {"R.org.", "Z"}, {"R.level", "3"}})}}),
       true},
      {"extra information without realm",
       [&](plat::Error* e) {
         return me->updateUserExInfo(Value::dictionary({{"signature", "Y"}}), std::nullopt, e) != nullptr;
       },
       // Nothing to send: the request goes out without a body.
       200, userJSON, "PATCH", "/users/42", Value(), true},
      {"current node",
       [&](plat::Error* e) {
         const auto user = me->setCurrentNode(3, 99, e);
         return user && me->user() == user && user->uid() == 5;
       },
       200, userJSON, "PATCH", "/organizations/11/users/42/current_node", Value::dictionary({{"node_id", 3}}),
       true},
  };
  for (const auto& c : cases) {
    server.clearRequests();
    const std::string path = std::string(c.target).substr(0, std::string(c.target).find('?'));
    server.respond(c.method, apiPath() + path, c.status, c.answer);
    plat::Error error;
    EXPECT_EQ(offMain([&] { return c.call(&error); }), c.result) << c.what;
    EXPECT_EQ(bool(error), c.status >= 400) << c.what;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << c.what;
    EXPECT_EQ(requests[0].method, c.method) << c.what;
    if (std::string(c.method) != "GET") {
      EXPECT_EQ(requests[0].target, apiPath() + c.target) << c.what;
      EXPECT_EQ(Value::fromJSON(requests[0].body), c.body) << c.what << ": " << requests[0].body;
    }
  }
  // The page number goes out as the offset, unchanged.
  server.respond("GET", apiPath() + "/users", 200, "[]");
  server.clearRequests();
  offMain([] { return !UCManager::searchUser(std::string("a b"), 20, 2).isNull(); });
  const auto search = server.requests().at(0);
  EXPECT_EQ(search.param("$key"), "a b");
  EXPECT_EQ(search.param("$offset"), "2");
  EXPECT_EQ(search.param("$limit"), "20");
}

TEST_F(UCAccountOperationTest, AUserLookupAnswerThatIsNoListOfUsersFails) {
  auto answers = support::answersThatAreNoList();
  answers.push_back({"one user where a list is due", R"({"user_id": 5})"});
  answers.push_back(
      {"a user id past 64 bits", std::string(R"([{"user_id": )") + support::kNumberPast64Bits + "}]"});
  answers.push_back({"a user id of another type", R"([{"user_id": "5"}])"});
  const auto lookUp = [](plat::Error* e) {
    return UCManager::getUserInfo(std::vector<std::uint64_t>{5}, std::nullopt, e);
  };
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    server.respond("POST", apiPath() + "/users/actions/query", 200, bad.body);
    plat::Error error;
    Value users;
    std::thread([&] { users = lookUp(&error); }).join();
    EXPECT_TRUE(users.isNull());
    EXPECT_FALSE(error.empty());
  }
  server.respond("POST", apiPath() + "/users/actions/query", 200, "[]");
  plat::Error error;
  Value users;
  std::thread([&] { users = lookUp(&error); }).join();
  EXPECT_EQ(users, Value::array());
  EXPECT_TRUE(error.empty()) << error;
}

// The changes of the user's own account read nothing of their answer, but are done only on an
// answer in the service's form, an object.
TEST_F(UCAccountOperationTest, AnAccountChangeAnsweredWithNoObjectIsNotDone) {
  const struct {
    const char* name;
    const char* method;
    const char* path;
    std::function<bool(plat::Error*)> change;
  } changes[] = {
      {"nick name", "PATCH", "/users/42",
       [&](plat::Error* e) { return me->updateNickName(std::string("n2"), e); }},
      {"user name", "PATCH", "/users/42",
       [&](plat::Error* e) { return me->updateUserName(std::string("u2"), e); }},
      {"mobile", "PUT", "/users/42/mobile",
       [&](plat::Error* e) { return me->updateMobile(std::string("139"), std::string("9"), e); }},
      {"password", "PUT", "/users/42/password/actions/modify",
       [&](plat::Error* e) { return me->updatePassword(std::string("old"), std::string("new"), e); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    for (const auto& bad : support::answersThatAreNoRecord()) {
      SCOPED_TRACE(bad.name);
      server.respond(change.method, apiPath() + change.path, 200, bad.body);
      plat::Error error;
      EXPECT_FALSE(offMain([&] { return change.change(&error); }));
      EXPECT_TRUE(error);
    }
    server.respond(change.method, apiPath() + change.path, 200, R"({"user_id": 42, "nick_name": "n2"})");
    plat::Error error;
    EXPECT_TRUE(offMain([&] { return change.change(&error); })) << error;
  }
}

// The account's writes whose answer nobody reads are done on no body or an object, and on no
// other answer; the reads that hand-pick a member fail on an answer that is not their record.
TEST_F(UCAccountOperationTest, AccountWritesAndLookupsTakeOnlyTheirDeclaredAnswers) {
  UCOrgNode node;
  node.orgId = 11;
  node.nodeId = 3;
  const struct {
    const char* name;
    const char* method;
    const char* path;
    int status;
    std::function<bool(plat::Error*)> write;
  } writes[] = {
      {"SMS code", "POST", "/smses", 201,
       [](plat::Error* e) { return UCManager::sendSMSCodeToUser(std::string("138"), 1, e); }},
      {"SMS code check", "POST", "/third_smses", 201,
       [](plat::Error* e) {
         return UCManager::commitSMSCodeForMobile(std::string("138"), std::string("9"), 1, e);
       }},
      {"password reset", "PUT", "/users/password/actions/reset", 200,
       [](plat::Error* e) {
         return UCManager::resetPassword(std::string("new"), std::string("138"), std::string("9"), e);
       }},
      {"member added to a node", "POST", "/organizations/11/orgnodes/3/users/actions/reference", 200,
       [&](plat::Error* e) {
         return node.addUserToOrgNode(Value::dictionary({{"user_id", 9}}), e);
       }},
      {"member's password reset", "PUT", "/organizations/11/orgnodes/3/users/9/password", 200,
       [&](plat::Error* e) { return node.resetOrganizationPassword(std::string("new"), 9, e); }},
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(write.name);
    support::expectAWriteDoneOnlyOnGoodAnswers(
        [&](const std::string& body) {
          server.respond(write.method, apiPath() + write.path, write.status, body);
        },
        [&] { return offMain([&] { return write.write(nullptr); }); });
  }

  support::expectOnlyGoodAnswersPass(
      R"({"org_id": 7})",
      {{"an id past 64 bits", std::string(R"({"org_id": )") + support::kNumberPast64Bits + "}"}},
      [&](const std::string& body) {
        server.respond("POST", apiPath() + "/organizations/actions/query", 200, body);
      },
      [&] { return offMain([] { return UCOrganization::getOrgIDWithName("campus") == 7; }); });
  support::expectOnlyGoodAnswersPass(
      R"({"user_id": 5, "nick_name": "n"})", {{"a user id of another type", R"({"user_id": "5"})"}},
      [&](const std::string& body) {
        server.respond("PATCH", apiPath() + "/organizations/11/users/42/current_node", 200, body);
      },
      [&] { return offMain([&] { return me->setCurrentNode(3, 99, nullptr) != nullptr; }); });
}

TEST_F(UCAccountOperationTest, MissingArgumentsAreRefusedWithAnErrorAndSendNothing) {
  auto noOrg = std::make_shared<UCCurrentUser>();
  noOrg->user()->setUid(42);
  const struct {
    const char* what;
    std::function<bool(plat::Error*)> call;
    const char* domain;
  } cases[] = {
      {"SMS code without mobile",
       [](plat::Error* e) { return UCManager::sendSMSCodeToUser(std::nullopt, 1, e); }, kUCErrorDomain},
      {"commit without code",
       [](plat::Error* e) { return UCManager::commitSMSCodeForMobile(std::string("1"), std::nullopt, 1, e); },
       kUCErrorDomain},
      {"registration without code",
       [](plat::Error* e) {
         return UCManager::registerUser(std::string("1"), std::string("p"), std::nullopt, e) != nullptr;
       },
       kUCErrorDomain},
      {"reset without mobile",
       [](plat::Error* e) {
         return UCManager::resetPassword(std::string("p"), std::nullopt, std::string("9"), e);
       },
       kUCErrorDomain},
      {"search without key",
       [](plat::Error* e) { return !UCManager::searchUser(std::nullopt, 1, 1, e).isNull(); }, kUCErrorDomain},
      {"search without model",
       [](plat::Error* e) {
         return !UCManager::searchUser(std::vector<UCUserExinfoProperty>{{"a", "b", "="}}, std::nullopt, e)
                     .isNull();
       },
       kUCErrorDomain},
      {"users without ids",
       [](plat::Error* e) { return UCManager::getUserInfo(std::nullopt, std::nullopt, e) != Value::array(); },
       kUCErrorDomain},
      {"user without uid",
       [](plat::Error* e) { return UCManager::getUserByID(0, std::nullopt, e) != nullptr; }, kUCErrorDomain},
      {"blank new password",
       [&](plat::Error* e) { return me->updatePassword(std::string("old"), std::string("  "), e); },
       kUCErrorDomain},
      {"nick name missing", [&](plat::Error* e) { return me->updateNickName(std::nullopt, e); },
       kUCErrorDomain},
      {"node without organisation", [&](plat::Error* e) { return noOrg->setCurrentNode(3, e) != nullptr; },
       kUCErrorDomain},
      {"empty extra information",
       [&](plat::Error* e) {
         return me->updateUserExInfo(Value::dictionary(), std::string("R"), e) != nullptr;
       },
       "NSInvalidArgumentException"},
  };
  for (const auto& c : cases) {
    plat::Error error;
    EXPECT_FALSE(c.call(&error)) << c.what;
    EXPECT_EQ(error.domain, c.domain) << c.what;
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

// A password in any form, an SMS code or a refresh token goes only over https or to a loopback
// host while that is allowed: refused, the call fails with the secure-connection error and the
// server sees nothing.
TEST_F(UCAccountOperationTest, CredentialsAreRefusedOverPlainHttpAndNothingIsSent) {
  UCOrgNode node;
  node.orgId = 11;
  node.nodeId = 3;
  // The sign-ins answer through their blocks.
  const auto signIn = [](const std::function<void(UCManager::LoginSuccess, UCManager::Failure)>& start) {
    return [start](plat::Error* e) {
      bool done = false;
      start([&](const auto&) { done = true; },
            [&](const plat::Error& failure) {
              *e = failure;
              done = true;
            });
      EXPECT_TRUE(support::runMainUntil([&] { return done; }));
      return !*e;
    };
  };
  const struct {
    const char* what;
    std::function<bool(plat::Error*)> call;
  } cases[] = {
      {"password sign-in", signIn([](auto success, auto failure) {
         UCManager::login(std::string("alice"), std::string("pw"), success, failure);
       })},
      {"SMS sign-in", signIn([](auto success, auto failure) {
         UCManager::loginSmsCode(std::string("138"), std::string("9"), std::nullopt, success, failure);
       })},
      {"outside platform's sign-in", signIn([](auto success, auto failure) {
         UCManager::thirdLoginWithOpenID(std::string("o"), std::string("a"), std::string("weixin"),
                                         std::string("t"), success, failure);
       })},
      {"SMS code commit",
       [](plat::Error* e) {
         return UCManager::commitSMSCodeForMobile(std::string("138"), std::string("9"), 3, e);
       }},
      {"registration",
       [](plat::Error* e) {
         return UCManager::registerUser(std::string("138"), std::string("pw"), std::string("9"), e) !=
                nullptr;
       }},
      {"password reset",
       [](plat::Error* e) {
         return UCManager::resetPassword(std::string("new"), std::string("138"), std::string("9"), e);
       }},
      {"token refresh", [](plat::Error* e) { return UCManager::refreshToken(std::string("ref-1"), e); }},
      {"refresh token withdrawal",
       [](plat::Error* e) { return UCManager::deleteTokenSynchronous(std::string("ref-1"), e); }},
      {"mobile change",
       [&](plat::Error* e) { return me->updateMobile(std::string("139"), std::string("9"), e); }},
      {"password change",
       [&](plat::Error* e) { return me->updatePassword(std::string("old"), std::string("new"), e); }},
      {"member's password reset",
       [&](plat::Error* e) { return node.resetOrganizationPassword(std::string("new"), 9, e); }},
  };
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  PlainLoopbackCredentials refused{false};
  for (const auto& c : cases) {
    plat::Error error;
    EXPECT_FALSE(c.call(&error)) << c.what;
    EXPECT_EQ(error.domain, plat::kNSURLErrorDomain) << c.what;
    EXPECT_EQ(error.code, plat::kURLErrorSecureConnectionRequired) << c.what;
    // The refusal names the origin only: the address of a token carries it in its path.
    EXPECT_EQ(error.userInfo[plat::kNSURLErrorFailingURLErrorKey].stringValue(), origin) << c.what;
  }
  EXPECT_EQ(server.requestCount(), 0u);

  // A remote host over plain http is refused whether loopback is allowed or not.
  PlainLoopbackCredentials allowed{true};
  pointAt("http://uc.example.org/uc");
  plat::Error error;
  EXPECT_FALSE(cases[0].call(&error));
  EXPECT_EQ(error.code, plat::kURLErrorSecureConnectionRequired);
  EXPECT_EQ(error.localizedDescription(), "无法载入资源，因为需要安全连接。");
}

// A manager that answers the lookups its bits name.
class LookupManager : public UCManagerProtocol {
 public:
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod | kResetPasswordMethod; }
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string& realm, plat::Error*) override {
    seen = std::to_string(uid) + "/" + realm;
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    return user;
  }
  bool resetPassword(const std::string&, const std::string& mobile, const std::string&,
                     const std::optional<std::string>&, plat::Error*) override {
    seen = "reset " + mobile;
    return true;
  }
  std::string seen;
};

TEST_F(UCAccountOperationTest, AnInjectedManagerAnswersTheOperationsOfItsBits) {
  const auto manager = std::make_shared<LookupManager>();
  UCManager::injectManager(manager);
  EXPECT_EQ(UCManager::getUserByID(9, std::string("r"))->uid(), 9u);
  EXPECT_EQ(manager->seen, "9/r");
  EXPECT_TRUE(UCManager::resetPassword(std::string("p"), std::string("138"), std::string("9")));
  EXPECT_EQ(manager->seen, "reset 138");

  // The SMS code is not among its bits: it goes to the server.
  server.respond("POST", apiPath() + "/smses", 201, "{}");
  EXPECT_TRUE(offMain([] { return UCManager::sendSMSCodeToUser(std::string("138"), 1); }));
  EXPECT_EQ(server.requests().at(0).path, apiPath() + "/smses");
}

// Takes the node change over.
class NodeAbility : public UCCurrentUserAbility {
 public:
  std::uint64_t injectMethodAvailable() const override { return kSetCurrentNodeMethod; }
  std::shared_ptr<UCUser> setCurrentNode(std::uint64_t nodeId, std::uint64_t orgId, plat::Error*) override {
    calls.push_back(std::to_string(orgId) + "/" + std::to_string(nodeId));
    return std::make_shared<UCUser>();
  }
  std::vector<std::string> calls;
};

TEST_F(UCAccountOperationTest, TheCurrentUserAbilityIsInjectedOnceAndTakesTheNodeOver) {
  const auto ability = std::make_shared<NodeAbility>();
  EXPECT_FALSE(UCCurrentUser::injectCurrentUserAbility(nullptr));
  EXPECT_TRUE(UCCurrentUser::injectCurrentUserAbility(ability));
  EXPECT_FALSE(UCCurrentUser::injectCurrentUserAbility(std::make_shared<NodeAbility>()));
  EXPECT_TRUE(me->setCurrentNode(3, 99));
  EXPECT_EQ(ability->calls, std::vector<std::string>{"99/3"});
  EXPECT_EQ(me->user(), account) << "the ability's answer does not replace the user";
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
