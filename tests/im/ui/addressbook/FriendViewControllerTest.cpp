/*
 * Exercises the alphabetical friend page: how it files and sorts friends, reloads on notices,
 * searches, opens chats and adds a friend through a picker page. Friends are put into the fake
 * before the page is created, because creation already starts the first load. A test then settles
 * the queues and reads the page's arrays, tables, alerts and HUD texts, while the fake's journal
 * shows which requests were made and, for some, on which thread. The race test holds a lookup at a
 * gate instead and settles only after opening it.
 */
#include "AddressBookTestSupport.h"
#include "im/ui/addressbook/FriendViewController.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/ui/AlertView.h"

namespace {

class FriendPageTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    start();
  }
  void TearDown() override {
    page.reset();
    AddressBookTest::TearDown();
  }
  void open() {
    page = FriendViewController::create();
    navigation = ui->showInNavigation(page);
    settleAll();
  }
  std::vector<std::uint64_t> friendUids() const {
    std::vector<std::uint64_t> uids;
    for (const auto& m : page->friendArray())
      uids.push_back(m.uid);
    return uids;
  }
  // friendArray is the flat sorted list and dataArray the same friends cut into sections; the two
  // can order them differently, because "#" comes last as a section.
  std::vector<std::vector<std::uint64_t>> sectionUids() const {
    std::vector<std::vector<std::uint64_t>> sections;
    for (const auto& section : page->dataArray()) {
      sections.emplace_back();
      for (const auto& m : section)
        sections.back().push_back(m.uid);
    }
    return sections;
  }
  // The names the search results table shows.
  std::vector<std::string> hits() {
    ui->settle();
    std::vector<std::string> names;
    const auto table = page->searchDisplay()->searchResultsTableView();
    for (long r = 0; r < table->numberOfRows(0); ++r)
      if (auto cell = std::dynamic_pointer_cast<FriendCell>(table->cellForRow({0, r})))
        names.push_back(cell->nameLable()->text());
    return names;
  }
  // Adds to the text in the field; a caller that wants a fresh search clears it first.
  void search(const std::string& text) {
    ASSERT_TRUE(ui->type(page->searchBar()->searchField(), text)) << ui->lastFailure();
    ui->settle();
  }
  std::shared_ptr<IMCommonSelectPage> openPicker() {
    EXPECT_TRUE(ui->tap(page->navigationItem().rightBarButtonItem())) << ui->lastFailure();
    ui->runAnimations();
    return std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  }
  // Gives the latest alert, which may be one already dismissed in an earlier round, so check
  // isVisible where that matters.
  std::shared_ptr<plat::AlertView> alert() const {
    const auto& alerts = window->shownAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }

  std::shared_ptr<FriendViewController> page;
};

TEST_F(FriendPageTest, NamesWithoutPinyinAreFiledByTheirOwnFirstLetter) {
  // The empty pinyin is the case under test: Carol goes under C and Bob under B by their names,
  // while Zoe has a pinyin to be filed by.
  knowUser(2001, "Carol", "");
  knowUser(2002, "Bob", "");
  knowUser(2003, "Zoe", "zoe");
  for (const std::uint64_t uid : {2001, 2002, 2003})
    fake->addFriend(uid);
  open();
  EXPECT_EQ(page->sectionTitleArray(), (std::vector<std::string>{"B", "C", "Z"}));
  EXPECT_EQ(friendUids(), (std::vector<std::uint64_t>{2002, 2001, 2003}));
}

