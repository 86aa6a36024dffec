// The contact picker page as a person uses it: which options survive the style and the IM
// component's settings, what its search covers, the strip and the list's check marks in step
// (forced users stay), the finish and back analytics, single choice, and the container pages
// that open it.

#include <map>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/SelectedUserCollention.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/groups/SelectedUserAvatarView.h"
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "im/ui/search/CommonSelect/IMCommonSelectOrgViewController.h"
#include "im/ui/search/CommonSelect/IMCommonSelectUserImp.h"
#include "im/ui/search/CommonSelect/IMCommonSelectUserViewController.h"
#include "im/ui/search/CommonSelect/IMCommonSelectViewController.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"
#include "im/ui/search/SearchRowsTestSupport.h"
#include "im/ui/search/SearchScreens.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationItem.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

using Uids = std::vector<std::uint64_t>;

// Fixture for the whole picker page. `open` builds and pushes it, `tapUser` acts on the list, and
// `strip` and `marks` read the two places that must agree on who is chosen. These helpers work on
// `picker`, so a page opened in another way has to be stored there first.
class PickerPageTest : public SearchRowsTest {
 protected:
  void SetUp() override {
    SearchRowsTest::SetUp();
    // The strip's names and avatars stay unloaded: the picker never looks at them.
    auto& loaders = GroupUserLoaders::shared();
    // The loaders are shared by the whole process, so `TearDown` has to put them back. Both user
    // lookups answer null, which the strip must cope with.
    loaders.setTextWithUid = [](const std::shared_ptr<plat::Label>&, std::uint64_t) {};
    loaders.setImageWithUid = [](const std::shared_ptr<CircleAvatarView>&, std::uint64_t) {};
    loaders.userInfoFromMemoryWithUid = [](std::uint64_t) { return std::shared_ptr<UCUser>(); };
    loaders.userInfoSyncWithUid = [](std::uint64_t) { return std::shared_ptr<UCUser>(); };
  }
  void TearDown() override {
    // The fixture's hold on the page is dropped first, while the loaders and the container that
    // the page uses are still set up.
    picker.reset();
    GroupUserLoaders::reset();
    VORGManager::resetForTesting();
    SearchRowsTest::TearDown();
  }
  void restart(const std::string& properties) {
    // As with the table tests, instance and configuration both go before the new start, or the
    // settings of the previous case could remain.
    KQPWendel::resetInstance();
    KQPWendel::resetConfiguration();
    start(properties);
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
  }
  // Recent persons 1..n.
  void persons(std::uint64_t n) {
    // Uids begin at 1 and the names are "p1", "p2" and so on, which the tests use as numbers and
    // as search text.
    for (std::uint64_t uid = 1; uid <= n; ++uid)
      person(uid, FakeSearchSDK::user(uid, "p" + std::to_string(uid)));
  }
  // Pushes a picker and waits for `rows` recent rows; 0 means no wait, for tests that don't look
  // at the list. The page is also kept in `picker`, replacing the one from an earlier call.
  std::shared_ptr<IMCommonSelectViewController> open(
      std::int64_t options, std::int64_t style, std::size_t rows = 0,
      const std::function<void(IMCommonSelectViewController&)>& set = nullptr) {
    picker = IMCommonSelectViewController::initWithOptions(options, style, "Choose");
    // Runs before the push, so callbacks, forced users and the first selection are in place when
    // the page loads its view.
    if (set) set(*picker);
    // The push is animated, so the animation has to be run to its end before taps can land on the
    // page.
    navigation->pushViewController(picker, true);
    ui->runAnimations();
    ui->settle();
    if (rows) {
      EXPECT_TRUE(until([&] { return picker->userImp()->viewModel()->subModels().size() == rows; }));
      ui->settle();
    }
    return picker;
  }
  std::shared_ptr<plat::TableView> list() const {
    // The multiple style keeps its table in a child page, the single style in the page itself.
    // Tests go through here so that they work for both.
    return picker->userSelectViewController() ? picker->userSelectViewController()->tableView()
                                              : picker->tableView();
  }
  // The index counts the models of every kind, since it serves as the row number in the recent
  // section. It is -1 for a person who isn't listed.
  long rowOf(std::uint64_t uid) const {
    const auto& rows = picker->userImp()->viewModel()->subModels();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (const auto user = std::dynamic_pointer_cast<IMCommonSelectUserCellViewModel>(rows[i]))
        if (user->uid == uid) return static_cast<long>(i);
    return -1;
  }
  // A failed ASSERT here ends this helper and not the calling test, which goes on and fails at its
  // next check.
  void tapUser(std::uint64_t uid) {
    ASSERT_TRUE(ui->selectRow(list(), IMCommonSelectUserImp::kRecentSection, rowOf(uid)))
        << ui->lastFailure();
    ui->settle();
  }
  // 0 is free, 1 chosen and 2 forced. Rows that aren't persons are left out.
  std::map<std::uint64_t, long> marks() const {
    std::map<std::uint64_t, long> out;
    for (const auto& row : picker->userImp()->viewModel()->subModels())
      if (const auto user = std::dynamic_pointer_cast<IMCommonSelectUserCellViewModel>(row))
        out[user->uid] = user->selectedStatus();
    return out;
  }
  // The order is that of choosing, not of uid, and it is the order in which the finish reports.
  Uids strip() const {
    Uids uids;
    for (const auto& info : picker->selectUserCollectionView()->collention()->selectAsset())
      uids.push_back(info.uid);
    return uids;
  }

