// The search view model in aggregate mode: the five section lists, their cuts and view-more rows,
// and which source's answer rebuilds which list.

#include <map>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchFriendsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchGroupsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchNetworkPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchOrganizationsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchRecentContactsViewModel.h"
#include "im/ui/search/SearchViewModelTestSupport.h"

namespace {

// Six source bits, as the trigger table below pairs them: 0x01 recent chats, 0x02 friends, 0x04
// groups, 0x08 public accounts, 0x10 network accounts, 0x20 organisation.
constexpr std::int64_t kAll = 0x3F;
using Names = std::vector<std::string>;

class AggregateTest : public SearchViewModelTest {
 protected:
  std::shared_ptr<CommonSearchViewModel> aggregate(std::int64_t options) {
    return make(options, CommonSearchViewModel::kModeAggregate);
  }
  // Recent persons 1..n, named "p<uid>".
  void recentPersons(std::uint64_t from, std::uint64_t to) {
    // Both ends are included, so (1, 4) makes four persons, one more than the most-used section
    // holds.
    for (std::uint64_t uid = from; uid <= to; ++uid)
      person(uid, FakeSearchSDK::user(uid, "p" + std::to_string(uid)));
  }
  // The text describe() gives for a person row: uid, conversation id, name. Without a conversation
  // it takes the recent chat's id, so user(4) is "user 4 p4 p4".
  static std::string user(std::uint64_t uid, const std::string& conversation = "") {
    const std::string name = "p" + std::to_string(uid);
    return "user " + std::to_string(uid) + " " +
           (conversation.empty() ? "p" + std::to_string(uid) : conversation) + " " + name;
  }
};

TEST_F(AggregateTest, MostUsedTakesThreeRecentPersonsAndContactsTheRest) {
  auto model = aggregate(kAll);
  recentPersons(1, 4);
  // User 5 is known by name but has no recent chat, so this person can reach the lists only
  // through the friends.
  fake->users[5] = FakeSearchSDK::user(5, "p5");
  // Friend 2 is also recent person 2 and already stands among the most used, so the contacts must
  // leave this friend out.
  fake->friends = {FakeSearchSDK::friendOf("5"), FakeSearchSDK::friendOf("2")};
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  answer(model->friendsViewModel(), fake->friends);
  EXPECT_EQ(
      describe(model->searchRecentContacts()),
      (Names{"title " + text("IMCommonSearch_Aggregate_Most_Commonly_Use"), user(1), user(2), user(3)}));
  // Contacts wait for the organisation users (the last contact source).
  EXPECT_TRUE(model->searchContacts().empty());
  // The contacts now come from three sources in order: person 4, left over from the most used;
  // friend 5, with the friend conversation "f5"; and organisation user 6, who has no conversation
  // and is shown with "-". They are exactly three, so no view-more row follows.
  answer(model->organizationsViewModel(), {FakeSearchSDK::user(6, "p6")});
  EXPECT_EQ(describe(model->searchContacts()),
            (Names{"title " + text("IMCommonSearch_Aggregate_Contacts_Title"), user(4), "user 5 f5 p5",
                   "user 6 - p6"}));
}

TEST_F(AggregateTest, SectionsCutAtThreeWithViewMoreRows) {
  // The view-more rows by the options searched: contacts 0x23 of them (recent persons only with
  // 0x01), groups 0x05 (recent groups), functions 0x01 (recent agents).
  struct Case {
    // The expected rows read "more", the section, the options and the recent-type options, the
    // numbers in decimal.
    std::int64_t options;
    Names contactsMore, groupsMore, functionsMore;
  };
  // The options are the searched bits cut down to those the section can use. For contacts, 0x3F &
  // 0x23 is 35, 0x3E & 0x23 is 34 and 0x07 & 0x23 is 3. The last number falls to 0 when recent
  // chats (0x01) are not searched, and the function section is then missing altogether.
  const std::vector<Case> cases = {
      {kAll, {"more 0 35 1"}, {"more 1 5 2"}, {"more 2 1 8"}},
      {0x3E, {"more 0 34 0"}, {"more 1 4 0"}, {}},
      {0x07, {"more 0 3 1"}, {"more 1 5 2"}, {"more 2 1 8"}},
  };
  // These uids stay clear of recent persons 1 and 2, so the contact count does not depend on what
  // the most used took.
  for (std::uint64_t uid = 20; uid < 24; ++uid) {
    fake->users[uid] = FakeSearchSDK::user(uid, "p" + std::to_string(uid));
    fake->friends.push_back(FakeSearchSDK::friendOf(std::to_string(uid)));
  }
  // Gives the view-more row if the list ends in one, else nothing. An empty list and an uncut list
  // therefore both compare equal to {}.
  const auto tail = [](const CommonSearchViewModel::Rows& rows) {
    const auto all = describe(rows);
    return all.empty() || all.back().rfind("more", 0) != 0 ? Names{} : Names{all.back()};
  };
  // The conversation id follows the same pattern as the recent groups below, so g10 and g11 are
  // the same groups in both sources.
  const auto groupOf = [](std::uint64_t gid) {
    IMSGroup g;
    g.groupId = gid;
    g.name = "g" + std::to_string(gid);
    g.convId = "g" + std::to_string(gid);
    return g;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    // The model is new in each round but the fake is shared, so recent chats of the last case
    // would otherwise pile up. The users and friends set above are meant to stay.
    fake->conversations.clear();
    fake->groups.clear();
    // Two recent persons (the most used), two recent groups, four group assistants.
    recentPersons(1, 2);
    groupConversation(10, "g10");
    groupConversation(11, "g11");
    // id[2] is the digit of the id, so "ga1" gets 281474976710001 and the four assistants stay
    // distinct.
    for (const char* id : {"ga1", "ga2", "ga3", "ga4"})
      conversation(id, IMSURITypeGroupAgent, std::string("28147497671000") + id[2]);
    auto model = aggregate(c.options);
    loadSources(*model);
    // A source whose bit is off has no sub-model: 0x3E has no recent chats and 0x07 no
    // organisation. Friends and groups need no check here, as all three cases have bits 0x02 and
    // 0x04.
    if (model->recentContactsViewModel()) answer(model->recentContactsViewModel(), fake->conversations);
    // Three contacts: no view-more row.
    answer(model->friendsViewModel(),
           {FakeSearchSDK::friendOf("20"), FakeSearchSDK::friendOf("21"), FakeSearchSDK::friendOf("22")});
    if (model->organizationsViewModel()) answer(model->organizationsViewModel(), {});
    // The title and three contacts.
    EXPECT_EQ(model->searchContacts().size(), 4u);
    EXPECT_EQ(tail(model->searchContacts()), Names{});
    // Four: three and the view-more row.
    answer(model->friendsViewModel(), {FakeSearchSDK::friendOf("20"), FakeSearchSDK::friendOf("21"),
                                       FakeSearchSDK::friendOf("22"), FakeSearchSDK::friendOf("23")});
    // With 0x20 searched, the friends' answer alone does not rebuild the contacts, so the
    // organisation has to answer again. User 23 is already a friend and brings no new person.
    if (model->organizationsViewModel()) answer(model->organizationsViewModel(), {fake->users[23]});
    // The title, three contacts and the view-more row; the fourth contact is the one cut.
    EXPECT_EQ(model->searchContacts().size(), 5u);
    EXPECT_EQ(tail(model->searchContacts()), c.contactsMore);
    answer(model->groupsViewModel(), {groupOf(10), groupOf(11), groupOf(12), groupOf(13)});
    EXPECT_EQ(model->searchGroups().size(), 5u);
    EXPECT_EQ(tail(model->searchGroups()), c.groupsMore);
    // Four assistants give the title, three rows and view-more. They come from recent chats alone,
    // so 0x3E leaves the list empty without even a title.
    EXPECT_EQ(model->searchAgents().size(), c.functionsMore.empty() ? 0u : 5u);
    EXPECT_EQ(tail(model->searchAgents()), c.functionsMore);
  }
}

TEST_F(AggregateTest, ViewMoreRowsCarryTheirTextsAndTheKeyword) {
  auto model = aggregate(kAll);
  model->initSubModels();
  // The view-more row must carry this keyword on to the full search, which the last check reads
  // back.
  model->searchWithKeyword("zz");
  for (std::uint64_t uid = 30; uid < 34; ++uid)
    fake->users[uid] = FakeSearchSDK::user(uid, "p" + std::to_string(uid));
  // What the sources start by themselves runs out first, so that the answer given by hand below is
  // the one the contacts are built from.
  drain(model->dataRequestQueue());
  drain(model->searchQueue());
  finish(*model);
  answer(model->organizationsViewModel(),
         {fake->users[30], fake->users[31], fake->users[32], fake->users[33]});
  // Four organisation users are one more than the cut, so the last row is the view-more row. The
  // cast gives null for any other row class, and the assertion below stops the test before it is
  // used.
  const auto more =
      std::dynamic_pointer_cast<CommonSearchHasMoreMarkViewModel>(model->searchContacts().back());
  ASSERT_TRUE(more);
  EXPECT_EQ(more->title, text("IMCommonSearch_Aggregate_View_More_Contacts_Title"));
  EXPECT_EQ(more->sectionTitle, text("IMCommonSearch_Aggregate_Contacts_Title"));
  EXPECT_EQ(more->currentSearchString, "zz");
}

TEST_F(AggregateTest, PublicAccountsAreNotCutAndServerAccountsNeverShow) {
  auto model = aggregate(kAll);
  // Account 1 comes from a recent chat as well as from the subscriptions and must still show once.
  officialConversation(1, "a1");
  Names expected{"title " + text("IMCommonSearch_Aggregate_OfficialAccounts_Followed_Title")};
  // Twelve is far over the cut of three in the other sections: the full list is the title and
  // twelve rows.
  std::vector<IMSOfficialAccount> twelve;
  for (std::uint64_t id = 1; id <= 12; ++id) {
    twelve.push_back(FakeSearchSDK::account(id, "a" + std::to_string(id)));
    expected.push_back("psp " + std::to_string(id) + " psp" + std::to_string(id) + " a" + std::to_string(id) +
                       " subscribed");
  }
  fake->subscribed = twelve;
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  answer(model->publicAccountsViewModel(), twelve);
  EXPECT_EQ(describe(model->searchPublicAccounts()), expected);
  // The observers are added after the lists were built, so the map holds nothing but what the
  // network answer sets off.
  std::map<std::string, int> heard;
  const auto owner = std::make_shared<int>(0);
  // Each observer takes its own copy of the key, because the loop variable has moved on by the
  // time a change is heard.
  for (const char* key :
       {CommonSearchViewModel::kSearchRecentContactsKey, CommonSearchViewModel::kSearchContactsKey,
        CommonSearchViewModel::kSearchGroupsKey, CommonSearchViewModel::kSearchPublicAccountsKey,
        CommonSearchViewModel::kSearchAgentsKey, CommonSearchViewModel::kSearchResultsKey})
    model->addObserver(owner, key, plat::kObserveNew,
                       [&heard, key](const plat::KeyValueChange&) { ++heard[key]; });
  answer(model->networkPublicAccountsViewModel(), {FakeSearchSDK::account(40, "server")});
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(model->searchResults().empty());
}

TEST_F(AggregateTest, EmptyListsHaveNoTitleRow) {
  auto model = aggregate(kAll);
  loadSources(*model);
  // By the trigger table an empty answer still rebuilds its lists, so this checks that a built
  // list drops its title and not just that nothing was built.
  answer(model->recentContactsViewModel(), {});
  answer(model->friendsViewModel(), {});
  answer(model->organizationsViewModel(), {});
  answer(model->groupsViewModel(), {});
  answer(model->publicAccountsViewModel(), {});
  for (const auto* rows : {&model->searchRecentContacts(), &model->searchContacts(), &model->searchGroups(),
                           &model->searchPublicAccounts(), &model->searchAgents()})
    EXPECT_TRUE(rows->empty());
}

TEST_F(AggregateTest, AssistantsFillTheFunctionSection) {
  // Recent chats alone are searched: they are the one source of the function section.
  auto model = aggregate(0x01);
  conversation("pa", IMSURITypeSystem2, "281474976720002");
  // A chat with an official account is not an assistant, so the section must hold "pa" and nothing
  // more.
  conversation("oa", IMSURITypeOfficialAccount, "5000001");
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  EXPECT_EQ(describe(model->searchAgents()),
            (Names{"title " + text("IMCommonSearch_Aggregate_Function_Section_Title"),
                   "agent pa " + text("RecentMsgHandle_the_public_assistant")}));
}

// Which lists a source's answer rebuilds, by the option bits searched.
TEST_F(AggregateTest, TheRebuildTriggerTable) {
  struct Case {
    std::int64_t options;
    const char* source;
    Names rebuilt;
  };
  const char* recent = CommonSearchViewModel::kSearchRecentContactsKey;
  const char* contacts = CommonSearchViewModel::kSearchContactsKey;
  const char* groups = CommonSearchViewModel::kSearchGroupsKey;
  const char* accounts = CommonSearchViewModel::kSearchPublicAccountsKey;
  const char* agents = CommonSearchViewModel::kSearchAgentsKey;
  // Contacts are rebuilt by the last searched source in the order recent, friends, organisation:
  // with 0x02 | 0x20 the friends' answer changes nothing, as the organisation is still to come.
  // Recent chats rebuild groups and accounts only when those have no search of their own (0x04,
  // 0x08). The most used and the functions follow the recent chats whatever else is searched.
  // Network accounts rebuild no list.
  const std::vector<Case> cases = {
      {0x01, "recent", {recent, contacts, groups, accounts, agents}},
      {kAll, "recent", {recent, agents}},
      {0x01 | 0x02, "recent", {recent, groups, accounts, agents}},
      {0x01 | 0x20, "recent", {recent, groups, accounts, agents}},
      {0x01 | 0x04 | 0x08, "recent", {recent, contacts, agents}},
      {0x02, "friends", {contacts}},
      {0x02 | 0x20, "friends", {}},
      {0x20, "organization", {contacts}},
      {0x04, "groups", {groups}},
      {0x08, "accounts", {accounts}},
      {0x10, "network", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.options) + " " + c.source);
    auto model = aggregate(c.options);
    loadSources(*model);
    // The order counts too: the lists must report in the sequence the table gives. Observing
    // starts after loadSources, so changes made while loading are not heard.
    Names heard;
    const auto owner = std::make_shared<int>(0);
    for (const char* key : {recent, contacts, groups, accounts, agents})
      model->addObserver(owner, key, plat::kObserveNew,
                         [&heard, key](const plat::KeyValueChange&) { heard.push_back(key); });
    const std::string source = c.source;
    // Just one source answers, and in each row of the table its bit is on, so the sub-model used
    // here exists.
    if (source == "recent") answer(model->recentContactsViewModel(), {});
    if (source == "friends") answer(model->friendsViewModel(), {});
    if (source == "organization") answer(model->organizationsViewModel(), {});
    if (source == "groups") answer(model->groupsViewModel(), {});
    if (source == "accounts") answer(model->publicAccountsViewModel(), {});
    if (source == "network") answer(model->networkPublicAccountsViewModel(), {});
    EXPECT_EQ(heard, c.rebuilt);
  }
}