TEST_F(FriendPageTest, SortsResolvedFriendsByShortPinyinAndPutsTheUnresolvedLastUnderHash) {
  knowUser(2001, "Zoe", "zoe");
  knowUser(2002, "Amy", "Amy");
  knowUser(2003, "Nine", "9nine");
  cacheUser(2004, "Stranger");
  for (const std::uint64_t uid : {2004, 2001, 2003, 2002})
    fake->addFriend(uid);
  open();

  // The keys compare as "9nine", "amy", "zoe"; 2004 has no user information and goes last.
  EXPECT_EQ(friendUids(), (std::vector<std::uint64_t>{2003, 2002, 2001, 2004}));
  EXPECT_EQ(page->sectionTitleArray(), (std::vector<std::string>{"A", "Z", "#"}));
  const auto sections = sectionUids();
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0], (std::vector<std::uint64_t>{2002}));
  // 2003 leads the flat list, but its key starts with a digit, so it shares "#" with the
  // unresolved 2004. Comparing as sets leaves the order inside "#" open.
  EXPECT_EQ(std::set<std::uint64_t>(sections[2].begin(), sections[2].end()),
            (std::set<std::uint64_t>{2003, 2004}));
  // Names are lower-cased; the unresolved friend's key is its uid.
  EXPECT_EQ(page->friendArray()[1].nickNameShort, "amy");
  EXPECT_EQ(page->friendArray()[3].uri, "2004");
  EXPECT_FALSE(page->friendArray()[3].nickName);
  EXPECT_EQ(page->navigationItem().title(), "Friends(4)");
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  EXPECT_EQ(fake->count("user lookup on main"), 0u);

  // The index: the magnifier first, then the letters, each to its section.
  const auto table = page->tableView();
  EXPECT_EQ(page->sectionIndexTitles(*table),
            (std::vector<std::string>{plat::TableView::kIndexSearch, "A", "Z", "#"}));
  // The magnifier takes place 0 of the index and has no section, hence -1. An entry at place n
  // leads to section n - 1, so place 3 gives section 2.
  EXPECT_EQ(table->touchSectionIndex(0), -1);
  EXPECT_EQ(table->touchSectionIndex(1), 0);
  EXPECT_EQ(table->touchSectionIndex(3), 2);
  // The rows show the names; the last row of a section hides its line.
  auto cell = std::dynamic_pointer_cast<FriendCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->nameLable()->text(), "Amy");
  // Section A has a single row, which is therefore also its last.
  EXPECT_TRUE(cell->lineView()->isHidden());
}

TEST_F(FriendPageTest, NoFriendsShowsTheEmptyViewWithoutIndexAndCountZero) {
  open();
  EXPECT_EQ(page->tableView()->numberOfSections(), 0);
  // With no sections the magnifier goes as well, not only the letters.
  EXPECT_TRUE(page->sectionIndexTitles(*page->tableView()).empty());
  EXPECT_EQ(page->tableView()->touchSectionIndex(0), -1);
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  EXPECT_EQ(page->navigationItem().title(), "Friends(0)");
}

TEST_F(FriendPageTest, ALoadFailureShowsTheErrorAndTheEmptyViewASecondLater) {
  fake->friendListError = serverError("IMSDK/NET_REQUEST_FAIL");
  open();
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Network request failed"}));
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  // The error is shown alone at first: the empty view's alpha is still 0 before this step and 1
  // once a second has passed.
  advance(1.0);
  EXPECT_EQ(page->emptyView()->alpha(), 1);
}

TEST_F(FriendPageTest, ReloadsOnlyForFriendAndFriendGroupNotices) {
  open();
  const std::map<std::int64_t, bool> cases = {{5, true},  {8, true},   {9, true},  {10, true}, {11, true},
                                              {39, true}, {42, true},  {0, false}, {4, false}, {6, false},
                                              {7, false}, {12, false}, {13, false}};
  for (const auto& [type, reloads] : cases) {
    // Cleared per notice, so each count belongs to one notice, and a reloading one must ask for
    // the list exactly once.
    fake->clearCalls();
    fake->tellNotice(type);
    EXPECT_EQ(fake->count("friendList"), reloads ? 1u : 0u) << "notice " << type;
  }
}

TEST_F(FriendPageTest, AnOlderLoadFinishingLastDoesNotBringBackADeletedFriend) {
  knowUser(2001, "Amy", "amy");
  knowUser(2002, "Bob", "bob");
  fake->addFriend(2001);
  fake->addFriend(2002);
  // The gate has to be set before the page exists, as the first load begins at construction.
  // open() is not used below because it settles, which would wait for the held lookup.
  fake->gate(2002);
  page = FriendViewController::create();
  navigation = ui->showInNavigation(page);
  // Once the gate is reached, the first load has already fetched the list with both friends, so
  // the change below comes too late for it.
  ASSERT_TRUE(fake->waitUntilGateReached());
  // Bob is deleted while the first load still resolves him.
  fake->setFriends({IMSFriend{"2001", "", 0, "", "", ""}});
  fake->tellNotice(5);
  // The main queue only: settling would wait for the held lookup.
  ASSERT_TRUE(support::runMainUntil([&] { return page->friendArray().size() == 1; }));
  // The first load now finishes with Amy and Bob, after the newer one with Amy alone; its result
  // has to be dropped.
  fake->openGate();
  settleAll();
  EXPECT_EQ(friendUids(), (std::vector<std::uint64_t>{2001}));
  // One load at construction, one for the notice.
  EXPECT_EQ(fake->count("friendList"), 2u);
}

