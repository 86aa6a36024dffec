/*
 * Drives the organisation tree page and its user search through a simulated UI, with a fake
 * organisation service standing behind them. A test fills the fake's maps, opens the page, waits
 * for the rows to appear, then taps rows or types text and compares the cells, toasts and call log
 * with what it expects. The loads run off the main thread, so a result is waited for rather than
 * read straight after a tap. Where the timing itself matters, a gate holds one service call half
 * way while the test taps again or closes the page. A second fixture adds the search helpers on
 * top of the first.
 */
#include "AddressBookTestSupport.h"
#include "FakeOrganizationSDK.h"
#include "im/ui/addressbook/AddressBookScreens.h"
#include "im/ui/addressbook/IMOrgCells.h"
#include "im/ui/addressbook/IMOrgViewController.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

// A picker host: fixed answers per uid, and the taps it heard.
class PickerHost : public IMOrgUserCellStatusDelegate {
 public:
  bool answersGetUserCheckStatus() const override { return true; }
  bool answersDidSelectUser() const override { return true; }
  // Looks the uid up with count() first, so that asking about a user does not add an entry to the
  // map; a uid without an entry is unchecked.
  IMOrgUserCheckStatus getUserCheckStatus(const std::shared_ptr<UCUser>& user) override {
    return states.count(user->uid()) ? states[user->uid()] : IMOrgUserCheckStatusUnchecked;
  }
  // Every tap is recorded before the state is looked at, so a tap on a fixed user is heard too but
  // changes nothing. For a uid without an entry, operator[] adds a zero status, which is neither
  // checked nor fixed, so the first tap checks the user and the next one unchecks it.
  IMOrgUserCheckStatus didSelectUser(const std::shared_ptr<UCUser>& user) override {
    tapped.push_back(user->uid());
    if (states[user->uid()] == IMOrgUserCheckStatusCheckedFixed) return IMOrgUserCheckStatusCheckedFixed;
    states[user->uid()] = states[user->uid()] == IMOrgUserCheckStatusChecked ? IMOrgUserCheckStatusUnchecked
                                                                             : IMOrgUserCheckStatusChecked;
    return states[user->uid()];
  }
  std::map<std::uint64_t, IMOrgUserCheckStatus> states;
  // Uids in the order of the taps, repeats included.
  std::vector<std::uint64_t> tapped;
};

// Opens one page per test against a fresh fake service. Tests must fill the fake before open()
// where the first load needs the data, since showing the page starts that load.
class OrgPageTest : public AddressBookTest {
 protected:
  // The base set-up runs first because the strings are written below the resource folder it
  // provides. The file is opened for appending so that the strings already there stay, and the
  // resources are reset afterwards so that the new ones are picked up. Organisation 7 becomes the
  // user's own, which is why the tests fill rootNodes[7].
  void SetUp() override {
    AddressBookTest::SetUp();
    OrganizationSDK::setShared(org);
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt("IMOrgSearchComponent_no_result" = "Nobody found";
"IMOrgSearchComponent_failure" = "Search failed";
)txt";
    resetResources();
    org->own = FakeOrganizationSDK::organization(7, "Campus");
  }
  // Undoes SetUp in reverse: the page goes first, while the shared service it uses is still set,
  // and the base is torn down last.
  void TearDown() override {
    page.reset();
    OrganizationSDK::setShared(nullptr);
    AddressBookTest::TearDown();
  }
  // Starts the component with a JSON array of properties and shows a new page. The listener needs
  // the manager that start() brings up, and the delegate is set before the page is shown so that
  // the first cells already know their host. It does not wait for the first load to end; the tests
  // do that with waitFor().
  void open(const std::string& properties = "[]",
            std::shared_ptr<IMOrgUserCellStatusDelegate> host = nullptr) {
    start(properties);
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
    page = IMOrgViewController::create();
    page->delegate = host;
    navigation = ui->showInNavigation(page);
    ui->settle();
  }
  // Settles the UI before each look at the condition, so that the condition sees rows and views as
  // they are after pending layout. The result is whether the condition came true, so callers wrap
  // it in an assertion.
  bool waitFor(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, [&] {
      ui->settle();
      return done();
    });
  }
  // Reads the visible tree from top to bottom. A node gives its name label as shown, count
  // included; a user gives "user ", the name and the code label, as in "user Wu(S02)". A cell of
  // another type adds nothing, so the list can be shorter than the table.
  std::vector<std::string> rowTexts() {
    std::vector<std::string> texts;
    const auto table = page->treeView()->tableView();
    for (long row = 0; row < table->numberOfRows(0); ++row) {
      const auto cell = table->cellForRow({0, row});
      if (const auto node = std::dynamic_pointer_cast<IMOrgNodeCell>(cell))
        texts.push_back(node->nodeName()->text());
      else if (const auto user = std::dynamic_pointer_cast<IMOrgUserCell>(cell))
        texts.push_back("user " + user->nameLabel()->text() + user->orgUserCodeLabel()->text());
    }
    return texts;
  }
  std::shared_ptr<plat::TableViewCell> cellAt(long row) {
    return page->treeView()->tableView()->cellForRow({0, row});
  }
  bool tapRow(long row) { return ui->selectRow(page->treeView()->tableView(), 0, row); }
  // The top level is out of order on purpose, and so are the two sub-nodes and the two users of
  // node 2, to tell sorting from service order. Once sorted, node 2 is row 1. Expanding it adds
  // two nodes and two users, so the table grows from 3 rows to 7, with Wu (9002) at row 4 and An
  // (9001) at row 5.
  void loadTwoLevels() {
    org->rootNodes[7] = {FakeOrganizationSDK::node(1, "张三"), FakeOrganizationSDK::node(2, "Zhang", 12),
                         FakeOrganizationSDK::node(3, "2班")};
    org->nodes[2] = {FakeOrganizationSDK::node(21, "乙"), FakeOrganizationSDK::node(22, "甲")};
    org->nodeUsers[2] = {FakeOrganizationSDK::user(9002, "Wu", "S02"),
                         FakeOrganizationSDK::user(9001, "An", "S01")};
  }

  std::shared_ptr<FakeOrganizationSDK> org = std::make_shared<FakeOrganizationSDK>();
  std::shared_ptr<IMOrgViewController> page;
};