TEST_F(AggregateTest, ANewKeywordEmptiesEveryListTheFunctionsToo) {
  auto model = aggregate(kAll);
  // The data puts at least one row in each list: person 1 in the most used, "pa" in the functions,
  // group 9 and account 3 through their recent chats, and user 2 through the organisation.
  recentPersons(1, 1);
  conversation("pa", IMSURITypeSystem2, "281474976720002");
  groupConversation(9, "g9");
  officialConversation(3, "a3");
  fake->subscribed = {FakeSearchSDK::account(3, "a3")};
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  answer(model->friendsViewModel(), {});
  answer(model->organizationsViewModel(), {FakeSearchSDK::user(2, "p2")});
  answer(model->groupsViewModel(), {});
  answer(model->publicAccountsViewModel(), {});
  // Without this check the test would also pass if the lists had never been filled.
  for (const auto* rows : {&model->searchRecentContacts(), &model->searchContacts(), &model->searchGroups(),
                           &model->searchPublicAccounts(), &model->searchAgents()})
    EXPECT_FALSE(rows->empty());
  // Nothing is drained or answered after this call, so the lists must be emptied by the call
  // itself and not by the next results.
  model->prepareSearch();
  for (const auto* rows : {&model->searchRecentContacts(), &model->searchContacts(), &model->searchGroups(),
                           &model->searchPublicAccounts(), &model->searchAgents()})
    EXPECT_TRUE(rows->empty());
}

