/*
 * Exercises the list of the user's groups: sorting into spelling sections, reloading, searching,
 * opening a chat or settings, and choosing the invitation policy. Tests put groups into groupsSdk,
 * open the page with a search display attached, act through the interface or by posting notices,
 * and compare the arrays and tables with the number of list reads. Loading, filtering and answers
 * come through queues, so settleAll stands between an action and its result. Where the order
 * itself matters, the work queue is replaced by one run by hand, or an answer is held back.
 */
#include <deque>

#include "im/ui/groups/lists/GroupListViewController.h"
#include "im/ui/groups/lists/MyGroupsTestSupport.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVRefreshControl.h"

using namespace std::chrono_literals;

namespace {

// A queue whose tasks wait until the test runs them, in any order it likes.
class HeldQueue : public plat::DispatchQueue {
 public:
  // Hands the base class a name and a serial kind, though the order of running is decided by the
  // test through run().
  HeldQueue() : plat::DispatchQueue("held", Kind::Serial) {}
  void async(plat::Task task) override { tasks.push_back(std::move(task)); }
  // Runs the task at once in the caller, since a waiting task would leave a synchronous caller
  // without its result.
  void sync(plat::Task task) override { task(); }
  // Callers that ask whether they are already on this queue are told no, whatever they are called
  // from.
  bool isCurrent() const override { return false; }
  // Counts slots and not unfinished work: run() leaves a slot in place, so the number does not
  // fall.
  std::size_t pending() const override { return tasks.size(); }
  void run(std::size_t index) {
    // Takes the task out and leaves an empty one in its slot before running it. The other indexes
    // stay valid, a second run of the same slot does nothing, and a task that queues another may
    // make the vector grow without disturbing itself. An index past the end throws from at().
    auto task = std::move(tasks.at(index));
    tasks.at(index) = [] {};
    task();
  }
  std::vector<plat::Task> tasks;
};

class GroupListTest : public MyGroupsTest {
 protected:
  // The page alone at the top of a navigation stack, with a search display over its bar, loaded.
  std::shared_ptr<GroupListViewController> openList() {
    auto page = GroupListViewController::initWithFrame({{0, 0}, {320, 504}});
    navigation = showPage(page);
    // The page is given its search display from outside, so the tests that search depend on this
    // line. The bar comes from the page, which also serves as the display's contents controller.
    page->setSearchController(plat::SearchDisplayController::create(page->searchGroupBar(), page));
    settleAll();
    return page;
  }
  static std::vector<std::uint64_t> gids(const std::vector<IMSGroup>& groups) {
    std::vector<std::uint64_t> out;
    for (const auto& g : groups)
      out.push_back(g.groupId);
    return out;
  }
  // Reduces the sections to group ids, keeping the order of sections and of rows, so one
  // comparison checks both.
  static std::vector<std::vector<std::uint64_t>> sections(
      const std::shared_ptr<GroupListViewController>& page) {
    std::vector<std::vector<std::uint64_t>> out;
    for (const auto& section : page->dataArray())
      out.push_back(gids(section));
    return out;
  }
  // Pastes the text into the emptied search bar: one change, so one filter. (Typed letter by
  // letter, each letter starts a filter of its own and whichever ends last is shown.)
  void search(const std::shared_ptr<GroupListViewController>& page, const std::string& text) {
    const auto field = page->searchGroupBar()->searchField();
    // Takes the focus only when the field lacks it, so several searches in a row belong to one
    // search session and are recorded as one beginning.
    if (!field->isFirstResponder()) {
      ASSERT_TRUE(field->becomeFirstResponder());
    }
    field->setText("");
    // Puts the caret at the start to match the emptied text before the insertion.
    field->setSelectedRange({0, 0});
    field->insertText(text);
    settleAll();
  }
  std::string pageTitle(const plat::ViewControllerPtr& page) const {
    return page->className() == "ViewController" ? page->title() : page->className();
  }
};

// The section is taken from the first letter of the spelling with leading spaces ignored, so "
// apple" goes under A. A spelling that begins with a digit or is empty goes under "#", where the
// empty one of group 4 sorts before "3friends".
TEST_F(GroupListTest, GroupsFallIntoPinyinSectionsWithDigitsAndEmptySpellingsLast) {
  addGroup(1, "bee", "bgroup");
  addGroup(2, "Bar", "Bar");
  addGroup(3, "3 friends", "3friends");
  addGroup(4, "", "");
  addGroup(5, "apple", "  apple");
  auto page = openList();
  EXPECT_EQ(page->sectionTitleArray(), (std::vector<std::string>{"A", "B", "#"}));
  // Within a section by the full spelling as stored: "Bar" sorts before "bgroup".
  EXPECT_EQ(sections(page), (std::vector<std::vector<std::uint64_t>>{{5}, {2, 1}, {4, 3}}));
  auto& table = *page->tableViewGroup();
  EXPECT_EQ(table.numberOfSections(), 3);
  EXPECT_EQ(page->titleForHeader(table, 2), "#");
  // The index has one entry more than the table has sections, as the magnifier leads it: entry 1
  // is section 0.
  EXPECT_EQ(page->sectionIndexTitles(table),
            (std::vector<std::string>{plat::TableView::kIndexSearch, "A", "B", "#"}));
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  // Rows are 66 points, the last of a section has no separator.
  EXPECT_EQ(page->heightForRow(table, {1, 0}), 66);
  // Section B has two rows, so row 0 is followed by another and shows its line, while row 1 closes
  // the section and hides it.
  auto first = std::dynamic_pointer_cast<GroupListCell>(page->cellForRow(table, {1, 0}));
  auto last = std::dynamic_pointer_cast<GroupListCell>(page->cellForRow(table, {1, 1}));
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->titleLabel()->text(), "Bar");
  EXPECT_FALSE(first->lineView()->isHidden());
  EXPECT_TRUE(last->lineView()->isHidden());
}