  std::shared_ptr<IMCommonSelectViewController> picker;
};

TEST_F(PickerPageTest, TheOrganisationBitAndTheSearchFollowTheStyleAndTheComponentSettings) {
  // `options` goes in and `options_after` is what the page keeps; `searchOptions` is what it asks
  // of the search.
  struct Case {
    const char* properties;
    std::int64_t options;
    std::int64_t style;
    std::int64_t options_after;
    std::int64_t searchOptions;
  };
  const char* none = "[]";
  const char* visible = R"([{"name": "im_orgtree_visable", "value": true}])";
  const char* hidden = R"([{"name": "im_orgtree_visable", "value": false}])";
  const char* noOrgSearch = R"([{"name": "im_orgtree_visable", "value": true},
                                {"name": "im_search_orgtree", "value": false}])";
  // Bit 0x10 survives just with style 1 and the setting at true: 0x11 stays 0x11 there and becomes
  // 0x01 with style 0, with the setting at false or with no setting. The search side is separate:
  // it stays at 0x23 when the row is dropped, loses 0x20 through its own setting, and is 0 for
  // 0x10 alone because 0x01 is missing.
  const Case cases[] = {
      {none, 0x11, 1, 0x01, 0x23},        {none, 0x11, 0, 0x01, 0x23},   {visible, 0x11, 1, 0x11, 0x23},
      {visible, 0x11, 0, 0x01, 0x23},     {hidden, 0x11, 1, 0x01, 0x23}, {noOrgSearch, 0x11, 1, 0x11, 0x03},
      {noOrgSearch, 0x03, 0, 0x03, 0x03}, {visible, 0x10, 1, 0x10, 0},   {visible, 0x23, 2, 0x23, 0x23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.properties) + " " + std::to_string(c.options) + " " + std::to_string(c.style));
    restart(c.properties);
    // Emptied so that `back()` below can't be the search of the previous case.
    searchImps.clear();
    open(c.options, c.style);
    EXPECT_EQ(picker->options(), c.options_after);
    ASSERT_FALSE(searchImps.empty());
    EXPECT_EQ(searchImps.back()->options, c.searchOptions);
    // The list must agree with the options the page kept, not with those it was given.
    EXPECT_EQ(picker->userImp()->hasOrgSection(), (c.options_after & 0x10) != 0);
    // Multiple style keeps the list in a child page above the strip; single style has its own table.
    EXPECT_EQ(picker->selectUserCollectionView() != nullptr, c.style == 1);
    EXPECT_EQ(picker->userSelectViewController() != nullptr, c.style == 1);
    // Back to the host, so that the next case is pushed on the same stack as the first.
    navigation->popToRootViewController(false);
    ui->settle();
  }
}