TEST_F(OrgPageTest, FirstLoadSortsTopNodesByPinyinKeyAndCountsTheirUsers) {
  loadTwoLevels();
  open();
  // Only node 2 was given a user count, so it alone carries a number in brackets below.
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  // "2ban" < "Zhang" < "zhangsan": plain string order, upper case first.
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"2班", "Zhang [12]", "张三"}));
  EXPECT_FALSE(page->hud()->isShown());
  // The fake raises this flag when it is called on the main thread; the load must run on a worker.
  EXPECT_FALSE(org->mainThreadCall);
}

// The error goes by as a toast; the tree, which has no rows, says in place that it could not
// load (not an empty organisation), and its button loads it.
TEST_F(OrgPageTest, AFailedFirstLoadSaysSoInPlaceUnderTheToastAndItsButtonLoadsAgain) {
  // Set before open(), because the first load starts as soon as the page is shown.
  org->rootError = true;
  open();
  ASSERT_TRUE(waitFor([&] { return !hudTexts(plat::Window::keyWindow()).empty(); }));
  EXPECT_EQ(hudTexts(plat::Window::keyWindow()), (std::vector<std::string>{"Lookup failed"}));
  EXPECT_TRUE(page->data().empty());
  EXPECT_EQ(page->treeView()->tableView()->numberOfRows(0), 0);
  EXPECT_FALSE(page->hud()->isShown());
  const auto failure = QYVLoadFailureView::shownIn(*page->treeView()->tableView());
  ASSERT_TRUE(failure) << "the empty tree does not say it could not load";
  // The expected label and button texts are the string keys themselves, not translated sentences.
  EXPECT_EQ(failure->messageLabel()->text(), "IMOrgViewController_org_not_loaded");
  EXPECT_EQ(failure->retryButton()->titleForState(plat::kStateNormal), "GroupChatManageViewController_load_again");

  // The fake must be able to answer before the button is tapped, as the tap starts the second load
  // at once.
  org->rootError = false;
  loadTwoLevels();
  ASSERT_TRUE(ui->tap(failure->retryButton()));
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"2班", "Zhang [12]", "张三"}));
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->treeView()->tableView()));
}

