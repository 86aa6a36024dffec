// The search view model in list mode: the merge of every source into one list (as tables of
// source results and the rows they give), paging through the paged source, and the order and
// gating of the sources on their real queues.

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchFriendsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchGroupsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchNetworkPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchOrganizationsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchRecentContactsViewModel.h"
#include "im/ui/search/SearchTestSupport.h"
#include "im/ui/search/SearchViewModelTestSupport.h"

namespace {

// The six source bits together: 0x01 recent conversations, 0x02 friends, 0x04 groups, 0x08
// subscribed accounts, 0x10 accounts from the server and 0x20 the organisation.
constexpr std::int64_t kAll = 0x3F;

// Checks the merge by handing results straight to the loaded sources, with no keyword, so the rows
// depend on those results and not on the timing of the queues.
class ListModeTest : public SearchViewModelTest {};

// Rows follow the order recent, friends, groups, subscribed, server, organisation, and a later
// source adds just the ids not yet listed. Friend 7 is dropped because the recent person 7 came
// first, and of the server's 3, 4 and 10 only 10 is left. The organisation's rows come last here
// although its source is made third.
TEST_F(ListModeTest, TheFirstRowOfAnIdWinsAcrossAllSources) {
  auto model = make(kAll);
  // Sources: recent person 7, recent group 5, recent account 3; friends 7 and 8; groups 5 and 6;
  // subscribed 3 and 4; server 3, 4 and 10; organisation 7 and 9.
  person(7, FakeSearchSDK::user(7, "Seven"));
  groupConversation(5, "Five");
  officialConversation(3, "Three");
  // Built by hand because groupConversation would also give it a recent conversation, and the row
  // would then come from the recent source instead of the groups.
  IMSGroup six;
  six.groupId = 6;
  six.name = "Six";
  six.convId = "g6";
  // A friend is made from a URI alone; the row's name "Eight" comes from this user record.
  fake->users[8] = FakeSearchSDK::user(8, "Eight");
  fake->friends = {FakeSearchSDK::friendOf("7"), FakeSearchSDK::friendOf("8")};
  fake->subscribed = {FakeSearchSDK::account(3, "Three"), FakeSearchSDK::account(4, "Four")};
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  answer(model->friendsViewModel(), fake->friends);
  answer(model->groupsViewModel(), {fake->groups[0], six});
  answer(model->publicAccountsViewModel(), fake->subscribed);
  answer(model->networkPublicAccountsViewModel(),
         {FakeSearchSDK::account(3, "Three"), FakeSearchSDK::account(4, "Four"),
          FakeSearchSDK::account(10, "Ten")});
  answer(model->organizationsViewModel(), {FakeSearchSDK::user(7, "Seven"), FakeSearchSDK::user(9, "Nine")});
  EXPECT_EQ(describe(model->searchResults()),
            (std::vector<std::string>{"user 7 p7 Seven", "group 5 g5 Five", "psp 3 psp3 Three subscribed",
                                      "user 8 f8 Eight", "group 6 g6 Six", "psp 4 psp4 Four subscribed",
                                      "psp 10 psp10 Ten follow 68", "user 9 - Nine"}));
}

// Eight conversations give six rows: "oa" and "uk" add none. The two group agents show the same
// name and both stay, so rows are told apart by conversation and not by title.
TEST_F(ListModeTest, AgentRowsForEachAssistantKindAndAgentsOnly) {
  auto model = make(0x01);
  conversation("ga1", IMSURITypeGroupAgent, "281474976710001");
  conversation("ga2", IMSURITypeGroupAgent, "281474976710002");
  conversation("fa", IMSURITypeSystem, "281474976720001");
  conversation("pa", IMSURITypeSystem2, "281474976720002");
  conversation("oa", IMSURITypeOfficialAccount, "5000001");
  conversation("ag", IMSURITypeOtherAgent, "281474976730006");
  conversation("uk", IMSURITypeUnknownAgent, "281474976730007");
  conversation("file", IMSURITypeFileAssistant, "281474976720003");
  auto agent = std::make_shared<IMSAgentUser>();
  agent->cacheName = "Helpdesk";
  fake->agents["ag"] = agent;
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  const std::string group = IMBundleManager::localizedText("RecentMsgHandle_group_msg_assistant");
  EXPECT_EQ(describe(model->searchResults()),
            (std::vector<std::string>{
                "agent ga1 " + group, "agent ga2 " + group,
                "agent fa " + IMBundleManager::localizedText("RecentMsgHandle_friend_msg_assistant"),
                "agent pa " + IMBundleManager::localizedText("RecentMsgHandle_the_public_assistant"),
                "agent ag Helpdesk",
                "agent file " + IMBundleManager::localizedText("Chat_PopUpMenu_File_Assistant_Title")}));
  // Index 4 is "ag", after the two group agents, the friend notices and the account notices. The
  // row must carry the very agent object the fake holds, since shared pointers compare by address.
  const auto row = std::dynamic_pointer_cast<CommonSearchAgentsViewModel>(model->searchResults()[4]);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->agentUser, agent);
  EXPECT_EQ(row->conversation->conversationID(), "ag");
}

