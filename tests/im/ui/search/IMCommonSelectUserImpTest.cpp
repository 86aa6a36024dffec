// The contact picker's table as a person sees it: which category rows appear for the options, the
// style and the organisation setting, their lines and the recent-contacts header; the search it
// asks for; taps on each kind of row; and the chosen users' marks in the list and the search.

#include "container/KQPWendel.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/search/CommonSelect/IMCommonSelectGroupViewController.h"
#include "im/ui/search/CommonSelect/IMCommonSelectPublicAccountsViewController.h"
#include "im/ui/search/CommonSelect/IMCommonSelectUserImp.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectAgentCell.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectHeaderView.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectUserCell.h"
#include "im/ui/search/SearchRowsTestSupport.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

// Fixture that puts an `IMCommonSelectUserImp` on a bare table in the host's view, without the
// picker page around it. Sections 0 to 2 hold the category rows and section 3 the recent contacts.
class UserImpTest : public SearchRowsTest {
 protected:
  // The object under test goes first, while the host it was made with still exists. The virtual
  // organisation is process-wide state that one test sets, so it is cleared here or it would reach
  // the next test.
  void TearDown() override {
    imp.reset();
    VORGManager::resetForTesting();
    SearchRowsTest::TearDown();
  }
  // Starts the container again with the IM component's properties.
  void restart(const std::string& properties) {
    // The running instance and its configuration are both dropped before `start`, so the new
    // properties are not mixed with those of an earlier case.
    KQPWendel::resetInstance();
    KQPWendel::resetConfiguration();
    start(properties);
    // The new manager needs the analytics listener again, since a test that restarts the container
    // goes on to count analytics events.
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
  }
  // Builds a fresh table and a fresh object on it. Tests call this several times, so callbacks and
  // chosen users set on an earlier `imp` don't carry over and must be set after this call.
  std::shared_ptr<IMCommonSelectUserImp> make(std::int64_t options, std::int64_t style) {
    // Without this the tables of earlier calls would stay in the host's view underneath the new
    // one.
    if (table) table->removeFromSuperview();
    plat::Rect frame = host->view()->bounds();
    // The table starts below the navigation bar and gives up the same 64 in height, so its bottom
    // edge stays at the bottom of the view.
    frame.origin.y = 64;
    frame.size.height -= 64;
    table = std::make_shared<plat::TableView>(frame);
    host->view()->addSubview(table);
    imp = IMCommonSelectUserImp::initWithController(host, table, options, style);
    table->reloadData();
    ui->settle();
    return imp;
  }
  // The rows of sections 0-2 as "title" or "title|line".
  std::vector<std::string> categories() {
    // Sections are read in order, so the list also shows the order of the categories. A section
    // without rows adds nothing.
    std::vector<std::string> rows;
    for (long section = 0; section < 3; ++section) {
      for (long row = 0; row < table->numberOfRows(section); ++row) {
        // The cell is asked from `imp` itself, so the answer doesn't depend on what the table has
        // on screen.
        const auto cell = imp->cellForRow(*table, {section, row});
        const auto line = cell->viewWithTag(IMCommonSelectUserImp::kCategoryLineTag);
        // A missing line view and a hidden one both count as no line.
        rows.push_back(cell->textLabel()->text() + (line && !line->isHidden() ? "|line" : ""));
      }
    }
    return rows;
  }
  // `count` is the number of row models, not of table rows: the model can hold a person that the
  // options keep out of the table.
  void loadRows(std::size_t count) {
    imp->refreshData();
    ASSERT_TRUE(until([&] { return imp->viewModel()->subModels().size() == count; }));
    ui->settle();
  }

  // Null until the first `make`, which then replaces it on each call.
  std::shared_ptr<plat::TableView> table;
  std::shared_ptr<IMCommonSelectUserImp> imp;
};

