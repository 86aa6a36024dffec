/*
 * Drives the grouped friend list and its picker variant with taps, long presses, typing and
 * notices, and reads back sections, cells, the navigation stack and raised events. GroupedListTest
 * seeds the groups and friends and holds the page through a base-class pointer, so its helpers
 * also serve FriendPickerTest, which opens the picker and reads its checkboxes. Work is
 * asynchronous, so the helpers settle the queues before a test looks. Rows exist only in an open
 * section, so a test that touches a row expands its section first.
 */
#include "AddressBookTestSupport.h"
#include "im/ui/addressbook/AddFriendMainViewController.h"
#include "im/ui/addressbook/FriendListForSelectViewController.h"
#include "im/ui/addressbook/FriendListViewController.h"
#include "im/ui/addressbook/SubgroupManagerViewController.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"

namespace {

// Takes over the taps and records them.
class TakingDelegate : public FriendListViewControllerDelegate {
 public:
  // Returning true claims the tap: the page then neither opens the chat nor, for an avatar, raises
  // the event.
  bool friendListViewControllerDidSelectedRow(std::uint64_t uid) override {
    rows.push_back(uid);
    return true;
  }
  bool friendListViewControllerDidSelectedUserface(std::uint64_t uid) override {
    avatars.push_back(uid);
    return true;
  }
  std::vector<std::uint64_t> rows, avatars;
};

// A picker's selection: initially chosen users and the current ones.
class Selection : public FriendListForSelectDelegate {
 public:
  std::optional<bool> isSelectedOnInitData(const SelectedUserInfo& info) override {
    return initial.count(info.uid) > 0;
  }
  std::optional<bool> isSelected(const SelectedUserInfo& info) override { return chosen.count(info.uid) > 0; }
  // Answers with the state before the tap and flips it in the same call: for a user not yet chosen
  // it inserts the uid and returns false. The name is recorded to show which one the page passes.
  std::optional<bool> isSelectedBeforeSelectOneUser(const SelectedUserInfo& info) override {
    names.push_back(info.strName.value_or("?"));
    const bool before = chosen.count(info.uid) > 0;
    if (before)
      chosen.erase(info.uid);
    else
      chosen.insert(info.uid);
    return before;
  }
  // Kept apart because they show differently: a user in initial gets a fixed box, one in chosen a
  // box that can be toggled.
  std::set<std::uint64_t> initial, chosen;
  std::vector<std::string> names;
};

class GroupedListTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    start();
    // Group 0 stores the amount 3 and holds 2001, 2002 and 2004 in that order; group 5 stores 7
    // but holds only 2003, so a count taken from the loaded friends would show up.
    fake->groups = {{0, "Default", "", "", 3}, {5, "Classmates", "", "", 7}};
    knowUser(2001, "Amy", "amy");
    knowUser(2002, "Bob", "bob");
    knowUser(2003, "Amos", "amos", "X-9");
    // Cached only, not made known like the others: 2004 has a row but counts as a friend without
    // user information.
    cacheUser(2004, "Ghost");
    fake->addFriend(2001, "c2001", "", 0);
    fake->addFriend(2002, "", "", 0);
    fake->addFriend(2004, "", "", 0);
    fake->addFriend(2003, "", "Buddy", 5);
  }
  void TearDown() override {
    page.reset();
    // The menu controller is shared, so a menu left open here would still be there for the next
    // test.
    plat::MenuController::reset();
    AddressBookTest::TearDown();
  }
  template <class Page = FriendListViewController>
  void open() {
    page = Page::create();
    navigation = ui->showInNavigation(page);
    ui->runAnimations();
    settleAll();
  }
  std::shared_ptr<FriendListSectionHeaderView> header(long section) {
    ui->settle();
    return std::dynamic_pointer_cast<FriendListSectionHeaderView>(
        page->friendTableView()->headerView(section));
  }
  // Taps the header, which toggles: a second call on the same section closes it.
  void expand(long section) {
    const auto h = header(section);
    ASSERT_TRUE(h);
    ASSERT_TRUE(ui->tap(h)) << ui->lastFailure();
    ui->settle();
  }
  std::shared_ptr<UserCell> cell(const std::shared_ptr<plat::TableView>& table, long section, long row) {
    ui->settle();
    return std::dynamic_pointer_cast<UserCell>(table->cellForRow({section, row}));
  }
  // Begins the search (the user maps are built), then types the text.
  void search(const std::string& text) {
    const auto field = page->searchFriendBar()->searchField();
    if (!field->isFirstResponder()) {
      ASSERT_TRUE(field->becomeFirstResponder());
      settleAll();
    }
    // Typing adds to what the field holds, so the text of an earlier search is removed first.
    field->setText("");
    ASSERT_TRUE(ui->type(field, text)) << ui->lastFailure();
    settleAll();
  }
  std::vector<std::string> hitUris() const {
    std::vector<std::string> uris;
    for (const auto& f : page->searchFriendsArray())
      uris.push_back(f.uri);
    return uris;
  }

  std::shared_ptr<FriendListViewController> page;
};

