// The organisation layer's pure parts: node conversion, the abilities that take queries over,
// and the user totals of a tree, also over looping parents and very wide nodes.
#include <gtest/gtest.h>

#include <map>

#include "SilentOrgNodeAbility.h"
#include "UCTestSupport.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "platform/files/UserDefaults.h"
#include "support/ManualClockFixture.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCOrganizationTotals.h"

namespace {

using plat::Value;

// A tree in memory: children per parent (in order) and users per node.
class TreeSource : public UCOrgTreeSource {
 public:
  void add(std::uint64_t node, std::uint64_t parent, std::uint64_t users) {
    children[parent].push_back({node, parent});
    this->users[node] = users;
  }
  std::vector<NodeRow> childNodes(std::uint64_t parentId, std::size_t offset, std::size_t limit) override {
    ++pagesRead;
    const auto& all = children[parentId];
    if (offset >= all.size()) return {};
    const auto end = std::min(all.size(), offset + limit);
    return {all.begin() + static_cast<std::ptrdiff_t>(offset),
            all.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  std::uint64_t userCount(std::uint64_t nodeId) override { return users[nodeId]; }

  std::map<std::uint64_t, std::vector<NodeRow>> children;
  std::map<std::uint64_t, std::uint64_t> users;
  int pagesRead = 0;
};

class UCOrganizationLayerTest : public UserCenterTest {
 protected:
  UCOrganizationLayerTest() {
    UCOrgNode::resetAbilityForTesting();
    UCOrganization::resetAbilityForTesting();
    plat::UserDefaults::resetStandard();
  }
  ~UCOrganizationLayerTest() override {
    UCOrgNode::resetAbilityForTesting();
    UCOrganization::resetAbilityForTesting();
    plat::UserDefaults::resetStandard();
  }
  std::shared_ptr<VXRDatabaseQueue> database =
      VXRDatabaseQueue::databaseQueueWithPath(sandbox.path("basic.db"));
  ManualClockScope time;
};

TEST_F(UCOrganizationLayerTest, NodeConversionMovesBothOrganisationPrefixes) {
  const Value rows = Value::array({
      Value::dictionary({{"node_id", 3},
                         {"node_name", "Grade 1"},
                         {"org__real_name", "from underscore"},
                         {"org.code", "c1"},
                         {"org_exinfo", Value::dictionary({{"code", "own"}})}}),
      Value::dictionary({{"node_id", "not a number"}}),
  });
  const auto nodes = UCOrgNode::getOrgNodesFromJsonDictionaryArray(rows);
  ASSERT_TRUE(nodes);
  ASSERT_EQ(nodes->size(), 2u);
  EXPECT_EQ((*nodes)[0]->nodeId, 3u);
  EXPECT_EQ((*nodes)[0]->orgExinfo["real_name"].stringValue(), "from underscore");
  // The row's own organisation information wins over the prefixed keys.
  EXPECT_EQ((*nodes)[0]->orgExinfo["code"].stringValue(), "own");
  EXPECT_EQ((*nodes)[1]->nodeId, 0u);

  auto existing = std::make_shared<UCOrgNode>();
  existing->nodeId = 9;
  const auto passed = UCOrgNode::getOrgNodesFromJsonDictionaryArray(Value::array({Value(existing)}));
  ASSERT_TRUE(passed);
  EXPECT_EQ(passed->at(0), existing);

  EXPECT_FALSE(UCOrgNode::getOrgNodesFromJsonDictionaryArray(
      Value::array({Value::dictionary({{"node_id", 1}}), Value::dictionary({{"node_id", 2}}), Value(3)})));
  EXPECT_FALSE(UCOrgNode::getOrgNodesFromJsonDictionaryArray(Value()));
}

class NamedAbility : public SilentOrgNodeAbility {
 public:
  explicit NamedAbility(std::string name) : name(std::move(name)) {}
  std::shared_ptr<UCOrganization> getOrganizationWithOrgID(std::uint64_t, plat::Error*) override {
    return nullptr;
  }
  std::string name;
};

TEST_F(UCOrganizationLayerTest, TheFirstInjectedAbilityStays) {
  LogRecorder log;
  const auto first = std::make_shared<NamedAbility>("first");
  UCOrgNode::injectOrgNode(nullptr);
  EXPECT_FALSE(UCOrgNode::orgNodeAbility());
  UCOrgNode::injectOrgNode(first);
  UCOrgNode::injectOrgNode(std::make_shared<NamedAbility>("second"));
  EXPECT_EQ(UCOrgNode::orgNodeAbility(), first);
  EXPECT_NE(log.text().find("OrgNode 能力注入: 已完成注入，无法再次注入"), std::string::npos);
  EXPECT_FALSE(UCOrganization::organizationAbility());
}

TEST_F(UCOrganizationLayerTest, TotalsAddTheUsersOfEveryNodeBelow) {
  TreeSource tree;
  tree.add(1, 0, 2);   // root: 2 + 3 + 4 + 1
  tree.add(2, 1, 3);   //   child: 3 + 4
  tree.add(3, 2, 4);   //     grandchild
  tree.add(4, 1, 1);   //   child
  tree.add(10, 0, 5);  // second root
  UCOrganizationTotals totals(database, 42, 7);
  EXPECT_FALSE(totals.isComputedToday());
  ASSERT_TRUE(totals.recount(tree));

  const std::map<std::uint64_t, std::uint64_t> expected{{1, 10}, {2, 7}, {3, 4}, {4, 1}, {10, 5}};
  for (const auto& [node, users] : expected)
    EXPECT_EQ(totals.userAmount(node), users) << node;
  EXPECT_TRUE(totals.isComputedToday());
  // Another member's or organisation's totals are their own.
  EXPECT_FALSE(UCOrganizationTotals(database, 43, 7).userAmount(1));
  EXPECT_FALSE(UCOrganizationTotals(database, 42, 8).isComputedToday());
  time.advance(std::chrono::hours(24));
  EXPECT_FALSE(totals.isComputedToday());
}

TEST_F(UCOrganizationLayerTest, ALoopInTheParentsEndsTheWalk) {
  TreeSource tree;
  tree.add(1, 0, 1);
  tree.add(2, 1, 2);
  tree.add(3, 2, 3);
  tree.add(1, 3, 1);  // 3 claims 1 as its child again
  tree.add(2, 2, 2);  // and 2 is its own child
  UCOrganizationTotals totals(database, 42, 7);
  ASSERT_TRUE(totals.recount(tree));
  EXPECT_EQ(totals.userAmount(1), 6u);
  EXPECT_EQ(totals.userAmount(3), 3u);
}

TEST_F(UCOrganizationLayerTest, ANodeWithMoreChildrenThanOnePageCountsThemAll) {
  TreeSource tree;
  tree.add(1, 0, 0);
  const std::uint64_t wide = UCOrganizationTotals::kPageSize + 2;
  for (std::uint64_t i = 0; i < wide; ++i)
    tree.add(100 + i, 1, 1);
  UCOrganizationTotals totals(database, 42, 7);
  ASSERT_TRUE(totals.recount(tree));
  EXPECT_EQ(totals.userAmount(1), wide);
}

}  // namespace