TEST_F(UserImpTest, CategoryRowsFollowTheOptionsStyleAndOrganisationSettingWithLinesOnlyBetweenThem) {
  // The cases below keep `c_str()` pointers into this string, so it has to outlive them.
  const std::string visible = R"([{"name": "im_orgtree_visable", "value": true}])";
  // The rows' titles as the set-up's bundle gives them.
  const std::string group = text("IMCommonSelect_Select_Group_Title");
  const std::string accounts = text("IMCommonSelect_Select_PublicAccount_Title");
  const std::string org = text("IMCommonSelect_From_Org_Title");
  struct Case {
    const char* properties;
    std::int64_t options;
    std::int64_t style;
    std::vector<std::string> rows;
  };
  // 0x02 brings the group row, and either 0x04 or 0x08 the account row. The organisation row needs
  // three things together: bit 0x10, style 1 and the setting at true. So 0x10 with "[]" and style
  // 1 gives none, and neither does 0x10 with the setting and style 0. The expected line is on each
  // row but the last one shown.
  const std::vector<Case> cases = {
      {"[]", 0x01, 0, {}},
      {"[]", 0x02 | 0x04, 0, {group + "|line", accounts}},
      {"[]", 0x02, 0, {group}},
      {"[]", 0x08, 1, {accounts}},
      {"[]", 0x02 | 0x04 | 0x10, 1, {group + "|line", accounts}},
      {visible.c_str(), 0x02 | 0x04 | 0x10, 0, {group + "|line", accounts}},
      {visible.c_str(), 0x02 | 0x08 | 0x10, 1, {group + "|line", accounts + "|line", org}},
      {visible.c_str(), 0x10, 1, {org}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.properties) + " options " + std::to_string(c.options) + " style " +
                 std::to_string(c.style));
    // The container comes first, because the organisation setting has to be in force when `make`
    // builds the object.
    restart(c.properties);
    make(c.options, c.style);
    // The number of sections stays 4 even when no category is shown; an absent category is an
    // empty section. Fixed section numbers can therefore be used whatever the options are.
    EXPECT_EQ(imp->numberOfSections(*table), 4);
    EXPECT_EQ(categories(), c.rows);
    for (long section = 0; section < 3; ++section)
      if (table->numberOfRows(section) > 0) {
        // Checked just for sections with a row, since row 0 of an empty section has no place.
        EXPECT_DOUBLE_EQ(table->rectForRow({section, 0}).height(), 44);
      }
  }
}

TEST_F(UserImpTest, TheRecentContactsHaveTheirHeaderOnlyWithTheRecentOptionAndRowsUnderIt) {
  // No person chat yet: no header over nothing, only the search bar.
  make(0x01, 0);
  // Zero rows are true from the start, so `settle` in the helper is what lets the table take its
  // final form.
  loadRows(0);
  EXPECT_EQ(table->numberOfRows(3), 0);
  EXPECT_DOUBLE_EQ(table->rectForHeader(3).height(), 0);
  EXPECT_FALSE(table->headerView(3));

  // Added after the first object was used; the second `make` starts with a new view model that
  // finds the person.
  person(42, FakeSearchSDK::user(42, "Alice"));
  make(0x01, 0);
  loadRows(1);
  EXPECT_EQ(table->numberOfRows(3), 1);
  EXPECT_DOUBLE_EQ(table->rectForHeader(3).height(), 22);
  const auto header = std::dynamic_pointer_cast<IMCommonSelectHeaderView>(table->headerView(3));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->title(), text("CommonSearchComponent_RecentContacts"));
  for (long section = 0; section < 3; ++section)
    EXPECT_DOUBLE_EQ(table->rectForHeader(section).height(), 0);
  EXPECT_DOUBLE_EQ(table->rectForRow({3, 0}).height(), 56);

  make(0x02, 0);
  // The person is loaded into the model although 0x01 is missing. It is the table that leaves
  // section 3 and its header empty.
  loadRows(1);
  EXPECT_EQ(table->numberOfRows(3), 0);
  EXPECT_DOUBLE_EQ(table->rectForHeader(3).height(), 0);
  // The search bar is there all the same.
  ASSERT_TRUE(table->tableHeaderView());
  // The search bar sits inside a container view here, while on the group page the table's header
  // is the bar itself.
  EXPECT_EQ(table->tableHeaderView()->subviews().front(), imp->commonSearchComponent()->searchBar());
}

