// The search component as a host page uses it: the implementation chosen by the style, the
// begin / keyword / first display / end calls it forwards, callbacks set at any time, the insets
// of the first display, cancelling and the analytics it records.

#include <fstream>

#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchCategoryLogicImp.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

// A search implementation that records what it is told.
class RecordingLogicImp : public IMCommonSearchLogicImpBase {
 public:
  // Begin, end and keyword are written down and not passed to the base class, so no real search
  // runs and the order of the calls can be compared as a whole.
  void beginSearch() override { calls.push_back("begin"); }
  void endSearch() override { calls.push_back("end"); }
  void searchWithKeyword(const std::string& keyword) override { calls.push_back("keyword " + keyword); }
  // The insets go to the base class as well, because tests read them back through
  // orginalTableViewEdgeInsets().
  void setOrginalTableViewEdgeInsets(plat::EdgeInsets insets) override {
    IMCommonSearchLogicImpBase::setOrginalTableViewEdgeInsets(insets);
    calls.push_back("insets");
  }
  // Kept out of the list of calls, so that the list starts with the search itself and not with the
  // set-up.
  void setSearchBar(const plat::SearchBarPtr& bar) override { searchBar = bar; }

  // Tells which of the two factories made this object: "list" or "aggregate".
  std::string kind;
  std::int64_t options = 0;
  std::int64_t recentTypeOptions = 0;
  bool virtualOrg = false;
  // Empty until the list factory passes a title; the aggregate factory has no such parameter and
  // leaves it, like virtualOrg, at its default.
  std::optional<std::string> sectionTitle;
  plat::ViewControllerPtr controller;
  plat::ViewControllerPtr source;
  plat::SearchBarPtr searchBar;
  std::vector<std::string> calls;
};

class RecordingDelegate : public SearchComponentDelegate {
 public:
  void searchComponentWillBeginSearch(CommonSearchComponent&) override { calls.push_back("willBegin"); }
  void searchComponentDidEndSearch(CommonSearchComponent&) override { calls.push_back("didEnd"); }
  std::vector<std::string> calls;
};

class SearchComponentTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Opened for appending, so the strings already in the file survive. It has to happen before
    // the resources are reset and the start below, so that the placeholder text is there when a
    // component asks for it.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt(
"RecentListView_search_Placeholder" = "Search";
)txt";
    resetResources();
    start();
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
    auto& screens = CommonSearchScreens::shared();
    // The factories are replaced before any component exists, because a component asks for its
    // implementation while it is being initialised. Each one keeps its arguments and leaves the
    // result in made, where the tests can inspect it.
    screens.commonSearchLogicImp = [this](const auto& table, const auto& controller, const auto& source,
                                          std::int64_t options, std::int64_t recent,
                                          const std::optional<std::string>& title, bool virtualOrg) {
      auto imp = std::make_shared<RecordingLogicImp>();
      imp->kind = "list";
      imp->setTableView(table);
      imp->controller = controller;
      imp->source = source;
      imp->options = options;
      imp->recentTypeOptions = recent;
      imp->sectionTitle = title;
      imp->virtualOrg = virtualOrg;
      made = imp;
      return imp;
    };
    screens.commonSearchAggregateLogicImp = [this](const auto& table, const auto& controller,
                                                   const auto& source, std::int64_t options,
                                                   std::int64_t recent) {
      auto imp = std::make_shared<RecordingLogicImp>();
      imp->kind = "aggregate";
      imp->setTableView(table);
      imp->controller = controller;
      imp->source = source;
      imp->options = options;
      imp->recentTypeOptions = recent;
      made = imp;
      return imp;
    };
    host = std::make_shared<plat::ViewController>();
    navigation = ui->showInNavigation(host);
    ui->settle();
  }
  // The component goes first, then the implementation it was using, and both before the base
  // fixture takes down what they rely on.
  void TearDown() override {
    component.reset();
    made.reset();
    SearchTest::TearDown();
  }

  // Makes the component and puts its bar at the top of the host page.
  void make(std::int64_t options, std::int64_t recent, std::int64_t style, std::int64_t userCellStyle = 0) {
    component = CommonSearchComponent::initWithController(host, options, recent, style, userCellStyle);
    // Below the navigation bar, as the hosts place it.
    auto frame = component->searchBar()->frame();
    frame.origin.y = 64;
    component->searchBar()->setFrame(frame);
    host->view()->addSubview(component->searchBar());
    ui->settle();
  }
  std::shared_ptr<plat::TextField> field() const { return component->searchBar()->searchField(); }
  // Returns the parameters in the order they were recorded and checks the operation name of every
  // event on the way, so a test has to compare just this list.
  std::vector<std::string> analytics() const {
    std::vector<std::string> params;
    for (const auto& event : EventListener::received("wendel_data_analytics_event")) {
      EXPECT_EQ(event.param["operate_name"].stringValue(), std::string("\x10\x10") + "IM_common_search");
      params.push_back(event.param["operate_param"].stringValue());
    }
    return params;
  }
  // An empty text opens the search without typing, which shows what happens before the first
  // keyword. A failed assertion leaves only this helper, not the test that called it.
  void openAndType(const std::string& text) {
    ASSERT_TRUE(ui->tap(field())) << ui->lastFailure();
    if (!text.empty()) {
      ASSERT_TRUE(ui->type(field(), text)) << ui->lastFailure();
    }
    ui->settle();
  }
  void cancel() {
    ASSERT_TRUE(ui->tap(component->searchBar()->cancelButton())) << ui->lastFailure();
    ui->settle();
  }

  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<CommonSearchComponent> component;
  std::shared_ptr<RecordingLogicImp> made;
};