TEST_F(OrgPageTest, APageClosedDuringItsLoadGetsNothing) {
  loadTwoLevels();
  // Holds the worker inside its rootNodes call, so that the page is certain to go away in the
  // middle of the load and not before or after it.
  org->gate("rootNodes");
  open();
  ASSERT_TRUE(org->waitUntilGateReached());
  std::weak_ptr<IMOrgViewController> weak = page;
  // The navigation controller and the fixture each own the page. Both have to let go before the
  // weak pointer can show that the running load does not keep the page alive.
  navigation->setViewControllers({std::make_shared<plat::ViewController>()}, false);
  page.reset();
  ui->settle();
  EXPECT_TRUE(weak.expired());
  // The answer now arrives with no page to receive it; it must pass without a toast or a crash.
  org->openGate();
  settleAll();
  ui->settle();
  EXPECT_TRUE(hudTexts(plat::Window::keyWindow()).empty());
}

TEST_F(OrgPageTest, ExpandingShowsSortedSubNodesThenUsersInServiceOrderIndentedByLevel) {
  loadTwoLevels();
  open();
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  // The sub-nodes came as 乙, 甲 and are shown by their pinyin, jia before yi. The users keep the
  // order they came in, 9002 before 9001, although their names and codes would sort the other way
  // round.
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"2班", "Zhang [12]", "甲", "乙", "user Wu(S02)",
                                                  "user An(S01)", "张三"}));
  const auto top = std::dynamic_pointer_cast<IMOrgNodeCell>(cellAt(1));
  EXPECT_TRUE(top->isExpandIconUnfolded());
  // Each level moves the content 10 points to the right: 10 for the top level, 20 for the nodes
  // and users below it.
  EXPECT_EQ(top->expandImageView()->frame().x(), 10);
  EXPECT_EQ(std::dynamic_pointer_cast<IMOrgNodeCell>(cellAt(2))->expandImageView()->frame().x(), 20);
  EXPECT_EQ(std::dynamic_pointer_cast<IMOrgUserCell>(cellAt(4))->faceContentView()->frame().x(), 20);
  EXPECT_TRUE(page->data()[1]->isExpand);

  // Collapsing is at once; expanding again asks the service again.
  ASSERT_TRUE(tapRow(1));
  EXPECT_EQ(page->treeView()->tableView()->numberOfRows(0), 3);
  EXPECT_FALSE(page->data()[1]->isExpand);
  EXPECT_FALSE(std::dynamic_pointer_cast<IMOrgNodeCell>(cellAt(1))->isExpandIconUnfolded());
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  // One call for each of the two expansions. The children kept from the first one do not spare the
  // second its request.
  EXPECT_EQ(org->count("subNodes 2"), 2u);
  EXPECT_EQ(org->count("users 2"), 2u);
}

TEST_F(OrgPageTest, ExpansionsOfTheFirstTwoLevelsAndUserTapsAreTracked) {
  loadTwoLevels();
  // Gives 甲 a child, so that there is a third level to expand. Rows shift as it opens: 丙 takes row
  // 3 and Wu moves from row 4 to row 5.
  org->nodes[22] = {FakeOrganizationSDK::node(221, "丙")};
  open();
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  ASSERT_TRUE(tapRow(2));  // 甲, level 1
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 8; }));
  ASSERT_TRUE(tapRow(3));  // 丙, level 2
  // 丙 has no children, so expanding it leaves the table at 8 rows. The service call and then the
  // expanded state have to be waited for instead of a row count.
  ASSERT_TRUE(waitFor([&] { return org->count("users 221") == 1; }));
  settleAll();
  ASSERT_TRUE(
      waitFor([&] { return page->treeView()->isCellForItemExpanded(page->treeView()->itemForRow(3)); }));
  ASSERT_TRUE(tapRow(5));  // Wu
  std::vector<std::string> tracked;
  for (const auto& event : EventListener::received("wendel_data_analytics_event")) {
    EXPECT_EQ(event.param["operate_name"].stringValue(), "IM_org_search");
    tracked.push_back(event.param["operate_param"].stringValue());
  }
  // Four taps give three events: the top level, the second level and the user. The expansion of 丙
  // on the third level is not reported.
  EXPECT_EQ(tracked, (std::vector<std::string>{"一级组织", "二级组织", "个人"}));
}

