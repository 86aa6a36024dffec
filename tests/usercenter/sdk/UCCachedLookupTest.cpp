// The user centre's lookups that read through the local cache, against a loopback server on a
// manual clock: the first read asks the server, later ones answer from the cache until it
// expires, and failures come back as errors without leaving anything cached.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "UCTestSupport.h"
#include "datalayer/cacheproxy/VXRCacheProxyFactory.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDbManager.h"
#include "platform/notify/Reachability.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "usercenter/sdk/OrgNodeNextLevelNodesCountDao.h"
#include "usercenter/sdk/OrgNodeNextLevelUsersCountDao.h"
#include "usercenter/sdk/OrganizationAllNodeListIncrementDao.h"
#include "usercenter/sdk/OrganizationAllNodesCountDao.h"
#include "usercenter/sdk/OrganizationAllNodesListDao.h"
#include "usercenter/sdk/OrganizationAllUsersCountDao.h"
#include "usercenter/sdk/OrganizationUserDao.h"
#include "usercenter/sdk/OrganizationUserIncrementDao.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeDao.h"
#include "usercenter/sdk/UCOrgNodeOfUserDao.h"
#include "usercenter/sdk/UCOrgNodeSearchDao.h"
#include "usercenter/sdk/UCOrgNodeUserDao.h"
#include "usercenter/sdk/UCOrgNodeUserSearchDao.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCOrganizationDao.h"
#include "usercenter/sdk/UCRole.h"
#include "usercenter/sdk/UCRoleDao.h"
#include "usercenter/sdk/UCRoleUserDao.h"
#include "usercenter/sdk/UCUserDao.h"
#include "usercenter/sdk/UCUserRoleDao.h"
#include "usercenter/sdk/UserInOrgNodeDao.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;

// Gives a test an empty cache database, a loopback server and a manual clock. Shared objects are
// reset on both sides of the test, because a cached answer surviving from another test would break
// the request counts checked here.
class UCCachedLookupTest : public UserCenterTest {
 protected:
  // The schema is applied right after the database manager is replaced, before a lookup can need
  // its tables. Monitoring likewise starts on the new Reachability object, not the one just
  // dropped. The server member already exists when this body runs, so its address can be used.
  UCCachedLookupTest() {
    VXRDbManager::resetSharedInstance();
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    VXRCacheProxyDb::resetManagerInstance();
    VXRCacheProxyFactory::resetRegistry();
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    pointAt(server.baseUrl() + "/uc");
  }
  // Settling comes first so that outstanding cache writes finish while their database still
  // exists. The layers are then dropped in the reverse of the constructor's order: registry, cache
  // proxy, database manager.
  ~UCCachedLookupTest() override {
    time.settle();
    VXRCacheProxyFactory::resetRegistry();
    VXRCacheProxyDb::resetManagerInstance();
    VXRDbManager::resetSharedInstance();
    plat::Reachability::resetShared();
  }

  // Redirects just the user-centre API. The other services get port 1 on the loopback address,
  // where no server is expected, so a lookup that strays to one of them fails instead of being
  // answered by the test server. Can be called again mid-test to switch servers.
  static void pointAt(const std::string& apiServer) {
    UCEnvironment::setServiceURLs(Value::dictionary({
        {UCEnvironment::kCustomUserCenterServerURLKey, apiServer},
        {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarInstanceKey, "cscommon"},
    }));
  }
  // The path of the API address on the server ("/uc/v0.93").
  static std::string apiPath() { return "/uc/" + UCEnvironment::currentAPIVersion(); }

  // Filters by exact path, ignoring the query, and keeps the order of the server's own list, so
  // index 0 is the earliest match. The result is a snapshot: requests made later don't appear in
  // it, and a test has to call this again to see them.
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }

  // Declaration order matters: members are destroyed in reverse, so the clock scope ends before
  // the server goes away.
  LoopbackHttpServer server;
  ManualClockScope time;
};

