/*
 * Checks how the directory answers questions about a conversation and where it sends notices.
 * Lookups go to the group service through IMSMyGroups: on the main thread the first one returns
 * empty and starts a fetch, on another thread it waits for the answer. Notices go to the group
 * handler, which passes those that are not its own to the friend side. A local server plays the
 * group service, and a recording object stands in for the friend side.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ContactsServiceTest.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSGroupsDirectory.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/MyGroupsCoreMessageHandle.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "support/RunMainUntil.h"

using namespace std::chrono_literals;

namespace {

// The friend side, recording what reaches it.
class FriendSide : public IMConversationDirectory {
 public:
  // The prefix makes an answer from this object recognisable in the test.
  std::optional<std::string> friendUriByConvId(const std::string& convId) override { return "f-" + convId; }
  std::shared_ptr<IMSMessage> handleGrpMessage(const std::shared_ptr<IMSMessage>& message) override {
    ++friendNotices;
    return message;
  }
  int friendNotices = 0;
};

class IMSGroupsDirectoryTest : public contacts_test::ClockedContactsServiceTest {
 protected:
  void SetUp() override {
    ClockedContactsServiceTest::SetUp();
    // Both routes below hang under this base. They give different ids for c1, 55 and 77, so a
    // lookup reading the wrong route is noticed.
    setIMCoreToolSDK_API_HOST(server.baseUrl() + "/t");
    server.get("/t/groups", [](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = R"({"total":1,"items":[{"convid":"c1","gid":55,"grouptype":3}]})";
    });
    server.get("/t/group_p2p", [](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = R"({"total":1,"items":[{"gid":77,"convid":"c1","member1":"1001","member2":"2002"}]})";
    });
    IMSMyGroups::Sources sources;
    sources.uid = 1001;
    groups = std::make_shared<IMSMyGroups>(std::move(sources));
    friends = std::make_shared<FriendSide>();
    MyGroupsCoreMessageHandle::Sources noticeSources;
    noticeSources.uid = 1001;
    noticeSources.myGroups = groups;
    // Captures the fixture and reads friends on each call, so the handler must be gone before the
    // fixture is.
    noticeSources.friendNotices = [this](const std::shared_ptr<IMSMessage>& m) {
      return friends->handleGrpMessage(m);
    };
    directory = std::make_shared<IMSGroupsDirectory>(
        groups, std::make_shared<MyGroupsCoreMessageHandle>(std::move(noticeSources)), friends);
  }
  void TearDown() override {
    // The directory owns the groups as well, directly and through the notice handler, so both
    // references have to go before the groups can be destroyed. That happens ahead of settling the
    // clock and of the base teardown.
    directory.reset();
    groups.reset();
    time.settle();
    ClockedContactsServiceTest::TearDown();
  }

  std::shared_ptr<IMSMyGroups> groups;
  std::shared_ptr<FriendSide> friends;
  std::shared_ptr<IMSGroupsDirectory> directory;
};

}  // namespace

TEST_F(IMSGroupsDirectoryTest, UnknownConversationsAreFetchedInTheBackgroundAndFoundLater) {
  // Expected to be empty, yet needed: this call is what starts the fetch of the group.
  EXPECT_FALSE(directory->entityGroupInfoByConvId("c1"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return directory->groupP2PDetailByConvId("c1").has_value(); }));
  const auto entity = directory->entityGroupInfoByConvId("c1");
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->groupId, "55");
  EXPECT_EQ(entity->type, 3);
  // The same id is served as text in the entity and as a number here. It is the 55 of the groups
  // route, not the 77 of the peer-to-peer one.
  EXPECT_EQ(directory->groupIdByConvId("c1"), 55u);
  EXPECT_EQ(directory->groupP2PDetailByConvId("c1")->member2, "2002");
}

// The receive path asks off the main thread and drops a message it cannot place: there the first
// lookup of a conversation already answers, from the server.
TEST_F(IMSGroupsDirectoryTest, OffTheMainThreadTheFirstLookupWaitsForTheServer) {
  std::optional<IMConversationDirectory::EntityGroupInfo> entity;
  std::optional<IMConversationDirectory::GroupP2PDetail> detail;
  std::thread receiver([&] {
    entity = directory->entityGroupInfoByConvId("c1");
    detail = directory->groupP2PDetailByConvId("c1");
  });
  // The main thread runs no tasks while it waits here, so a lookup depending on the main loop
  // would never return. Joining first also lets both results be read without a lock.
  receiver.join();
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->groupId, "55");
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->member2, "2002");
}

TEST_F(IMSGroupsDirectoryTest, NoticesGoThroughTheGroupHandlerAndTheRestToTheFriendSide) {
  auto notice = std::make_shared<IMSSystemMessage>();
  notice->content = R"({"cmd":"GRP_ICON_CHANGED","gid":5})";
  notice->sender = std::make_shared<IMSURI>("10000");
  notice->sender->setUriType(IMSURITypeSystem);
  const auto kept = directory->handleGrpMessage(notice);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->ext["notifyType"].integerValue(), 45);
  // The group handler kept this one for itself, so nothing may have reached the friend side.
  EXPECT_EQ(friends->friendNotices, 0);

  // Only the content changes; sender and message object stay the same, so it is the command that
  // decides the route.
  notice->content = R"({"cmd":"NTF_FRD_REQUEST"})";
  directory->handleGrpMessage(notice);
  EXPECT_EQ(friends->friendNotices, 1);
  EXPECT_EQ(directory->friendUriByConvId("c9"), "f-c9");
}
