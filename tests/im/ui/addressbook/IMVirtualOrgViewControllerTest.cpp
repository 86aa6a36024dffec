/*
 * Tests the page on which a user browses the tree of virtual organisations or searches for one and
 * chooses it. The fake service answers by parent id, with 0 for the first level, and logs each
 * call, so the tests can check what was asked as well as what is shown. A tap on a tree row
 * expands or collapses it, whereas the select button and a tap on a search result both end in the
 * organizationTap callback. The fixture records the choices there and passes them on. The search
 * is driven partly through the search bar and partly through its view model, where page and
 * keyword changes can be timed.
 */
#include "AddressBookTestSupport.h"
#include "FakeOrganizationSDK.h"
#include "im/ui/addressbook/IMVirtualOrgPickerViewController.h"

namespace {

using Org = FakeOrganizationSDK;

// Keeps the fake service, the page and the ids chosen on it. The fake stays shared until the page
// is released in TearDown.
class VirtualOrgPickerTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    OrganizationSDK::setShared(org);
    org->vorgName = "union";
  }
  void TearDown() override {
    page.reset();
    OrganizationSDK::setShared(nullptr);
    AddressBookTest::TearDown();
  }
  // Opens the IM component's page "virtual_org_select" as the container does.
  void open() {
    start();
    const auto wrapper =
        manager()->getPage(KQPPageUri::pageURIWithURL("cmp://zad.av.uvariz.ed/virtual_org_select"));
    ASSERT_TRUE(wrapper);
    page = std::dynamic_pointer_cast<IMVirtualOrgPickerViewController>(wrapper->getController());
    ASSERT_TRUE(page) << "the slot still makes a placeholder";
    // The component has already put its own callback on the page. It is kept and called after the
    // id is recorded, since replacing it would silence the event the component raises. A null
    // organisation is recorded as 0.
    auto block = page->organizationTap;
    page->setOnOrgCellClickBlock([this, block](const std::shared_ptr<UCOrganization>& organization) {
      chosen.push_back(organization ? organization->orgId : 0);
      if (block) block(organization);
    });
    navigation = ui->showInNavigation(page);
    // Waits for exactly one currentOrganization call, so this helper fits only the first page
    // opened on a fake. The texts on the page's view must be gone as well, which marks the end of
    // the first load.
    ASSERT_TRUE(
        waitFor([&] { return org->count("currentOrganization") == 1 && hudTexts(page->view()).empty(); }));
  }
  bool waitFor(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, [&] {
      ui->settle();
      return done();
    });
  }
  const std::shared_ptr<plat::TableView>& table() const { return page->treeView()->tableView(); }
  std::shared_ptr<IMVirtualOrgCell> cellAt(long row) {
    return std::dynamic_pointer_cast<IMVirtualOrgCell>(table()->cellForRow({0, row}));
  }
  // Reads each row's label without a check, so every row has to be an organisation cell.
  std::vector<std::string> names() {
    std::vector<std::string> texts;
    for (long row = 0; row < table()->numberOfRows(0); ++row)
      texts.push_back(cellAt(row)->orgNameLabel()->text());
    return texts;
  }
  // Signs the user out, which makes the page show the children of parent 0 instead of the user's
  // own organisation. The tree is 10 with children 11 and 12, 11 with child 111, and 20 without
  // children. 11 has only the full-name extra and 12 has no name of either kind.
  void firstLevel() {
    org->authenticated = false;
    org->children[0] = {Org::organization(10, "North school"), Org::organization(20, "South school")};
    org->children[10] = {
        Org::organization(11, "", plat::Value::dictionary({{"org_full_name", "North grade 1"}})),
        Org::organization(12, "")};
    org->children[11] = {Org::organization(111, "Class A")};
  }

  std::shared_ptr<FakeOrganizationSDK> org = std::make_shared<FakeOrganizationSDK>();
  std::shared_ptr<IMVirtualOrgPickerViewController> page;
  std::vector<std::uint64_t> chosen;
};

TEST_F(VirtualOrgPickerTest, OwnOrganisationIsTheOnlyTopRow) {
  org->own = Org::organization(7, "My school");
  // Present so that the test would notice if the first level were loaded in spite of the user's
  // own organisation.
  org->children[0] = {Org::organization(10, "North school")};
  open();
  EXPECT_EQ(names(), (std::vector<std::string>{"My school"}));
  EXPECT_EQ(org->count("subOrganizations 0"), 0u);
  EXPECT_EQ(page->className(), "IMVirtualOrgViewController");
}

TEST_F(VirtualOrgPickerTest, SignedInWithoutOrganisationShowsNothingAndNoMessage) {
  // The user counts as signed in here, because only firstLevel() changes that, and no own
  // organisation is set.
  org->children[0] = {Org::organization(10, "North school")};
  open();
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(org->count("subOrganizations 0"), 0u);
  EXPECT_TRUE(hudTexts(page->view()).empty());
}