// The two roles deliberately carry different optional fields: the first has is_default and
// auth_extra, the second has remarks. Several tests use the size of 2 to recognise this answer.
const char* kRoles = R"({"items": [
  {"role_id": 1, "role_name": "teacher", "realm": "app", "is_default": true, "auth_extra": 4},
  {"role_id": 2, "role_name": "student", "realm": "app", "remarks": "most"}]})";

// Counts requests to prove where an answer came from, since a cached list and a fetched one look
// the same to the caller. The count goes 1 after the first read, stays 1 for the repeat, and
// becomes 2 after expiry.
TEST_F(UCCachedLookupTest, RolesComeFromTheServerOnceThenFromTheCacheUntilTheyExpire) {
  const std::string path = apiPath() + "/realms/app/roles";
  server.respond("GET", path, 200, kRoles);

  plat::Error error;
  const auto roles = UCRole::getRolesWithRealm("app", &error);
  ASSERT_TRUE(roles) << error.localizedDescription();
  ASSERT_EQ(roles->size(), 2u);
  EXPECT_EQ((*roles)[0]->roleId, 1);
  EXPECT_EQ((*roles)[0]->roleName, "teacher");
  EXPECT_TRUE((*roles)[0]->isDefaultRole);
  EXPECT_EQ((*roles)[0]->authExtra, 4);
  EXPECT_EQ((*roles)[1]->remarks, "most");
  ASSERT_EQ(requestsTo(path).size(), 1u);
  // The caller gave no paging, so these are the defaults: the first 20 roles from offset 0.
  EXPECT_EQ(requestsTo(path)[0].param("$offset"), "0");
  EXPECT_EQ(requestsTo(path)[0].param("$limit"), "20");
  // BaseUrl must not leak into the query string that the server sees.
  EXPECT_FALSE(requestsTo(path)[0].params.count("BaseUrl"));
  time.settle();  // the answer is stored

  const auto again = UCRole::getRolesWithRealm("app");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 2u);
  EXPECT_EQ(requestsTo(path).size(), 1u) << "answered from the cache";

  // Another realm is another list.
  server.respond("GET", apiPath() + "/realms/other/roles", 200, R"({"items": []})");
  EXPECT_EQ(UCRole::getRolesWithRealm("other")->size(), 0u);
  EXPECT_EQ(requestsTo(apiPath() + "/realms/other/roles").size(), 1u);

  // An hour later the list has expired and the server is asked again.
  time.advance(3601s);
  // The answer now differs from kRoles, so finding "dean" shows that the new body was used, not
  // merely that a request went out. Only the last entry is checked, which leaves open how many
  // roles the renewed list holds; the emptiness check above back() keeps that call valid.
  server.respond("GET", path, 200, R"({"items": [{"role_id": 3, "role_name": "dean", "realm": "app"}]})");
  const auto renewed = UCRole::getRolesWithRealm("app");
  ASSERT_TRUE(renewed);
  EXPECT_EQ(requestsTo(path).size(), 2u);
  ASSERT_FALSE(renewed->empty());
  EXPECT_EQ(renewed->back()->roleName, "dean");
}

// Covers the lookups keyed by an id in the path. For a user's roles the realm travels as a query
// parameter, whereas the realm's own role list has it in the path.
TEST_F(UCCachedLookupTest, RoleLookupsAddressTheirResources) {
  server.respond("GET", apiPath() + "/users/7/roles", 200, kRoles);
  server.respond("GET", apiPath() + "/roles/3/users", 200,
                 R"({"items": [{"user_id": 70, "user_name": "u70"}, {"user_id": 71, "nick_name": "n71"}]})");

  const auto roles = UCRole::getRolesWithUserId(7, "app");
  ASSERT_TRUE(roles);
  EXPECT_EQ(roles->size(), 2u);
  ASSERT_EQ(requestsTo(apiPath() + "/users/7/roles").size(), 1u);
  EXPECT_EQ(requestsTo(apiPath() + "/users/7/roles")[0].param("realm"), "app");

  // Pages count from 0: page 2 of 20 starts at 40.
  const auto users = UCRole::getUsersWithRoleId(3, 20, 2);
  ASSERT_TRUE(users);
  ASSERT_EQ(users->size(), 2u);
  EXPECT_EQ((*users)[0]->uid(), 70u);
  EXPECT_EQ((*users)[0]->userName(), "u70");
  EXPECT_EQ((*users)[1]->nickName(), "n71");
  const auto sent = requestsTo(apiPath() + "/roles/3/users");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("$offset"), "40");
  EXPECT_EQ(sent[0].param("$limit"), "20");
}

