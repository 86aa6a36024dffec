// The friend and group sources: what they match, and the removal notices that edit the shown
// results at once and refresh the list.

#include <fstream>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchFriendsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchGroupsViewModel.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

// Runs the friend and group sources over a fake SDK holding four friends and two groups, through
// keyword searches and through notices. SetUp fills the fake before the sources load from it.
// searchFriends and searchGroups set a keyword and wait for the answer, while shownFriends and
// shownGroups only read what is shown now, so a test can tell an edit made by a notice from the
// outcome of a new search. The refresh behind a notice runs on searchQueue; drain waits for it,
// and friendReads and groupReads count the list reads.
class FriendsGroupsTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Append mode keeps the strings already in the file. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before resetResources runs.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt(
"CommonSearchComponent_Friends" = "Friends";
"CommonSearchComponent_Groups" = "Groups";
)txt";
    resetResources();
    // The remark name stands in no user record, so a search for it can only succeed if the source
    // reads the friend entry itself.
    auto remarked = FakeSearchSDK::friendOf("21");
    remarked.remarkName = "Bestie";
    fake->friends = {remarked, FakeSearchSDK::friendOf("22"), FakeSearchSDK::friendOf("23"),
                     FakeSearchSDK::friendOf("0")};
    // Only 21 and 22 get a record. Both can be found with "li": 21 through "lisi" and 22 through
    // "Lily".
    fake->users[21] = FakeSearchSDK::user(21, "李四", "lisi", "ls", "T-77");
    fake->users[22] = FakeSearchSDK::user(22, "Lily");
    // 23 has no user record.
    for (const auto& [gid, name, full, initials] :
         std::vector<std::tuple<std::uint64_t, std::string, std::string, std::string>>{
             {31415, "数学组", "shuxuezu", "sxz"}, {27182, "Physics", "", ""}}) {
      IMSGroup g;
      g.groupId = gid;
      g.name = name;
      g.nameFullSequencer = full;
      g.nameSimpleSequencer = initials;
      g.convId = "g" + std::to_string(gid);
      fake->groups.push_back(g);
    }
    friends = CommonSearchFriendsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
    groups = CommonSearchGroupsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
    // Each load reads its list once, which is why friendReads is 1 after the first search of a
    // test.
    friends->initSearchDataList();
    groups->initSearchDataList();
  }
  std::vector<std::string> searchFriends(const std::string& keyword) {
    friends->searchWithKeyword(keyword);
    finish(*friends);
    return shownFriends();
  }
  std::vector<std::string> shownFriends() {
    std::vector<std::string> uris;
    // A missing result list turns into an empty one here, so a test that must tell the two apart
    // has to look at searchResults() itself.
    for (const auto& f : friends->searchResults().value_or(std::vector<IMSFriend>{}))
      uris.push_back(f.uri);
    return uris;
  }
  std::vector<std::uint64_t> searchGroups(const std::string& keyword) {
    groups->searchWithKeyword(keyword);
    finish(*groups);
    return shownGroups();
  }
  std::vector<std::uint64_t> shownGroups() {
    std::vector<std::uint64_t> ids;
    for (const auto& g : groups->searchResults().value_or(std::vector<IMSGroup>{}))
      ids.push_back(g.groupId);
    return ids;
  }
  std::shared_ptr<CommonSearchFriendsViewModel> friends;
  std::shared_ptr<CommonSearchGroupsViewModel> groups;
};

TEST_F(FriendsGroupsTest, FriendsMatchByTheirUserRecordsOnly) {
  // Case is ignored on both sides: "LISI" finds "lisi" and "t-7" finds "T-77". A part of the text
  // is enough.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"李", {"21"}},       {"LISI", {"21"}}, {"ls", {"21"}}, {"t-7", {"21"}},
      {"li", {"21", "22"}}, {"lily", {"22"}}, {"bestie", {}},  // the remark name is not searched
      {"23", {}},                                              // nor the id; and 23 has no record
  };
  for (const auto& [keyword, found] : cases)
    EXPECT_EQ(searchFriends(keyword), found) << keyword;
  EXPECT_EQ(friends->groupTitle(), "Friends");
  ASSERT_NE(friends->getUserByContactUri("21"), nullptr);
  // 23 is a friend but has no user record, so callers have to expect null even for a uri that is
  // in the friend list.
  EXPECT_EQ(friends->getUserByContactUri("23"), nullptr);
  EXPECT_EQ(CommonSearchFriendsViewModel::getUCUserByContactUri("0"), nullptr);
}

