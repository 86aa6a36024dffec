/*
 * Checks how the recent group list is built from the SDK's conversations, kept up to date,
 * searched and opened. A rebuild reads the conversations, matches them with the stored groups and
 * publishes a fresh list, which both the table and any running search then use. Rebuilds run
 * asynchronously, so the tests wait with settleAll or until before reading results. Counters in
 * the fake SDK show whether a rebuild took place, even when the resulting list would look the
 * same.
 */
#include "im/ui/groups/lists/GroupLocalSearch.h"
#include "im/ui/groups/lists/IMRecentGroupListViewController.h"
#include "im/ui/groups/lists/MyGroupsTestSupport.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// Reduces groups to their ids in list order, so one comparison covers both membership and sorting.
std::vector<std::uint64_t> gids(const std::vector<IMSGroup>& groups) {
  std::vector<std::uint64_t> out;
  for (const auto& g : groups)
    out.push_back(g.groupId);
  return out;
}

class RecentGroupListTest : public MyGroupsTest {
 protected:
  // Shows the list without its usual parent page. The search controller is therefore attached
  // here, with the list itself as the contents controller.
  std::shared_ptr<IMRecentGroupListViewController> openList() {
    auto page = IMRecentGroupListViewController::initWithFrame({{0, 44}, {320, 460}});
    navigation = showPage(page);
    // A child page: its parent's bar would cover its search bar.
    navigation->setNavigationBarHidden(true);
    page->setSearchController(
        plat::SearchDisplayController::create(page->searchComponent()->searchBar(), page));
    settleAll();
    return page;
  }
  std::vector<std::uint64_t> shown(const std::shared_ptr<IMRecentGroupListViewController>& page) {
    return gids(*page->viewModel()->recentGroupList());
  }
  // A message of the conversation as the IM SDK hands it to its observers.
  void received(const std::string& conversationId, bool sent = false) {
    // Only announces a message; it does not change the conversation's stored latest message. A
    // test that expects a new order has to set that message first.
    std::shared_ptr<IMSMessage> m = message(conversationId, 50);
    groupsSdk->notify([m, sent](IMSObserver& o) { sent ? o.onMessageSend(m) : o.onMessageReceived(m); });
  }
};

