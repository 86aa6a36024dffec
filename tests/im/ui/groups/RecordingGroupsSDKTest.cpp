// The recording group facade answers as the IM SDK's does, so the group pages' tests can rely on it.

#include "im/ui/groups/GroupsTestSupport.h"
#include "support/RunMainUntil.h"

namespace {

class RecordingGroupsSDKTest : public GroupsTest {};

// The first five requests are answered inside the call, the last two after the main queue has run.
TEST_F(RecordingGroupsSDKTest, LocalReadsAtOnceAndServerAnswersOnTheMainQueue) {
  IMSGroup mine;
  mine.groupId = 5;
  groupsSdk->groups.push_back(mine);
  auto sdkView = GroupsSDK::shared();
  std::vector<std::string> answers;
  sdkView->getGroup(
      5, [&](const IMSGroup& g) { answers.push_back("group " + std::to_string(g.groupId)); }, nullptr);
  sdkView->getGroup(6, nullptr, [&](const plat::Error& e) { answers.push_back(e.localizedDescription()); });
  // Group 5 is already among the groups, so joining it is refused without waiting for the server.
  sdkView->joinGroup(5, "", nullptr,
                     [&](const plat::Error& e) { answers.push_back(e.localizedDescription()); });
  // A message of 256 characters is refused in the call as well.
  sdkView->joinGroup(7, std::string(256, 'x'), nullptr,
                     [&](const plat::Error& e) { answers.push_back(e.localizedDescription()); });
  sdkView->searchGroup("go", 2, 0, 20, nullptr,
                       [&](const plat::Error& e) { answers.push_back(e.localizedDescription()); });
  // Nothing has run the main queue yet, so five answers here prove that they came synchronously.
  // The assertion also guards the indexing below.
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0], "group 5");
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_FALSE(answers[i].empty());

  // A first page of 20 out of 25 leaves 5 to fetch, so the search must answer that there are more.
  groupsSdk->serverTotal = 25;
  bool more = false;
  std::uint64_t joined = 0;
  sdkView->searchGroup(
      "go", GroupsSDK::kSearchByKeyword, 0, 20, [&](const plat::Value&, bool m) { more = m; }, nullptr);
  sdkView->joinGroup(
      7, "hi", [&](std::uint64_t r) { joined = r; }, nullptr);
  EXPECT_FALSE(more);
  EXPECT_EQ(joined, 0u);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return joined != 0; }));
  EXPECT_TRUE(more);
  // The joined group is added to the one put in at the start, 1 + 1 = 2.
  EXPECT_EQ(groupsSdk->groups.size(), 2u);
  EXPECT_EQ(groupsSdk->calls.back(), "join 7 hi");
}

}  // namespace