// Every cached member reaches its resource through the data layer, its arguments in place.
TEST_F(UCCachedLookupTest, CachedMembersAddressTheirResources) {
  // A catch-all pattern, so a wrongly built path still gets an answer and shows up as a path
  // mismatch below rather than as a failed lookup. The one item carries a user, a node and a role
  // id because the same body serves all the rows.
  server.respond("GET", "/.*", 200, R"({"items": [{"user_id": 1, "node_id": 1, "role_id": 1}]})");
  using Params = std::map<std::string, std::string>;
  const Value node = Value::dictionary({{"org_id", 11}, {"node_id", 22}});
  // Merges two argument dictionaries; where both have a key, the value from `more` wins. Calls
  // nest, as in the search rows, which add a page and then a name to the node's ids.
  const auto with = [](Value base, const Value& more) {
    for (const auto& [key, value] : more.dictionaryItems())
      base[key] = value;
    return base;
  };
  // Pages count from 0, so page 1 with 10 per page must be sent as offset 1 * 10 = 10 and limit
  // 10. Rows that pass no page but list paging parameters expect offset 0 and limit 20 instead.
  const Value page = Value::dictionary({{"__count", 10}, {"__page", 1}});
  const Params paged = {{"$offset", "10"}, {"$limit", "10"}};
  // One row per request shape. `make` builds a new object for the row, `list` chooses between
  // list() and get(), and `params` names the query values that must match. Extra parameters are
  // not rejected, so an empty `params` means that the query is not checked, not that it has to be
  // empty. A new cached lookup can be covered by adding a row.
  const struct {
    std::function<std::shared_ptr<VXRCacheDao>()> make;
    bool list;
    Value args;
    std::string path;  // after the API address
    Params params;
  } cases[] = {
      {[] { return std::make_shared<UCUserDao>(); },
       true,
       Value::dictionary({{"realm", "r"}}),
       "/users",
       {{"realm", "r"}, {"$offset", "0"}, {"$limit", "20"}}},
      {[] { return std::make_shared<UCUserDao>(); },
       false,
       Value::dictionary({{"user_id", 5}, {"realm", "r"}}),
       "/users/5",
       {{"realm", "r"}}},
      {[] { return std::make_shared<UCOrganizationDao>(); },
       false,
       Value::dictionary({{"org_id", 11}}),
       "/organizations/11",
       {}},
      {[] { return std::make_shared<UCOrgNodeDao>(); }, true, with(node, page),
       "/organizations/11/orgnodes/22/childs", paged},
      {[] { return std::make_shared<UCOrgNodeDao>(); }, false, node, "/organizations/11/orgnodes/22", {}},
      {[] { return std::make_shared<UCOrgNodeSearchDao>(); },
       true,
       with(with(node, page), Value::dictionary({{"node_name", "A/b c&d"}})),
       "/organizations/11/orgnodes/22/actions/search",
       {{"name", "A/b c&d"}, {"$offset", "10"}, {"$limit", "10"}}},
      {[] { return std::make_shared<UCOrgNodeUserDao>(); }, true, with(node, page),
       "/organizations/11/orgnodes/22/users", paged},
      {[] { return std::make_shared<UCOrgNodeUserSearchDao>(); },
       true,
       with(with(node, page), Value::dictionary({{"user_name", "bo"}})),
       "/organizations/11/orgnodes/22/users/actions/search",
       {{"name", "bo"}, {"$offset", "10"}, {"$limit", "10"}}},
      {[] { return std::make_shared<UCOrgNodeOfUserDao>(); },
       false,
       Value::dictionary({{"org_id", 11}, {"user_id", 5}}),
       "/organizations/11/users/5/orgnode",
       {}},
      {[] { return std::make_shared<UserInOrgNodeDao>(); },
       false,
       with(node, Value::dictionary({{"user_id", 5}})),
       "/organizations/11/orgnodes/22/users/5",
       {}},
      {[] { return std::make_shared<OrgNodeNextLevelNodesCountDao>(); },
       false,
       node,
       "/organizations/11/orgnodes/22/nodes/actions/amount",
       {}},
      {[] { return std::make_shared<OrgNodeNextLevelUsersCountDao>(); },
       false,
       node,
       "/organizations/11/orgnodes/22/users/actions/amount",
       {}},
      {[] { return std::make_shared<OrganizationAllNodesCountDao>(); },
       false,
       Value::dictionary({{"org_id", 11}}),
       "/organizations/11/orgnodes/actions/amount",
       {}},
      {[] { return std::make_shared<OrganizationAllUsersCountDao>(); },
       false,
       Value::dictionary({{"org_id", 11}}),
       "/organizations/11/users/actions/amount",
       {}},
      {[] { return std::make_shared<OrganizationAllNodesListDao>(); }, true,
       with(Value::dictionary({{"org_id", 11}}), page), "/organizations/11/orgnodes", paged},
      {[] { return std::make_shared<OrganizationUserDao>(); },
       true,
       Value::dictionary({{"org_id", 11}, {"realm", "r"}}),
       "/organizations/11/users",
       {{"realm", "r"}}},
      {[] { return std::make_shared<UCRoleDao>(); },
       true,
       Value::dictionary({{"realm", "r"}}),
       "/realms/r/roles",
       {}},
      {[] { return std::make_shared<UCUserRoleDao>(); },
       true,
       Value::dictionary({{"user_id", 5}, {"realm", "r"}}),
       "/users/5/roles",
       {{"realm", "r"}}},
      {[] { return std::make_shared<UCRoleUserDao>(); }, true,
       with(Value::dictionary({{"role_id", 3}}), page), "/roles/3/users", paged},
  };
  for (const auto& c : cases) {
    const auto dao = c.make();
    SCOPED_TRACE(dao->className() + (c.list ? " list" : " detail"));
    // Clearing here makes the count below belong to this row alone. Exactly one request is
    // required: none would mean that the row was answered from something cached by an earlier row,
    // and more would mean a repeated fetch.
    server.clearRequests();
    plat::Error error;
    const Value answer = c.list ? dao->list(c.args, ModelClass::undeclared(), &error)
                                : dao->get(c.args, ModelClass::undeclared(), &error);
    EXPECT_FALSE(error) << error.localizedDescription();
    EXPECT_FALSE(answer.isNull());
    const auto sent = server.requests();
    // Guards the index into `sent`. Being an ASSERT, it also ends the whole test at the first row
    // that fails it, so later rows are then not tried.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, apiPath() + c.path);
    // Values are compared after their trip through the URL. The search for "A/b c&d" therefore
    // fails if its ampersand is sent raw and splits the query, or if its space or slash is
    // altered.
    for (const auto& [name, value] : c.params)
      EXPECT_EQ(sent[0].param(name), value) << name;
  }
}