TEST_F(OrgPageTest, AFailedExpansionKeepsTheRowCollapsedWithItsOldChildren) {
  loadTwoLevels();
  open();
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  ASSERT_TRUE(tapRow(1));
  // Added after one good expansion and a collapse, so that the node already holds children when
  // its next load fails.
  org->failingNodes.insert(2);
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return !hudTexts(plat::Window::keyWindow()).empty(); }));
  EXPECT_EQ(hudTexts(plat::Window::keyWindow()), (std::vector<std::string>{"Lookup failed"}));
  EXPECT_EQ(page->treeView()->tableView()->numberOfRows(0), 3);
  EXPECT_FALSE(page->data()[1]->isExpand);
  // The two sub-nodes and two users of the first load are still held although the row is
  // collapsed. A failed load must not empty them.
  EXPECT_EQ(page->data()[1]->childArray.size(), 4u);
}

TEST_F(OrgPageTest, ASecondTapWhileANodeLoadsStartsNoSecondLoad) {
  loadTwoLevels();
  open();
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  // With the first load held at the gate, the second tap is sure to fall inside it. That tap must
  // neither start another request nor cancel the expansion, so one call and 7 rows are expected at
  // the end.
  org->gate("subNodes 2");
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(org->waitUntilGateReached());
  ASSERT_TRUE(tapRow(1));
  org->openGate();
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  settleAll();
  EXPECT_EQ(org->count("subNodes 2"), 1u);
  EXPECT_EQ(page->treeView()->tableView()->numberOfRows(0), 7);
}

TEST_F(OrgPageTest, WithoutAPickerATapOpensTheChatResolvedOffTheMainThread) {
  loadTwoLevels();
  // The fake finds the chat of user 9001 under the key "p9001". Without this entry the tap would
  // have no prepared conversation to open.
  fake->conversations["p9001"] = std::make_shared<IMSConversation>("c9001");
  open();
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  const auto user = std::dynamic_pointer_cast<IMOrgUserCell>(cellAt(5));
  // With no host set, a user row has no check box image at all, not an unchecked one.
  EXPECT_EQ(user->checkImageName(), "");
  ASSERT_TRUE(tapRow(5));
  ASSERT_TRUE(waitFor([&] { return navigation->topViewController() != page; }));
  EXPECT_EQ(navigation->topViewController()->className(), "MessageViewController");
  // The fake's log notes the thread of the lookup, so this one count proves both that the chat was
  // looked up once and that it was done away from the main thread.
  EXPECT_EQ(fake->count("byEntity 9001 off main"), 1u);
  EXPECT_EQ(page->treeView()->tableView()->numberOfRows(0), 7) << "a user row never expands";
}

TEST_F(OrgPageTest, APickerDecidesCheckStatesAndTaps) {
  loadTwoLevels();
  auto host = std::make_shared<PickerHost>();
  // An, at row 5, is fixed from the start, while Wu, at row 4, has no entry and therefore starts
  // unchecked.
  host->states[9001] = IMOrgUserCheckStatusCheckedFixed;
  open("[]", host);
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  EXPECT_EQ(std::dynamic_pointer_cast<IMOrgUserCell>(cellAt(4))->checkImageName(), "checkbox_off.png");
  EXPECT_EQ(std::dynamic_pointer_cast<IMOrgUserCell>(cellAt(5))->checkImageName(), "checkbox_on_gray.png");
  ASSERT_TRUE(tapRow(4));
  EXPECT_EQ(std::dynamic_pointer_cast<IMOrgUserCell>(cellAt(4))->checkImageName(),
            "chat_chatlist_addfriend_icon_chose.png");
  // The host is told of this tap as well, but answers with the fixed state, so the image stays
  // grey.
  ASSERT_TRUE(tapRow(5));
  EXPECT_EQ(std::dynamic_pointer_cast<IMOrgUserCell>(cellAt(5))->checkImageName(), "checkbox_on_gray.png");
  EXPECT_EQ(host->tapped, (std::vector<std::uint64_t>{9002, 9001}));
  EXPECT_EQ(navigation->topViewController(), page);
  // With a host that takes the taps, a user row must not look up or open a chat.
  EXPECT_EQ(fake->count("byEntity 9001 off main"), 0u);
}