// Style 0 gives the list, 1 the categories, 2 the aggregate and 3 the list for a virtual
// organisation. The option numbers are arbitrary to this test; what counts is that they arrive as
// they were given.
TEST_F(SearchComponentTest, TheStyleChoosesTheImplementationAndOptionsPassThroughUnchanged) {
  make(47, 15, 0);
  ASSERT_TRUE(made);
  EXPECT_EQ(component->searchImp(), made);
  EXPECT_EQ(made->kind, "list");
  EXPECT_FALSE(made->virtualOrg);
  EXPECT_FALSE(made->sectionTitle);
  EXPECT_EQ(made->options, 47);
  EXPECT_EQ(made->recentTypeOptions, 15);
  EXPECT_EQ(made->controller, host);
  EXPECT_EQ(made->source, host);
  EXPECT_EQ(made->tableView(), component->searchController()->searchResultsTableView());
  EXPECT_EQ(made->searchBar, component->searchBar());
  EXPECT_FALSE(made->isMultiSeleted());
  EXPECT_EQ(component->searchBar()->placeholder(), "Search");
  EXPECT_EQ(component->searchBar()->frame().size, (plat::Size{host->view()->bounds().width(), 44}));
  EXPECT_FALSE(component->searchBar()->isTranslucent());

  made.reset();
  make(7, 15, 2);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->kind, "aggregate");
  EXPECT_EQ(made->options, 7);
  EXPECT_EQ(made->tableView(), component->searchController()->searchResultsTableView());
  EXPECT_FALSE(made->searchBar) << "only the list implementation gets the bar";

  made.reset();
  // The virtual organisation style uses the list factory too, but with the flag set and with a
  // table of the component's own in place of the display controller's. The user cell style of 1
  // switches on multiple selection.
  make(35, 1, 3, 1);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->kind, "list");
  EXPECT_TRUE(made->virtualOrg);
  EXPECT_EQ(made->tableView(), component->virtualOrgtableView());
  EXPECT_EQ(made->searchBar, component->searchBar());
  EXPECT_TRUE(made->isMultiSeleted());

  made.reset();
  make(3, 1, 1);
  // Style 1 calls neither factory; the component builds the real category implementation, so the
  // options are read from that object.
  EXPECT_FALSE(made);
  const auto category = std::dynamic_pointer_cast<IMCommonSearchCategoryLogicImp>(component->searchImp());
  ASSERT_TRUE(category);
  EXPECT_EQ(category->options(), 3);
  EXPECT_EQ(category->recentTypeOptions(), 1);
  EXPECT_EQ(category->tableView(), component->searchController()->searchResultsTableView());

  // Any user cell style tried here other than 1 leaves multiple selection off, for the aggregate
  // as well as for the list.
  for (const std::int64_t style : {2, 0})
    for (const std::int64_t cellStyle : {0, 2, -1}) {
      make(1, 1, style, cellStyle);
      EXPECT_FALSE(made->isMultiSeleted()) << "user cell style " << cellStyle;
    }
}