TEST_F(GroupListTest, TheIndexScrollsToSectionsAndItsMagnifierToTheSearchBar) {
  // The remainder of gid by 3 spreads the groups evenly: ten each under A, B and C. Thirty rows of
  // 66 points make 1980, well over the page's height of 504, so there is room to scroll.
  for (std::uint64_t gid = 1; gid <= 30; ++gid)
    addGroup(gid, "g" + std::to_string(gid), std::string(1, static_cast<char>('a' + gid % 3)) + "x");
  addGroup(99, "9", "9");
  auto page = openList();
  auto& table = *page->tableViewGroup();
  ASSERT_EQ(page->sectionTitleArray(), (std::vector<std::string>{"A", "B", "C", "#"}));
  EXPECT_EQ(table.touchSectionIndex(3), 2);  // "C"
  EXPECT_GT(table.contentOffset().y, 0);
  // The section's top is the aim, but a table cannot scroll beyond its maximum offset, so the
  // expected value is clamped the same way.
  EXPECT_EQ(table.contentOffset().y,
            std::clamp(table.rectForSection(2).minY(), 0.0, table.maximumContentOffset().y));
  // The magnifier belongs to no section, hence -1; the offset of 0 checked next shows that the
  // page did its own scrolling.
  EXPECT_EQ(table.touchSectionIndex(0), -1);  // the magnifier: the page scrolls to the search bar itself
  EXPECT_EQ(table.contentOffset().y, 0);
  EXPECT_FALSE(table.indexPathForSelectedRow());
}

// With no groups the index is empty altogether, without even the magnifier, and the empty view is
// fully shown after a single read.
TEST_F(GroupListTest, WithoutGroupsTheEmptyViewShowsAndThereIsNoIndex) {
  auto page = openList();
  EXPECT_EQ(groupsSdk->listReads, 1);
  EXPECT_TRUE(page->dataArray().empty());
  EXPECT_TRUE(page->sectionIndexTitles(*page->tableViewGroup()).empty());
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  EXPECT_EQ(page->emptyView()->lbTitle->text(), T("GroupListViewController_Empty_List"));
  EXPECT_EQ(page->emptyView()->imageView->image().name(), "general_not_icon_public");
}