TEST_F(OrgPageTest, TheContactPickersSlotMakesThisPageDrivenThroughThePickersInterface) {
  installAddressBookScreens();
  loadTwoLevels();
  auto host = std::make_shared<PickerHost>();
  host->states[9001] = IMOrgUserCheckStatusCheckedFixed;
  start("[]");
  // The page comes from the search module's slot, which installAddressBookScreens() has to fill
  // first. Type and delegate are set through the interface and before the page is shown; the cast
  // only gives the fixture's helpers their concrete page. This is why open() is not used here.
  const std::shared_ptr<IMOrgTreePage> made = CommonSearchScreens::shared().orgViewController();
  page = std::dynamic_pointer_cast<IMOrgViewController>(made);
  ASSERT_TRUE(page);
  made->setType(IMOrgViewControllerTypeOwnOrg);
  made->setDelegate(host);
  navigation = ui->showInNavigation(page);
  ui->settle();
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  EXPECT_EQ(std::dynamic_pointer_cast<IMOrgUserCell>(cellAt(5))->checkImageName(), "checkbox_on_gray.png");
  ASSERT_TRUE(tapRow(4));
  EXPECT_EQ(host->tapped, (std::vector<std::uint64_t>{9002}));
  EXPECT_EQ(navigation->topViewController(), page);
}

// A page of its own starts its tree below the navigation bar; inside a host page, which places
// it below its own bar, it starts at its top and leaves no empty band above the search.
TEST_F(OrgPageTest, TheTreeStartsBelowTheBarOnlyOnAPageOfItsOwn) {
  open();
  EXPECT_EQ(page->treeView()->frame().y(), kUIScreen_TopBarHeight);
  page.reset();
  auto host = std::make_shared<plat::ViewController>();
  navigation = ui->showInNavigation(host);
  page = IMOrgViewController::create();
  host->addChildViewController(page);
  // The host places the child below the bar itself. The tree must then fill the child's whole 500
  // points from y 0; adding the bar's height again would leave a gap.
  page->view()->setFrame({{0, kUIScreen_TopBarHeight}, {375, 500}});
  host->view()->addSubview(page->view());
  ui->settle();
  EXPECT_EQ(page->treeView()->frame().y(), 0);
  EXPECT_EQ(page->treeView()->frame().height(), 500);
}

TEST_F(OrgPageTest, CheckBoxesFollowTheFourStatesAndLeaveOthersUnchanged) {
  IMOrgUserCell cell(plat::TableViewCell::Style::Default, "IMOrgUserCell");
  // One cell goes through the cases in this order, and the order matters: 7 is no known state and
  // must keep the grey image that 3 left behind, while 0 clears it. If 7 came first, there would
  // be no earlier image to see it keep.
  const std::pair<IMOrgUserCheckStatus, std::string> cases[] = {{1, "checkbox_off.png"},
                                                                {2, "chat_chatlist_addfriend_icon_chose.png"},
                                                                {3, "checkbox_on_gray.png"},
                                                                {7, "checkbox_on_gray.png"},
                                                                {0, ""}};
  for (const auto& [status, image] : cases) {
    cell.updateCheckStatus(status);
    EXPECT_EQ(cell.checkImageName(), image) << status;
  }
}

TEST_F(OrgPageTest, UserCodesShowOnlyWhileTheirPropertyIsOn) {
  loadTwoLevels();
  open(R"([{"name": "im_org_code_visable", "value": false}])");
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(waitFor([&] { return page->treeView()->tableView()->numberOfRows(0) == 7; }));
  // Row 4 is Wu, who has the code S02. The same row reads "user Wu(S02)" when the property is not
  // given, so codes are shown by default and an explicit false hides them.
  EXPECT_EQ(rowTexts()[4], "user Wu");
  EXPECT_FALSE(page->searchComponent()->isOrgUserCodeVisible);
}

TEST_F(OrgPageTest, TheAddButtonShowsOnlyWithANamedVirtualOrganisation) {
  open();
  EXPECT_FALSE(page->navigationItem().rightBarButtonItem());
  // Set after the first page was shown without a name, so a second page is pushed to see the
  // button appear.
  org->vorgName = "campus-union";
  auto second = IMOrgViewController::create();
  navigation->pushViewController(second, false);
  ui->settle();
  ASSERT_TRUE(second->navigationItem().rightBarButtonItem());
  ASSERT_TRUE(ui->tap(second->navigationItem().rightBarButtonItem()));
  ASSERT_TRUE(
      waitFor([&] { return navigation->topViewController()->className() == "IMVirtualOrgViewController"; }));
  // The organisation chosen there opens in a type 1 page above the picker.
  const auto picker = std::dynamic_pointer_cast<IMVirtualOrgViewController>(navigation->topViewController());
  ASSERT_TRUE(picker && picker->organizationTap);
  // The top nodes of organisation 55 must be in place before the callback runs, because it opens a
  // page that loads them.
  org->rootNodes[55] = {FakeOrganizationSDK::node(5, "Dept")};
  picker->organizationTap(FakeOrganizationSDK::organization(55, "Other school"));
  // The stack is now the first page, the second page, the picker and the page of the chosen
  // organisation.
  ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 4; }));
  const auto shown = std::dynamic_pointer_cast<IMOrgViewController>(navigation->topViewController());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->type, IMOrgViewControllerTypeVirtualOrg);
  // The name is still set, so it is the page's type that keeps the button away here.
  EXPECT_FALSE(shown->navigationItem().rightBarButtonItem());
  ASSERT_TRUE(waitFor([&] { return shown->data().size() == 1; }));
  EXPECT_EQ(org->count("rootNodes 55"), 1u);
}