TEST_F(UserImpTest, TheSearchCoversRecentsFriendsAndTheOrganisationUnlessTurnedOff) {
  make(0x01, 0);
  // 0x23 is 0x03 | 0x20. The 0x20 is the part that the organisation search setting takes away
  // further down.
  EXPECT_EQ(searchImps.back()->options, 0x23);
  EXPECT_EQ(searchImps.back()->recentTypeOptions, 1);
  EXPECT_EQ(imp->commonSearchComponent()->style(), 0);
  make(0x02, 1);
  // Without 0x01 in the options the search is given no sources at all, whatever the style.
  EXPECT_EQ(searchImps.back()->options, 0);
  EXPECT_EQ(searchImps.back()->recentTypeOptions, 0);
  restart(R"([{"name": "im_search_orgtree", "value": false}])");
  make(0x01 | 0x10, 1);
  // 0x23 without 0x20 leaves 0x03. Bit 0x10 in the picker's own options does not bring the
  // organisation back into the search.
  EXPECT_EQ(searchImps.back()->options, 0x03);
  EXPECT_TRUE(searchImps.back()->isMultiSeleted());
}

TEST_F(UserImpTest, ANamedVirtualOrganisationMakesTheSearchStyleThree) {
  // A manager with an empty name counts as no virtual organisation, so the style stays 0. Each
  // manager is set before `make`, as the component's style is checked on a newly built object.
  VORGManager::setCurrentManager(VORGManager::initWithName(""));
  make(0x01, 0);
  EXPECT_EQ(imp->commonSearchComponent()->style(), 0);
  VORGManager::setCurrentManager(VORGManager::initWithName("campus-east"));
  make(0x01, 0);
  EXPECT_EQ(imp->commonSearchComponent()->style(), 3);
  EXPECT_TRUE(searchImps.back()->virtualOrg);
}

TEST_F(UserImpTest, FixedAndChosenUsersAreMarkedInTheListAndInTheSearchResults) {
  person(41, FakeSearchSDK::user(41, "Fixed"));
  person(42, FakeSearchSDK::user(42, "Alice"));
  person(43, FakeSearchSDK::user(43, "Bob"));
  make(0x01, 1);
  imp->setIsForceSelectedUid([](std::uint64_t uid) { return uid == 41; });
  std::vector<std::uint64_t> taps;
  imp->setOnUserCellClickBlock([&](std::uint64_t uid) { taps.push_back(uid); });
  // Chosen before any row exists: the choice must be kept and applied to the rows as they load.
  imp->changeSelectedUsers({43});
  loadRows(3);
  std::map<std::uint64_t, long> marks;
  for (const auto& row : imp->viewModel()->subModels()) {
    const auto user = std::dynamic_pointer_cast<IMCommonSelectUserCellViewModel>(row);
    marks[user->uid] = user->selectedStatus();
  }
  // The states are 0 for free, 1 for chosen and 2 for fixed.
  EXPECT_EQ(marks, (std::map<std::uint64_t, long>{{41, 2}, {42, 0}, {43, 1}}));
  // The same function is called again after the selection changes, so it has to look at the
  // current selection and not at a copy from the time it was handed over.
  const auto& status = searchImps.back()->isSelectedForUser();
  ASSERT_TRUE(status);
  EXPECT_EQ(status(41), 2);
  EXPECT_EQ(status(43), 1);
  EXPECT_EQ(status(42), 0);
  // The new list replaces the old one: 43 is no longer chosen. User 41 is in it and is fixed as
  // well, and fixed wins, so the state stays 2 and not 1.
  imp->changeSelectedUsers({41, 42});
  EXPECT_EQ(status(42), 1);
  EXPECT_EQ(status(41), 2);
  // The list's cells follow at once, the fixed user stays grey.
  const auto cellOf = [&](std::uint64_t uid) {
    // Rows are looked up by uid, so the test doesn't rest on the order in which the three persons
    // are listed.
    for (long row = 0; row < table->numberOfRows(3); ++row)
      if (const auto cell = std::dynamic_pointer_cast<IMCommonSelectUserCell>(table->cellForRow({3, row})))
        if (cell->viewModel()->uid == uid) return cell;
    return std::shared_ptr<IMCommonSelectUserCell>();
  };
  ASSERT_TRUE(cellOf(42));
  EXPECT_EQ(cellOf(42)->rightCheckBoxButton()->imageForState(plat::kStateNormal).name(),
            "chat_chatlist_addfriend_icon_chose.png");
  EXPECT_EQ(cellOf(41)->rightCheckBoxButton()->imageForState(plat::kStateNormal).name(),
            "checkbox_on_gray.png");
  EXPECT_EQ(cellOf(43)->rightCheckBoxButton()->imageForState(plat::kStateNormal).name(), "checkbox_off.png");
  // A tap on the fixed user still reaches the callback (the page ignores it); the check box too.
  ASSERT_TRUE(ui->tap(cellOf(41)->rightCheckBoxButton())) << ui->lastFailure();
  // One entry shows that the box reports once, without the row reporting the same tap again.
  EXPECT_EQ(taps, std::vector<std::uint64_t>{41});
  // Found users report through the same callback.
  EXPECT_TRUE(searchImps.back()->onUserCellClickBlock());
}