TEST_F(PickerPageTest, StripAndCheckMarksStayInStepForcedUsersStayAndFinishReportsTheStripInOrder) {
  persons(4);
  Uids finished;
  int finishes = 0;
  open(0x01, 1, 4, [&](IMCommonSelectViewController& p) {
    // User 2 is forced and user 3 chosen beforehand, so the start already shows both kinds side by
    // side.
    p.isForceSelectedUid = [](std::uint64_t uid) { return uid == 2; };
    p.originalSelectedUids = {3};
    p.onMultiSelectFinished = [&](const Uids& uids) {
      finished = uids;
      ++finishes;
    };
  });
  // The forced user is marked in the list but isn't in the strip. That also keeps uid 2 out of
  // what the finish reports.
  EXPECT_EQ(strip(), Uids{3});
  EXPECT_EQ(marks(), (std::map<std::uint64_t, long>{{1, 0}, {2, 2}, {3, 1}, {4, 0}}));

  // A forced user: nothing changes, the grey box stays.
  tapUser(2);
  EXPECT_EQ(strip(), Uids{3});
  EXPECT_EQ(marks()[2], 2);
  // The search results follow the same states.
  const auto& status = searchImps.back()->isSelectedForUser();
  ASSERT_TRUE(status);
  EXPECT_EQ(status(2), 2);

  // A second tap removes the user again; the list follows both times.
  tapUser(1);
  // A newly chosen user goes to the end of the strip.
  EXPECT_EQ(strip(), (Uids{3, 1}));
  EXPECT_EQ(marks()[1], 1);
  EXPECT_EQ(status(1), 1);
  tapUser(1);
  EXPECT_EQ(strip(), Uids{3});
  EXPECT_EQ(marks()[1], 0);
  // A user picked in the search results goes through the same toggle.
  ASSERT_TRUE(searchImps.back()->onUserCellClickBlock());
  // 4 is added, while 2 is forced and leaves everything as it was, so the strip goes from {3} to
  // {3, 4}.
  searchImps.back()->onUserCellClickBlock()(4);
  searchImps.back()->onUserCellClickBlock()(2);
  ui->settle();
  EXPECT_EQ(strip(), (Uids{3, 4}));
  EXPECT_EQ(marks()[4], 1);

  // An avatar tapped in the strip removes that user and un-ticks the row.
  const auto avatar = picker->selectUserCollectionView()->avatarViewForUid(3);
  ASSERT_TRUE(avatar);
  ASSERT_TRUE(ui->tap(avatar)) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(strip(), Uids{4});
  // The removal began in the strip this time, and the list has to follow in that direction too.
  EXPECT_EQ(marks()[3], 0);

  tapUser(1);
  ASSERT_TRUE(ui->tap(picker->selectUserCollectionView()->btnComplete())) << ui->lastFailure();
  EXPECT_EQ(finishes, 1);
  // After 3 was removed the strip held 4, and the tap on 1 came later, so the report is {4, 1} and
  // not sorted.
  EXPECT_EQ(finished, (Uids{4, 1}));
  EXPECT_EQ(analytics("IM_choose_member"), std::vector<std::string>{"完成"});
  // The page stays open.
  EXPECT_EQ(navigation->topViewController(), picker);

  ASSERT_EQ(picker->navigationItem().leftBarButtonItems().size(), 1u);
  ASSERT_TRUE(ui->tap(picker->navigationItem().leftBarButtonItems()[0])) << ui->lastFailure();
  ui->runAnimations();
  // Finish and back record under the same event name and differ in the label. The list grows, so
  // the first label is still there.
  EXPECT_EQ(analytics("IM_choose_member"), (std::vector<std::string>{"完成", "返回"}));
  EXPECT_EQ(navigation->topViewController(), host);
}