TEST_F(FriendsGroupsTest, GroupsMatchByNameIdDigitsAndPinyin) {
  // Digits match anywhere in the id: "1415" lies inside 31415, and "1" occurs in both 31415 and
  // 27182, which come back in list order.
  const std::vector<std::pair<std::string, std::vector<std::uint64_t>>> cases = {
      {"数学", {31415}}, {"1415", {31415}},     {"SHUXUE", {31415}}, {"sxz", {31415}},
      {"phys", {27182}}, {"1", {31415, 27182}}, {"chem", {}},
  };
  for (const auto& [keyword, found] : cases)
    EXPECT_EQ(searchGroups(keyword), found) << keyword;
  EXPECT_EQ(groups->groupTitle(), "Groups");
}

TEST_F(FriendsGroupsTest, AFriendDeletedNoticeDropsTheFriendAtOnceAndRefreshesTheList) {
  ASSERT_EQ(searchFriends("li"), (std::vector<std::string>{"21", "22"}));
  ASSERT_EQ(fake->friendReads, 1);
  // The friend must leave the fake's list before the notice is told, because the refresh reads
  // that list; otherwise 21 would come back with it and the next search would find it again.
  fake->friends.erase(fake->friends.begin());
  fake->tell(notice(5, R"({"uri": "21"})"));
  // Checked before the drain, so the row has to be gone when tell returns, without waiting for the
  // refresh.
  EXPECT_EQ(shownFriends(), (std::vector<std::string>{"22"}));
  drain(searchQueue);
  EXPECT_EQ(fake->friendReads, 2);
  // Four friends were loaded and one was erased, so the refreshed list holds 3, including 23 and
  // 0, which no search shows.
  EXPECT_EQ(friends->friends().size(), 3u);
  // The refreshed list is what later searches read.
  EXPECT_EQ(searchFriends("li"), (std::vector<std::string>{"22"}));

  // Other notice types, and a uri that is not text, leave the results.
  fake->tell(notice(16, R"({"uri": "22"})"));
  fake->tell(notice(6, R"({"uri": "22"})"));
  drain(searchQueue);
  EXPECT_EQ(fake->friendReads, 2);
  // The number 22 does not count as the text "22", so the shown friend stays although the digits
  // agree.
  fake->tell(notice(5, R"({"uri": 22})"));
  EXPECT_EQ(shownFriends(), (std::vector<std::string>{"22"}));
  drain(searchQueue);
  EXPECT_EQ(fake->friendReads, 3) << "the list is still refreshed";
}

TEST_F(FriendsGroupsTest, GroupGoneNoticesDropTheGroupAtOnceAndRefreshTheList) {
  for (const std::int64_t type : {16, 29, 30}) {
    SCOPED_TRACE(type);
    // The fake's group list is left unchanged, so each round's refresh brings 27182 back and the
    // next round can start from both groups again.
    ASSERT_EQ(searchGroups("1"), (std::vector<std::uint64_t>{31415, 27182}));
    // Taken anew in every round, since the count grows by one with each notice.
    const int reads = fake->groupReads;
    fake->tell(notice(type, R"({"gid": 27182})"));
    EXPECT_EQ(shownGroups(), (std::vector<std::uint64_t>{31415}));
    drain(searchQueue);
    EXPECT_EQ(fake->groupReads, reads + 1);
  }
  // A group not shown only refreshes the list; other types do nothing.
  ASSERT_EQ(searchGroups("phys"), (std::vector<std::uint64_t>{27182}));
  const int reads = fake->groupReads;
  // 31415 does not match "phys", so there is no row to remove, yet the list is read once more.
  fake->tell(notice(16, R"({"gid": 31415})"));
  EXPECT_EQ(shownGroups(), (std::vector<std::uint64_t>{27182}));
  drain(searchQueue);
  EXPECT_EQ(fake->groupReads, reads + 1);
  for (const std::int64_t type : {5, 31, 34})
    fake->tell(notice(type, R"({"gid": 27182})"));
  drain(searchQueue);
  EXPECT_EQ(shownGroups(), (std::vector<std::uint64_t>{27182}));
  EXPECT_EQ(fake->groupReads, reads + 1);
}