TEST_F(FriendPageTest, ARowOpensTheChatAlsoWithoutAConversationId) {
  knowUser(2001, "Amy", "amy");
  knowUser(2002, "Bob", "bob");
  fake->addFriend(2001, "c2001");
  // With an empty conversation id the chat has to be found by the person, which the fake answers
  // with p2002.
  fake->addFriend(2002, "");
  fake->conversations["c2001"] = std::make_shared<IMSConversation>("c2001");
  fake->conversations["p2002"] = std::make_shared<IMSConversation>("p2002");
  open();

  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0));
  settleAll();
  ui->runAnimations();
  auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "c2001");
  navigation->popViewController(false);
  ui->settle();

  ASSERT_TRUE(ui->selectRow(page->tableView(), 1, 0));
  settleAll();
  ui->runAnimations();
  chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "p2002");
  // The person's conversation may come from the server: looked up off the main thread.
  EXPECT_EQ(fake->count("byEntity 2002 off main"), 1u);
}

TEST_F(FriendPageTest, AnAvatarTapRaisesTheAvatarClickEvent) {
  knowUser(2001, "Amy", "amy");
  fake->addFriend(2001);
  open();
  auto cell = std::dynamic_pointer_cast<FriendCell>(page->tableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(ui->tap(cell->headImageView())) << ui->lastFailure();
  const auto events = EventListener::received("im_click_portrait");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].param["uid"].stringValue(), "2001");
}

TEST_F(FriendPageTest, SearchDropsBlanksAndLeavesTheCaretAfterTheInsert) {
  open();
  const auto field = page->searchBar()->searchField();
  search("a");
  search(" ");
  EXPECT_EQ(field->text(), "a");
  field->insertText("b c d");
  EXPECT_EQ(field->text(), "abcd");
  // Of the five characters inserted three are kept, so the caret goes from 1 to 4.
  EXPECT_EQ(field->selectedRange().location, 4u);
  field->setSelectedRange({1, 0});
  field->insertText("x y");
  EXPECT_EQ(field->text(), "axybcd");
  // From caret 1, "x y" leaves two letters and the caret at 1 + 2 = 3; counting the dropped blank
  // would give 4.
  EXPECT_EQ(field->selectedRange().location, 3u);
}

TEST_F(FriendPageTest, SearchMatchesNamesPinyinAndCodesButNotRemarks) {
  knowUser(2001, "Amy", "amy", "T-007");
  knowUser(2002, "Bob", "bob");
  knowUser(2003, "Carl", "carl");
  // The remarks share no text with the names, short pinyin and codes given above, so a hit for
  // "teacher" or "boss" would point to the remark being searched.
  fake->addFriend(2001, "", "Teacher");
  fake->addFriend(2002, "", "Boss");
  fake->addFriend(2003);
  open();

  struct Case {
    const char* typed;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"AMY", {"Amy"}},    // the display name, whatever the case typed
      {"bobfu", {"Bob"}},  // the full pinyin
      {"carl", {"Carl"}},  // the initials
      {"t-00", {"Amy"}},   // the organisation user code
      {"teacher", {}},     // the remark name is not searched
      {"boss", {}},
  };
  for (const auto& c : cases) {
    page->searchBar()->searchField()->setText("");
    search(c.typed);
    EXPECT_EQ(hits(), c.names) << c.typed;
  }
  page->searchBar()->searchField()->setText("");
  search("Zed");
  EXPECT_TRUE(hits().empty());
  EXPECT_EQ(page->emptySearchView()->alpha(), 1);
  // The message shows the typed "Zed" in lower case.
  EXPECT_EQ(page->emptySearchView()->lbTitle->text(), "No result for zed");
}

// One add-friend case: the chosen user's organisation and the policy, what the page asks, and
// what the request and the HUD in the picker become.
struct AddCase {
  const char* name;
  std::uint64_t orgId;
  std::vector<IMSOrgPolicy> policies;
  bool asksForNote;
  // The whole journal line expected, note included; the note is empty when the page only asks for
  // a confirmation.
  const char* request;
  const char* shown;
};