TEST_F(OrgPageTest, TheIncrementCopyIsUsedAndPulledOnlyAfterItsFirstSynchronisation) {
  loadTwoLevels();
  // Both conditions are needed for the increment copy: the first synchronisation has finished and
  // the property is on. The log then marks the call with "increment".
  sdk->organizationFinished = true;
  open(R"([{"name": "im_org_increment_enable", "value": true}])");
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 3; }));
  EXPECT_EQ(org->count("rootNodes 7 increment"), 1u);
  EXPECT_TRUE(page->searchComponent()->enableIncrementOrganization);
  const auto table = page->treeView()->tableView();
  ASSERT_TRUE(waitFor([&] { return PullToRefresh::refreshControl(*table) != nullptr; }));
  QYV_beginRefreshing(*table);
  ui->runAnimations();
  // Pulling starts one synchronisation and the control must stop when it is over; the sync counter
  // is what tells the pull reached the SDK.
  ASSERT_TRUE(waitFor([&] { return sdk->organizationSyncs.load() == 1; }));
  ASSERT_TRUE(waitFor([&] { return !PullToRefresh::refreshControl(*table)->isRefreshing(); }));
  EXPECT_EQ(page->data().size(), 3u) << "the tree is not reloaded";
}

TEST_F(OrgPageTest, AVirtualOrganisationPageNeverUsesTheIncrementCopy) {
  // Everything that would turn the increment copy on for the user's own organisation is set, and
  // so is the virtual organisation's name. Plain calls, no pull control and no add button can then
  // come from the page's type alone.
  sdk->organizationFinished = true;
  org->rootNodes[55] = {FakeOrganizationSDK::node(5, "Dept")};
  start(R"([{"name": "im_org_increment_enable", "value": true}])");
  page = IMOrgViewController::create();
  page->type = IMOrgViewControllerTypeVirtualOrg;
  page->virtualOrg = FakeOrganizationSDK::organization(55, "Other school");
  org->vorgName = "union";
  navigation = ui->showInNavigation(page);
  ASSERT_TRUE(waitFor([&] { return page->data().size() == 1; }));
  settleAll();
  EXPECT_EQ(org->count("rootNodes 55"), 1u);
  EXPECT_EQ(PullToRefresh::refreshControl(*page->treeView()->tableView()), nullptr);
  EXPECT_FALSE(page->navigationItem().rightBarButtonItem());
  EXPECT_FALSE(page->virtualOrg->enableIncrementUpdate) << "workers change copies only";
}

// ---- the user search

class OrgSearchTest : public OrgPageTest {
 protected:
  // Must run before the other helpers, which all read the search component it stores. These tests
  // give the organisation no top nodes, so the end of the first load shows in the HUD going away
  // and not in rows.
  void openSearch() {
    open();
    ASSERT_TRUE(waitFor([&] { return !page->hud()->isShown(); }));
    search = page->searchComponent();
    ASSERT_TRUE(ui->tap(search->searchBar()->searchField())) << ui->lastFailure();
  }
  void typeText(const std::string& text) { ASSERT_TRUE(ui->type(search->searchBar()->searchField(), text)); }
  std::vector<std::uint64_t> resultUids() const {
    std::vector<std::uint64_t> uids;
    for (const auto& user : search->searchResultArray())
      uids.push_back(user->uid());
    return uids;
  }
  std::string status() const { return search->statusLabel()->text(); }
  std::shared_ptr<IMOrgSearchComponent> search;
};

TEST_F(OrgSearchTest, BlanksOnlyEmptyTheListWithoutARequest) {
  openSearch();
  typeText(" \t ");
  settleAll();
  EXPECT_TRUE(search->searchResultArray().empty());
  EXPECT_EQ(status(), "Nobody found");
  // rfind() with position 0 finds the word at the very start of the call or not at all, so this
  // loop fails on a user search of whatever text.
  for (const auto& call : org->calls())
    EXPECT_NE(call.rfind("searchUsers", 0), 0u) << call;
}