// Person 11 has no user record and so gives no row, which makes person 12 the first. The other
// rows show how optional fields are filled in or left out.
TEST_F(ListModeTest, RowFieldsAndWhatGivesNoRow) {
  auto model = make(0x01 | 0x10);
  // A recent person without a user record, and one with an organisation code and node.
  person(11, nullptr);
  auto coded = FakeSearchSDK::user(12, "Twelve");
  coded->setOrgExInfo(plat::Value::dictionary({{"org_user_code", "A12"}, {"node_name", "Physics"}}));
  person(12, coded);
  groupConversation(13, "Dept");
  // The tag is what gives this group's title the organisation icon checked below. back() is the
  // right group only directly after groupConversation has added it.
  fake->groups.back().tag = 4;
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  auto quiet = FakeSearchSDK::account(20, "Quiet");
  auto talkative = FakeSearchSDK::account(21, "Talkative");
  talkative.content = "News every day";
  answer(model->networkPublicAccountsViewModel(), {quiet, talkative});
  const auto& rows = model->searchResults();
  // Stops the test if the rows differ, because the checks below index the list and use the casts
  // without testing them for null.
  ASSERT_EQ(describe(rows),
            (std::vector<std::string>{"user 12 p12 Twelve", "group 13 g13 Dept",
                                      "psp 20 psp20 Quiet follow 68", "psp 21 psp21 Talkative follow 68"}));
  const auto user = std::dynamic_pointer_cast<CommonSearchUserCellViewModel>(rows[0]);
  // The code is shown in brackets, so "A12" becomes "(A12)", and the node name fills the content
  // line.
  EXPECT_EQ(user->subhead, "(A12)");
  EXPECT_EQ(user->content, "Physics");
  EXPECT_EQ(std::dynamic_pointer_cast<CommonSearchGroupCellViewModel>(rows[1])->titlePrefixImageName,
            "chat_list_icon_organization.png");
  const auto follow = std::dynamic_pointer_cast<CommonSearchPublicAccountCellViewModel>(rows[2]);
  EXPECT_FALSE(follow->isSubscribed);
  EXPECT_EQ(follow->rightButtonTitle,
            IMBundleManager::localizedText("PublicAccountDetailViewController_attention"));
  // An account without a text gets a single space, not an empty string.
  EXPECT_EQ(follow->content, " ");
  EXPECT_EQ(std::dynamic_pointer_cast<CommonSearchPublicAccountCellViewModel>(rows[3])->content,
            "News every day");
}

TEST_F(ListModeTest, TheOrganisationCodeFollowsTheComponentSetting) {
  // Applied before the model is made and its rows are built. The person has the same code A12 as
  // in the test above, but with the setting off the subhead is empty, without even the brackets.
  start(R"([{"name": "im_org_code_visable", "value": false}])");
  auto model = make(0x01);
  auto coded = FakeSearchSDK::user(12, "Twelve");
  coded->setOrgExInfo(plat::Value::dictionary({{"org_user_code", "A12"}}));
  person(12, coded);
  loadSources(*model);
  answer(model->recentContactsViewModel(), fake->conversations);
  ASSERT_EQ(model->searchResults().size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<CommonSearchUserCellViewModel>(model->searchResults()[0])->subhead, "");
}

