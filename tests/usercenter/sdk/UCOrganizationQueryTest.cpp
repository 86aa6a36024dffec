// The organisation queries against a loopback server on a manual clock: which of the three ways
// a query takes (the injected ability, the local copy, the server), the order of its answer, the
// incremental synchronisation's single flight per organisation and the totals it keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "UCTestSupport.h"
#include "datalayer/cacheproxy/VXRCacheProxyFactory.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDbManager.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;

class UCOrganizationQueryTest : public UserCenterTest {
 protected:
  UCOrganizationQueryTest() {
    VXRDbManager::resetSharedInstance();
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    VXRCacheProxyDb::resetManagerInstance();
    VXRCacheProxyFactory::resetRegistry();
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    plat::UserDefaults::resetStandard();
    UCOrgNode::resetAbilityForTesting();
    UCOrganization::resetAbilityForTesting();
    UCManager::enableOrganizationIncrement(true);
    UCEnvironment::setServiceURLs(Value::dictionary({
        {UCEnvironment::kCustomUserCenterServerURLKey, server.baseUrl() + "/uc"},
        {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarInstanceKey, "cscommon"},
    }));
  }
  ~UCOrganizationQueryTest() override {
    time.settle();
    UCManager::enableOrganizationIncrement(true);
    UCOrgNode::resetAbilityForTesting();
    UCOrganization::resetAbilityForTesting();
    VXRCacheProxyFactory::resetRegistry();
    VXRCacheProxyDb::resetManagerInstance();
    VXRDbManager::resetSharedInstance();
    plat::Reachability::resetShared();
    plat::UserDefaults::resetStandard();
  }

  static std::string api() { return "/uc/" + UCEnvironment::currentAPIVersion(); }

  std::size_t requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      if (request.path == path) ++count;
    return count;
  }

  // The organisation's whole tree and its users, as its increment lists answer them.
  void serveIncrements(std::uint64_t orgId, const std::string& nodes, const std::string& users) {
    const std::string base = api() + "/organizations/" + std::to_string(orgId);
    const auto answer = [](std::string items) {
      return [items](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
        res.contentType = "application/json";
        res.body = req.param("update_time") == "0" ? R"({"items": )" + items + R"(, "update_time": 5})"
                                                   : R"({"items": [], "update_time": 5})";
      };
    };
    server.get(base + "/orgnodes/actions/increment", answer(nodes));
    server.get(base + "/users/actions/increment", answer(users));
  }

  static std::shared_ptr<UCOrganization> organization(std::uint64_t id) {
    auto org = std::make_shared<UCOrganization>();
    org->orgId = id;
    return org;
  }

  template <class T>
  static std::vector<std::uint64_t> ids(const std::optional<std::vector<std::shared_ptr<T>>>& models) {
    std::vector<std::uint64_t> found;
    if (!models) return found;
    for (const auto& model : *models) {
      if constexpr (std::is_same_v<T, UCOrgNode>)
        found.push_back(model->nodeId);
      else
        found.push_back(model->uid());
    }
    return found;
  }

  LoopbackHttpServer server;
  ManualClockScope time;
};

const char* kTreeNodes = R"([{"node_id": 1, "parent_id": 0, "node_name": "b", "update_time": 5},
  {"node_id": 2, "parent_id": 0, "node_name": "a", "update_time": 5},
  {"node_id": 3, "parent_id": 1, "node_name": "c", "update_time": 5}])";
const char* kTreeUsers = R"([
  {"user_id": 7, "nick_name": "Seven", "nick_name_full": "seven", "nick_name_short": "s", "org.node_id": 0, "update_time": 5},
  {"user_id": 8, "nick_name": "Eight", "nick_name_full": "eight", "nick_name_short": "e", "org.node_id": 3, "update_time": 5},
  {"user_id": 9, "nick_name": "Nine", "nick_name_full": "nine", "nick_name_short": "n", "org.node_id": 3, "update_time": 5},
  {"user_id": 10, "nick_name": "Ten_%", "nick_name_full": "ten", "nick_name_short": "t", "org.node_id": 1, "update_time": 5}])";