// The page's load and each search run on workers at the same time: each sets its sort and
// increment flag on a copy, never on the organisation the SDK shares (two workers assigning
// its sort at once freed it twice).
TEST_F(OrgSearchTest, TheWorkersSortOnTheirOwnCopiesOfTheSharedOrganisation) {
  org->usersMatching["li"] = {FakeOrganizationSDK::user(1, "Li")};
  // This is the very object the fake hands out, emptied first, so that a sort set on it by the
  // page's load or by the search would be seen below.
  const auto shared = org->own;
  shared->userSortDescriptors.clear();
  openSearch();
  typeText("li");
  ASSERT_TRUE(waitFor([&] { return search->searchResultArray().size() == 1; }));
  settleAll();
  EXPECT_TRUE(shared->userSortDescriptors.empty());
}

TEST_F(OrgSearchTest, TrimmedTextSearchesTheOrganisationAndTwentyFiveMatchesComeAsTwentyThenFive) {
  // Odd numbers give short names such as "Li1", even ones long names such as "Lilian0", and the
  // last digit repeats, so names of both lengths are mixed and some are equal.
  for (std::uint64_t i = 0; i < 25; ++i)
    org->usersMatching["li"].push_back(
        FakeOrganizationSDK::user(100 + i, std::string(i % 2 ? "Li" : "Lilian") + std::to_string(i % 5)));
  openSearch();
  typeText(" li ");
  ASSERT_TRUE(waitFor([&] { return search->searchResultArray().size() == 20; }));
  for (const auto& call : org->calls())
    if (call.rfind("searchUsers", 0) == 0) {
      // A request reads organisation, text, page size, page number. Typing goes letter by letter,
      // so a search for "l" may come before the one for "li"; the blanks on both sides must not
      // reach the service.
      EXPECT_TRUE(call == "searchUsers 7 l 20 0" || call == "searchUsers 7 li 20 0") << call;
    }
  EXPECT_EQ(search->pageNum(), 1u);
  // Sorts a copy of the given range with the component's own order and expects no change. The
  // pages are checked one by one, since each is sorted by itself and the second is appended
  // without mixing it into the first.
  auto sortedWithin = [&](std::size_t from, std::size_t to) {
    auto page = std::vector<std::shared_ptr<UCUser>>(search->searchResultArray().begin() + from,
                                                     search->searchResultArray().begin() + to);
    auto sorted = page;
    IMOrgSearchComponent::sortPage(sorted);
    return page == sorted;
  };
  EXPECT_TRUE(sortedWithin(0, 20));
  EXPECT_EQ(search->searchResultArray().front()->nickName().size(), 3u) << "shortest names first";

  search->loadMoreData();
  ASSERT_TRUE(waitFor([&] { return search->searchResultArray().size() == 25; }));
  EXPECT_TRUE(sortedWithin(20, 25));
  // The number counts the pages received, and so is also the number of the next one to ask for:
  // the request below asks for page 2.
  EXPECT_EQ(search->pageNum(), 2u);
  // Past the end: a page that is empty adds nothing.
  search->loadMoreData();
  ASSERT_TRUE(waitFor([&] { return org->count("searchUsers 7 li 20 2") == 1; }));
  settleAll();
  EXPECT_EQ(search->searchResultArray().size(), 25u);
}

TEST_F(OrgSearchTest, AStaleAnswerIsDroppedAndFailuresAndEmptyResultsSaySo) {
  org->usersMatching["a"] = {FakeOrganizationSDK::user(1, "A")};
  org->usersMatching["ab"] = {FakeOrganizationSDK::user(2, "Ab")};
  openSearch();
  // Both answers come back after the second text was typed: only its own shows, whichever
  // arrives last.
  search->filterContentForSearchText("a");
  search->filterContentForSearchText("ab");
  ASSERT_TRUE(waitFor(
      [&] { return org->count("searchUsers 7 a 20 0") == 1 && org->count("searchUsers 7 ab 20 0") == 1; }));
  settleAll();
  EXPECT_EQ(resultUids(), (std::vector<std::uint64_t>{2}));

  typeText("c");
  ASSERT_TRUE(waitFor([&] { return status() == "Nobody found"; }));
  // Set only after "c" has been answered, so that the empty result and the failure each show their
  // own text.
  org->userSearchFails = true;
  typeText("d");
  ASSERT_TRUE(waitFor([&] { return status() == "Search failed"; }));
}