TEST_F(RecentGroupListTest, TheListFollowsTheConversationOrderPinnedFirstAndDropsUnknownGroups) {
  addGroup(1, "old");
  addGroup(2, "new");
  addGroup(3, "pinned");
  listChat(1, 100);
  listChat(2, 300);
  // This chat has the oldest message, 10, yet must come first because of its stickTime. The other
  // two follow by message time, 300 before 100, which gives 3, 2, 1.
  listChat(3, 10)->setExt(plat::Value::dictionary({{"stickTime", 5.0}}));
  // A group chat whose group is no longer in the local table, and a person chat.
  listChat(4, 400);
  auto person = sdk->addPerson(9);
  // At 500 this is the newest message of all, so a person chat that slipped through the filter
  // would show up ahead of the unpinned groups.
  person->setLatestMessage(message("f9", 500));
  listed.push_back(person);
  groupsSdk->setConversations(listed);
  auto page = openList();
  EXPECT_EQ(shown(page), (std::vector<std::uint64_t>{3, 2, 1}));
  auto& table = *page->tableView();
  ASSERT_EQ(table.numberOfRows(0), 3);
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  // Row 2 is the last of the three and holds group 1. Its line view is hidden.
  auto cell = std::dynamic_pointer_cast<GroupListCell>(page->cellForRow(table, {0, 2}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "UserCell");
  EXPECT_EQ(cell->titleLabel()->text(), "old");
  EXPECT_TRUE(cell->lineView()->isHidden());
  EXPECT_EQ(page->heightForRow(table, {0, 0}), 66);
}

TEST_F(RecentGroupListTest, WithoutAGroupConversationTheGroupsAreNotReadAndTheListIsEmpty) {
  addGroup(1, "one");
  auto person = sdk->addPerson(9);
  listed.push_back(person);
  groupsSdk->setConversations(listed);
  auto page = openList();
  EXPECT_TRUE(shown(page).empty());
  // Group 1 exists in the local table, but with no group conversation to match, the table is not
  // read at all. The conversation count below shows that a rebuild did run, so the zero is not
  // just a list that never loaded.
  EXPECT_EQ(groupsSdk->listReads, 0);
  EXPECT_GE(groupsSdk->conversationReads, 1);
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  EXPECT_EQ(page->emptyView()->lbTitle->text(), T("IMRecentGroupListViewController_Empty_List"));
}

TEST_F(RecentGroupListTest, RebuildsFollowGroupNoticesGroupMessagesAndRemovedConversations) {
  addGroup(1, "one");
  listChat(1, 100);
  // Makes "f9" a known conversation, so its case below is turned down for being a person chat and
  // not for being unknown.
  sdk->addPerson(9);
  auto page = openList();
  struct Case {
    const char* name;
    std::function<void()> act;
    bool rebuilds;
  };
  // The notification name stays "2608" while the code inside the payload varies, which lets one
  // case show that the name alone does not trigger a rebuild.
  const auto removed = [](std::uint32_t code) {
    plat::NotificationCenter::defaultCenter()->post("2608",
                                                    plat::Value(UiNotification::initWithCode(code, 200)));
  };
  std::vector<Case> cases;
  // The type is captured by value because the stored functions run after this loop has ended.
  for (const std::int64_t type : {15, 16, 17, 23, 27, 29, 30})
    cases.push_back({"group notice", [this, type] { notice(type); }, true});
  cases.push_back({"another notice, not of a group chat", [this] { notice(22); }, false});
  cases.push_back({"a message received in a group chat", [this] { received("g1"); }, true});
  cases.push_back({"a message sent in a group chat", [this] { received("g1", true); }, true});
  cases.push_back({"a message in a person chat", [this] { received("f9"); }, false});
  cases.push_back({"a message of an unknown conversation", [this] { received("x1", true); }, false});
  cases.push_back({"a conversation removed", [&] { removed(2608); }, true});
  cases.push_back({"2608 carrying another code", [&] { removed(2634); }, false});
  for (const auto& c : cases) {
    // Counts per case, so earlier cases don't matter. A rebuilding case must cause exactly one
    // read: two would mean the same event was handled twice.
    const int before = groupsSdk->conversationReads;
    c.act();
    settleAll();
    EXPECT_EQ(groupsSdk->conversationReads - before, c.rebuilds ? 1 : 0) << c.name;
  }
}

TEST_F(RecentGroupListTest, AMessageMovesItsGroupToItsNewPlace) {
  addGroup(1, "one");
  addGroup(2, "two");
  listChat(1, 100);
  listChat(2, 200);
  auto page = openList();
  ASSERT_EQ(shown(page), (std::vector<std::uint64_t>{2, 1}));
  // The order comes from the conversation's latest message, so it is raised to 300, above group
  // 2's 200, before the notice goes out. The notice then makes the list read it again.
  sdk->getConversation("g1")->setLatestMessage(message("g1", 300));
  received("g1");
  settleAll();
  EXPECT_EQ(shown(page), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(page->tableView()->numberOfRows(0), 2);
}

TEST_F(RecentGroupListTest, EveryRebuildPublishesAnImmutableSnapshotOnTheMainQueueInRequestOrder) {
  addGroup(1, "one");
  addGroup(2, "two");
  listChat(1, 100);
  auto source = IMRecentGroupListDataSource::init();
  std::vector<IMSGroupList> published;
  std::vector<bool> onMain;
  // Declared after the vectors its callback captures by reference, so it is destroyed before them.
  // It also starts observing before the first refresh, so no publication is missed.
  plat::KeyValueObservationController observation;
  observation.observe(source, IMRecentGroupListDataSource::kRecentGroupListKey, plat::kObserveNew,
                      [&](const plat::KeyValueChange&) {
                        // Keeps the list as it stands at the moment of the change, not whatever
                        // the source holds later.
                        published.push_back(source->recentGroupList());
                        onMain.push_back(plat::isMainThread());
                      });
  source->refreshRecentGroupList();
  ASSERT_TRUE(until([&] { return published.size() == 1; }));
  const IMSGroupList first = published.front();
  listChat(2, 200);
  source->refreshRecentGroupList();
  // Two requests in a row are not merged: the count must go from 1 to 3.
  source->refreshRecentGroupList();
  ASSERT_TRUE(until([&] { return published.size() == 3; }));
  EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
  // Each rebuild's list is its own; the first one still holds what it held.
  EXPECT_EQ(gids(*first), std::vector<std::uint64_t>{1});
  EXPECT_EQ(gids(*published[1]), (std::vector<std::uint64_t>{2, 1}));
  // Compares the list handles, not their contents. Both lists hold 2 and 1, yet each rebuild must
  // hand out its own object.
  EXPECT_NE(published[1], published[2]);
  EXPECT_EQ(gids(*published[2]), (std::vector<std::uint64_t>{2, 1}));
  // An empty result is published too.
  groupsSdk->setConversations({});
  source->refreshRecentGroupList();
  ASSERT_TRUE(until([&] { return published.size() == 4; }));
  EXPECT_TRUE(published.back()->empty());
}

TEST_F(RecentGroupListTest, TheKeywordMatchesNameNumberAndStoredPinyin) {
  IMSGroup g;
  g.groupId = 4521;
  g.name = "Chess Club";
  g.nameFullSequencer = "XiangQi";
  g.nameSimpleSequencer = "xq";
  struct Case {
    const char* keyword;
    bool matches;
  };
  // The keyword is lower-cased and the name is matched without regard to case, so "CHESS" finds
  // "Chess Club". The number matches on part of its digits, as 452 does in 4521. An empty keyword
  // matches nothing, although a plain substring search would find it everywhere.
  for (const Case& c : std::vector<Case>{{"CHESS", true},
                                         {"club", true},
                                         {"452", true},
                                         {"xq", true},
                                         {"Qi", false},  // lower-cased "qi" is not in "XiangQi" as stored
                                         {"iang", true},
                                         {"", false},
                                         {"rook", false}})
    EXPECT_EQ(groupMatchesKeyword(g, c.keyword), c.matches) << c.keyword;
}

TEST_F(RecentGroupListTest, AnActiveKeywordRunsAgainOnEveryNewList) {
  addGroup(1, "game one");
  addGroup(2, "game two");
  addGroup(3, "other");
  listChat(1, 100);
  listChat(3, 300);
  auto model = IMRecentGroupListViewModel::init();
  auto search = model->getRecentGroupListSearchViewModel();
  EXPECT_EQ(search->dataSource(), model->dataSource());
  model->refreshRecentGroupList();
  // Waits for the list before searching, so the first result is drawn from two known groups.
  ASSERT_TRUE(until([&] { return model->recentGroupList()->size() == 2; }));
  EXPECT_FALSE(search->currentSearchText());
  search->searchWithKeyword("GAME");
  // Only group 1 is found. Group 2 also has "game" in its name, but it has no listed conversation
  // yet, and the search covers the recent list rather than the stored groups.
  ASSERT_TRUE(until([&] { return search->searchResultArray()->size() == 1; }));
  // Listing group 2 and refreshing must widen the result with no new search call. The matches keep
  // the list's order, so 200 comes before 100.
  listChat(2, 200);
  model->refreshRecentGroupList();
  ASSERT_TRUE(until([&] { return search->searchResultArray()->size() == 2; }));
  EXPECT_EQ(gids(*search->searchResultArray()), (std::vector<std::uint64_t>{2, 1}));
  // An empty keyword clears the results instead of bringing back the full list.
  search->searchWithKeyword("");
  ASSERT_TRUE(until([&] { return search->searchResultArray()->empty(); }));
}

TEST_F(RecentGroupListTest, TheSearchBarFiltersAndHidesTheSegmentControlWhileSearching) {
  addGroup(1, "Readers", "readers");
  addGroup(2, "Writers", "writers");
  listChat(1, 100);
  listChat(2, 200);
  auto page = openList();
  // The list has no parent page here to supply a segment control, so a separate one is handed to
  // the search component to observe hiding and showing.
  auto segment = CustomSegmentControl::initWithFrame({{0, 0}, {320, 44}}, 2);
  page->searchComponent()->setSegmentController(segment);
  const auto bar = page->searchComponent()->searchBar();
  EXPECT_EQ(bar->placeholder(), T("RecentListView_search_Placeholder"));
  ASSERT_TRUE(ui->tap(bar->searchField())) << ui->lastFailure();
  EXPECT_TRUE(segment->isHidden());
  ASSERT_TRUE(ui->type(bar->searchField(), "READ"));
  settleAll();
  auto results = page->searchController()->searchResultsTableView();
  ASSERT_EQ(results->numberOfRows(0), 1);
  EXPECT_EQ(page->searchComponent()->emptyView()->alpha(), 0);
  // Result rows are 57 high, unlike the 66 of the main list.
  EXPECT_EQ(page->searchComponent()->heightForRow(*results, {0, 0}), 57);
  // Calls the filter directly with a keyword neither group contains, which swaps the one result
  // for the empty view.
  page->searchComponent()->filterContentForSearchText("nobody");
  settleAll();
  EXPECT_EQ(results->numberOfRows(0), 0);
  EXPECT_EQ(page->searchComponent()->emptyView()->alpha(), 1);
  EXPECT_EQ(page->searchComponent()->emptyView()->lbTitle->text(), "none for nobody");
  const auto shownTable = std::dynamic_pointer_cast<plat::SearchResultsTableView>(results);
  ASSERT_TRUE(shownTable);
  // The result table's own label is blank, so the message appears once, in the component's empty
  // view.
  EXPECT_EQ(shownTable->noResultsLabel()->text(), "");
  ASSERT_TRUE(ui->tap(bar->cancelButton())) << ui->lastFailure();
  settleAll();
  EXPECT_FALSE(segment->isHidden());
  EXPECT_EQ(bar->text(), "");
  // The cancel button is recorded as a search too.
  EXPECT_EQ(tracked(), (std::vector<std::string>{"搜索", "搜索"}));
}

TEST_F(RecentGroupListTest, RowsOpenTheChatAvatarsTheSettingsAndSearchResultsTheChat) {
  addGroup(1, "Readers", "readers");
  listChat(1, 100);
  auto page = openList();
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0)) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(navigation->topViewController()->className(), "MessageViewController");
  // Opening the chat asks for the group's details exactly once.
  EXPECT_EQ(std::count(groupsSdk->calls.begin(), groupsSdk->calls.end(), "detail 1"), 1);
  // Returns to the list without animation, so that the avatar tap below reaches a row on the
  // visible page.
  navigation->popViewController(false);
  ui->settle();
  auto cell = std::dynamic_pointer_cast<GroupListCell>(page->tableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  // A tap on the avatar must not count as selecting its row: it leads to the settings screen, not
  // the chat.
  ASSERT_TRUE(ui->tap(cell->avatarView())) << ui->lastFailure();
  settleAll();
  const auto settings =
      std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->className(), "GroupChatManageViewController");
  EXPECT_FALSE(settings->arguments()["isOnlyLookInfo"].boolValue());
  navigation->popViewController(false);
  ui->settle();
  // Filtering directly instead of tapping the search field adds no search record, so the last
  // entry expected below comes from choosing the result.
  page->searchComponent()->filterContentForSearchText("read");
  settleAll();
  auto results = page->searchController()->searchResultsTableView();
  page->searchComponent()->didSelectRow(*results, {0, 0});
  settleAll();
  EXPECT_EQ(navigation->topViewController()->className(), "MessageViewController");
  EXPECT_EQ(tracked(), (std::vector<std::string>{"进入聊天", "群组设置", "搜索成功"}));
}

TEST_F(RecentGroupListTest, AClosedPageStopsListening) {
  addGroup(1, "one");
  listChat(1, 100);
  // A weak pointer, so the test itself does not keep the data source alive.
  std::weak_ptr<IMRecentGroupListDataSource> source;
  {
    auto page = IMRecentGroupListViewController::initWithFrame({{0, 44}, {320, 460}});
    source = page->viewModel()->dataSource();
    settleAll();
  }
  // Lets work queued by the page finish and drop its references before the source is expected to
  // be gone.
  settleAll();
  EXPECT_TRUE(source.expired());
  const int before = groupsSdk->conversationReads;
  // This group notice and the 2608 notification below each cause a rebuild while a list is open.
  // An unchanged read count shows that nothing is still reacting to them.
  notice(15);
  plat::NotificationCenter::defaultCenter()->post("2608",
                                                  plat::Value(UiNotification::initWithCode(2608, 200)));
  settleAll();
  EXPECT_EQ(groupsSdk->conversationReads, before);
}

}  // namespace