// Answers in the order it was asked and records what reached it.
class RecordingAbility : public UCOrgNodeAbility {
 public:
  std::optional<std::vector<std::shared_ptr<UCOrganization>>> getSubOrganizations(std::uint64_t, std::int64_t,
                                                                                  std::int64_t,
                                                                                  plat::Error*) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::shared_ptr<UCOrganization>>> searchOrganizations(const std::string&,
                                                                                  std::int64_t, std::int64_t,
                                                                                  plat::Error*) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::shared_ptr<UCOrgNode>>> getSubOrgNodes(std::uint64_t orgId,
                                                                        std::uint64_t nodeId,
                                                                        std::int64_t size, std::int64_t page,
                                                                        plat::Error*) override {
    calls.push_back("nodes " + std::to_string(orgId) + "/" + std::to_string(nodeId) + " " +
                    std::to_string(size) + " " + std::to_string(page));
    std::vector<std::shared_ptr<UCOrgNode>> nodes;
    for (const std::uint64_t id : {5u, 9u, 1u}) {
      nodes.push_back(std::make_shared<UCOrgNode>());
      nodes.back()->nodeId = id;
    }
    return nodes;
  }
  std::optional<std::vector<std::shared_ptr<UCUser>>> getSubUsers(std::uint64_t orgId, std::uint64_t nodeId,
                                                                  std::int64_t, std::int64_t,
                                                                  plat::Error*) override {
    calls.push_back("users " + std::to_string(orgId) + "/" + std::to_string(nodeId));
    return std::vector<std::shared_ptr<UCUser>>{};
  }
  std::optional<std::vector<std::shared_ptr<UCUser>>> searchUsers(std::uint64_t orgId, const std::string& key,
                                                                  std::int64_t, std::int64_t,
                                                                  plat::Error*) override {
    calls.push_back("search " + std::to_string(orgId) + " " + key);
    return std::vector<std::shared_ptr<UCUser>>{};
  }
  std::shared_ptr<UCOrganization> getOrganizationWithOrgID(std::uint64_t orgId, plat::Error*) override {
    calls.push_back("organization " + std::to_string(orgId));
    return nullptr;
  }
  std::vector<std::string> calls;
};

