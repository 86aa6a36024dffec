// The user centre's access objects against a loopback server: REST addresses, the lookups
// built on them, and the definitions the cached members read.
#include <gtest/gtest.h>

#include <functional>

#include "UCTestSupport.h"
#include "platform/files/Bundle.h"
#include "rest/NSError+VXRHelper.h"
#include "support/LoopbackHttpServer.h"
#include "usercenter/sdk/OrgNodeNextLevelNodesCountDao.h"
#include "usercenter/sdk/OrgNodeNextLevelUsersCountDao.h"
#include "usercenter/sdk/OrganizationAllNodeListIncrementDao.h"
#include "usercenter/sdk/OrganizationAllNodesCountDao.h"
#include "usercenter/sdk/OrganizationAllNodesListDao.h"
#include "usercenter/sdk/OrganizationAllUserDao.h"
#include "usercenter/sdk/OrganizationAllUsersCountDao.h"
#include "usercenter/sdk/OrganizationUserDao.h"
#include "usercenter/sdk/OrganizationUserIncrementDao.h"
#include "usercenter/sdk/UCExInfoUserListDao.h"
#include "usercenter/sdk/UCLoginDao.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNodeDao.h"
#include "usercenter/sdk/UCOrgNodeOfUserDao.h"
#include "usercenter/sdk/UCOrgNodeSearchDao.h"
#include "usercenter/sdk/UCOrgNodeUserDao.h"
#include "usercenter/sdk/UCOrgNodeUserSearchDao.h"
#include "usercenter/sdk/UCOrganizationDao.h"
#include "usercenter/sdk/UCRealmUserListDao.h"
#include "usercenter/sdk/UCRole.h"
#include "usercenter/sdk/UCRoleDao.h"
#include "usercenter/sdk/UCRoleUserDao.h"
#include "usercenter/sdk/UCSubOrgNodeCountDao.h"
#include "usercenter/sdk/UCSubOrgNodeUserCountDao.h"
#include "usercenter/sdk/UCThirdLoginDao.h"
#include "usercenter/sdk/UCUserDao.h"
#include "usercenter/sdk/UCUserNameUserListDao.h"
#include "usercenter/sdk/UCUserRoleDao.h"
#include "usercenter/sdk/UCValidateTokenDao.h"
#include "usercenter/sdk/UserInOrgNodeDao.h"

namespace {

using plat::Value;

class UCAccessObjectTest : public UserCenterTest {
 protected:
  UCAccessObjectTest() {
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
      server.respond(method, "/.*", 200, R"({"ok": true})");
    pointAt(server.baseUrl() + "/uc");
  }
  static void pointAt(const std::string& apiServer) {
    UCEnvironment::setServiceURLs(Value::dictionary({
        {UCEnvironment::kCustomUserCenterServerURLKey, apiServer},
        {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarInstanceKey, "cscommon"},
    }));
  }
  std::string api() const { return *UCEnvironment::currentAPIURL(); }
  LoopbackHttpRequest lastRequest() {
    const auto all = server.requests();
    return all.empty() ? LoopbackHttpRequest{} : all.back();
  }