TEST_F(PickerPageTest, TheOrganisationPickerWorksOnTheStripAndItsHandedBackSelectionRebuildsTheStrip) {
  restart(R"([{"name": "im_orgtree_visable", "value": true}])");
  persons(3);
  Uids finished;
  open(0x11, 1, 3, [&](IMCommonSelectViewController& p) {
    p.originalSelectedUids = {1};
    // User 9 is not among the three recents; it is there to show that the function itself reaches
    // the organisation page.
    p.isForceSelectedUid = [](std::uint64_t uid) { return uid == 9; };
    p.onMultiSelectFinished = [&](const Uids& uids) { finished = uids; };
  });
  ASSERT_TRUE(ui->selectRow(list(), IMCommonSelectUserImp::kOrgSection, 0)) << ui->lastFailure();
  ui->runAnimations();
  const auto org =
      std::dynamic_pointer_cast<IMCommonSelectOrgViewController>(navigation->topViewController());
  ASSERT_TRUE(org) << topClass();
  // The same object and not a copy: what the organisation page adds or removes is at once part of
  // the picker's strip.
  EXPECT_EQ(org->orginalCollention, picker->selectUserCollectionView()->collention());
  ASSERT_TRUE(org->isForceSelectedUid);
  EXPECT_TRUE(org->isForceSelectedUid(9));
  ASSERT_TRUE(org->onMultiSelectFinished);
  org->onMultiSelectFinished({1, 2});
  // A finish on the organisation page goes straight to the picker's own callback, so the caller
  // needs to set just one.
  EXPECT_EQ(finished, (Uids{1, 2}));

  // Leaving hands back a selection: the page builds a new strip from it and the list follows.
  auto chosen = std::make_shared<SelectedUserCollention>(
      std::vector<SelectedUserInfo>{SelectedUserInfo(3), SelectedUserInfo(2)});
  // Kept so that the test can tell the new strip from the old one and see what became of the old
  // one.
  const auto oldStrip = picker->selectUserCollectionView();
  ASSERT_TRUE(org->onFinishedSelectBlock);
  org->onFinishedSelectBlock(chosen);
  ui->settle();
  EXPECT_NE(picker->selectUserCollectionView(), oldStrip);
  // The old strip has to leave the view, or two strips would lie over each other.
  EXPECT_FALSE(oldStrip->superviewPtr());
  EXPECT_EQ(strip(), (Uids{3, 2}));
  // User 1 was in the first selection and loses the mark, because the handed-back selection {3, 2}
  // replaces the old one and isn't merged with it.
  EXPECT_EQ(marks(), (std::map<std::uint64_t, long>{{1, 0}, {2, 1}, {3, 1}}));
}

TEST_F(PickerPageTest, FinishWithoutACallbackOnlyRecordsAndAnEmptyStripStartsDisabled) {
  persons(2);
  open(0x01, 1, 2);
  EXPECT_TRUE(strip().empty());
  // Nobody is chosen, so there is nothing to finish with. The tap on user 2 below has to enable
  // the button before it can be pressed.
  EXPECT_FALSE(picker->selectUserCollectionView()->btnComplete()->isEnabled());
  tapUser(2);
  ASSERT_TRUE(ui->tap(picker->selectUserCollectionView()->btnComplete())) << ui->lastFailure();
  // The event is recorded although `onMultiSelectFinished` was never set, so the page must check
  // for the callback after recording or apart from it.
  EXPECT_EQ(analytics("IM_choose_member"), std::vector<std::string>{"完成"});
}