TEST_F(UserImpTest, InSingleChoiceRowsHaveNoCheckBoxAndATapReportsTheUser) {
  person(42, FakeSearchSDK::user(42, "Alice"));
  make(0x01, 0);
  std::vector<std::uint64_t> taps;
  imp->setOnUserCellClickBlock([&](std::uint64_t uid) { taps.push_back(uid); });
  loadRows(1);
  const auto cell = std::dynamic_pointer_cast<IMCommonSelectUserCell>(table->cellForRow({3, 0}));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->rightCheckBoxButton()->isHidden());
  EXPECT_TRUE(cell->lineView()->isHidden());  // the last row
  // With single choice there is nothing to mark, so the search gets no state function at all. Code
  // that uses it must check for that.
  EXPECT_FALSE(searchImps.back()->isSelectedForUser());
  ASSERT_TRUE(ui->selectRow(table, 3, 0)) << ui->lastFailure();
  EXPECT_EQ(taps, std::vector<std::uint64_t>{42});
  EXPECT_EQ(analytics(IMCommonSelectUserImp::kTrackEventName), std::vector<std::string>{"列表选择"});
  // Pins the length of the event name in bytes, so an edit that adds or drops a character is
  // noticed.
  EXPECT_EQ(std::string(IMCommonSelectUserImp::kTrackEventName).size(), 18u);
}

TEST_F(UserImpTest, TheFileAssistantRowComesFirstAndReportsItsConversation) {
  person(42, FakeSearchSDK::user(42, "Alice"));
  auto assistant = conversation("fa", IMSURITypeFileAssistant, IMCommonSelectViewModel::kFileAssistantUid);
  // 0x20 adds the assistant's row to the recents that 0x01 brings.
  make(0x01 | 0x20, 0);
  std::vector<std::string> agents;
  imp->setOnAgentCellClickBlock(
      [&](const std::shared_ptr<IMSConversation>& c, const std::shared_ptr<IMSAgentUser>&,
          const std::string& name) { agents.push_back(c->conversationID() + " " + name); });
  // Two models: the assistant and Alice.
  loadRows(2);
  const auto agentCell = std::dynamic_pointer_cast<IMCommonSelectAgentCell>(table->cellForRow({3, 0}));
  ASSERT_TRUE(agentCell);
  // Alice's row follows, so the assistant's row has its line; alone, as in the last test, it has
  // none.
  EXPECT_FALSE(agentCell->lineView()->isHidden());
  ASSERT_TRUE(ui->selectRow(table, 3, 0)) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(agentCell->avatar())) << ui->lastFailure();
  // The callback gets the conversation and the name to show, here "fa" and the localised assistant
  // name. Row and avatar give the same pair.
  const std::string expected = "fa " + text(IMCommonSelectViewModel::kFileAssistantNameKey);
  EXPECT_EQ(agents, (std::vector<std::string>{expected, expected}));
}