TEST_F(FriendPageTest, AddFriendAsksForANoteOrAConfirmationByPolicyAndOrganisation) {
  // A note is asked for when the policy value is "1" or the user belongs to organisation 8.
  // Organisation 7 with the value "0" leads to a plain confirmation, and the HUD then says "Friend
  // added" instead of "Request sent".
  const std::vector<AddCase> cases = {
      {"policy 1",
       7,
       {{"friend_without_approval", "1"}},
       true,
       "addFriend 3001 note=hi there group=0",
       "Request sent"},
      {"other organisation", 8, {}, true, "addFriend 3001 note=hi there group=0", "Request sent"},
      {"same organisation",
       7,
       {{"friend_without_approval", "0"}},
       false,
       "addFriend 3001 note= group=0",
       "Friend added"},
  };
  open();
  for (const auto& c : cases) {
    fake->clearCalls();
    fake->policies = c.policies;
    knowUser(3001, "Dan", "dan", "", c.orgId);
    const auto picker = openPicker();
    ASSERT_TRUE(picker) << c.name;
    EXPECT_EQ(picker->options(), 1);
    EXPECT_EQ(picker->userCellStyle(), 0);
    // Calls the picker's callback directly, so no cell for 3001 has to be found and tapped.
    picker->onUserCellClickBlock(3001);
    settleAll();
    const auto shown = alert();
    ASSERT_TRUE(shown) << c.name;
    if (c.asksForNote) {
      ASSERT_EQ(shown->alertViewStyle(), plat::AlertView::Style::PlainTextInput) << c.name;
      shown->textFieldAtIndex(0)->setText("hi there");
    } else {
      EXPECT_EQ(shown->title(), "Add friend:Dan") << c.name;
      EXPECT_EQ(shown->alertViewStyle(), plat::AlertView::Style::Default) << c.name;
    }
    ASSERT_TRUE(ui->pressAlertButton("OK")) << c.name;
    settleAll();
    EXPECT_EQ(fake->count(c.request), 1u) << c.name;
    EXPECT_EQ(hudTexts(picker->view()), (std::vector<std::string>{c.shown})) << c.name;
    EXPECT_EQ(fake->count("organisation on main"), 0u) << c.name;
    EXPECT_EQ(navigation->topViewController(), picker) << "the picker stays open";
    navigation->popViewController(false);
    ui->settle();
  }
}

TEST_F(FriendPageTest, AddFriendFailuresShowTheErrorAndKeepThePickerOpen) {
  struct Failing {
    const char* name;
    std::function<void(FakeAddressBookSDK&)> arrange;
    std::uint64_t uid;
    std::string shown;
  };
  // Each arrange sets at most one error on the fake. 3999 is never made known and no error is set
  // for it, yet the page still has to show a message.
  const std::vector<Failing> cases = {
      {"lookup", [](FakeAddressBookSDK& f) { f.userError = serverError("IMSDK/LOOKUP_FAILED"); }, 3001,
       "Lookup failed"},
      {"no such user", [](FakeAddressBookSDK&) {}, 3999, "Network request failed"},
      {"policy", [](FakeAddressBookSDK& f) { f.policyError = serverError("IMSDK/NET_REQUEST_FAIL"); }, 3001,
       "Network request failed"},
      {"request", [](FakeAddressBookSDK& f) { f.writeError = serverError("IMSDK/NET_REQUEST_FAIL"); }, 3001,
       "Network request failed"},
      {"oneself", [](FakeAddressBookSDK&) {}, kMe, "You cannot add yourself"},
  };
  open();
  for (const auto& c : cases) {
    // Errors stay set on the fake until reset, so without these lines one from the round before
    // could decide the outcome.
    fake->userError.reset();
    fake->policyError.reset();
    fake->writeError.reset();
    knowUser(3001, "Dan", "dan");
    // Oneself is known too, so that case fails for the reason it names and not for a missing user.
    knowUser(kMe, "Me", "me");
    c.arrange(*fake);
    const auto picker = openPicker();
    ASSERT_TRUE(picker) << c.name;
    picker->onUserCellClickBlock(c.uid);
    settleAll();
    // The request can only fail after the question is confirmed, while other cases may end before
    // a question appears. The latest alert may also be a dismissed one from an earlier round, so
    // OK is pressed only when it is visible.
    if (const auto shown = alert(); shown && shown->isVisible()) {
      ASSERT_TRUE(ui->pressAlertButton("OK")) << c.name;
      settleAll();
    }
    EXPECT_EQ(hudTexts(picker->view()), (std::vector<std::string>{c.shown})) << c.name;
    EXPECT_EQ(navigation->topViewController(), picker) << c.name;
    navigation->popViewController(false);
    ui->settle();
  }
}

TEST_F(FriendPageTest, EmbeddedListHasNoTitleNorSearchBar) {
  knowUser(2001, "Amy", "amy");
  fake->addFriend(2001);
  // Created with a frame, the page is embedded: it is put in no navigation stack here and still
  // loads its friends.
  page = FriendViewController::create({{0, 0}, {320, 400}});
  settleAll();
  EXPECT_TRUE(page->isEmbedded());
  EXPECT_FALSE(page->searchBar());
  EXPECT_EQ(page->navigationItem().title(), "");
  EXPECT_FALSE(page->navigationItem().rightBarButtonItem());
  EXPECT_EQ(page->view()->frame(), (plat::Rect{{0, 0}, {320, 400}}));
  // With no search bar above it, the table fills the whole view from the top.
  EXPECT_EQ(page->friendTableView()->frame(), (plat::Rect{{0, 0}, {320, 400}}));
  EXPECT_EQ(page->friendArray().size(), 1u);
}

}  // namespace