// With an unknown style there is no implementation, so setting a callback, typing, reloading and
// cancelling each have to cope with a null one while the bar opens and closes as usual.
TEST_F(SearchComponentTest, AnyOtherStyleHasABarThatWorksAndSearchesNothing) {
  for (const std::int64_t style : {4, -1}) {
    SCOPED_TRACE(style);
    made.reset();
    make(47, 15, style);
    EXPECT_FALSE(component->searchImp());
    EXPECT_FALSE(made);
    bool called = false;
    component->setOnUserCellClickBlock([&](std::uint64_t) { called = true; });
    openAndType("ab");
    EXPECT_TRUE(component->searchController()->isActive());
    EXPECT_EQ(component->searchBar()->text(), "ab");
    component->reloadSearchTableView();
    cancel();
    EXPECT_FALSE(component->searchController()->isActive());
    EXPECT_FALSE(called);
  }
}

TEST_F(SearchComponentTest, BeginKeywordFirstDisplayAndEndReachTheImplementationInOrder) {
  make(47, 15, 0);
  auto delegate = std::make_shared<RecordingDelegate>();
  component->setDelegate(delegate);
  openAndType("ab");
  // Each typed letter sends the whole text so far. The insets stand between the two keywords
  // because the results table first appears once there is text, after "a" and before "ab".
  EXPECT_EQ(made->calls, (std::vector<std::string>{"begin", "keyword a", "insets", "keyword ab"}));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"willBegin"}));
  EXPECT_TRUE(component->searchController()->isShowingResults());
  // The keyboard's search button sends the text again; a change of scope too.
  ASSERT_TRUE(ui->pressReturn(field()));
  component->searchController()->setSelectedScope(1);
  EXPECT_EQ(made->calls.back(), "keyword ab");
  // Four calls came from typing, and the return key and the change of scope add one each: 4 + 2 =
  // 6. Both repeat the unchanged text.
  EXPECT_EQ(made->calls.size(), 6u);
  cancel();
  EXPECT_EQ(made->calls.back(), "end");
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"willBegin", "didEnd"}));
  EXPECT_EQ(component->searchBar()->text(), "");
  EXPECT_FALSE(component->searchController()->isActive());
  // One record for opening and one for cancelling; typing, the return key and the scope add none.
  EXPECT_EQ(analytics(), (std::vector<std::string>{"搜索", "取消"}));
  // Without a delegate nothing else changes.
  component->setDelegate({});
  openAndType("c");
  cancel();
  EXPECT_EQ(analytics(), (std::vector<std::string>{"搜索", "取消", "搜索", "取消"}));
}

// One callback is set before the search begins and the others while it is open, and the recorder
// must hold them all. They are then called through the implementation, so what is heard proves
// that they are the very callbacks the host set.
TEST_F(SearchComponentTest, CallbacksSetBeforeOrAfterBeginReachTheImplementation) {
  make(47, 15, 0);
  std::vector<std::string> heard;
  component->setOnUserCellClickBlock(
      [&](std::uint64_t uid) { heard.push_back("user " + std::to_string(uid)); });
  openAndType("a");
  component->setOnGroupCellClickBlock(
      [&](const IMSGroup& g) { heard.push_back("group " + std::to_string(g.groupId)); });
  component->setOnPublicAccountsCellClickBlock(
      [&](const IMSOfficialAccount& a) { heard.push_back("account " + std::to_string(a.pspId)); });
  // Both results are written as long because a lambda without a stated return type needs a single
  // type for them.
  component->setIsSelectedForUser([](std::uint64_t uid) { return uid == 7 ? 2L : 0L; });
  ASSERT_TRUE(made->onUserCellClickBlock() && made->onGroupCellClickBlock() &&
              made->onPublicAccountsCellClickBlock() && made->isSelectedForUser());
  made->onUserCellClickBlock()(5);
  IMSGroup group;
  group.groupId = 6;
  made->onGroupCellClickBlock()(group);
  IMSOfficialAccount account;
  account.pspId = 8;
  made->onPublicAccountsCellClickBlock()(account);
  EXPECT_EQ(heard, (std::vector<std::string>{"user 5", "group 6", "account 8"}));
  EXPECT_EQ(made->isSelectedForUser()(7), 2);
  // The implementation's cancel callback closes the search.
  ASSERT_TRUE(made->cancelBlock());
  // The host page did not touch the cancel button here. Closing from inside the implementation
  // still has to end in the same "end" call.
  made->cancelBlock()();
  ui->settle();
  EXPECT_FALSE(component->searchController()->isActive());
  EXPECT_EQ(made->calls.back(), "end");
}