TEST_F(UCOrganizationQueryTest, AnInjectedAbilityAnswersUntouchedAndNothingIsSent) {
  const auto ability = std::make_shared<RecordingAbility>();
  UCOrganization::injectOrganization(ability);
  UCOrgNode::injectOrgNode(ability);
  auto org = organization(11);
  org->nodeSortDescriptors = {{"node_id", true}};
  EXPECT_EQ(ids(org->getSubOrgNodesWithSize(-1, 0)), (std::vector<std::uint64_t>{5, 9, 1}));
  org->getUserWithSize(20, 2);
  org->searchUsersWithKey("ann", 20, 0);
  UCOrgNode node;
  node.orgId = 11;
  node.nodeId = 4;
  node.getSubOrgNodesWithSize(10, 1);
  readOffTheMainThread([&] { node.getOrganizationWithError(); });
  EXPECT_EQ(ability->calls, (std::vector<std::string>{"nodes 11/0 -1 0", "users 11/0", "search 11 ann",
                                                      "nodes 11/4 10 1", "organization 11"}));
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UCOrganizationQueryTest, QueriesReadTheServerUntilTheLocalCopyMayBeUsed) {
  serveIncrements(11, kTreeNodes, kTreeUsers);
  const std::string children = api() + "/organizations/11/orgnodes/0/childs";
  server.respond("GET", children, 200, R"({"items": [{"node_id": 1, "node_name": "b"},
    {"node_id": 2, "node_name": "a"}, {"node_id": 4, "node_name": "c"}]})");
  auto org = organization(11);
  org->nodeSortDescriptors = {{"node_name", true}};

  // Without the owner's consent and a finished synchronisation the server answers, sorted.
  plat::Error error;
  EXPECT_EQ(ids(org->getSubOrgNodesWithSize(-1, 0, &error)), (std::vector<std::uint64_t>{2, 1, 4}))
      << error.localizedDescription();
  EXPECT_EQ(requestsTo(children), 1u);
  org->enableIncrementUpdate = true;
  EXPECT_FALSE(org->isFirstIncrementFinished());
  EXPECT_EQ(ids(org->getSubOrgNodesWithSize(-1, 0)), (std::vector<std::uint64_t>{2, 1, 4}));

  org->triggerSynchronize();
  EXPECT_FALSE(org->isSynchronize);
  ASSERT_TRUE(org->isFirstIncrementFinished());
  ASSERT_TRUE(org->canUseIncrementDao());
  // Now the local copy answers (node 4 is not in it: only the server knows it), in the
  // descriptors' order.
  org->nodeSortDescriptors = {{"node_name", false}};
  EXPECT_EQ(ids(org->getSubOrgNodesWithSize(-1, 0)), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(ids(org->getSubOrgNodesWithSize(1, 1)).size(), 1u);
  EXPECT_EQ(ids(org->getUserWithSize(-1, 0)), (std::vector<std::uint64_t>{7}));
  org->userSortDescriptors = {{"user_id", false}};
  EXPECT_EQ(ids(org->getAllUserWithSize(-1, 0)), (std::vector<std::uint64_t>{10, 9, 8, 7}));
  UCOrgNode node;
  node.orgId = 11;
  node.nodeId = 3;
  node.enableIncrementUpdate = true;
  node.userSortDescriptors = {{"user_id", false}};
  EXPECT_EQ(ids(node.getUserWithSize(-1, 0)), (std::vector<std::uint64_t>{9, 8}));

  // Off, the switch sends every query to the server again.
  UCManager::enableOrganizationIncrement(false);
  EXPECT_FALSE(org->canUseIncrementDao());
  EXPECT_EQ(ids(org->getSubOrgNodesWithSize(-1, 0)), (std::vector<std::uint64_t>{4, 1, 2}))
      << "the server's answer (through its cache) holds node 4";
}

TEST_F(UCOrganizationQueryTest, TheLocalSearchBindsItsTrimmedKey) {
  serveIncrements(11, kTreeNodes, kTreeUsers);
  auto org = organization(11);
  org->enableIncrementUpdate = true;
  org->triggerSynchronize();
  ASSERT_TRUE(org->canUseIncrementDao());
  org->userSortDescriptors = {{"user_id", true}};
  const std::vector<std::pair<std::string, std::vector<std::uint64_t>>> cases{
      {"  sev ", {7}},       // trimmed, a substring of a nick name
      {"IGHT", {8}},         // SQLite's like ignores ASCII case
      {"9", {9}},            // the uid
      {"_%", {10}},          // wildcards match themselves
      {"x' or '1'='1", {}},  // a bound value, never SQL
      {"   ", {7, 8, 9, 10}},
  };
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(ids(org->searchUsersWithKey(key, -1, 0)), expected) << key;
}

TEST_F(UCOrganizationQueryTest, TheSynchronisationKeepsTheTotalsBelowEveryNode) {
  // Node 5 and 6 claim each other as parents: the recount must end all the same.
  serveIncrements(
      11,
      R"([{"node_id": 1, "parent_id": 0, "update_time": 5}, {"node_id": 3, "parent_id": 1, "update_time": 5},
                      {"node_id": 5, "parent_id": 6, "update_time": 5}, {"node_id": 6, "parent_id": 5, "update_time": 5}])",
      kTreeUsers);
  auto org = organization(11);
  org->enableIncrementUpdate = true;
  org->triggerSynchronize();
  ASSERT_TRUE(org->canUseIncrementDao());
  const auto roots = org->getSubOrgNodesWithSize(-1, 0);
  ASSERT_TRUE(roots);
  ASSERT_EQ(roots->size(), 1u);
  EXPECT_EQ((*roots)[0]->userAmount, 3u) << "one user in node 1, two in node 3 below it";
  UCOrgNode node;
  node.orgId = 11;
  node.nodeId = 1;
  node.enableIncrementUpdate = true;
  const auto below = node.getSubOrgNodesWithSize(-1, 0);
  ASSERT_TRUE(below && below->size() == 1u);
  EXPECT_EQ((*below)[0]->userAmount, 2u);
}