// An error answer must not be stored, or the retry would return the failure, or an empty list,
// until it expired.
TEST_F(UCCachedLookupTest, AFailedLookupReportsItsErrorAndCachesNothing) {
  const std::string path = apiPath() + "/realms/app/roles";
  server.respond("GET", path, 500, R"({"code": "UC/INTERNAL", "message": "down"})");
  plat::Error error;
  EXPECT_FALSE(UCRole::getRolesWithRealm("app", &error));
  EXPECT_TRUE(error);
  // Lets any pending cache write land before the retry; without this a wrongly stored failure
  // could arrive too late to be noticed.
  time.settle();

  server.respond("GET", path, 200, kRoles);
  const auto roles = UCRole::getRolesWithRealm("app");
  ASSERT_TRUE(roles);
  EXPECT_EQ(roles->size(), 2u);
  EXPECT_EQ(requestsTo(path).size(), 2u);

  // No server at the address at all.
  pointAt("http://127.0.0.1:1/uc");
  plat::Error unreachable;
  EXPECT_FALSE(UCRole::getRolesWithUserId(7, "app", &unreachable));
  EXPECT_TRUE(unreachable);
}

// Follows one user through three objects: the first loads from the server, the second must live
// off the cache, and the third comes after expiry. Request counts are cumulative over the test, so
// each check builds on the ones before it.
TEST_F(UCCachedLookupTest, AUsersDetailsLoadThroughTheCacheWithoutAnAbility) {
  const std::string userPath = apiPath() + "/users/5";
  const std::string nodePath = apiPath() + "/organizations/11/orgnodes/22";
  server.respond("GET", userPath, 200, R"({
    "user_id": 5, "user_name": "alice", "nick_name": "Al",
    "realm_exinfo": {"uc.vqj.jw.signature": "hi", "elearning.level": 2},
    "org_exinfo": {"org_id": 11, "node_id": 22, "real_name": "Alice"}})");
  server.respond("GET", nodePath, 200, R"({"org_id": 11, "node_id": 22, "node_name": "Class 1"})");
  server.respond("GET", apiPath() + "/organizations/11", 200, R"({"org_id": 11, "org_name": "School"})");

  UCUser user;
  user.setUid(5);
  readOffTheMainThread([&] {
    // The realm acts as a prefix filter: "uc.vqj.jw.signature" comes back as "signature", with the
    // realm and its dot removed, while "elearning.level" belongs to another realm and is left out.
    EXPECT_EQ(user.getUserExInfo(std::string("uc.vqj.jw")), Value::dictionary({{"signature", "hi"}}));
  });
  // The user name was never requested by itself; the load for the extra info has filled it in on
  // the same object.
  EXPECT_EQ(user.userName(), "alice");
  time.settle();  // the answers are stored
  // The load for no realm asks for the user again but finds the node in the cache.
  readOffTheMainThread([&] {
    ASSERT_TRUE(user.getOrgNode());
    EXPECT_EQ(user.getOrgNode()->nodeName, "Class 1");
  });
  auto sent = requestsTo(userPath);
  // Details are kept per realm, so asking with "uc.vqj.jw" and then without a realm costs two user
  // requests. The node is the same in both answers, hence the single request for it.
  ASSERT_EQ(sent.size(), 2u) << "one load for the realm and one for no realm";
  EXPECT_EQ(sent[0].param("realm"), "uc.vqj.jw");
  EXPECT_EQ(sent[1].param("realm"), "");
  EXPECT_EQ(requestsTo(nodePath).size(), 1u);
  // The node's organisation, resolved once and kept.
  readOffTheMainThread([&] {
    // Two calls, yet one request is expected below: the second call has to reuse what the first
    // one resolved.
    ASSERT_TRUE(user.organization());
    EXPECT_EQ(user.organization()->orgName, "School");
  });
  EXPECT_EQ(requestsTo(apiPath() + "/organizations/11").size(), 1u);
  time.settle();

  // Another object of the same user reads the stored details.
  UCUser same;
  same.setUid(5);
  readOffTheMainThread([&] {
    EXPECT_EQ(same.getUserExInfo(std::string("uc.vqj.jw")), Value::dictionary({{"signature", "hi"}}));
    EXPECT_EQ(same.getOrgNode()->nodeName, "Class 1");
  });
  EXPECT_EQ(requestsTo(userPath).size(), 2u);
  EXPECT_EQ(requestsTo(nodePath).size(), 1u);

  // Once they expire the server is asked again.
  time.advance(3601s);
  UCUser later;
  later.setUid(5);
  readOffTheMainThread([&] {
    EXPECT_EQ(later.getUserExInfo(std::string("uc.vqj.jw")), Value::dictionary({{"signature", "hi"}}));
  });
  // Just the realm's details are read this time, so expiry adds one request to the earlier two.
  EXPECT_EQ(requestsTo(userPath).size(), 3u);
}