TEST_F(GroupListTest, PullingToRefreshEndsAtOnceAndReloads) {
  auto page = openList();
  // Added after the first load, so it can appear only through the reload.
  addGroup(3, "late", "late");
  const int before = groupsSdk->listReads;
  QYV_beginRefreshing(*page->tableViewGroup());
  ui->runAnimations();
  // Checked before settleAll: the control stops without waiting for the answer, and the read is
  // counted afterwards.
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->tableViewGroup())->isRefreshing());
  settleAll();
  EXPECT_EQ(groupsSdk->listReads - before, 1);
  // Counts sections, not groups; the one late group makes one section.
  EXPECT_EQ(page->dataArray().size(), 1u);
}

// The error text shows at once and loading is over, but the empty view waits: still hidden at 999
// ms, visible at 1000.
TEST_F(GroupListTest, AFailedLoadToastsAndShowsTheEmptyViewOneSecondLater) {
  groupsSdk->listError = HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NOT_FOUND");
  auto page = openList();
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{imsdkErrorDescription(*groupsSdk->listError)});
  EXPECT_FALSE(page->isLoading());
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  time.advance(999ms);
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  time.advance(1ms);
  EXPECT_EQ(page->emptyView()->alpha(), 1);
}

TEST_F(GroupListTest, ARowOpensTheChatAndAnAvatarTheSettingsPage) {
  addGroup(7, "Readers", "readers");
  auto page = openList();
  // Set after the list has loaded, so it hits only the detail request that goes with opening a
  // chat.
  groupsSdk->detailError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  ASSERT_TRUE(ui->selectRow(page->tableViewGroup(), 0, 0)) << ui->lastFailure();
  settleAll();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(navigation->topViewController()->className(), "MessageViewController");
  EXPECT_EQ(std::count(groupsSdk->calls.begin(), groupsSdk->calls.end(), "detail 7"), 1);
  // The failed detail refresh shows its text in the list's view; the chat opened all the same.
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{imsdkErrorDescription(*groupsSdk->detailError)});
  // Goes back to the list, because the avatar to be tapped next is in one of its cells.
  navigation->popViewController(false);
  ui->settle();

  // Clears the error text left by the row's detail request before the next action.
  QYVToastHud::instance()->hide(false, page->view());
  // Asks the table for its cell instead of having the page supply one, as the tap needs the avatar
  // that is on screen.
  auto cell = std::dynamic_pointer_cast<GroupListCell>(page->tableViewGroup()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(ui->tap(cell->avatarView())) << ui->lastFailure();
  settleAll();
  const auto settings =
      std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->className(), "GroupChatManageViewController");
  EXPECT_EQ(settings->arguments()["isOnlyLookInfo"].boolValue(), false);
  // Both actions are recorded, in the order made: entering the chat, then the group settings.
  EXPECT_EQ(tracked(), (std::vector<std::string>{"进入聊天", "群组设置"}));
}

// The page asks the delegate which operations it implements and hands over just those. This one
// claims the row tap, so the stack stays at one page; the avatar tap is not claimed and falls back
// to the page's own handling.
TEST_F(GroupListTest, ADelegateThatAnswersTakesTheTaps) {
  struct Taker : GroupListViewControllerDelegate {
    unsigned implementedOperations() const override { return kDidSelectedRow; }
    void groupListViewDidSelectedRowWithGroupInfo(const IMSGroup& group) override {
      rows.push_back(group.groupId);
    }
    std::vector<std::uint64_t> rows;
  };
  addGroup(7, "Readers", "readers");
  auto page = openList();
  auto taker = std::make_shared<Taker>();
  page->setDelegate(taker);
  ASSERT_TRUE(ui->selectRow(page->tableViewGroup(), 0, 0));
  settleAll();
  EXPECT_EQ(taker->rows, std::vector<std::uint64_t>{7});
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // It does not answer avatar taps: those still open the settings page.
  page->onGroupAvatarClick(groupsSdk->groups.front());
  settleAll();
  EXPECT_EQ(navigation->topViewController()->className(), "GroupChatManageViewController");
}