// No source exists until initSubModels, and each call replaces the whole set. The new sources load
// for themselves, which is why the friends are read twice.
TEST_F(ListModeTest, SourcesAreMadeInTheirOrderAndMadeAfreshEachTime) {
  auto model = make(kAll);
  EXPECT_TRUE(model->subModels().empty());
  model->initSubModels();
  std::vector<std::string> classes;
  for (const auto& source : model->subModels())
    classes.push_back(source->className());
  EXPECT_EQ(classes,
            (std::vector<std::string>{"CommonSearchRecentContactsViewModel", "CommonSearchFriendsViewModel",
                                      "CommonSearchOrganizationsViewModel", "CommonSearchGroupsViewModel",
                                      "CommonSearchPublicAccountsViewModel",
                                      "CommonSearchNetworkPublicAccountsViewModel"}));
  // Keeping the first source alive also keeps its address taken, so the comparison below can't be
  // fooled by a new source made in the same place.
  const auto first = model->friendsViewModel();
  drain(model->dataRequestQueue());
  model->initSubModels();
  drain(model->dataRequestQueue());
  EXPECT_NE(model->friendsViewModel(), first);
  EXPECT_EQ(fake->friendReads, 2);
  model->clearSubModels();
  // Clearing empties the list and the named accessors alike, so code that uses an accessor has to
  // allow for null.
  EXPECT_TRUE(model->subModels().empty());
  EXPECT_FALSE(model->recentContactsViewModel());
}

// Runs whole searches on the real queues, in the order the model needs: initSubModels,
// prepareSearch, searchWithKeyword, and then a wait until loading ends.
class SearchOrderTest : public SearchViewModelTest {};