// In either style the list's header (its search) and first row stand below the navigation bar,
// where a tap reaches them.
TEST_F(PickerPageTest, TheHeaderAndTheFirstRowAreBelowTheBar) {
  persons(2);
  for (const std::int64_t style : {0, 1}) {
    SCOPED_TRACE(style);
    open(0x01, style, 2);
    const auto row = list()->cellForRow(plat::IndexPath::forRow(0, IMCommonSelectUserImp::kRecentSection));
    ASSERT_TRUE(row);
    // The header and the first row are tested alike: one proves that the table starts low enough,
    // the other that its content does.
    for (const plat::ViewPtr& view : {list()->tableHeaderView(), plat::ViewPtr(row)}) {
      ASSERT_TRUE(view);
      std::string why;
      EXPECT_TRUE(ui->canTap(view, &why)) << why;
      // Converting to a null view gives window coordinates, where 64 is the lower edge of the
      // navigation bar.
      EXPECT_GE(view->convertRectTo(view->bounds(), nullptr).minY(), 64);
    }
    navigation->popViewController(false);
    ui->settle();
  }
}

// The chosen people's names show in the strip, inside the window; a search's keyboard leaves the
// strip and its Done above it, and a finger on the results puts the keyboard away.
TEST_F(PickerPageTest, TheStripsNamesAndDoneStayInTheWindowAboveTheKeyboard) {
  // Replaces the empty stub from `SetUp`, since this test has to see a name with a real size.
  GroupUserLoaders::shared().setTextWithUid = [](const std::shared_ptr<plat::Label>& label,
                                                 std::uint64_t uid) {
    label->setText("p" + std::to_string(uid));
  };
  persons(2);
  open(0x01, 1, 2);
  tapUser(1);
  const auto stripView = picker->selectUserCollectionView();
  const auto done = stripView->btnComplete();
  const plat::Rect screen = ui->window().bounds();
  // The views compared below have different parents, so their frames mean something just after
  // conversion to the window.
  const auto inWindow = [](const plat::ViewPtr& view) {
    return view->convertRectTo(view->bounds(), nullptr);
  };
  const auto name = stripView->avatarViewForUid(1)->lbName();
  EXPECT_EQ(name->text(), "p1");
  EXPECT_TRUE(inWindow(stripView).contains(inWindow(name))) << ui->describe();
  EXPECT_TRUE(screen.contains(inWindow(name)));

  const auto bar = picker->userImp()->commonSearchComponent()->searchBar();
  // Typing brings up the keyboard, which moves the strip. Everything measured before this line is
  // out of date after it.
  ASSERT_TRUE(ui->type(bar->searchField(), "p"));
  ui->settle();
  ASSERT_TRUE(plat::Keyboard::shared().isVisible());
  const double keyboardTop = plat::Keyboard::shared().frame().minY();
  EXPECT_TRUE(screen.contains(inWindow(stripView)));
  // Being inside the window isn't enough, as the keyboard covers its lower part.
  EXPECT_LE(inWindow(stripView).maxY(), keyboardTop);
  EXPECT_LE(inWindow(done).maxY(), keyboardTop);
  EXPECT_TRUE(screen.contains(inWindow(name)));
  // The list (and the results over it) ends where the strip begins.
  const auto list = picker->userSelectViewController()->view();
  // Exact equality, so there is neither a gap nor an overlap between list and strip.
  EXPECT_EQ(inWindow(list).maxY(), inWindow(stripView).minY());
  std::string why;
  EXPECT_TRUE(ui->canTap(done, &why)) << why;

  const auto results =
      picker->userImp()->commonSearchComponent()->searchController()->searchResultsTableView();
  // The results table hangs in the view tree just while a search is shown, so this makes sure that
  // the next checks measure a visible table.
  ASSERT_TRUE(results->superview());
  EXPECT_LE(inWindow(results).maxY(), inWindow(stripView).minY());
  ASSERT_TRUE(ui->tap(results)) << ui->lastFailure();
  EXPECT_FALSE(plat::Keyboard::shared().isVisible());
  // With the keyboard gone the strip returns to the bottom edge, and the list has to grow with it.
  EXPECT_EQ(inWindow(stripView).maxY(), screen.maxY());
  EXPECT_EQ(inWindow(list).maxY(), inWindow(stripView).minY());
  ASSERT_TRUE(ui->tap(done)) << ui->lastFailure();
  EXPECT_EQ(analytics("IM_choose_member"), std::vector<std::string>{"完成"});
}

