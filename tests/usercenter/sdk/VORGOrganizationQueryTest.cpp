// The organisation queries the virtual organisation takes over, read through the cache from its
// own service: the sub-organisations, nodes and users with their paging, the searches, and the
// users of a list of uids.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "UCManagerTestSupport.h"
#include "datalayer/cacheproxy/VXRCacheProxyFactory.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDbManager.h"
#include "support/BadAnswers.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/VORGEnvironment.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

using plat::Value;

// Reads organisations, nodes and users through the manager and its cache, with a loopback server
// as the service behind them. The fixture builds a fresh database, cache registry and environment,
// and then a manager whose organisation id resolves to 77. Tests register an answer for a path
// below that organisation, make the blocking call on a helper thread, and check both the parsed
// records and the recorded request. Cached pages could otherwise answer in place of the server, so
// the cache state is reset around each test and repeated reads use new ids.
class VORGOrganizationQueryTest : public UCManagerTestBase {
 protected:
  // The database is reset and given its schema before the cache layers that store in it are reset.
  // The manager comes last, once the service address and the id answer it depends on are in place.
  VORGOrganizationQueryTest() {
    VXRDbManager::resetSharedInstance();
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    VXRCacheProxyDb::resetManagerInstance();
    VXRCacheProxyFactory::resetRegistry();
    VORGEnvironment::reset();
    VORGManager::resetForTesting();
    VORGEnvironment::setServiceAddresses(
        {{VORGEnvironment::kServerProductionURLKey, server.baseUrl() + "/vorg/"}});
    server.respond("POST", apiPath() + "/organizations/actions/query", 200, R"({"org_id": 77})");
    // The second argument is the user on whose behalf the queries are made: it comes back as
    // user_id=5 in the node request.
    manager = VORGManager::initWithName("campus", 5);
  }
  // Pending timed work is settled while the manager and the database still exist. The cache layers
  // are then reset before the database beneath them, the reverse of the order in which they were
  // set up.
  ~VORGOrganizationQueryTest() override {
    time.settle();
    VORGEnvironment::reset();
    VORGManager::resetForTesting();
    VXRCacheProxyFactory::resetRegistry();
    VXRCacheProxyDb::resetManagerInstance();
    VXRDbManager::resetSharedInstance();
  }
  static std::string vorg() { return "/vorg/v0.1/virtual_organizations/77"; }
  template <class F>
  static auto offMain(F call) {
    decltype(call()) result{};
    std::thread([&] { result = call(); }).join();
    return result;
  }
  std::shared_ptr<VORGManager> manager;
};

TEST_F(VORGOrganizationQueryTest, NodesAndUsersComeFromTheServiceAsTheSignedInUserSeesThem) {
  server.respond(
      "GET", vorg() + "/organizations/11/orgnodes/3/childs", 200,
      R"({"items": [{"node_id": 4, "parent_id": 3, "node_name": "x"}, {"node_id": 6, "parent_id": 3}]})");
  server.respond("GET", vorg() + "/organizations/11/orgnodes/3/users", 200,
                 R"({"items": [{"user_id": 8, "nick_name": "Eight", "org.real_name": "E"}]})");
  server.respond("GET", vorg() + "/organizations/11/organizations", 200,
                 R"({"items": [{"org_id": 12, "org_name": "annex"}]})");
  server.respond("GET", vorg() + "/organizations/11", 200, R"({"org_id": 11, "org_name": "main"})");

  plat::Error error;
  const auto nodes = offMain([&] { return manager->getSubOrgNodes(11, 3, &error); });
  ASSERT_TRUE(nodes) << error.localizedDescription();
  // The second node has no name and still counts as a row, so a missing name does not spoil the
  // list.
  ASSERT_EQ(nodes->size(), 2u);
  EXPECT_EQ((*nodes)[0]->nodeName, "x");
  const auto sent = requestsTo("GET", vorg() + "/organizations/11/orgnodes/3/childs");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("user_id"), "5");
  // The call takes no size, so the unlimited one is sent as -1 and the service is asked for the
  // whole list in one request.
  EXPECT_EQ(sent[0].param("$limit"), "-1") << "everything: size -1";

  const auto users = offMain([&] { return manager->getSubUsers(11, 3, 20, 0, nullptr); });
  // The optional is tested before its size, so a failed call ends the test here instead of
  // dereferencing an empty result.
  ASSERT_TRUE(users && users->size() == 1u);
  EXPECT_EQ((*users)[0]->uid(), 8u);
  // The organisation's own fields arrive with the prefix org. and are kept without it:
  // org.real_name is read back as real_name.
  EXPECT_EQ((*users)[0]->orgExInfo()["real_name"].stringValue(), "E");

  const auto organizations = offMain([&] { return manager->getSubOrganizations(11, nullptr); });
  ASSERT_TRUE(organizations && organizations->size() == 1u);
  EXPECT_EQ((*organizations)[0]->orgName, "annex");
  const auto organization = offMain([&] { return manager->getOrganizationWithOrgID(11, nullptr); });
  ASSERT_TRUE(organization);
  EXPECT_EQ(organization->orgName, "main");
}