// The insets run top, left, bottom, right. The table's {10, 2, 30, 4} reaches the implementation
// as {10, 2, 0, 4}, while the component keeps the original with its bottom of 30.
TEST_F(SearchComponentTest, InsetsComeFromTheFirstDisplayOnlyWithBottomZero) {
  make(47, 15, 0);
  const auto table = component->searchController()->searchResultsTableView();
  table->setContentInset({10, 2, 30, 4});
  openAndType("a");
  EXPECT_EQ(made->orginalTableViewEdgeInsets(), (plat::EdgeInsets{10, 2, 0, 4}));
  EXPECT_EQ(component->originalInset(), (plat::EdgeInsets{10, 2, 30, 4}));
  EXPECT_FALSE(component->firstShowTableView());
  cancel();
  // The top inset is changed between two searches. If the second display were reported as well,
  // the count would be 2 and the stored top would be 50 instead of 10.
  table->setContentInset({50, 0, 0, 0});
  openAndType("b");
  cancel();
  EXPECT_EQ(std::count(made->calls.begin(), made->calls.end(), "insets"), 1);
  EXPECT_EQ(made->orginalTableViewEdgeInsets(), (plat::EdgeInsets{10, 2, 0, 4}));
}

TEST_F(SearchComponentTest, TheVirtualOrganisationTableCoversThePageBelowTheBarWhileSearching) {
  make(35, 1, 3);
  component->virtualOrgtableView()->setContentInset({0, 0, 12, 0});
  // Opened without text on purpose: the table has to cover the page as soon as the search begins,
  // before any results are displayed.
  openAndType("");
  const auto table = component->virtualOrgtableView();
  ASSERT_EQ(table->superview(), host->view());
  EXPECT_EQ(table->frame().y(), component->searchBar()->frame().maxY());
  EXPECT_EQ(table->frame().width(), host->view()->bounds().width());
  EXPECT_EQ(table->frame().maxY(), host->view()->bounds().height());
  ASSERT_TRUE(ui->type(field(), "x"));
  ui->settle();
  // The bottom inset of 12 is dropped for this table just as for the display controller's, and the
  // report comes with the first typed letter.
  EXPECT_EQ(made->orginalTableViewEdgeInsets(), (plat::EdgeInsets{0, 0, 0, 0}));
  EXPECT_TRUE(ui->canTap(table)) << "not covered by the display controller's table";
  // A tap on the background outside the rows ends the search.
  ASSERT_TRUE(ui->tap(table->backgroundView())) << ui->lastFailure();
  ui->settle();
  EXPECT_FALSE(component->searchController()->isActive());
  EXPECT_EQ(table->superview(), nullptr);
  EXPECT_EQ(made->calls.back(), "end");
}

TEST_F(SearchComponentTest, ReloadingTheSearchTableReloadsTheImplementationsTable) {
  make(3, 1, 1);
  openAndType("w");
  const auto table = component->searchImp()->tableView();
  ASSERT_EQ(table->numberOfRows(0), 3);
  // The implementation is called directly, past the bar, and the rows are counted without settling
  // in between. An empty keyword must therefore clear the table from three rows to none before the
  // call returns.
  component->searchImp()->searchWithKeyword("");
  EXPECT_EQ(table->numberOfRows(0), 0);
}

}  // namespace