TEST_F(PickerPageTest, SingleStyleReportsEachTapAndStaysOpen) {
  persons(2);
  Uids taps;
  open(0x01, 0, 2, [&](IMCommonSelectViewController& p) {
    p.onUserCellClickBlock = [&](std::uint64_t uid) { taps.push_back(uid); };
  });
  // The single style has no chosen state, so the marks are 0 from the start.
  EXPECT_EQ(marks(), (std::map<std::uint64_t, long>{{1, 0}, {2, 0}}));
  tapUser(2);
  tapUser(2);
  // A second tap on the same person is a second report, not the undoing of the first.
  EXPECT_EQ(taps, (Uids{2, 2}));
  EXPECT_EQ(navigation->topViewController(), picker);
  EXPECT_EQ(picker->navigationItem().title(), "Choose");
}

// The picker's search, as a person uses it: the results come from the real search, and the
// check box of a found row ticks and unticks the person as the row itself does. Each tap reloads
// the results, which hands the tapped cell new callbacks while its old one is still running.
class PickerSearchTest : public PickerPageTest {
 protected:
  // Carol joins p1 and p2, so the list has 3 rows and the keyword "Carol" fits one person. The
  // screens for real search results are installed before any picker is opened.
  void SetUp() override {
    PickerPageTest::SetUp();
    installSearchScreens();
    persons(2);
    person(7, FakeSearchSDK::user(7, "Carol"));
  }
  std::shared_ptr<plat::TableView> results() const {
    return picker->userImp()->commonSearchComponent()->searchController()->searchResultsTableView();
  }
  // The shown result cell of the person, once the search has found them.
  std::shared_ptr<CommonSearchCell> foundRow(std::uint64_t uid) const {
    // Looked up afresh on each call, because a reload can give a cell to another person. The
    // search runs on its own time, so each round lets the interface settle before looking through
    // the visible cells again.
    std::shared_ptr<CommonSearchCell> found;
    EXPECT_TRUE(until([&] {
      ui->settle();
      for (const auto& cell : results()->visibleCells()) {
        const auto row = std::dynamic_pointer_cast<CommonSearchCell>(cell);
        const auto model =
            row ? std::dynamic_pointer_cast<CommonSearchUserCellViewModel>(row->viewModel()) : nullptr;
        if (model && model->uid == uid) found = row;
      }
      return found != nullptr;
    })) << ui->describe();
    return found;
  }
  void search(const std::string& keyword) {
    ASSERT_TRUE(ui->type(picker->userImp()->commonSearchComponent()->searchBar()->searchField(), keyword));
    ui->settle();
  }
  void tick(std::uint64_t uid) {
    const auto row = foundRow(uid);
    ASSERT_TRUE(row);
    // A hidden box would mean that the picker isn't in the multiple style, and a tap on it would
    // prove nothing.
    ASSERT_FALSE(row->rightCheckBoxButton()->isHidden());
    ASSERT_TRUE(ui->tap(row->rightCheckBoxButton())) << ui->lastFailure();
    ui->settle();
  }
  // The empty text stands for a person who wasn't found; `foundRow` has recorded the failure by
  // then.
  std::string boxImage(std::uint64_t uid) const {
    const auto row = foundRow(uid);
    return row ? row->rightCheckBoxButton()->imageForState(plat::kStateNormal).name() : "";
  }
};

