// The recent-conversation source: which conversation kinds match which keywords under which
// recent-type bits, the lookups it offers, its titles and the notices that drop conversations.

#include <algorithm>
#include <fstream>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchRecentContactsViewModel.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

// Runs the recent source against a conversation list holding every kind it tells apart, plus
// entries it must never find. The fake's users, groups, accounts and agents are read when the
// source loads, so a test that changes them after `loaded` has returned checks what was cached and
// not what the fake now holds.
class RecentSourceTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Opened for appending, so strings already written to the file stay. The stream is a temporary
    // that closes at the end of this statement, which puts the text on disk before
    // resetResources() makes it count.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt(
"RecentMsgHandle_friend_msg_assistant" = "Friend Notices";
"RecentMsgHandle_group_msg_assistant" = "Group Notices";
"RecentMsgHandle_the_public_assistant" = "Account Notices";
"Chat_PopUpMenu_File_Assistant_Title" = "文件传输";
"CommonSearchComponent_RecentContacts" = "Recent";
"CommonSearch_Recent_Groups_Title" = "Recent groups";
"CommonSearch_Recent_PublicAccounts_Title" = "Recent accounts";
)txt";
    resetResources();

    // The match table has a row for each of these fields, such as "ZS" for "zs" and "s2024" for
    // "S2024001", so changing a value here breaks the row that looks for it.
    person(1, FakeSearchSDK::user(1, "张三", "zhangsan", "zs", "S2024001"));
    person(2, nullptr);  // the user-information cache knows no record
    groupConversation(90817, "Chess Club", "guojixiangqi", "gjxq");
    // The conversation id "a1" is also the key of the account record, and the URI "700" repeats
    // its pspId. The spell index is upper case while the table searches for "x", which checks that
    // case is ignored on the stored side too.
    auto account = conversation("a1", IMSURITypeOfficialAccount, "700");
    IMSOfficialAccount info;
    info.pspId = 700;
    info.name = "Campus News";
    info.spell = "xiaoyuanxinwen";
    info.spellIndex = "X";
    fake->accounts["a1"] = info;
    // These conversations get no name here. What they are found by is the localized text above, so
    // "notices" matches three of them at once.
    conversation("friendNotices", IMSURITypeSystem, "281474976720001");
    conversation("groupNotices", IMSURITypeGroupAgent, "281474976720002");
    conversation("accountNotices", IMSURITypeSystem2, "281474976720004");
    conversation("file", IMSURITypeFileAssistant, "281474976720003");
    conversation("agent", IMSURITypeOtherAgent, "281474976720100");
    auto agent = std::make_shared<IMSAgentUser>();
    agent->cacheName = "Help Desk";
    fake->agents["agent"] = agent;
    // Neither a person, a group nor a known agent: never found.
    conversation("entity", IMSURITypePerson, "1", 2);
    conversation("unknown", IMSURITypeUnknownAgent, "281474976720200");
  }

  // Returns a source whose load has finished: draining the data queue runs the read that
  // initSearchDataList queued. Searches that follow therefore never wait for data.
  std::shared_ptr<CommonSearchRecentContactsViewModel> loaded(std::int64_t recentTypes) {
    auto source =
        CommonSearchRecentContactsViewModel::initWithDataRequestQueue(dataQueue, searchQueue, recentTypes);
    source->initSearchDataList();
    drain(dataQueue);
    return source;
  }
  // Follows the order a search needs: empty the old results, give the keyword, let it finish, then
  // read. Without the first step a keyword that published nothing would show the ids of the
  // previous one.
  std::vector<std::string> search(const std::shared_ptr<CommonSearchRecentContactsViewModel>& source,
                                  const std::string& keyword) {
    source->prepareSearch();
    source->searchWithKeyword(keyword);
    finish(*source);
    std::vector<std::string> ids;
    // Results may be nil, which counts as nothing found here. value_or returns a container of its
    // own, and the loop keeps that alive until it ends.
    for (const auto& c : source->searchResults().value_or(CommonSearchRecentContactsViewModel::Results{}))
      ids.push_back(c->conversationID());
    // Sorting makes the comparison independent of the order of the conversations, so expected
    // lists must be written in alphabetical order.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

// The bits are 0x1 for persons, 0x2 for groups, 0x4 for official accounts and 0x8 for function
// conversations. The last rows search for keywords that succeed elsewhere in the table, so an
// empty answer can come only from the missing bit.
TEST_F(RecentSourceTest, MatchesEachKindByItsOwnFieldsUnderItsOwnBit) {
  struct Case {
    std::int64_t recentTypes;
    std::string keyword;
    std::vector<std::string> found;
  };
  // Matches need not begin at the start of a field: "0817" is found inside 90817, and "chuanshu"
  // is the second half of the pinyin of 文件传输, whose initials are "wjcs". With types 0x7 the same
  // "wjcs" gives nothing, since 0x7 lacks 0x8.
  const std::vector<Case> cases = {
      // A person: display name, full pinyin, initials, organisation user code; any case.
      {0xF, "张", {"p1"}},
      {0xF, "ZhangSan", {"p1"}},
      {0xF, "ZS", {"p1"}},
      {0xF, "s2024", {"p1"}},
      {0x1, "张三", {"p1"}},
      // A group: the digits of its id, its name, its pinyin keys.
      {0xF, "0817", {"g90817"}},
      {0xF, "chess", {"g90817"}},
      {0xF, "GUOJI", {"g90817"}},
      {0xF, "gjxq", {"g90817"}},
      // An official account: name, spell, spell index.
      {0xF, "news", {"a1"}},
      {0xF, "xiaoyuan", {"a1"}},
      {0x4, "x", {"a1"}},
      // Function conversations: the shown name, or its pinyin computed here; an agent's name.
      {0x8, "notices", {"accountNotices", "friendNotices", "groupNotices"}},
      {0x8, "文件", {"file"}},
      {0x8, "wjcs", {"file"}},
      {0x8, "chuanshu", {"file"}},
      {0x8, "help", {"agent"}},
      {0x8, "DESK", {"agent"}},
      // Each kind needs its bit.
      {0x4, "张", {}},
      {0x2 | 0x4 | 0x8, "zs", {}},
      {0x1, "0817", {}},
      {0x1 | 0x2, "news", {}},
      {0x7, "wjcs", {}},
      {0x0, "chess", {}},
  };
  // One source per bit set is loaded and reused, so the 24 cases share 8 sources. Each later
  // search on a source also shows that nothing is left over from the one before.
  std::map<std::int64_t, std::shared_ptr<CommonSearchRecentContactsViewModel>> sources;
  for (const auto& c : cases) {
    SCOPED_TRACE("types " + std::to_string(c.recentTypes) + " keyword " + c.keyword);
    // Indexing inserts a null pointer for a new bit set. Taking it by reference means the
    // assignment below fills the map entry itself.
    auto& source = sources[c.recentTypes];
    if (!source) source = loaded(c.recentTypes);
    EXPECT_EQ(search(source, c.keyword), c.found);
  }
}

TEST_F(RecentSourceTest, APersonWithoutAUserRecordAtLoadTimeIsNeverFound) {
  const auto source = loaded(0xF);
  // The record arrives after the load, so neither the search nor the lookup by URI sees it: both
  // answer from what was cached while the conversations were read.
  fake->users[2] = FakeSearchSDK::user(2, "Late Comer");
  EXPECT_TRUE(search(source, "late").empty());
  EXPECT_EQ(source->getUserByContactUri("2"), nullptr);
  ASSERT_NE(source->getUserByContactUri("1"), nullptr);
  EXPECT_EQ(source->getUserByContactUri("1")->uid(), 1u);
}

TEST_F(RecentSourceTest, GroupsAndAssistantsAreFoundWithoutThePersonBit) {
  const auto source = loaded(0x2 | 0x8);
  EXPECT_EQ(search(source, "chess"), (std::vector<std::string>{"g90817"}));
  EXPECT_EQ(search(source, "help"), (std::vector<std::string>{"agent"}));
  // Without the person bit no user records and no URI types are cached: lookups use the URI.
  EXPECT_EQ(source->getUserByContactUri("1"), nullptr);
  // Index 0 is person 1, which holds as long as SetUp adds that conversation first.
  EXPECT_EQ(source->getUriTypeByConversation(*fake->conversations[0]), IMSURITypePerson);
  ASSERT_TRUE(source->getGroupInfoByGroupId(90817));
  EXPECT_EQ(source->getGroupInfoByGroupId(90817)->name, "Chess Club");
  EXPECT_FALSE(source->getGroupInfoByGroupId(1));
}

TEST_F(RecentSourceTest, KindsComeFromTheGroupTypeFirstThenTheContactType) {
  const auto source = loaded(0xF);
  using M = CommonSearchRecentContactsViewModel;
  // "entity" has the same contact type and the same URI "1" as p1 and differs in the last argument
  // SetUp gives it. That it comes out as kUnknown shows that the contact type is not looked at
  // first.
  const std::map<std::string, M::ConversationType> expected = {{"p1", M::kPerson},
                                                               {"g90817", M::kGroup},
                                                               {"a1", M::kOfficialAccount},
                                                               {"friendNotices", M::kFriendAssistant},
                                                               {"groupNotices", M::kGroupAssistant},
                                                               {"accountNotices", M::kPublicAssistant},
                                                               {"file", M::kFileAssistant},
                                                               {"agent", M::kAgent},
                                                               {"entity", M::kUnknown},
                                                               {"unknown", M::kUnknown}};
  for (const auto& c : fake->conversations) {
    // Conversations the table doesn't name, such as that of person 2, are skipped; expected.at()
    // would throw for them.
    if (!expected.count(c->conversationID())) continue;
    EXPECT_EQ(source->getConversationTypeForConversation(*c), expected.at(c->conversationID()))
        << c->conversationID();
  }
}

// A title of its own is given for exactly one kind, not for any set containing that kind: 0x6
// holds both the group and the account bit and falls back to the general title. The sources here
// are never loaded, so the title depends on the types alone.
TEST_F(RecentSourceTest, TheTitleFollowsTheRecentTypes) {
  const auto title = [&](std::int64_t types) {
    return CommonSearchRecentContactsViewModel(dataQueue, searchQueue, types).groupTitle();
  };
  EXPECT_EQ(title(0x2), "Recent groups");
  EXPECT_EQ(title(0x4), "Recent accounts");
  EXPECT_EQ(title(0x6), "Recent");
  EXPECT_EQ(title(0xF), "Recent");
}

TEST_F(RecentSourceTest, NoticesThatTakeAConversationAwayDropItAtOnceAndReloadTheList) {
  const auto source = loaded(0xF);
  ASSERT_EQ(fake->liveObservers(), 1u);
  // The fake's own list keeps the dropped conversation, so the reload at the end of one round
  // brings it back. The next round relies on that when it expects to find the conversation again.
  for (const std::int64_t type : {16, 29, 30, 34}) {
    SCOPED_TRACE(type);
    // "c" occurs in both "Chess Club" and "Campus News", so one keyword serves the group and the
    // account.
    auto expected = search(source, "c");
    const std::string dropped = type == 34 ? "a1" : "g90817";
    ASSERT_EQ(std::count(expected.begin(), expected.end(), dropped), 1);
    std::erase(expected, dropped);
    const int reads = fake->conversationReads;
    // Nothing is drained between this call and reading the results, so the removal has to happen
    // inside the call and can't be left to the reload.
    fake->tell(notice(type, R"({"convid": ")" + dropped + R"("})"));
    std::vector<std::string> shown;
    for (const auto& c : *source->searchResults())
      shown.push_back(c->conversationID());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected) << "gone before any queue ran";
    ui->settle();
    drain(searchQueue);
    // Counted after the queues have run: one notice causes one new read, no more.
    EXPECT_EQ(fake->conversationReads, reads + 1);
  }
  // Another type, or another kind of message, changes nothing.
  const auto before = search(source, "c");
  const int reads = fake->conversationReads;
  fake->tell(notice(31, R"({"convid": "g90817"})"));
  fake->tell(notice(5, R"({"convid": "g90817"})"));
  // Carries notifyType 16 and the group's id, just like a notice that drops it. The message type
  // alone must be enough to have it ignored.
  auto text = std::make_shared<IMSSystemMessage>();
  text->messageType = IMSMessageTypeText;
  text->ext = plat::Value::dictionary({{"notifyType", 16}});
  text->content = R"({"convid": "g90817"})";
  fake->tell(text);
  ui->settle();
  drain(searchQueue);
  EXPECT_EQ(source->searchResults()->size(), before.size());
  EXPECT_EQ(fake->conversationReads, reads);
}

TEST_F(RecentSourceTest, ANoticeFromAnotherThreadIsHandledOnTheMainThread) {
  const auto source = loaded(0xF);
  ASSERT_EQ(search(source, "chess").size(), 1u);
  const auto message = notice(16, R"({"convid": "g90817"})");
  drain(plat::DispatchQueue::global());
  // The lambda borrows the test's locals, so the test has to wait for the handling before it
  // returns. The wait polls because the list changes later, on the main thread.
  plat::DispatchQueue::global()->async([&] { source->onMessageReceived(message); });
  ASSERT_TRUE(until([&] { return source->searchResults()->empty(); }));
}

TEST_F(RecentSourceTest, TheSourceStopsObservingWhenItGoes) {
  auto source = loaded(0xF);
  ASSERT_EQ(fake->liveObservers(), 1u);
  // Destroys the source, as the test holds the last reference: the load was drained, so no queued
  // work keeps it alive. The observer count must fall at once.
  source.reset();
  EXPECT_EQ(fake->liveObservers(), 0u);
}

}  // namespace