// Two friends match, one of them with a recent chat: each shows once, the one with the chat among
// the most used, the other among the contacts, through every source's own search (the
// organisation found at the first search, as the app does).
TEST_F(AggregateTest, AFriendWithARecentChatShowsAmongTheMostUsedAndTheOtherAmongTheContacts) {
  fake->ownOrganization = FakeSearchSDK::organization(1);
  // Carol is both friend 3 and a recent person; Dave is a friend without a chat.
  person(3, FakeSearchSDK::user(3, "Carol"));
  fake->users[4] = FakeSearchSDK::user(4, "Dave");
  fake->friends = {FakeSearchSDK::friendOf("3"), FakeSearchSDK::friendOf("4")};
  auto model = aggregate(kAll);
  model->initSubModels();
  // "a" matches Carol and Dave, "ca" Carol alone. The second "a" shows that Dave comes back after
  // the narrower search and that nothing is left over twice.
  for (const std::string keyword : {"a", "ca", "a"}) {
    SCOPED_TRACE(keyword);
    // The old rows are cleared before the new search starts, so a list that is not refilled stays
    // empty.
    model->prepareSearch();
    model->searchWithKeyword(keyword);
    // The organisation's first search finds it and searches again behind the others.
    finish(*model);
    finish(*model);
    EXPECT_EQ(describe(model->searchRecentContacts()),
              (Names{"title " + text("IMCommonSearch_Aggregate_Most_Commonly_Use"), "user 3 p3 Carol"}));
    // For "ca" the only match already stands among the most used, so the contacts are empty and
    // have no title either.
    const Names contacts =
        keyword == "ca" ? Names{}
                        : Names{"title " + text("IMCommonSearch_Aggregate_Contacts_Title"), "user 4 f4 Dave"};
    EXPECT_EQ(describe(model->searchContacts()), contacts);
  }
}

}  // namespace