TEST_F(VirtualOrgPickerTest, OtherwiseTheVirtualOrganisationsFirstLevelAndAFailureToasts) {
  firstLevel();
  open();
  EXPECT_EQ(names(), (std::vector<std::string>{"North school", "South school"}));

  org->failingParents.insert(0);
  page.reset();
  navigation.reset();
  // The second page is made straight from the screen slot; open() would wait for a single
  // currentOrganization call, and the first page has already made one.
  auto again = IMScreens::shared().virtualOrgViewController();
  auto second = std::dynamic_pointer_cast<IMVirtualOrgPickerViewController>(again);
  ASSERT_TRUE(second);
  navigation = ui->showInNavigation(second);
  ASSERT_TRUE(waitFor([&] { return hudTexts(second->view()) == std::vector<std::string>{"Lookup failed"}; }));
  EXPECT_EQ(second->treeView()->tableView()->numberOfRows(0), 0);
}

TEST_F(VirtualOrgPickerTest, EveryExpansionLoadsTheChildrenAgainAndIndentsByLevel) {
  firstLevel();
  open();
  ASSERT_TRUE(ui->selectRow(table(), 0, 0));
  ASSERT_TRUE(waitFor([&] { return table()->numberOfRows(0) == 4; }));
  // The name falls back to the "org_full_name" extra, then to nothing.
  EXPECT_EQ(names(), (std::vector<std::string>{"North school", "North grade 1", "", "South school"}));
  EXPECT_EQ(cellAt(0)->expandIconName(), "chat_chat_list_open_icon.png");
  EXPECT_EQ(cellAt(3)->expandIconName(), "chat_chat_list_stop_icon.png");
  ASSERT_TRUE(ui->selectRow(table(), 0, 1));
  ASSERT_TRUE(waitFor([&] { return table()->numberOfRows(0) == 5; }));
  // Each level moves the icon 20 points: 10, 30 and 50 for organisations 10, 11 and 111.
  EXPECT_EQ(cellAt(0)->expandIcon()->frame().x(), 10);
  EXPECT_EQ(cellAt(1)->expandIcon()->frame().x(), 30);
  EXPECT_EQ(cellAt(2)->expandIcon()->frame().x(), 50);

  ASSERT_TRUE(ui->selectRow(table(), 0, 0));
  EXPECT_EQ(table()->numberOfRows(0), 2);
  EXPECT_EQ(cellAt(0)->expandIconName(), "chat_chat_list_stop_icon.png");
  ASSERT_TRUE(ui->selectRow(table(), 0, 0));
  // Four rows and not five: 11 was open when its parent collapsed, but the children are loaded
  // anew and come back closed.
  ASSERT_TRUE(waitFor([&] { return table()->numberOfRows(0) == 4; }));
  EXPECT_EQ(org->count("subOrganizations 10"), 2u);
  EXPECT_TRUE(chosen.empty()) << "a row tap never chooses";
}

TEST_F(VirtualOrgPickerTest, ASecondTapWhileChildrenLoadStartsNoSecondLoad) {
  firstLevel();
  open();
  // Holds the first load so that the second tap falls inside it. That tap must not ask again, nor
  // collapse the row once the children arrive.
  org->gate("subOrganizations 10");
  ASSERT_TRUE(ui->selectRow(table(), 0, 0));
  ASSERT_TRUE(org->waitUntilGateReached());
  ASSERT_TRUE(ui->selectRow(table(), 0, 0));
  org->openGate();
  ASSERT_TRUE(waitFor([&] { return table()->numberOfRows(0) == 4; }));
  settleAll();
  EXPECT_EQ(org->count("subOrganizations 10"), 1u);
  EXPECT_EQ(table()->numberOfRows(0), 4);
}

TEST_F(VirtualOrgPickerTest, AChildFailureExpandsTheRowEmptyWithoutAMessage) {
  firstLevel();
  org->failingParents.insert(20);
  open();
  ASSERT_TRUE(ui->selectRow(table(), 0, 1));
  // The table keeps its 2 rows, so the open icon is what shows that the failed load has ended. The
  // error stays in the row's view model and is not shown to the user.
  ASSERT_TRUE(waitFor([&] { return cellAt(1)->expandIconName() == "chat_chat_list_open_icon.png"; }));
  EXPECT_EQ(table()->numberOfRows(0), 2);
  EXPECT_TRUE(hudTexts(page->view()).empty());
  EXPECT_EQ(page->viewModel()->cellViewModels()[1]->errorText(), "Lookup failed");
}

TEST_F(VirtualOrgPickerTest, TheSelectButtonChoosesAndTheComponentRaisesItsEvent) {
  firstLevel();
  // Gives organisation 20 a full name that differs from its plain name "South school", so the
  // event's org_name shows which of the two is sent.
  org->children[0][1]->orgExinfo = plat::Value::dictionary({{"org_full_name", "South full"}});
  open();
  ASSERT_TRUE(ui->tap(cellAt(1)->selectButton())) << ui->lastFailure();
  EXPECT_EQ(chosen, (std::vector<std::uint64_t>{20}));
  const auto events = EventListener::received("event_ims_select_virtual_org_result");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].param["org_id"].longLongValue(), 20);
  EXPECT_EQ(events[0].param["org_name"].stringValue(), "South full");
  EXPECT_EQ(events[0].param["org_short_spell"].stringValue(), "short20");
  EXPECT_EQ(navigation->topViewController(), page) << "the picker does not close itself";
}