// Each call asks for a node or an organisation not asked before, so no cached page answers it.
TEST_F(VORGOrganizationQueryTest, NoListOrRecordIsTakenFromABrokenFormOfItsAnswer) {
  // Shared by the three reads and raised before each request. A read uses seven ids, one for the
  // good answer and six for the bad ones: 101 to 107, then 108 to 114, then 115 to 121.
  std::uint64_t asked = 100;
  // Path and call take the same number, so the answer is registered for exactly the address that
  // the call will ask for.
  const struct {
    const char* name;
    std::string good;
    std::function<std::string(std::uint64_t)> path;
    std::function<bool(std::uint64_t)> call;
  } reads[] = {
      {"a node's children", R"({"items": [{"node_id": 4, "parent_id": 3, "node_name": "x"}]})",
       [](std::uint64_t n) { return vorg() + "/organizations/11/orgnodes/" + std::to_string(n) + "/childs"; },
       [&](std::uint64_t n) { return manager->getSubOrgNodes(11, n, nullptr).has_value(); }},
      {"sub-organisations", R"({"items": [{"org_id": 12, "org_name": "annex"}]})",
       [](std::uint64_t n) { return vorg() + "/organizations/" + std::to_string(n) + "/organizations"; },
       [&](std::uint64_t n) { return manager->getSubOrganizations(n, nullptr).has_value(); }},
      {"a node's users", R"({"items": [{"user_id": 8, "nick_name": "Eight"}]})",
       [](std::uint64_t n) { return vorg() + "/organizations/11/orgnodes/" + std::to_string(n) + "/users"; },
       [&](std::uint64_t n) { return manager->getSubUsers(11, n, 20, 0, nullptr).has_value(); }},
  };
  // The cached lists read an object's arrays as its rows ("{}" holds none); an answer that holds
  // no object or list, or rows that are not the records, is no list.
  const std::vector<support::BadAnswer> bad = {
      {"no body", ""},
      {"null", "null"},
      {"a number", "5"},
      {"numbers", "[1, 2, 3]"},
      {"rows of another record", R"({"items": [{"name": "no id"}]})"},
      {"an id that is a text", R"({"items": [{"node_id": "four", "org_id": "twelve", "user_id": "eight"}]})"},
  };
  for (const auto& read : reads) {
    SCOPED_TRACE(read.name);
    server.respond("GET", read.path(++asked), 200, read.good);
    // The good answer proves that the route and the call fit together. Without it, the refusals
    // below could come from a wrong path instead of a broken body.
    EXPECT_TRUE(offMain([&] { return read.call(asked); }));
    // The same bodies serve the three reads. The last one carries a node, an organisation and a
    // user id, each as a text, so whichever id a read looks for has the wrong type.
    for (const auto& answer : bad) {
      SCOPED_TRACE(answer.name);
      server.respond("GET", read.path(++asked), 200, answer.body);
      EXPECT_FALSE(offMain([&] { return read.call(asked); }));
    }
  }
}