  LoopbackHttpServer server;
};

TEST_F(UCAccessObjectTest, RestMembersAddressTheirResources) {
  const Value body = Value::dictionary({{"k", "v"}});
  const struct {
    const char* what;
    std::function<void(const Value& api)> call;
    const char* method;
    const char* target;
  } cases[] = {
      {"password sign-in",
       [&](const Value& api) {
         UCLoginDao().post(body, Value::dictionary({{"BaseUrl", api}}), ModelClass::undeclaredWrite());
       },
       "POST", "/uc/v0.93/tokens"},
      {"token validation",
       [&](const Value& api) {
         UCValidateTokenDao().post(body, Value::dictionary({{"BaseUrl", api}, {"access_token", "a b/c"}}),
                                   ModelClass::undeclaredWrite());
       },
       "POST", "/uc/v0.93/tokens/a%20b%2Fc/actions/valid"},
      {"outside sign-in",
       [&](const Value&) {
         UCThirdLoginDao().post(body, Value::dictionary(), ModelClass::undeclaredWrite());
       },
       "POST", "/uc/v0.93/third_tokens"},
      {"extra-property search",
       [&](const Value&) { UCExInfoUserListDao().post(body, Value(), ModelClass::undeclaredWrite()); },
       "POST", "/uc/v0.93/users/extend/actions/search"},
      {"users of a realm",
       [&](const Value&) {
         UCRealmUserListDao().post(body, Value::dictionary({{"realm", "uc.vqj.jw"}}),
                                   ModelClass::undeclaredWrite());
       },
       "POST", "/uc/v0.93/users/actions/query?realm=uc.vqj.jw"},
      {"ids by names",
       [&](const Value&) { UCUserNameUserListDao().post(body, Value(), ModelClass::undeclaredWrite()); },
       "POST", "/uc/v0.93/users/actions/third_query"},
      {"all users of an organisation",
       [&](const Value&) {
         OrganizationAllUserDao().get(
             Value::dictionary(
                 {{"org_id", 3}, {"node_id", 0}, {"__count", 20}, {"__timestamp", "0"}, {"__start", 40}}),
             ModelClass::undeclared());
       },
       "GET", "/uc/v0.93/organizations/3/users?%24limit=20&%24offset=40&update_time=0"},
      {"users in a node",
       [&](const Value&) {
         UCSubOrgNodeUserCountDao().get(Value::dictionary({{"org_id", 3}, {"node_id", 4}}),
                                        ModelClass::undeclared());
       },
       "GET", "/uc/v0.93/organizations/3/orgnodes/4/current/users/action/amount"},
      {"nodes below a node",
       [&](const Value&) {
         UCSubOrgNodeCountDao().get(Value::dictionary({{"org_id", 3}, {"node_id", 4}, {"type", 1}}),
                                    ModelClass::undeclared());
       },
       "GET", "/uc/v0.93/organizations/3/orgnodes/4/current/nodes/action/amount?type=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    c.call(Value(api()));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(lastRequest().method, c.method);
    EXPECT_EQ(lastRequest().target, c.target);
  }
}

TEST_F(UCAccessObjectTest, EveryCallReadsTheEnvironmentAnew) {
  UCThirdLoginDao dao;
  dao.post(Value::dictionary(), Value(), ModelClass::undeclaredWrite());
  EXPECT_EQ(lastRequest().target, "/uc/v0.93/third_tokens");

  pointAt(server.baseUrl() + "/other/");
  UCEnvironment::setServiceVersion(4);
  dao.post(Value::dictionary(), Value(), ModelClass::undeclaredWrite());
  EXPECT_EQ(lastRequest().target, "/other/v0.9/third_tokens");

  // Without an API address nothing is sent.
  UCEnvironment::setAddresses(UCEnvironmentKind::Development, {});
  UCEnvironment::setServiceEnvironment(0);
  server.clearRequests();
  plat::Error error;
  EXPECT_TRUE(dao.post(Value::dictionary(), Value(), ModelClass::undeclaredWrite(), &error).isNull());
  EXPECT_EQ(error.localizedDescription(), VXRRestDao::kEmptyResourceURIDescription);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UCAccessObjectTest, SearchesSendTheSearchBodyAndMapUsers) {
  server.respond("POST", "/uc/v0.93/users/extend/actions/search", 200,
                 R"({"items": [{"user_id": 1, "nick_name": "a"}, {"user_id": 2}]})");
  plat::Error error;
  const auto users = UCUser::searchUsersByRealm("uc.vqj.jw", {"grade", "city"}, {"3", "x"}, {"eq", "like"},
                                                "grade", false, 20, 2, &error);
  ASSERT_TRUE(users) << error;
  ASSERT_EQ(users->size(), 2u);
  EXPECT_EQ((*users)[0]->nickName(), "a");
  EXPECT_EQ(Value::fromJSON(lastRequest().body), Value::fromJSON(R"({
      "property_scope_type": "realm", "property_scope_value": "uc.vqj.jw",
      "query_propertys": [{"key": "grade", "value": "3", "operator": "eq"},
                          {"key": "city", "value": "x", "operator": "like"}],
      "offset": 40, "limit": 20, "order": "grade", "order_type": "desc"})"));

  UCUser::searchUsersByOrgId(77, {"grade"}, {"3"}, {"eq"}, "grade", true, 10, 0, &error);
  const Value sent = Value::fromJSON(lastRequest().body);
  EXPECT_EQ(sent["property_scope_type"], "org");
  EXPECT_EQ(sent["property_scope_value"], 77);
  EXPECT_EQ(sent["order_type"], "asc");
  EXPECT_EQ(sent["offset"], 0);
}

TEST_F(UCAccessObjectTest, LookupsByIdsAndNames) {
  server.respond("POST", "/uc/v0.93/users/actions/query", 200, R"([{"user_id": 5, "user_name": "e"}])");
  const auto users = UCUser::getUsersByUserIds({5, 6}, std::nullopt);
  ASSERT_TRUE(users);
  EXPECT_EQ((*users)[0]->userName(), "e");
  EXPECT_EQ(lastRequest().target, "/uc/v0.93/users/actions/query");  // an empty realm is left out
  EXPECT_EQ(Value::fromJSON(lastRequest().body), Value::fromJSON(R"([{"user_id": 5}, {"user_id": 6}])"));

  server.respond("POST", "/uc/v0.93/users/actions/third_query", 200, R"([{"user_id": 5}])");
  const Value ids = UCUser::getUserIdsByUserNames({"a", "b"}, {"o1", "o2"});
  EXPECT_EQ(ids, Value::fromJSON(R"([{"user_id": 5}])"));
  EXPECT_EQ(
      Value::fromJSON(lastRequest().body),
      Value::fromJSON(R"([{"user_name": "a", "org_name": "o1"}, {"user_name": "b", "org_name": "o2"}])"));
}

TEST_F(UCAccessObjectTest, RegistrationSucceedsOnlyWithCreated) {
  server.respond("POST", "/uc/v0.93/users/extend/actions/register", 201, "{}");
  EXPECT_TRUE(UCUser::registerUserExInfoForRealm("uc.vqj.jw", {"grade"}, {"int"}));
  EXPECT_EQ(Value::fromJSON(lastRequest().body), Value::fromJSON(R"({"property_scope_type": "realm",
      "property_scope_value": "uc.vqj.jw", "propertys": [{"property_name": "grade", "property_type": "int"}]})"));
  EXPECT_EQ(lastRequest().header("Accept-Language"), "zh-CN");

  server.respond("POST", "/uc/v0.93/users/extend/actions/register", 200, "{}");
  EXPECT_FALSE(UCUser::registerUserExInfoForOrgId(9, {"grade"}, {"int"}));
  EXPECT_EQ(Value::fromJSON(lastRequest().body)["property_scope_value"], 9);

  // A refusal comes back as the server's error.
  server.respond("POST", "/uc/v0.93/users/extend/actions/register", 400,
                 R"({"code": "UC/INVALID_ARGUMENT", "message": "bad", "request_id": "r", "host_id": "h",
                     "server_time": "2015-06-01T10:00:00.000+08:00"})");
  plat::Error error;
  EXPECT_FALSE(UCUser::registerUserExInfoForRealm("uc.vqj.jw", {"grade"}, {"int"}, &error));
  EXPECT_EQ(vxr_errorCode(error), "UC/INVALID_ARGUMENT");
}

TEST_F(UCAccessObjectTest, MissingArgumentsFailWithoutSending) {
  const std::function<bool(plat::Error*)> calls[] = {
      [](plat::Error* e) {
        return !UCUser::searchUsersByRealm("", {"a"}, {"1"}, {"eq"}, "a", true, 10, 0, e);
      },
      [](plat::Error* e) { return !UCUser::searchUsersByRealm("r", {}, {}, {}, "a", true, 10, 0, e); },
      [](plat::Error* e) { return !UCUser::searchUsersByRealm("r", {"a"}, {}, {"eq"}, "a", true, 10, 0, e); },
      [](plat::Error* e) {
        return !UCUser::searchUsersByRealm("r", {"a"}, {"1"}, {"eq"}, " ", true, 10, 0, e);
      },
      [](plat::Error* e) {
        return !UCUser::searchUsersByScopeType(" ", "r", {"a"}, {"1"}, {"eq"}, "a", "asc", 10, 0, e);
      },
      [](plat::Error* e) { return !UCUser::registerUserExInfoForRealm("", {"a"}, {"int"}, e); },
      [](plat::Error* e) {
        return !UCUser::registerUserExInfoForRealm("r", {"a", "b"}, {"int"}, e);
      },
      [](plat::Error* e) {
        return UCUser::getUserIdsByUserNames({"a", "b"}, {"o"}, e).isNull();
      },
      [](plat::Error* e) { return !UCUser::getUsersByUserIds({}, std::string("r"), e); },
      [](plat::Error* e) { return !UCRole::getRolesWithRealm(" ", e); },
      [](plat::Error* e) { return !UCRole::getRolesWithUserId(5, "", e); },
  };
  int i = 0;
  for (const auto& call : calls) {
    SCOPED_TRACE(i++);
    plat::Error error;
    EXPECT_TRUE(call(&error));
    EXPECT_EQ(error.domain, "UCErrorDomain");
    EXPECT_EQ(error.localizedDescription(), UCrequireArgument.descriptionString());
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UCAccessObjectTest, CachedMembersReadTheirShippedDefinitions) {
  using Args = std::vector<std::string>;
  const struct {
    std::function<std::shared_ptr<VXRCacheDao>()> make;
    const char* list;
    Args listArgs;  // the placeholders the callers' arguments fill
    const char* detail;
    Args detailArgs;
  } cases[] = {
      {[] { return std::make_shared<UCUserDao>(); },
       "UserList",
       {"realm"},
       "UserDetail",
       {"user_id", "realm"}},
      {[] { return std::make_shared<UCOrganizationDao>(); }, "", {}, "OrganizationDetail", {"org_id"}},
      {[] { return std::make_shared<UCOrgNodeDao>(); },
       "OrgNodeList",
       {"org_id", "node_id", "__count", "__start"},
       "OrgNodeDetail",
       {"org_id", "node_id"}},
      {[] { return std::make_shared<UCOrgNodeSearchDao>(); },
       "OrgNodeSearchList",
       {"org_id", "node_id", "node_name", "__count", "__start"},
       "OrgNodeDetail",
       {"org_id", "node_id"}},
      {[] { return std::make_shared<UCOrgNodeUserDao>(); },
       "OrgNodeUserList",
       {"org_id", "node_id", "__count", "__start"},
       "UserDetail",
       {"user_id"}},
      {[] { return std::make_shared<UCOrgNodeUserSearchDao>(); },
       "OrgNodeUserSearchList",
       {"org_id", "node_id", "user_name", "__count", "__start"},
       "UserDetail",
       {"user_id"}},
      {[] { return std::make_shared<UCOrgNodeOfUserDao>(); }, "", {}, "OrgNodeOfUser", {"user_id", "org_id"}},
      {[] { return std::make_shared<UserInOrgNodeDao>(); },
       "",
       {},
       "UserInOrgNode",
       {"org_id", "node_id", "user_id"}},
      {[] { return std::make_shared<OrgNodeNextLevelNodesCountDao>(); },
       "",
       {},
       "OrgNodeNextLevelNodes",
       {"org_id", "node_id"}},
      {[] { return std::make_shared<OrgNodeNextLevelUsersCountDao>(); },
       "",
       {},
       "OrgNodeNextLevelUsers",
       {"org_id", "node_id"}},
      {[] { return std::make_shared<OrganizationAllNodesCountDao>(); },
       "",
       {},
       "OrganizationAllNodes",
       {"org_id"}},
      {[] { return std::make_shared<OrganizationAllUsersCountDao>(); },
       "",
       {},
       "OrganizationAllUsers",
       {"org_id"}},
      {[] { return std::make_shared<OrganizationAllNodesListDao>(); },
       "OrganizationAllNodesList",
       {"org_id", "__count", "__start"},
       "",
       {}},
      {[] { return std::make_shared<OrganizationUserDao>(); },
       "OrgnizationUser",
       {"org_id", "realm"},
       "",
       {}},
      {[] { return std::make_shared<UCRoleDao>(); }, "RoleList", {"realm"}, "", {}},
      {[] { return std::make_shared<UCUserRoleDao>(); }, "UserRoleList", {"user_id", "realm"}, "", {}},
      {[] { return std::make_shared<UCRoleUserDao>(); },
       "RoleUserList",
       {"role_id", "__count", "__start"},
       "",
       {}},
      {[] { return std::make_shared<OrganizationAllNodeListIncrementDao>(); },
       "OrganizationAllNodesListIncrement",
       {"org_id", "realm", "__timestamp"},
       "",
       {}},
      {[] { return std::make_shared<OrganizationUserIncrementDao>(); },
       "OrganizationUserIncrement",
       {"org_id", "realm", "__timestamp"},
       "",
       {}},
  };
  for (const auto& c : cases) {
    const auto dao = c.make();
    SCOPED_TRACE(dao->className());
    EXPECT_EQ(dao->resourceURI(), "");
    const struct {
      std::string name;
      Value define;
      const Args& args;
      const char* mode;
    } definitions[] = {{c.list, dao->listDataSourceDefine(), c.listArgs, "list"},
                       {c.detail, dao->detailDataSourceDefine(), c.detailArgs, "detail"}};
    for (const auto& d : definitions) {
      if (d.name.empty()) {
        EXPECT_TRUE(d.define.isNull());
        continue;
      }
      const auto read = VXRDataSourceDefine::fromDictionary(d.define);
      ASSERT_TRUE(read) << d.name;
      EXPECT_EQ(read->type, "cacheProxy");
      EXPECT_EQ(read->mode, d.mode);
      EXPECT_EQ(read->apiId->name, d.name);
      EXPECT_EQ(read->increment > 0, d.name.ends_with("Increment")) << d.name;
      // The current API address stands in the address itself: bound, it would be escaped.
      const std::string url = read->api.stringValue();
      EXPECT_TRUE(url.starts_with(api() + "/")) << url;
      EXPECT_EQ(url.find("${BaseUrl}"), std::string::npos) << url;
      for (const auto& argument : d.args)
        EXPECT_NE(url.find("${" + argument + "}"), std::string::npos) << d.name << " " << argument;
    }
  }
  EXPECT_EQ(UCCachedDao::bindArguments(), Value::dictionary({{"BaseUrl", api()}}));
  EXPECT_EQ(UCCachedDao::argumentsWithBinding(Value::dictionary({{"BaseUrl", "x"}, {"realm", "r"}})),
            Value::dictionary({{"BaseUrl", api()}, {"realm", "r"}}));
}

TEST_F(UCAccessObjectTest, TheFactoryHandsOutPlainListsUntilIncrementsAreOn) {
  EXPECT_EQ(UCDaoFactory::OrginazationNextNodeCacheDao()->className(), "OrganizationAllNodesListDao");
  EXPECT_EQ(UCDaoFactory::OrginazationNextUserCacheDao()->className(), "OrganizationUserDao");
  UCDaoFactory::incrementStatus(true);
  EXPECT_EQ(UCDaoFactory::OrginazationNextNodeCacheDao()->className(), "OrganizationAllNodeListIncrementDao");
  EXPECT_EQ(UCDaoFactory::OrginazationNextUserCacheDao()->className(), "OrganizationUserIncrementDao");
  EXPECT_GT(VXRDataSourceDefine::fromDictionary(
                UCDaoFactory::OrginazationNextUserCacheDao()->listDataSourceDefine())
                ->increment,
            0);
}

TEST_F(UCAccessObjectTest, AMissingDefinitionFailsTheLookupInsteadOfThrowing) {
  // Without the sub-bundle the definitions come from the resources folder itself.
  plat::Bundle::main().setResourcePath(sandbox.path("Library"));
  plat::Bundle::forgetSubBundlePaths();
  EXPECT_EQ(UCDaoHelper::bundle(), sandbox.path("Library"));
  try {
    UCDaoHelper::fillToJsonDic("UserList");
    ADD_FAILURE() << "no exception";
  } catch (const UCDaoDefinitionMissingException& e) {
    EXPECT_EQ(std::string(e.what()), "数据文件不存在:UserList");
  }
  EXPECT_THROW(UCDaoHelper::fillToJsonDic("../keychain"), UCDaoDefinitionMissingException);
  // The lookups run on queues: a member without its definition answers an error.
  EXPECT_TRUE(UCUserDao().listDataSourceDefine().isNull());
  plat::Value answer;
  EXPECT_NO_THROW(
      answer = UCUserDao().get(plat::Value::dictionary({{"user_id", 1001}}), ModelClass::undeclared()));
  EXPECT_TRUE(answer.isNull());
  // The user lookup built on it answers its error.
  plat::Error error;
  std::shared_ptr<UCUser> user;
  EXPECT_NO_THROW(user = UCManager::getUserByID(1001, std::nullopt, &error));
  EXPECT_FALSE(user);
  EXPECT_TRUE(error);
}

}  // namespace