// The text is lower-cased before comparing and matches the name, the number, or the spelling and
// initials as stored. Groups were added in another order than the results show: 120, 1212 and 5120
// follow their sections A, T and Z.
TEST_F(GroupListTest, SearchMatchesNameNumberAndStoredPinyinOnceEachInListOrder) {
  addGroup(120, "abc", "abc", "a");
  addGroup(5120, "Zed", "zed", "z");
  addGroup(7, "Other", "ABC", "xyz");
  addGroup(9, "Mix", "mix", "mx");
  addGroup(1212, "Twelve 12", "twelve", "tw");
  auto page = openList();
  struct Case {
    const char* text;
    std::vector<std::uint64_t> found;
  };
  const std::vector<Case> cases = {
      {"12", {120, 1212, 5120}},  // by number (1212 also by name, listed once), in section order
      {"ABC", {120}},             // "abc" by its name; "Other" is spelled "ABC" only in pinyin
      {"mx", {9}},                // by the initials as stored
      {"ZE", {5120}},             // the name lower-cased
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    search(page, c.text);
    EXPECT_EQ(gids(page->searchGroupArray()), c.found) << c.text;
    EXPECT_EQ(page->searchController()->searchResultsTableView()->numberOfRows(0),
              static_cast<long>(c.found.size()))
        << c.text;
    // The empty view of the search follows each result, shown for no hits and hidden again by a
    // later search that finds some.
    EXPECT_EQ(page->emptySearchView()->alpha(), c.found.empty() ? 1 : 0) << c.text;
  }
  // Depends on "zzz" being the last case, since the label keeps the text of the latest search.
  EXPECT_EQ(page->emptySearchView()->lbTitle->text(), "none for zzz");
  // The display's own label says nothing: the empty view speaks instead.
  const auto shownTable = std::dynamic_pointer_cast<plat::SearchResultsTableView>(
      page->searchController()->searchResultsTableView());
  ASSERT_TRUE(shownTable);
  EXPECT_EQ(shownTable->noResultsLabel()->text(), "");
  EXPECT_EQ(shownTable->noResultsLabel()->numberOfLines(), 2);
  EXPECT_TRUE(page->segmentControl() == nullptr);  // alone it has none to hide
  // A result row is drawn by the local search handler: 57 points; tapping it opens the chat.
  search(page, "mix");
  auto results = page->searchController()->searchResultsTableView();
  // The same page methods serve both tables and tell them apart by the table passed in: 57 points
  // here, 66 in the group list.
  EXPECT_EQ(page->heightForRow(*results, {0, 0}), 57);
  page->didSelectRow(*results, {0, 0});
  settleAll();
  EXPECT_EQ(navigation->topViewController()->className(), "MessageViewController");
  // Six searches give one "搜索", as the field kept its focus throughout. Opening a result is
  // recorded as a successful search, not as the chat entry that a list row gives.
  EXPECT_EQ(tracked(), (std::vector<std::string>{"搜索", "搜索成功"}));
}