TEST_F(UserImpTest, CategoryTapsOpenTheGroupAndAccountPagesAndAskForTheOrganisation) {
  restart(R"([{"name": "im_orgtree_visable", "value": true}])");
  make(0x02 | 0x08 | 0x10, 1);
  std::vector<std::string> chosen;
  imp->setOnGroupCellClickBlock([&](const IMSGroup& g) { chosen.push_back(g.name); });
  imp->setOnPublicAccountsCellClickBlock([&](const IMSOfficialAccount& a) { chosen.push_back(a.name); });
  // Without an organisation callback the row does nothing.
  ASSERT_TRUE(ui->selectRow(table, 2, 0)) << ui->lastFailure();
  // Still just the host on the stack: the tap opened no page in place of the missing callback.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  int orgTaps = 0;
  // Set on an object already in use, and the next tap finds it without a reload.
  imp->setOnClickSelectOrgBlock([&] { ++orgTaps; });
  ASSERT_TRUE(ui->selectRow(table, 2, 0)) << ui->lastFailure();
  EXPECT_EQ(orgTaps, 1);

  ASSERT_TRUE(ui->selectRow(table, 0, 0)) << ui->lastFailure();
  ui->settle();
  const auto groups =
      std::dynamic_pointer_cast<IMCommonSelectGroupViewController>(navigation->topViewController());
  ASSERT_TRUE(groups);
  // A default group has an empty name, which is the "" in the expected list. Calling the page's
  // callback directly shows that the opened page was given the one set on `imp`.
  groups->onGroupCellClickBlock(IMSGroup{});
  // The table belongs to the host, so the group page has to be off the stack before the next row
  // can be tapped.
  navigation->popViewController(false);
  ui->settle();
  ASSERT_TRUE(ui->selectRow(table, 1, 0)) << ui->lastFailure();
  ui->settle();
  const auto accountsPage =
      std::dynamic_pointer_cast<IMCommonSelectPublicAccountsViewController>(navigation->topViewController());
  ASSERT_TRUE(accountsPage);
  // The account page is opened with server search on; a page made by itself needs the flag set by
  // hand.
  EXPECT_TRUE(accountsPage->isSupportNetworkSearch);
  accountsPage->onPublicAccountsCellClickBlock(FakeSearchSDK::account(5, "News"));
  EXPECT_EQ(chosen, (std::vector<std::string>{"", "News"}));
  // Two taps on the organisation row, one on groups and one on accounts. The first organisation
  // tap counts although it had no callback, so the event is recorded before or apart from the
  // callback.
  EXPECT_EQ(analytics(IMCommonSelectUserImp::kTrackEventName).size(), 4u);
}

TEST_F(UserImpTest, WithoutAFileAssistantChatTheRowIsStillShownAloneWithItsLineHidden) {
  make(0x01 | 0x20, 1);
  loadRows(1);
  const auto agent =
      std::dynamic_pointer_cast<IMCommonSelectAgentCellViewModel>(imp->viewModel()->subModels().front());
  ASSERT_TRUE(agent);
  // The row exists with neither conversation nor agent user, so code that handles it must expect
  // both to be null.
  EXPECT_FALSE(agent->conversation);
  EXPECT_FALSE(agent->agentUser);
  EXPECT_TRUE(agent->isLineViewHidden());
  // The last SDK call is the lookup of the assistant's chat: it was searched for and not found,
  // rather than never asked for.
  EXPECT_EQ(sdk->calls().back(), std::string("byEntity ") + IMCommonSelectViewModel::kFileAssistantUid);
  const auto cell = std::dynamic_pointer_cast<IMCommonSelectAgentCell>(table->cellForRow({3, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->titleLabel()->text(), text(IMCommonSelectViewModel::kFileAssistantNameKey));
  EXPECT_TRUE(cell->lineView()->isHidden());
}

}  // namespace