TEST_F(GroupedListTest, SectionsFollowTheGroupsAndStayClosedUntilAHeaderOpens) {
  open();
  const auto table = page->friendTableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(header(0)->titleLabel()->text(), "My friends");
  EXPECT_EQ(header(1)->titleLabel()->text(), "Classmates");
  // The count is the group's stored amount, not the friends loaded.
  EXPECT_EQ(header(0)->peopleNumLabel()->text(), "3");
  EXPECT_EQ(header(1)->peopleNumLabel()->text(), "7");
  EXPECT_EQ(table->numberOfRows(0), 0);
  EXPECT_EQ(table->numberOfRows(1), 0);
  expand(1);
  EXPECT_TRUE(header(1)->arrowStatus());
  EXPECT_EQ(table->numberOfRows(1), 1);
  // The friend has the remark "Buddy", yet the row shows the user's own name.
  EXPECT_EQ(cell(table, 1, 0)->lbName()->text(), "Amos");
  expand(1);
  EXPECT_EQ(table->numberOfRows(1), 0);
}

TEST_F(GroupedListTest, HeadersKeepTheirStateBySectionIndexWhenGroupsMove) {
  open();
  expand(1);
  // Classmates moves from section 1 to section 0 and Work takes its place. Since the open state
  // goes with the index, Classmates is now closed and Work, with 2002 as its one friend, stands
  // open.
  fake->groups = {{5, "Classmates", "", "", 7}, {6, "Work", "", "", 1}};
  fake->addFriend(2002, "", "", 6);
  fake->tellNotice(10);
  settleAll();
  const auto table = page->friendTableView();
  EXPECT_EQ(header(0)->titleLabel()->text(), "Classmates");
  EXPECT_EQ(table->numberOfRows(0), 0) << "section 0 keeps the collapsed state of its index";
  EXPECT_EQ(table->numberOfRows(1), 1) << "section 1 keeps the expanded state of its index";
  fake->clearCalls();
  fake->tellNotice(4);
  EXPECT_EQ(fake->count("groups"), 0u) << "notice 4 does not refresh";
}

TEST_F(GroupedListTest, ALongPressOffersTheManagerWithACopyOfTheGroups) {
  open();
  ASSERT_TRUE(ui->longPress(header(1), 0.4)) << ui->lastFailure();
  auto& menu = plat::MenuController::sharedMenuController();
  ASSERT_TRUE(menu.isMenuVisible());
  ASSERT_EQ(menu.menuItems().size(), 1u);
  EXPECT_EQ(menu.menuItems()[0].title, "Manage groups");
  ASSERT_TRUE(menu.pickItem("Manage groups"));
  ui->runAnimations();
  const auto manager =
      std::dynamic_pointer_cast<SubgroupManagerViewController>(navigation->topViewController());
  ASSERT_TRUE(manager);
  EXPECT_FALSE(manager->isChooseMode());
  ASSERT_EQ(manager->subgroupArray().size(), 2u);
  EXPECT_EQ(manager->subgroupArray()[1].name, "Classmates");
}