// The search's "searching" HUD lies on the window, over every page: a page left while it searches
// takes it away with it, else it would cover the page the person went back to for good.
TEST_F(OrgSearchTest, APageLeftWhileItSearchesLeavesNoHudOverTheWindow) {
  org->usersMatching["x"] = {FakeOrganizationSDK::user(300, "X")};
  openSearch();
  // The gate names the complete request, so the search for "x" is held with its HUD up while the
  // page is left.
  org->gate("searchUsers 7 x 20 0");
  typeText("x");
  ASSERT_TRUE(org->waitUntilGateReached());
  const auto window = plat::Window::keyWindow();
  const std::weak_ptr<plat::ProgressHUD> hud = search->hud();
  ASSERT_TRUE(search->hud() && search->hud()->isShown());
  EXPECT_EQ(search->hud()->superview(), window);
  std::weak_ptr<IMOrgViewController> weak = page;
  navigation->setViewControllers({std::make_shared<plat::ViewController>()}, false);
  page.reset();
  // The fixture's own reference to the search has to go too, otherwise the test itself would keep
  // the component alive.
  search.reset();
  ui->settle();
  EXPECT_TRUE(weak.expired());
  org->openGate();
  settleAll();
  ui->settle();
  // Either outcome will do: the HUD is destroyed, or it is still held somewhere but no longer on
  // the window.
  EXPECT_TRUE(hud.expired() || !hud.lock()->superview());
  for (const auto& view : window->subviews())
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::ProgressHUD>(view)) << ui->describe();
}

TEST_F(OrgSearchTest, LoadMoreWaitsForTheFirstPage) {
  for (std::uint64_t i = 0; i < 25; ++i)
    org->usersMatching["x"].push_back(FakeOrganizationSDK::user(300 + i, "X" + std::to_string(i)));
  openSearch();
  org->gate("searchUsers 7 x 20 0");
  typeText("x");
  ASSERT_TRUE(org->waitUntilGateReached());
  // Page 0 is still held, so both calls must be dropped and not kept for later; the 20 results and
  // the single request below show it.
  search->loadMoreData();
  search->loadMoreData();
  org->openGate();
  ASSERT_TRUE(waitFor([&] { return search->searchResultArray().size() == 20; }));
  settleAll();
  EXPECT_EQ(org->count("searchUsers 7 x 20 0"), 1u);
  EXPECT_EQ(search->searchResultArray().size(), 20u);
  // Of two calls in a row the first asks for page 1 and the second finds it running. A second
  // request would add the last five users twice.
  search->loadMoreData();
  search->loadMoreData();
  ASSERT_TRUE(waitFor([&] { return search->searchResultArray().size() == 25; }));
  settleAll();
  EXPECT_EQ(org->count("searchUsers 7 x 20 1"), 1u);
  EXPECT_EQ(search->searchResultArray().size(), 25u);
}

TEST_F(OrgSearchTest, ResultRowsShowDepartmentAndCodeAndTapsGoToThePage) {
  org->usersMatching["w"] = {FakeOrganizationSDK::user(9001, "Wang", "S7", "Class 2")};
  // The result row hands its tap to the page, which opens the chat as it does for a tree row, so
  // the conversation has to be ready here too.
  fake->conversations["p9001"] = std::make_shared<IMSConversation>("c9001");
  openSearch();
  typeText("w");
  ASSERT_TRUE(waitFor([&] { return search->searchResultArray().size() == 1; }));
  const auto table = search->resultTable();
  const auto cell = std::dynamic_pointer_cast<IMOrgSearchUserCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->nameLabel()->text(), "Wang");
  EXPECT_EQ(cell->orgUserCodeLabel()->text(), "(S7)");
  EXPECT_EQ(cell->contentLabel()->text(), "Class 2");
  EXPECT_EQ(cell->checkImageName(), "");
  EXPECT_TRUE(cell->isLineHidden());
  ASSERT_TRUE(ui->selectRow(table, 0, 0));
  ASSERT_TRUE(
      waitFor([&] { return navigation->topViewController()->className() == "MessageViewController"; }));
  EXPECT_EQ(cell->checkImageName(), "");
}

}  // namespace