TEST_F(UCOrganizationQueryTest, OneSynchronisationRunsAtATimePerOrganisation) {
  const support::Gate released;
  const std::string nodesPath = api() + "/organizations/11/orgnodes/actions/increment";
  server.get(nodesPath, [released](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    released.wait();
    res.contentType = "application/json";
    res.body = R"({"items": [], "update_time": 5})";
  });
  const support::StopOnExit stopFirst(server);
  server.respond("GET", api() + "/organizations/11/users/actions/increment", 200,
                 R"({"items": [], "update_time": 5})");

  auto first = std::async(std::launch::async, [] { organization(11)->triggerSynchronize(); });
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(UCOrganization::isSynchronizing(11));
  EXPECT_FALSE(UCOrganization::isSynchronizing(12));
  // Another object of the same organisation returns at once and sends nothing.
  auto second = organization(11);
  second->triggerSynchronize();
  EXPECT_FALSE(second->isSynchronize);
  EXPECT_EQ(requestsTo(nodesPath), 1u);
  second->enableIncrementUpdate = true;
  EXPECT_FALSE(second->canUseIncrementDao()) << "the local copy is not read while it changes";
  released.open();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return first.wait_for(0s) == std::future_status::ready; }));
  EXPECT_FALSE(UCOrganization::isSynchronizing(11));
  second->triggerSynchronize();
  EXPECT_GT(requestsTo(nodesPath), 1u);
  EXPECT_TRUE(second->canUseIncrementDao());

  // With the switch off nothing is synchronised.
  UCManager::enableOrganizationIncrement(false);
  const auto before = server.requestCount();
  organization(11)->triggerSynchronize();
  EXPECT_EQ(server.requestCount(), before);
}

TEST_F(UCOrganizationQueryTest, AServerSearchSendsTheKeyUntrimmedAsOneValue) {
  const std::string path = api() + "/organizations/11/orgnodes/0/users/actions/search";
  server.respond("GET", path, 200, R"({"items": [{"user_id": 7}]})");
  plat::Error error;
  EXPECT_EQ(ids(organization(11)->searchUsersWithKey(" a&b ", 10, 0, &error)),
            (std::vector<std::uint64_t>{7}))
      << error.localizedDescription();
  bool seen = false;
  for (const auto& request : server.requests())
    if (request.path == path) seen = request.param("name") == " a&b ";
  EXPECT_TRUE(seen);
}

TEST_F(UCOrganizationQueryTest, NodeAdministrationSendsItsBodiesAndReadsTheStatus) {
  const std::string users = api() + "/organizations/11/orgnodes/3/users";
  server.respond("POST", users + "/actions/reference", 200, "{}");
  server.respond("POST", users + "/9/actions/update", 500, R"({"code": "UC/INTERNAL"})");
  UCOrgNode node;
  node.orgId = 11;
  node.nodeId = 3;
  EXPECT_TRUE(node.addUserToOrgNode(Value::dictionary({{"user_id", 9}})));
  plat::Error error;
  EXPECT_FALSE(node.updateUserFromOrgNode(Value::dictionary(), 9, &error));
  EXPECT_TRUE(error);

  for (const auto& [status, accepted] : std::vector<std::pair<int, bool>>{{200, true}, {204, false}}) {
    server.respond("PUT", users + "/9/password", status, status == 204 ? "" : "{}");
    EXPECT_EQ(node.resetOrganizationPassword("secret", 9), accepted) << status;
  }
  const auto before = server.requestCount();
  error = {};
  EXPECT_FALSE(node.resetOrganizationPassword(std::nullopt, 9, &error));
  EXPECT_TRUE(error);
  EXPECT_EQ(server.requestCount(), before);
  for (const auto& request : server.requests())
    if (request.method == "PUT") {
      EXPECT_EQ(request.body.find("secret"), std::string::npos) << "only the digest goes out";
      EXPECT_TRUE(Value::fromJSON(request.body)["new_password"].isString());
    }
}