// The nickname is set beforehand so that a failed load which overwrote or cleared the user's
// fields would be seen. Callers get a null value and a null node, with no error to inspect on this
// path.
TEST_F(UCCachedLookupTest, AFailedDetailLoadChangesNothing) {
  server.respond("GET", apiPath() + "/users/6", 404, R"({"code": "UC/USER_NOT_EXIST", "message": "no"})");
  UCUser user;
  user.setUid(6);
  user.setNickName("before");
  readOffTheMainThread([&] {
    EXPECT_EQ(user.getUserExInfo(std::string("r")), Value());
    EXPECT_EQ(user.getOrgNode(), nullptr);
    EXPECT_EQ(user.nickName(), "before");
  });
  time.settle();
  readOffTheMainThread([&] { user.getUserExInfo(std::string("r")); });
  // The three are the extra info, the node, and the extra info again after settling. A failure
  // remembered by the object or by the cache would make the count smaller.
  EXPECT_EQ(requestsTo(apiPath() + "/users/6").size(), 3u) << "every failed load is tried again";
}

// Looks up the node by organisation and user together. The repeat for organisation 11 is served
// from the cache, while organisation 12 for the same user must go to the server and report its own
// error, not return the node stored for 11.
TEST_F(UCCachedLookupTest, AUsersNodeInAnOrganisation) {
  const std::string path = apiPath() + "/organizations/11/users/5/orgnode";
  server.respond("GET", path, 200, R"({"org_id": 11, "node_id": 22, "node_name": "Class 1"})");
  UCUser user;
  user.setUid(5);
  plat::Error error;
  const auto node = user.getUserOrgNode(11, &error);
  ASSERT_TRUE(node) << error.localizedDescription();
  EXPECT_EQ(node->orgId, 11u);
  EXPECT_EQ(node->nodeId, 22u);
  EXPECT_EQ(node->nodeName, "Class 1");
  time.settle();
  // The error argument may be omitted.
  EXPECT_EQ(user.getUserOrgNode(11)->nodeName, "Class 1");
  EXPECT_EQ(requestsTo(path).size(), 1u);

  server.respond("GET", apiPath() + "/organizations/12/users/5/orgnode", 404,
                 R"({"code": "UC/ORG_NOT_EXIST", "message": "no"})");
  plat::Error missing;
  EXPECT_EQ(user.getUserOrgNode(12, &missing), nullptr);
  EXPECT_TRUE(missing);
}