// ---- the search

TEST_F(VirtualOrgPickerTest, SearchShowsOnlyTheCurrentKeywordsAnswerAndChoosesLikeARow) {
  org->organizationsMatching["a"] = {Org::organization(1, "Alpha")};
  org->organizationsMatching["ab"] = {Org::organization(2, "Abbey")};
  open();
  const auto search = page->searchComponent();
  // Both answers arrive after "ab" was asked for.
  search->filterContentForSearchText("a");
  search->filterContentForSearchText("ab");
  ASSERT_TRUE(waitFor([&] {
    return org->count("searchOrganizations a 20 0") == 1 && org->count("searchOrganizations ab 20 0") == 1;
  }));
  settleAll();
  ASSERT_EQ(search->viewModel()->searchResults().size(), 1u);
  EXPECT_EQ(search->viewModel()->searchResults()[0]->orgName(), "Abbey");

  std::string why;
  ASSERT_TRUE(ui->canTap(search->searchBar()->searchField(), &why)) << why;
  ASSERT_TRUE(ui->tap(search->searchBar()->searchField())) << ui->lastFailure();
  // Typing brings up the result table, which the direct calls above did not need; the row tapped
  // below belongs to it.
  ASSERT_TRUE(ui->type(search->searchBar()->searchField(), "ab"));
  ASSERT_TRUE(
      waitFor([&] { return search->searchController()->searchResultsTableView()->numberOfRows(0) == 1; }));
  const auto results = search->searchController()->searchResultsTableView();
  const auto cell = std::dynamic_pointer_cast<IMVirtualOrgSearchCell>(results->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->orgNameLabel()->text(), "Abbey");
  ASSERT_TRUE(ui->selectRow(results, 0, 0));
  // The tap on a result runs through the same callback as the select button, so the fixture sees
  // it.
  EXPECT_EQ(chosen, (std::vector<std::uint64_t>{2}));
}

TEST_F(VirtualOrgPickerTest, AnEmptyTextAsksNothingAndABlankIsSentAsTyped) {
  org->organizationsMatching[" "] = {Org::organization(3, "Space school")};
  open();
  const auto model = page->searchComponent()->viewModel();
  page->searchComponent()->filterContentForSearchText(" ");
  ASSERT_TRUE(waitFor([&] { return model->searchResults().size() == 1; }));
  page->searchComponent()->filterContentForSearchText("");
  ASSERT_TRUE(waitFor([&] { return model->searchResults().empty(); }));
  // The log puts one space around each part, so a keyword of one blank gives three spaces in a row
  // and an empty keyword two. The first was asked once, the second not at all.
  EXPECT_EQ(org->count("searchOrganizations   20 0"), 1u);
  EXPECT_EQ(org->count("searchOrganizations  20 0"), 0u);

  org->searchFails = true;
  page->searchComponent()->filterContentForSearchText("x");
  ASSERT_TRUE(waitFor([&] { return !model->errorText().empty(); }));
  // A failed search leaves its text in the model and an empty list, without a toast on the page.
  EXPECT_TRUE(model->searchResults().empty());
  EXPECT_TRUE(hudTexts(page->view()).empty());
}

TEST_F(VirtualOrgPickerTest, NextPagesWaitForTheirTurnAndANewSearchDropsARunningOne) {
  org->organizationsMatching["n"] = {Org::organization(5, "N1")};
  open();
  const auto model = page->searchComponent()->viewModel();
  model->searchWithKeyword("n");
  EXPECT_FALSE(model->requestNextPage()) << "the first page is still on its way";
  EXPECT_EQ(model->currentPage(), 0);
  ASSERT_TRUE(waitFor([&] { return !model->isRequestingFirstPage(); }));
  EXPECT_TRUE(model->requestNextPage());
  EXPECT_FALSE(model->requestNextPage());
  // The page number moves on when the request starts, not when it is answered, and the refused
  // second call does not move it again.
  EXPECT_EQ(model->currentPage(), 1);
  // A new search before the next page answers: that page is dropped.
  org->organizationsMatching["m"] = {Org::organization(6, "M1")};
  model->searchWithKeyword("m");
  // Waits for both the new first page and the old request for page 1 of "n", so that the late
  // answer really had its chance to get into the list.
  ASSERT_TRUE(waitFor(
      [&] { return !model->isRequestingFirstPage() && org->count("searchOrganizations n 20 1") == 1; }));
  settleAll();
  ASSERT_EQ(model->searchResults().size(), 1u);
  EXPECT_EQ(model->searchResults()[0]->orgName(), "M1");
  // Dropping the old page must also clear its running mark, or no further page could be asked for.
  EXPECT_FALSE(model->isRequestingNextPage());
}

}  // namespace