TEST_F(PickerSearchTest, TheCheckBoxOfAFoundRowTicksAndUnticksThePersonWithNobodyChosenYet) {
  open(0x01, 1, 3);
  search("Carol");
  EXPECT_EQ(boxImage(7), "checkbox_off.png");
  tick(7);
  EXPECT_EQ(strip(), Uids{7});
  EXPECT_EQ(boxImage(7), "chat_chatlist_addfriend_icon_chose.png");
  // The number in brackets is the size of the strip, so the button follows a choice made in the
  // results.
  EXPECT_EQ(picker->selectUserCollectionView()->btnComplete()->titleForState(plat::kStateNormal),
            text("Common_msg_Done") + "(1)");
  // The second tap has to find its row again, since the first one reloaded the results.
  tick(7);
  EXPECT_TRUE(strip().empty());
  EXPECT_EQ(boxImage(7), "checkbox_off.png");
}

TEST_F(PickerSearchTest, TheCheckBoxOfAFoundRowAddsToThePeopleChosenBefore) {
  open(0x01, 1, 3);
  // Chosen in the list before the search starts, so the tick that follows must add to {2} and give
  // {2, 7}, not start anew with {7}.
  tapUser(2);
  search("Carol");
  tick(7);
  EXPECT_EQ(strip(), (Uids{2, 7}));
  EXPECT_EQ(boxImage(7), "chat_chatlist_addfriend_icon_chose.png");
  // The avatar of a found row chooses as its box does.
  const auto row = foundRow(7);
  ASSERT_TRUE(row);
  // User 7 is already chosen, so the avatar takes the person out again, and 2 stays.
  ASSERT_TRUE(ui->tap(row->avatar())) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(strip(), Uids{2});
}

// A single-choice picker that closes on the person found: the avatar tap's own callback frees the
// picker, its search and the handler that is still running.
TEST_F(PickerSearchTest, AFoundPersonChosenByAPickerThatClosesOnTheChoiceEndsTheSearchCleanly) {
  Uids taps;
  // Held weakly, so the test itself doesn't keep the page alive. The navigation stack and `picker`
  // are the owners it knows of.
  std::weak_ptr<IMCommonSelectViewController> closing =
      open(0x01, 0, 3, [&](IMCommonSelectViewController& p) {
        p.onUserCellClickBlock = [&](std::uint64_t uid) {
          taps.push_back(uid);
          // The pop and the reset give up both of those owners while the tap is still being
          // handled. What runs after the callback must not touch the picker, the search or the
          // callback's own captures.
          navigation->popViewController(false);
          picker.reset();
        };
      });
  search("Carol");
  // The test keeps the tapped cell alive by this pointer; the page behind it goes away.
  const auto row = foundRow(7);
  ASSERT_TRUE(row);
  ASSERT_TRUE(ui->tap(row->avatar())) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(taps, Uids{7});
  EXPECT_EQ(navigation->topViewController(), host);
  // The page is really gone, so no callback or search object holds it in a cycle.
  EXPECT_TRUE(closing.expired());
}

// Fixture for pickers that come from the container by address and not from `open`, as other
// components get them.
class PickerContainerPagesTest : public PickerPageTest {
 protected:
  void SetUp() override {
    PickerPageTest::SetUp();
    installSearchScreens();
    persons(3);
  }
  static std::string im(const std::string& rest) { return std::string("cmp://zad.av.uvariz.ed/") + rest; }
  // Does for a page made by the container what `open` does for its own: stores it in `picker`,
  // pushes it and waits for the 3 persons from `SetUp`.
  void show(const std::shared_ptr<IMCommonSelectViewController>& page) {
    picker = page;
    ASSERT_TRUE(picker);
    navigation->pushViewController(picker, true);
    ui->runAnimations();
    ASSERT_TRUE(until([&] { return picker->userImp()->viewModel()->subModels().size() == 3; }));
    ui->settle();
  }
};