TEST_F(GroupedListTest, RowsOpenChatsAndAvatarsRaiseTheEventUnlessTheDelegateTakesThem) {
  fake->conversations["c2001"] = std::make_shared<IMSConversation>("c2001");
  open();
  expand(0);
  ASSERT_TRUE(ui->selectRow(page->friendTableView(), 0, 0));
  settleAll();
  ui->runAnimations();
  ASSERT_EQ(navigation->topViewController()->className(), "MessageViewController");
  // Popped without animation, so that the next tap lands on the list and not on the chat.
  navigation->popViewController(false);
  ui->runAnimations();
  ASSERT_TRUE(ui->tap(cell(page->friendTableView(), 0, 1)->btnFaceContent())) << ui->lastFailure();
  ASSERT_EQ(EventListener::received("im_click_portrait").size(), 1u);
  EXPECT_EQ(EventListener::received("im_click_portrait")[0].param["uid"].stringValue(), "2002");

  const auto taking = std::make_shared<TakingDelegate>();
  page->setDelegate(taking);
  ASSERT_TRUE(ui->selectRow(page->friendTableView(), 0, 0));
  ASSERT_TRUE(ui->tap(cell(page->friendTableView(), 0, 1)->btnFaceContent()));
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(taking->rows, (std::vector<std::uint64_t>{2001}));
  EXPECT_EQ(taking->avatars, (std::vector<std::uint64_t>{2002}));
  EXPECT_EQ(navigation->topViewController(), page) << "no chat opens";
  // The one event is from the tap made before the delegate was set; a claimed tap adds none.
  EXPECT_EQ(EventListener::received("im_click_portrait").size(), 1u);
}

TEST_F(GroupedListTest, SearchFindsResolvedFriendsInWalkOrderAndNothingForAComma) {
  open();
  search("AM");
  // Hits follow the group order and then the friend order, so Amy of group 0 comes before Amos of
  // group 5; sorted by name it would be the other way round.
  EXPECT_EQ(hitUris(), (std::vector<std::string>{"2001", "2003"}));
  search("x-9");
  EXPECT_EQ(hitUris(), (std::vector<std::string>{"2003"}));
  search("ghost");
  EXPECT_TRUE(hitUris().empty()) << "a friend without user information is never a hit";

  bool answered = false;
  // Starts with one entry, so that an empty list at the end proves the callback assigned it. No
  // settling follows the call, so the answer must come before searchListWithInfo returns.
  std::vector<IMSFriend> got{IMSFriend{}};
  page->searchListWithInfo("am,", [&](const auto& hits) {
    answered = true;
    got = hits;
  });
  EXPECT_TRUE(answered) << "answered at once";
  EXPECT_TRUE(got.empty());
}

TEST_F(GroupedListTest, AnOlderSearchIsDropped) {
  open();
  search("a");
  std::vector<std::string> answers;
  // Both searches start before the queues are settled. The callback for "am" must not run at all,
  // not even with an empty list, since answers would then hold an extra entry.
  page->searchListWithInfo("am", [&](const auto&) { answers.push_back("am"); });
  page->searchListWithInfo("bo", [&](const auto& hits) { answers.push_back("bo " + hits.at(0).uri); });
  settleAll();
  EXPECT_EQ(answers, (std::vector<std::string>{"bo 2002"}));
}

TEST_F(GroupedListTest, NoHitShowsTheNoResultViewWhoseButtonOpensTheAddFriendPage) {
  open();
  search("zzz");
  const auto none = page->noResultView();
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->isHidden());
  std::vector<std::string> texts;
  std::shared_ptr<plat::Button> add;
  for (const auto& v : none->subviews()) {
    if (auto label = std::dynamic_pointer_cast<plat::Label>(v)) texts.push_back(label->text());
    if (auto button = std::dynamic_pointer_cast<plat::Button>(v)) add = button;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"FriendListViewController_sorry_to_find_the_friend",
                                             "FriendListViewController_possible_no_add_the_friend"}));
  ASSERT_TRUE(add);
  // Sends the button's action directly, so this checks the wiring and not whether the button can
  // be hit.
  add->sendActionsForControlEvents(plat::kTouchUpInside);
  ui->runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<AddFriendMainViewController>(navigation->topViewController()));
}