TEST_F(VORGOrganizationQueryTest, SearchesSendTheirKeyAndRefuseAMissingOne) {
  server.respond("GET", vorg() + "/organizations/11/users/actions/search", 200,
                 R"({"items": [{"user_id": 9, "nick_name": "Ann Lee"}]})");
  const auto found = offMain([&] { return manager->searchUsers(11, "Ann Lee", 10, 0, nullptr); });
  ASSERT_TRUE(found && found->size() == 1u);
  const auto sent = requestsTo("GET", vorg() + "/organizations/11/users/actions/search");
  ASSERT_EQ(sent.size(), 1u);
  // The blank in the key has to survive the encoding of the query and arrive as it was typed.
  EXPECT_EQ(sent[0].param("name"), "Ann Lee");
  // The call names no node, and the request states that as node 0 instead of leaving the parameter
  // out.
  EXPECT_EQ(sent[0].param("node_id"), "0");

  plat::Error error;
  // An empty key gives no list and an error, which tells it apart from a search that found
  // nothing.
  const auto none = offMain([&] { return manager->searchOrganizations("", 10, 0, &error); });
  EXPECT_FALSE(none);
  EXPECT_TRUE(error);
}

TEST_F(VORGOrganizationQueryTest, UserInfosPostOneObjectPerUidInOrder) {
  server.respond("POST", vorg() + "/users/actions/query", 200,
                 R"({"items": [{"user_id": 3, "nick_name": "c"}, {"user_id": 1, "nick_name": "a"}]})");
  // The ids are passed in descending order on purpose: a version that sorted them would send 1
  // before 3 and fail the checks on the body.
  const auto found = offMain([&] { return manager->getUserInfos({3, 1}, "app", nullptr); });
  ASSERT_TRUE(found && found->size() == 2u);
  EXPECT_EQ((*found)[1]->uid(), 1u);
  const auto sent = requestsTo("POST", vorg() + "/users/actions/query");
  ASSERT_EQ(sent.size(), 1u);
  // The realm travels in the address, while the body is a bare array with one object per id.
  EXPECT_EQ(sent[0].param("realm"), "app");
  const Value body = Value::fromJSON(sent[0].body);
  ASSERT_EQ(body.size(), 2u);
  // The ids are sent as texts, although the service answers with numbers.
  EXPECT_EQ(body[0]["user_id"].stringValue(), "3");
  EXPECT_EQ(body[1]["user_id"].stringValue(), "1");
}

TEST_F(VORGOrganizationQueryTest, TheOrganisationClassesHandTheirQueriesOver) {
  // The classes hold their query provider in shared state, so whatever an earlier test left is
  // cleared before the manager is injected.
  UCOrganization::resetAbilityForTesting();
  UCOrgNode::resetAbilityForTesting();
  UCOrganization::injectOrganization(manager);
  UCOrgNode::injectOrgNode(manager);
  server.respond("GET", vorg() + "/organizations/11/orgnodes/0/childs", 200,
                 R"({"items": [{"node_id": 4, "parent_id": 0}]})");
  UCOrganization org;
  org.orgId = 11;
  // The organisation object contributes just its id. The request reaches the service's address for
  // node 0, which shows that the injected manager answered.
  const auto nodes = offMain([&] { return org.getSubOrgNodesWithSize(-1, 0); });
  ASSERT_TRUE(nodes && nodes->size() == 1u);
  EXPECT_EQ((*nodes)[0]->nodeId, 4u);
  // The shared state would otherwise hold on to this test's manager after the fixture has torn its
  // environment down.
  UCOrganization::resetAbilityForTesting();
  UCOrgNode::resetAbilityForTesting();
}

}  // namespace