// A removal notice takes effect only from a server sender: a peer's forged notice edits nothing.
TEST_F(FriendsGroupsTest, RemovalNoticesFromOtherSendersAreIgnored) {
  ASSERT_EQ(searchFriends("li"), (std::vector<std::string>{"21", "22"}));
  ASSERT_EQ(searchGroups("1"), (std::vector<std::uint64_t>{31415, 27182}));
  const int friendReads = fake->friendReads;
  const int groupReads = fake->groupReads;
  // The person even carries the uri of the friend being removed, which gives no right to remove
  // it. The second sender exists but has an empty uri.
  const struct {
    const char* name;
    std::shared_ptr<IMSURI> sender;
  } senders[] = {
      {"a person", uri("21", IMSURITypePerson)},
      {"no sender", std::make_shared<IMSURI>("")},
  };
  for (const auto& c : senders) {
    SCOPED_TRACE(c.name);
    fake->tell(notice(5, R"({"uri": "21"})", c.sender));
    for (const std::int64_t type : {16, 29, 30})
      fake->tell(notice(type, R"({"gid": 27182})", c.sender));
    // The third case has no sender object at all, so the handler must cope with a null pointer as
    // well as with an empty uri.
    auto bare = notice(16, R"({"gid": 27182})");
    bare->sender = nullptr;
    fake->tell(bare);
  }
  // Waits before counting, so a refresh that was queued by mistake would have run and would show
  // in the read counts.
  drain(searchQueue);
  EXPECT_EQ(shownFriends(), (std::vector<std::string>{"21", "22"}));
  EXPECT_EQ(shownGroups(), (std::vector<std::uint64_t>{31415, 27182}));
  EXPECT_EQ(fake->friendReads, friendReads);
  EXPECT_EQ(fake->groupReads, groupReads);
}

TEST_F(FriendsGroupsTest, AFailedReadLeavesTheListEmpty) {
  // The source from SetUp is replaced after the flag is set, so that the load itself meets the
  // failure.
  fake->groupsFail = true;
  groups = CommonSearchGroupsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
  groups->initSearchDataList();
  EXPECT_TRUE(searchGroups("1").empty());
  // The results exist but are empty: the search still ran and published, although there was no
  // list to search.
  ASSERT_TRUE(groups->searchResults());
}

TEST_F(FriendsGroupsTest, BothSourcesObserveOnlyWhileTheyLive) {
  // Lets the work queued on dataQueue finish first, so that no pending block there can keep a
  // source alive past the resets below.
  drain(dataQueue);
  EXPECT_EQ(fake->liveObservers(), 2u);
  friends.reset();
  groups.reset();
  EXPECT_EQ(fake->liveObservers(), 0u);
}

}  // namespace

namespace {

// The real SDK with no IM client signed in: every read fails cleanly and the sources stay empty.
TEST_F(FriendsGroupsTest, TheRealSDKWithoutAnIMClientFindsNothing) {
  // Clearing the shared object takes the fake out, so the next call to shared() yields the real
  // SDK.
  CommonSearchSDK::setShared(nullptr);
  const auto sdk = CommonSearchSDK::shared();
  plat::Error error;
  EXPECT_FALSE(sdk->getFriendList(&error));
  EXPECT_FALSE(error.localizedDescription().empty());
  // The error argument is optional: a read that fails with null passed for it just returns
  // nothing.
  EXPECT_FALSE(sdk->getGroupList(nullptr));
  EXPECT_TRUE(sdk->getAllConversations().empty());
  EXPECT_FALSE(sdk->searchVirtualOrganizationUsers(9, "x", 20, 1, &error));
  // Made after the switch, so this source loads from the real SDK. Its failed load must not block
  // the search, which still ends with an empty list.
  auto source = CommonSearchGroupsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
  source->initSearchDataList();
  source->searchWithKeyword("1");
  finish(*source);
  ASSERT_TRUE(source->searchResults());
  EXPECT_TRUE(source->searchResults()->empty());
}

}  // namespace