TEST_F(GroupListTest, ASearchBeginsAndIsCancelledAsRecorded) {
  auto page = openList();
  auto segment = std::make_shared<plat::View>();
  // The control is handed in from outside; the page hides it when a search begins and shows it
  // again on cancel.
  page->setSegmentControl(segment);
  // As the child it is in this app, under its parent's header rather than its own.
  navigation->setNavigationBarHidden(true);
  ui->settle();
  ASSERT_TRUE(ui->tap(page->searchGroupBar()->searchField())) << ui->lastFailure();
  EXPECT_TRUE(page->searchController()->isActive());
  EXPECT_TRUE(segment->isHidden());
  EXPECT_TRUE(page->searchGroupBar()->showsCancelButton());
  ASSERT_TRUE(ui->type(page->searchGroupBar()->searchField(), "x"));
  ASSERT_TRUE(ui->tap(page->searchGroupBar()->cancelButton())) << ui->lastFailure();
  settleAll();
  EXPECT_FALSE(page->searchController()->isActive());
  EXPECT_FALSE(segment->isHidden());
  // Beginning and cancelling are recorded once each; the typed letter adds nothing.
  EXPECT_EQ(tracked(), (std::vector<std::string>{"搜索", "取消"}));
  // Coming back to the page ends a search left open.
  ASSERT_TRUE(ui->tap(page->searchGroupBar()->searchField()));
  // Covers the page while its search is open and then returns. The search is found closed
  // afterwards without the cancel button having been pressed.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  navigation->popViewController(false);
  ui->settle();
  EXPECT_FALSE(page->searchController()->isActive());
}

// Spaces go as soon as they arrive, and the caret is set by what remains of the inserted text and
// not by its original length.
TEST_F(GroupListTest, SpacesAreStrippedWhileTypingAndTheCaretFollowsTheInsertedText) {
  auto page = openList();
  const auto field = page->searchGroupBar()->searchField();
  ASSERT_TRUE(ui->type(field, "a b"));
  EXPECT_EQ(page->searchGroupBar()->text(), "ab");
  EXPECT_EQ(field->selectedRange(), (plat::Range{2, 0}));
  // A paste into the middle.
  field->setSelectedRange({1, 0});
  // Four characters go in after the "a" and two of them are spaces, so the caret moves from 1 to 1
  // + 2 = 3, right after the "y".
  field->insertText("x y ");
  EXPECT_EQ(page->searchGroupBar()->text(), "axyb");
  EXPECT_EQ(field->selectedRange(), (plat::Range{3, 0}));
}

TEST_F(GroupListTest, WithOverlappingFiltersTheLastToArriveWins) {
  addGroup(1, "alpha", "alpha");
  addGroup(2, "alps", "alps");
  auto page = openList();
  auto held = std::make_shared<HeldQueue>();
  // Replaced after the list has loaded, so the queue holds the two filters and nothing of the
  // load.
  page->setWorkQueue(held);
  page->filterContentForSearchText("al");
  page->filterContentForSearchText("alph");
  ASSERT_EQ(held->tasks.size(), 2u);
  // Runs the later filter first: "alph" finds group 1 alone.
  held->run(1);
  settleAll();
  EXPECT_EQ(gids(page->searchGroupArray()), std::vector<std::uint64_t>{1});
  // The older filter for "al" finishes second and its two groups replace the single one: order of
  // arrival counts, not order of asking.
  held->run(0);
  settleAll();
  EXPECT_EQ(gids(page->searchGroupArray()), (std::vector<std::uint64_t>{1, 2}));
}

// A reload during a search refreshes the sections and their table but leaves the empty view
// untouched.
TEST_F(GroupListTest, AReloadDuringASearchKeepsTheGroupTableCurrent) {
  addGroup(1, "alpha", "alpha");
  auto page = openList();
  search(page, "alp");
  ASSERT_EQ(gids(page->searchGroupArray()), std::vector<std::uint64_t>{1});
  // 0.5 is a marker: the page sets 0 or 1, so any write during the reload would show.
  page->emptyView()->setAlpha(0.5);
  addGroup(2, "beta", "beta");
  notice(15);
  settleAll();
  EXPECT_EQ(sections(page), (std::vector<std::vector<std::uint64_t>>{{1}, {2}}));
  EXPECT_EQ(page->tableViewGroup()->numberOfSections(), 2);
  EXPECT_EQ(page->emptyView()->alpha(), 0.5);
}