TEST_F(UCOrganizationQueryTest, CountsAnswerMinusOneOnFailure) {
  server.respond("GET", api() + "/organizations/11/orgnodes/3/current/users/action/amount", 200,
                 R"({"user_amount": 12})");
  server.respond("GET", api() + "/organizations/11/orgnodes/3/current/nodes/action/amount", 200,
                 R"({"node_amount": "many"})");
  UCOrgNode node;
  node.orgId = 11;
  node.nodeId = 3;
  EXPECT_EQ(node.getSubNodeUserCountWithError(), 12u);
  EXPECT_EQ(node.getSubNodeCountWithError(), 0u) << "not a number";
  EXPECT_EQ(node.getOrgNodeAllNodesCount(), -1);
  EXPECT_EQ(organization(11)->getOrganizationAllUsersCount(), -1);
}

// A count is read from its answer: one that does not hold it as a whole number is a failed count
// (-1), not an empty organisation, and a list whose rows are not records fails. Each answer is
// asked for by another organisation, so no cached answer stands in for it.
TEST_F(UCOrganizationQueryTest, CountsAndListsFailOnAnAnswerOfAnotherShape) {
  std::uint64_t orgId = 10;
  const auto node = [&] {
    auto made = std::make_shared<UCOrgNode>();
    made->orgId = orgId;
    made->nodeId = 3;
    return made;
  };
  const auto counts = [&] {
    ++orgId;
    return std::vector<std::int64_t>{organization(orgId)->getOrganizationAllNodesCount(),
                                     organization(orgId)->getOrganizationAllUsersCount(),
                                     node()->getOrgNodeAllNodesCount(), node()->getOrgNodeAllUsersCount()};
  };
  server.respond("GET", ".*", 200, R"({"node_amount": 7, "user_amount": 0})");
  ASSERT_EQ(counts(), (std::vector<std::int64_t>{7, 0, 7, 0}));
  for (const char* body :
       {"{}", "[]", R"([{"node_amount": 7, "user_amount": 7}])",
        R"({"node_amount": "x", "user_amount": "x"})", R"({"node_amount": 1.5, "user_amount": true})",
        R"({"node_amount": -2, "user_amount": -2})", R"({"node_amount": null, "user_amount": null})"}) {
    server.respond("GET", ".*", 200, body);
    EXPECT_EQ(counts(), (std::vector<std::int64_t>(4, -1))) << body;
  }

  // Whether every list call failed with its error set.
  const auto listsFail = [&] {
    ++orgId;
    plat::Error a, b, c, d, e;
    const bool failed = !node()->getSubOrgNodesWithSize(20, 0, &a) && !node()->getUserWithSize(20, 0, &b) &&
                        !organization(orgId)->getSubOrgNodesWithSize(20, 0, &c) &&
                        !organization(orgId)->getUserWithSize(20, 0, &d) &&
                        !organization(orgId)->getOrganizationNextOrgNodeWith(20, 0, &e);
    return failed && a && b && c && d && e;
  };
  server.respond("GET", ".*", 200, R"({"items": [{"node_id": 4, "user_id": 4}]})");
  ASSERT_FALSE(listsFail());
  ++orgId;
  EXPECT_EQ(ids<UCOrgNode>(node()->getSubOrgNodesWithSize(20, 0)), std::vector<std::uint64_t>{4});
  for (const char* body : {R"({"node_id": 4})", R"({"items": {"node_id": 4}})", R"({"items": [4]})",
                           R"({"items": [{"node_id": "four", "user_id": "four"}]})"}) {
    server.respond("GET", ".*", 200, body);
    EXPECT_TRUE(listsFail()) << body;
  }
}

}  // namespace