TEST_F(PickerContainerPagesTest, SelectListTriggersTheResultEventPerTapAndStaysOpen) {
  const auto wrapper =
      KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(im("select_list?title=Pick")));
  ASSERT_TRUE(wrapper);
  show(std::dynamic_pointer_cast<IMCommonSelectViewController>(wrapper->getController()));
  // Recents without groups, accounts or organisation.
  EXPECT_EQ(picker->options(), 1);
  EXPECT_EQ(picker->navigationItem().title(), "Pick");
  tapUser(2);
  // The event isn't expected to have arrived when the tap returns, so the test waits for it before
  // it reads the parameter.
  ASSERT_TRUE(until([] { return !EventListener::received("event_ims_select_result").empty(); }));
  EXPECT_EQ(EventListener::received("event_ims_select_result")[0].param.toJSON(), R"({"uid":2})");
  EXPECT_EQ(navigation->topViewController(), picker);
}

TEST_F(PickerContainerPagesTest, MultiSelectListReturnsTheChosenUids) {
  std::vector<plat::Value> results;
  // `goPage` does the push itself and gives no page back, so the picker is taken from the top of
  // the stack afterwards.
  KQPWendel::instance()->goPage(caller(host), im("multi_select_list"),
                                [&](const plat::Value& result) { results.push_back(result); });
  ui->runAnimations();
  picker = std::dynamic_pointer_cast<IMCommonSelectViewController>(navigation->topViewController());
  ASSERT_TRUE(picker) << topClass();
  ASSERT_TRUE(until([&] { return picker->userImp()->viewModel()->subModels().size() == 3; }));
  ui->settle();
  tapUser(3);
  tapUser(1);
  ASSERT_TRUE(ui->tap(picker->selectUserCollectionView()->btnComplete())) << ui->lastFailure();
  ASSERT_EQ(results.size(), 1u);
  // The uids come in the order of the taps, 3 before 1, in a dictionary under "uids".
  EXPECT_EQ(results[0], plat::Value::dictionary({{"uids", plat::Value::array({3, 1})}}));
}

}  // namespace

// A tap pair on the finish reports once: the second lands while the page the first led to comes
// in, or while a request the first made from the open picker is out.
TEST_F(PickerPageTest, TwoQuickTapsOnFinishReportOnce) {
  persons(2);
  int finishes = 0;
  // Holding a copy of the page's `finishHold` stands for a request that has not been answered yet.
  plat::RequestHold kept;
  bool pushes = true;
  // One callback plays both situations: it pushes a page while `pushes` is true and keeps the hold
  // afterwards. The callback reads both variables by reference, so they must outlive the picker's
  // taps.
  open(0x01, 1, 2, [&](IMCommonSelectViewController& p) {
    p.onMultiSelectFinished = [&](const Uids&) {
      ++finishes;
      if (pushes)
        navigation->pushViewController(std::make_shared<plat::ViewController>(), true);
      else
        kept = picker->finishHold;  // a request out until its answer
    };
  });
  tapUser(1);
  const auto done = picker->selectUserCollectionView()->btnComplete();
  ASSERT_TRUE(ui->tap(done)) << ui->lastFailure();
  // Sent straight to the button, because a finger would have to get past the page that is coming
  // in. The second report has to be stopped even when the action arrives.
  done->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(finishes, 1);
  // The push has to end before the page can be popped and the picker is back on top.
  ui->runAnimations();
  navigation->popViewController(false);
  ui->settle();

  pushes = false;
  done->sendActionsForControlEvents(plat::kTouchUpInside);
  // The first of this pair makes the count 2 and takes the hold; the second comes while the hold
  // is out and adds nothing.
  done->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(finishes, 2);
  EXPECT_FALSE(done->isEnabled());
  // Overwriting the copy with an empty hold releases it, and the button is enabled again without
  // any call to the picker.
  kept = plat::RequestHold();  // answered
  EXPECT_TRUE(done->isEnabled());
  done->sendActionsForControlEvents(plat::kTouchUpInside);
  // The lock lasts no longer than the request: the same button reports again, as the third finish.
  EXPECT_EQ(finishes, 3);
}