// Separates what reloads the list from what does not, counting reads per case. Notice 17 needs the
// user's own id among its uris, and being listed is not enough by itself: notice 22 with the same
// payload does nothing. An accepted request is the one case that also shows a toast.
TEST_F(GroupListTest, GroupNoticesAndNotificationsReloadTheList) {
  auto page = openList();
  struct Case {
    const char* name;
    std::function<void()> act;
    bool reloads;
    bool toasts = false;
  };
  // "1001" is the signed-in user here and "2002" somebody else; the two payloads differ in nothing
  // but that entry.
  const auto listingMe =
      plat::Value::dictionary({{"gid", 5}, {"uris", plat::Value::array({"2002", "1001"})}});
  const auto notMe = plat::Value::dictionary({{"gid", 5}, {"uris", plat::Value::array({"2002"})}});
  // Takes code and name apart, so a notification can be posted under "2634" while carrying 2608.
  // The page checks the carried code as well and stays still.
  const auto post = [](std::uint32_t code, const char* name) {
    auto notify = UiNotification::initWithCode(code, 200);
    plat::NotificationCenter::defaultCenter()->post(name, plat::Value(notify));
  };
  const std::vector<Case> cases = {
      {"created", [&] { notice(15); }, true},
      {"dismissed", [&] { notice(16); }, true},
      {"information", [&] { notice(23); }, true},
      {"removed", [&] { notice(29); }, true},
      {"left", [&] { notice(30); }, true},
      {"request accepted", [&] { notice(27); }, true, true},
      {"members added, me among them", [&] { notice(17, listingMe); }, true},
      {"members added, not me", [&] { notice(17, notMe); }, false},
      {"another notice", [&] { notice(22, listingMe); }, false},
      {"detail changed", [&] { post(2634, "2634"); }, true},
      {"2634 carrying another code", [&] { post(2608, "2634"); }, false},
      {"avatar changed", [&] { plat::NotificationCenter::defaultCenter()->post("4500", plat::Value(5)); },
       true},
  };
  for (const auto& c : cases) {
    // Removes the toast of the case before, so the texts read below belong to this case alone.
    QYVToastHud::instance()->hide(false, page->view());
    const int before = groupsSdk->listReads;
    c.act();
    settleAll();
    // Exactly one read is expected, so a case that reloaded twice would fail as well.
    EXPECT_EQ(groupsSdk->listReads - before, c.reloads ? 1 : 0) << c.name;
    EXPECT_EQ(hudTexts(page->view()),
              c.toasts ? std::vector<std::string>{T("GroupListViewController_group_join_apply_pass")}
                       : std::vector<std::string>{})
        << c.name;
  }
}

// Calls the handler directly. Right after it returns nothing is loading; the read follows once the
// main queue has run.
TEST_F(GroupListTest, TheDetailChangeIsHandledThroughTheMainQueue) {
  auto page = openList();
  const int before = groupsSdk->listReads;
  page->handleNotify({"2634", plat::Value(UiNotification::initWithCode(2634, 200)), {}});
  EXPECT_FALSE(page->isLoading());  // nothing yet: the reload waits for the main queue
  settleAll();
  EXPECT_EQ(groupsSdk->listReads - before, 1);
}

// --- the invitation policy ---

TEST_F(GroupListTest, ThePolicyItemShowsAHudAndStaysDisabledUntilTheAnswer) {
  auto page = openList();
  const auto item = page->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(item);
  groupsSdk->privacy = 2;
  // Keeps the answer back in groupsSdk->held, so the waiting state can be looked at: item
  // disabled, progress text shown.
  groupsSdk->hold = true;
  ASSERT_TRUE(ui->tap(item)) << ui->lastFailure();
  EXPECT_FALSE(item->isEnabled());
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("GroupListViewController_geting_group_global_set")});
  // One tap makes one request; its answer is then released by hand.
  ASSERT_EQ(groupsSdk->held.size(), 1u);
  groupsSdk->held.front()();
  groupsSdk->held.clear();
  groupsSdk->hold = false;
  ui->settle();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(hudTexts(page->view()).empty());
  const auto sheet = ui->currentAlert();
  ASSERT_TRUE(sheet);
  // A policy of 2 is named in the title and is the second choice; in the next test the third
  // choice is sent as 3.
  EXPECT_EQ(sheet->title, "policy " + T("GroupListViewController_need_check"));
  EXPECT_EQ(sheet->buttons,
            (std::vector<std::string>{T("GroupListViewController_all_agree"),
                                      T("GroupListViewController_need_check"),
                                      T("GroupListViewController_all_refuse"), T("Common_msg_Cancel")}));
}