TEST_F(UCCachedLookupTest, AnEnvironmentChangeTakesEffectAtTheNextLookup) {
  // Both servers offer the same path, so the answer itself tells which was asked: two roles from
  // the first, the single role 9 from this one. The same realm is read twice on purpose, since the
  // first server's list must not be returned once the address has changed.
  LoopbackHttpServer other;
  server.respond("GET", apiPath() + "/realms/app/roles", 200, kRoles);
  other.respond("GET", apiPath() + "/realms/app/roles", 200,
                R"({"items": [{"role_id": 9, "realm": "app"}]})");
  EXPECT_EQ(UCRole::getRolesWithRealm("app")->size(), 2u);
  pointAt(other.baseUrl() + "/uc");
  const auto roles = UCRole::getRolesWithRealm("app");
  ASSERT_TRUE(roles);
  ASSERT_EQ(roles->size(), 1u);
  EXPECT_EQ((*roles)[0]->roleId, 9);
  EXPECT_EQ(other.requestCount(), 1u);
}

// The organisation-wide user list: the server answers what changed since the tick it is sent.
TEST_F(UCCachedLookupTest, TheOrganisationsUsersSynchroniseByTheirTick) {
  const std::string path = apiPath() + "/organizations/11/users/actions/increment";
  // Plays a server with one batch of changes. Tick 0 yields both users and the new tick 100; any
  // other tick yields an empty page, which is what lets the paging come to an end.
  server.get(path, [](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    res.contentType = "application/json";
    if (req.param("update_time") == "0") {
      res.body = R"({"items": [
        {"user_id": 7, "nick_name": "Seven", "org.node_id": 22, "update_time": 100},
        {"user_id": 8, "nick_name": "Eight", "org.node_id": 23, "update_time": 100}],
        "update_time": 100})";
    } else {
      res.body = R"({"items": [], "update_time": 100})";
    }
  });

  const auto args = Value::dictionary({{"org_id", 11}, {"realm", "app"}});
  // A temporary object is enough for this question because the progress is stored outside the
  // object; the same check on another temporary turns true after the synchronisation.
  EXPECT_FALSE(OrganizationUserIncrementDao().isFirstIncrementFinished(args));
  OrganizationUserIncrementDao users;
  plat::Error error;
  ASSERT_TRUE(users.triggerSynchronize(args, &error)) << error.localizedDescription();
  EXPECT_TRUE(users.isTickChanged());
  EXPECT_TRUE(OrganizationUserIncrementDao().isFirstIncrementFinished(args));
  // Pages follow until one comes back empty.
  auto sent = requestsTo(path);
  // At least one, because the number of follow-up pages is left open; whatever their number, the
  // loop below requires the realm and a page size of 100 on each.
  ASSERT_GE(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("update_time"), "0");
  for (const auto& request : sent) {
    EXPECT_EQ(request.param("realm"), "app");
    EXPECT_EQ(request.param("$limit"), "100");
  }

  EXPECT_EQ(users.searchCountForListCache(""), 2);
  // The server's field "org.node_id" is queried as column org__node_id, with the dot turned into
  // two underscores. The value 22 is bound through the placeholder and selects user 7 but not user
  // 8, whose node is 23.
  const Value found = users.searchListCache(VXRSqlCondition("org__node_id = ?", {Value(22)}), 0, 10);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["nick_name"].stringValue(), "Seven");

  OrganizationUserIncrementDao again;
  ASSERT_TRUE(again.triggerSynchronize(args));
  EXPECT_FALSE(again.isTickChanged()) << "a fresh object finds the tick of the one before";
  // `sent` still holds the first run's requests, so its size is the index of the second run's
  // first request once the list is read again. With two requests in the first run, for example,
  // that would be sent[2]. The ASSERT_GT keeps the index in range.
  const auto before = sent.size();
  sent = requestsTo(path);
  ASSERT_GT(sent.size(), before);
  EXPECT_EQ(sent[before].param("update_time"), "100") << "only what changed since the tick";
  // An empty increment means that nothing changed, so the two stored users must remain.
  EXPECT_EQ(again.searchCountForListCache(""), 2);

  // The node list reads its own resource.
  server.respond("GET", apiPath() + "/organizations/11/orgnodes/actions/increment", 200,
                 R"({"items": [{"node_id": 22, "parent_id": 0, "update_time": 5}], "update_time": 5})");
  OrganizationAllNodeListIncrementDao nodes;
  ASSERT_TRUE(nodes.triggerSynchronize(args));
  // Counts through a condition, unlike the empty string above, which counts all stored rows.
  EXPECT_EQ(nodes.searchCountForListCache(VXRSqlCondition("parent_id = ?", {Value(0)})), 1);
}

}  // namespace