TEST_F(SearchOrderTest, ResultsArriveInTheOrderOfTheSources) {
  // The organisation and server sources get something to answer with, so that all six sources take
  // part.
  fake->ownOrganization = FakeSearchSDK::organization(1);
  fake->pageSizes = {{0, 1}};
  fake->serverAccounts = {FakeSearchSDK::account(30, "Server")};
  auto model = make(kAll);
  model->setOrg(fake->ownOrganization);
  model->initSubModels();
  std::vector<std::string> heard;
  const auto owner = std::make_shared<int>(0);
  for (const auto& source : model->subModels())
    source->addObserver(
        owner, CommonSearchSubViewModel::kSearchResultsKey, plat::kObserveNew,
        [&heard, name = source->className()](const plat::KeyValueChange&) { heard.push_back(name); });
  model->prepareSearch();
  // prepareSearch makes sources publish their cleared results, which the observers hear as well.
  // Without this line those entries would be counted among the six awaited below.
  heard.clear();
  model->searchWithKeyword("s");
  ASSERT_TRUE(until([&] { return heard.size() == 6 && !model->isLoading(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "CommonSearchRecentContactsViewModel", "CommonSearchFriendsViewModel",
                       "CommonSearchOrganizationsViewModel", "CommonSearchGroupsViewModel",
                       "CommonSearchPublicAccountsViewModel", "CommonSearchNetworkPublicAccountsViewModel"}));
}

// Alice and bob match one person each, so a late answer for "alice" would also be a single row.
// The published counts therefore matter as much as the final list: an extra entry would give the
// dropped keyword away.
TEST_F(SearchOrderTest, ASupersededKeywordIsDropped) {
  person(41, FakeSearchSDK::user(41, "alice"));
  person(42, FakeSearchSDK::user(42, "bob"));
  auto model = make(0x01);
  model->initSubModels();
  std::vector<long long> published;
  const auto owner = std::make_shared<int>(0);
  model->addObserver(
      owner, CommonSearchViewModel::kSearchResultsKey, plat::kObserveNew,
      [&](const plat::KeyValueChange& change) { published.push_back(change.newValue.longLongValue()); });
  model->prepareSearch();
  model->searchWithKeyword("alice");
  model->prepareSearch();
  model->searchWithKeyword("bob");
  finish(*model);
  EXPECT_EQ(describe(model->searchResults()), (std::vector<std::string>{"user 42 p42 bob"}));
  // The two clearings, then bob's one row; alice's answer never showed.
  EXPECT_EQ(published, (std::vector<long long>{0, 0, 0, 0, 1}));
}

TEST_F(SearchOrderTest, AFailingLoadStillOpensTheGate) {
  // User 51 and the friend entry would match "carol" if the read succeeded, so the missing friend
  // row is due to the failure. The group still gets its row, which shows that one failed source
  // does not hold up the others.
  fake->friendsThrow = true;
  fake->users[51] = FakeSearchSDK::user(51, "carol");
  fake->friends = {FakeSearchSDK::friendOf("51")};
  groupConversation(52, "carol's group");
  auto model = make(0x02 | 0x04);
  model->initSubModels();
  model->prepareSearch();
  model->searchWithKeyword("carol");
  finish(*model);
  EXPECT_EQ(model->friendsViewModel()->loadCondition(), CommonSearchSubViewModel::kDataLoaded);
  EXPECT_EQ(describe(model->searchResults()), (std::vector<std::string>{"group 52 g52 carol's group"}));
  EXPECT_FALSE(model->isLoading());
}

TEST_F(SearchOrderTest, IsLoadingWhileAnySourceLoads) {
  auto model = make(0x02 | 0x04);
  model->initSubModels();
  fake->loads.close();
  model->prepareSearch();
  model->searchWithKeyword("x");
  // Read with no waiting in between: the flag must already be up when searchWithKeyword returns.
  // It falls once both sources are done.
  EXPECT_TRUE(model->isLoading());
  fake->loads.open();
  finish(*model);
  EXPECT_FALSE(model->isLoading());
}

// Pages through an organisation of 44 users, split into pages of 20, 20 and 4. A full page leaves
// hasMore on and a short one turns it off. The model moves to the next page number only when that
// page has arrived.
class PagingTest : public SearchViewModelTest {
 protected:
  void SetUp() override {
    SearchViewModelTest::SetUp();
    fake->ownOrganization = FakeSearchSDK::organization(1);
    // Maps a page number, counted from 0, to the number of users the fake returns for it.
    fake->pageSizes = {{0, 20}, {1, 20}, {2, 4}};
  }
  // A view model searching the user's own organisation, named from the start (without one, the
  // source looks it up at the first search and searches again).
  std::shared_ptr<CommonSearchViewModel> make(std::int64_t options) {
    // Hides the base class's make, so it has to be called by its qualified name. The organisation
    // is set before the caller runs initSubModels.
    auto model = SearchViewModelTest::make(options);
    model->setOrg(fake->ownOrganization);
    return model;
  }
  // Asks for one page and waits until the request has ended, whether it succeeded or not. A failed
  // ASSERT leaves only this helper and not the calling test. The settle afterwards lets row
  // updates reach the model before the test reads it.
  void pull(CommonSearchViewModel& model) {
    model.requestNextPage();
    ASSERT_TRUE(until([&] { return !model.isRequestingNextPage(); }));
    ui->settle();
  }
};

TEST_F(PagingTest, PagesAppendUntilTheSourceHasNoMore) {
  auto model = make(0x20);
  model->initSubModels();
  model->prepareSearch();
  model->searchWithKeyword("u");
  // On before any page has been answered: until the first result is in, the model assumes there is
  // more.
  EXPECT_TRUE(model->hasMore());
  finish(*model);
  EXPECT_EQ(model->searchResults().size(), 20u);
  EXPECT_TRUE(model->hasMore());
  pull(*model);
  EXPECT_EQ(model->currentPage(), 1u);
  EXPECT_EQ(model->searchResults().size(), 40u);
  pull(*model);
  // 20 + 20 + 4 users. The last page falls short of 20, so hasMore goes off and no fourth page is
  // expected.
  EXPECT_EQ(model->searchResults().size(), 44u);
  EXPECT_FALSE(model->hasMore());
}

TEST_F(PagingTest, AfterAFailedPageTheNextPullAsksForTheSamePage) {
  auto model = make(0x20);
  model->initSubModels();
  model->prepareSearch();
  model->searchWithKeyword("u");
  finish(*model);
  // Page 1 fails, so currentPage stays 0 and the 20 rows and hasMore stay as they were. The next
  // pull then computes page 1 again, which gives the request list 0, 1, 1.
  fake->failPages = {1};
  pull(*model);
  EXPECT_TRUE(model->hasMore());
  EXPECT_EQ(model->currentPage(), 0u);
  EXPECT_EQ(model->searchResults().size(), 20u);
  fake->failPages.clear();
  pull(*model);
  EXPECT_EQ(model->currentPage(), 1u);
  EXPECT_EQ(model->searchResults().size(), 40u);
  std::vector<std::int64_t> pages;
  for (const auto& search : fake->searches())
    pages.push_back(search.page);
  EXPECT_EQ(pages, (std::vector<std::int64_t>{0, 1, 1}));
}

// Without the organisation source, paging goes to the server's accounts, which come ten at a time:
// 15 accounts make pages of 10 and 5, and the short second page turns hasMore off.
TEST_F(PagingTest, TheServerSourcePagesWhenThereIsNoOrganisation) {
  for (std::uint64_t i = 0; i < 15; ++i)
    fake->serverAccounts.push_back(FakeSearchSDK::account(200 + i, "s" + std::to_string(i)));
  auto model = make(0x10);
  model->initSubModels();
  model->prepareSearch();
  model->searchWithKeyword("s");
  finish(*model);
  EXPECT_EQ(model->searchResults().size(), 10u);
  EXPECT_TRUE(model->hasMore());
  // The server is asked by start position and not by page number, so page 1 begins at 10.
  fake->failServerStarts = {10};
  pull(*model);
  EXPECT_EQ(model->currentPage(), 0u);
  fake->failServerStarts.clear();
  pull(*model);
  EXPECT_EQ(model->currentPage(), 1u);
  EXPECT_EQ(model->searchResults().size(), 15u);
  EXPECT_FALSE(model->hasMore());
}

TEST_F(PagingTest, APullWhileLoadingOnlyEndsTheRequest) {
  // The friends source is included because its read can be held, which keeps the model loading for
  // as long as the test needs.
  auto model = make(0x20 | 0x02);
  model->initSubModels();
  fake->loads.close();
  model->prepareSearch();
  model->searchWithKeyword("u");
  ASSERT_TRUE(model->isLoading());
  std::vector<bool> requesting;
  const auto owner = std::make_shared<int>(0);
  model->addObserver(
      owner, CommonSearchViewModel::kIsRequestingNextPageKey, plat::kObserveNew,
      [&](const plat::KeyValueChange& change) { requesting.push_back(change.newValue.boolValue()); });
  model->requestNextPage();
  // The flag is published as false without ever having been true, so an observer waiting for the
  // end of a request is released although none was made. The page requests below confirm that page
  // 0 alone was fetched.
  EXPECT_EQ(requesting, (std::vector<bool>{false}));
  EXPECT_EQ(model->currentPage(), 0u);
  fake->loads.open();
  finish(*model);
  std::vector<std::int64_t> pages;
  for (const auto& search : fake->searches())
    pages.push_back(search.page);
  EXPECT_EQ(pages, (std::vector<std::int64_t>{0}));
}

// Neither recent conversations nor friends can be paged. The flag is read straight after the call,
// so the request must be over by then, without any queue having run.
TEST_F(PagingTest, WithoutAPagedSourceAPullChangesNothing) {
  auto model = make(0x01 | 0x02);
  model->initSubModels();
  model->prepareSearch();
  model->searchWithKeyword("u");
  finish(*model);
  model->requestNextPage();
  EXPECT_FALSE(model->isRequestingNextPage());
  EXPECT_EQ(model->currentPage(), 0u);
}

TEST_F(PagingTest, HasMoreIsOnRightAfterEveryKeyword) {
  // Replaces the pages from SetUp with one short page, so that the first keyword ends with hasMore
  // off.
  fake->pageSizes = {{0, 3}};
  auto model = make(0x20);
  model->initSubModels();
  model->prepareSearch();
  model->searchWithKeyword("u");
  finish(*model);
  EXPECT_FALSE(model->hasMore());
  model->prepareSearch();
  model->searchWithKeyword("v");
  // Back on before "v" has been answered. If the value left by "u" stayed, a new keyword would
  // start as though it had no further pages.
  EXPECT_TRUE(model->hasMore());
  EXPECT_EQ(model->currentPage(), 0u);
  finish(*model);
  EXPECT_FALSE(model->hasMore());
}

// An organisation set before initSubModels is handed to the source when it is made. One set later
// has to reach the existing source and repeat the current search there, without a new keyword from
// the caller.
TEST_F(PagingTest, AnOrganisationSwitchReachesTheSourceAndSearchesAgain) {
  auto model = make(0x20);
  model->setOrg(FakeSearchSDK::organization(1));
  model->initSubModels();
  EXPECT_EQ(model->organizationsViewModel()->org()->orgId, 1u);
  model->prepareSearch();
  model->searchWithKeyword("u");
  finish(*model);
  model->setOrg(FakeSearchSDK::organization(2));
  finish(*model);
  const auto searches = fake->searches();
  // Two searches exactly, one for each organisation: the switch repeats the search once and no
  // more.
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[1].orgId, 2u);
}

}  // namespace