// Success is claimed only if the server's answer equals the choice. Refusing sends 3: an answer of
// 1 gives no toast at all, and an error gives its description.
TEST_F(GroupListTest, AChoiceIsSentAndOnlyAnAnswerEqualToItToastsSuccess) {
  auto page = openList();
  struct Case {
    const char* name;
    std::optional<std::uint64_t> answer;
    std::optional<plat::Error> error;
    std::vector<std::string> toast;
  };
  const auto refused = HTTPOperationHelper::errorWithCode("IMG/INVALID_ARGUMENT");
  const std::vector<Case> cases = {
      {"the chosen policy", std::nullopt, std::nullopt, {T("GroupListViewController_set_success")}},
      {"another policy", 1, std::nullopt, {}},
      {"refused", std::nullopt, refused, {imsdkErrorDescription(refused)}},
  };
  for (const auto& c : cases) {
    // An error or answer left by the case before must go first, as an error would already fail the
    // fetch and no sheet would appear.
    groupsSdk->privacyError.reset();
    groupsSdk->privacyAnswer.reset();
    QYVToastHud::instance()->hide(false, page->view());
    page->onGroupMessageConfig();
    ui->settle();
    // Set once the sheet is up, so answer and error bear on the setting of the policy and not on
    // the fetch.
    groupsSdk->privacyAnswer = c.answer;
    groupsSdk->privacyError = c.error;
    ASSERT_TRUE(ui->pressAlertButton(T("GroupListViewController_all_refuse"))) << c.name;
    settleAll();
    EXPECT_EQ(groupsSdk->calls.back(), "setPrivacy 3") << c.name;
    EXPECT_EQ(hudTexts(page->view()), c.toast) << c.name;
  }
  // The cancel button sends nothing.
  groupsSdk->privacyError.reset();
  page->onGroupMessageConfig();
  ui->settle();
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Cancel")));
  settleAll();
  // "privacy" is the fetch that opened the sheet, and as the last call it shows that cancelling
  // sent nothing after it.
  EXPECT_EQ(groupsSdk->calls.back(), "privacy");
}

// The item has to come back after a failure too, or the user could not try again. The error text
// replaces the sheet.
TEST_F(GroupListTest, AFailedFetchReenablesTheItemAndShowsNoSheet) {
  auto page = openList();
  groupsSdk->privacyError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  const auto item = page->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(ui->tap(item));
  settleAll();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(ui->currentAlert());
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{imsdkErrorDescription(*groupsSdk->privacyError)});
}

TEST_F(GroupListTest, TheSheetShowsOnlyWhileThePageIsOnScreen) {
  auto page = openList();
  groupsSdk->privacy = 7;  // none of the three: the title has nothing to name
  page->onGroupMessageConfig();
  settleAll();
  ASSERT_TRUE(ui->currentAlert());
  EXPECT_EQ(ui->currentAlert()->title, "policy ");
  // Closes the first sheet, so that the final check cannot mistake it for one shown while the page
  // is covered.
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Cancel")));
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui->settle();
  // The page is still on the stack but under another one. The sheet is shown or not by this state,
  // so the same call that opened it above now leaves no alert.
  EXPECT_FALSE(page->isCurrentViewShow());
  page->onGroupMessageConfig();
  settleAll();
  EXPECT_FALSE(ui->currentAlert());
}

}  // namespace