TEST_F(GroupedListTest, ThePickerWritesNoResultsInsteadOfTheView) {
  open<FriendListForSelectViewController>();
  search("zzz");
  // The picker must not build the view at all; the text is looked for among the labels of the
  // results table instead.
  EXPECT_FALSE(page->noResultView());
  const auto results = page->searchFriendController()->searchResultsTableView();
  bool written = false;
  for (const auto& v : results->subviews())
    if (auto label = std::dynamic_pointer_cast<plat::Label>(v)) written |= label->text() == "No results";
  EXPECT_TRUE(written);
}

class FriendPickerTest : public GroupedListTest {
 protected:
  void openPicker() {
    picker = FriendListForSelectViewController::create();
    // The delegate is set before the page is shown, because the boxes follow its answers.
    picker->setDelegate(selection);
    page = picker;
    navigation = ui->showInNavigation(page);
    ui->runAnimations();
    settleAll();
    expand(0);
  }
  std::string box(long row) {
    // Reads a box by its image name: checkbox_on_gray.png is fixed, checkbox_on.png chosen,
    // checkbox_off.png not chosen.
    return cell(page->friendTableView(), 0, row)->btnAdd()->imageForState(plat::kStateNormal).name();
  }
  std::shared_ptr<FriendListForSelectViewController> picker;
  std::shared_ptr<Selection> selection = std::make_shared<Selection>();
};

TEST_F(FriendPickerTest, InitialUsersAndOneselfAreFixedAndOthersToggleWithTheirShownName) {
  // Oneself is added last to group 0, after 2001, 2002 and 2004, and so sits in row 3.
  fake->addFriend(kMe, "", "", 0);
  cacheUser(kMe, "Me");
  selection->initial = {2002};
  openPicker();
  EXPECT_EQ(box(1), "checkbox_on_gray.png");
  EXPECT_EQ(box(0), "checkbox_off.png");

  ASSERT_TRUE(ui->selectRow(page->friendTableView(), 0, 1));  // the initial user
  ASSERT_TRUE(ui->selectRow(page->friendTableView(), 0, 3));  // oneself
  // A tap on a fixed row must not reach the delegate: the empty list shows that
  // isSelectedBeforeSelectOneUser was not called.
  EXPECT_TRUE(selection->names.empty());
  EXPECT_EQ(box(1), "checkbox_on_gray.png");

  ASSERT_TRUE(ui->selectRow(page->friendTableView(), 0, 0));
  EXPECT_EQ(selection->names, (std::vector<std::string>{"Amy"}));
  EXPECT_EQ(selection->chosen, (std::set<std::uint64_t>{2001}));
  EXPECT_EQ(box(0), "checkbox_on.png");
  ASSERT_TRUE(ui->selectRow(page->friendTableView(), 0, 0));
  EXPECT_TRUE(selection->chosen.empty());
  EXPECT_EQ(box(0), "checkbox_off.png");
}

TEST_F(FriendPickerTest, Notice3600ReloadsTheBoxesOnMainWhateverThreadPostsIt) {
  openPicker();
  // The selection changes behind the page's back; a box keeps its image until the page is told to
  // ask again.
  selection->chosen = {2001};
  EXPECT_EQ(box(0), "checkbox_off.png") << "not asked again yet";
  // Another code under the same name changes nothing.
  auto other = UiNotification::initWithCode(2104, 200);
  plat::NotificationCenter::defaultCenter()->post("3600", plat::Value(other));
  settleAll();
  EXPECT_EQ(box(0), "checkbox_off.png");
  std::atomic<bool> posted = false;
  plat::DispatchQueue::global()->async([&] {
    UiNotification::initWithCode(3600, 200)->postNotification();
    posted = true;
  });
  // Keeps the main queue running while it waits, so a post that hands work over to that queue is
  // not stuck.
  ASSERT_TRUE(support::runMainUntil([&] { return posted.load(); }));
  settleAll();
  EXPECT_EQ(box(0), "checkbox_on.png");
}

}  // namespace
