// The section home's header row and follow bar, and its drawer: the rows each role sees, the
// follow and the unfollow with their answers, the user row and the pages the drawer opens.

#include <gtest/gtest.h>

#include "SectionHomeFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "platform/app/Device.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "social/forum/section/SectionPageInfoCell.h"
#include "social/forum/section/SectionPageInfoCellHandler.h"
#include "social/forum/section/SectionRightSideUserInfoCell.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCManager.h"

namespace {

using plat::Value;

// The app's wiring of "onClickAvatar": records who raised it with what.
class AvatarListener : public KQPComponentBase {
 public:
  // The table links to the base class's table, so inherited selectors are still found, and the
  // function-local static builds it once. The "avatar" handler named in the user row test's
  // declarations reaches the method through this entry.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<AvatarListener>(
        &KQPComponentBase::classSelectors(), {{"avatar:param:", &AvatarListener::avatar}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Both values are kept so that a test can check the sender and the parameters separately; the
  // empty result gives the caller nothing to act on.
  Value avatar(const Value& caller, const Value& param) {
    calls.push_back({caller, param});
    return {};
  }
  std::vector<std::pair<Value, Value>> calls;
};

class SectionHeaderTest : public SectionHomeTest {
 protected:
  // The information row is governed by two settings, which are switched together here. The struct
  // starts from its defaults, so a call also undoes what an earlier call chose, such as another
  // join text.
  static void settings(bool infoHide, bool followHide, const std::string& joinText = "Join") {
    ForumComponentSettings s;
    s.ForumSectionDetailHide = infoHide;
    s.PostListForumInfoHide = infoHide;
    s.Forum_Section_Page_Follow_Button_Hide = followHide;
    s.ForumTextJoinSection = joinText;
    ForumComponentSettings::set(s);
  }
  // The result is null when the centre page's handler is of another type.
  std::shared_ptr<SectionPageInfoCellHandler> header() const {
    return std::dynamic_pointer_cast<SectionPageInfoCellHandler>(centre()->baseCellHandler());
  }
  // The role is written straight into the page's own section object, with no request to the
  // server. The table must be reloaded afterwards, or the row and footer would still show the
  // previous role.
  void setRole(std::int64_t role) {
    centre()->sectionInfo()->info.role = role;
    table()->reloadData();
    ui.settle();
  }
};

TEST_F(SectionHeaderTest, TheHeaderRowAndTheFollowBarFollowTheSettingsAndTheRole) {
  struct Case {
    bool infoHide;
    bool followHide;
    std::int64_t role;
    double row;
    double footer;
  };
  // The follow bar needs three things at once: the information row shown, the follow button not
  // hidden, and role 0 or 4. So role 4 with nothing hidden gives 95 and 50, role 1 gives 95 and 0,
  // and a hidden information row gives 0 and 0 even for role 0.
  for (const Case& c :
       {Case{false, false, 0, 95, 50}, Case{false, false, 4, 95, 50}, Case{false, false, 1, 95, 0},
        Case{false, false, 2, 95, 0}, Case{false, false, 3, 95, 0}, Case{false, true, 0, 95, 0},
        Case{true, false, 0, 0, 0}, Case{true, false, 4, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.infoHide << c.followHide << c.role);
    settings(c.infoHide, c.followHide);
    // The page is opened in the first case and kept for the rest, so later settings must take
    // effect through the reload in setRole.
    if (!home) openLoaded(sectionJSON(0, 0), postsJSON({"p0"}));
    setRole(c.role);
    EXPECT_EQ(table()->rectForRow({0, 0}).height(), c.row);
    EXPECT_EQ(table()->rectForFooter(0).height(), c.footer);
    // A bar of height 0 must have no view at all, not an empty one.
    EXPECT_EQ(table()->footerView(0) != nullptr, c.footer > 0);
    EXPECT_EQ(table()->rectForFooter(1).height(), 0);
  }
}

TEST_F(SectionHeaderTest, TheHeaderShowsTheSectionAndTheBarItsButtonOnAWideScreen) {
  // The device facts and the window are both changed before the page opens, so it is laid out for
  // 375 points from the start.
  auto facts = plat::Device::current();
  facts.screenWidth = 375;
  facts.screenHeight = 667;
  plat::Device::set(facts);
  window->setFrame({0, 0, 375, 667});
  settings(false, false, "Join us");
  openLoaded(sectionJSON(0, 0), postsJSON({"p0"}));
  const auto cell = std::dynamic_pointer_cast<SectionPageInfoCell>(table()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->communityNameLabel()->text(), "Section one");
  EXPECT_EQ(cell->communityCharactorLabel()->text(), "About us");
  // The name begins at 83 and is 279 wide, so it ends at 362 and leaves 13 points at the right
  // edge of the 375-point screen.
  EXPECT_EQ(cell->communityNameLabel()->frame(), (plat::Rect{83, 20, 279, 20}));
  EXPECT_NE(cell->avatarURL().find("img1"), std::string::npos);

  const auto bar = table()->footerView(0);
  ASSERT_TRUE(bar);
  const auto footer = bar->subviews();
  ASSERT_EQ(footer.size(), 2u) << "the line and the button inside the bar";
  // Both frames follow from the width: the line keeps 15 points on each side (375 - 30 = 345) and
  // the button 40 (375 - 80 = 295). The button's 30 points with 10 above leave 10 below in the
  // 50-point bar.
  EXPECT_EQ(footer[0]->frame(), (plat::Rect{15, 2, 345, 1}));
  EXPECT_EQ(footer[1]->frame(), (plat::Rect{40, 10, 295, 30}));
  EXPECT_EQ(header()->attentionButton()->titleForState(plat::kStateNormal), "Join us");
}

TEST_F(SectionHeaderTest, FollowingTakesTheServersRoleAndTellsTheOtherPages) {
  settings(false, false);
  std::vector<Value> followed;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "FollowSection", [&](const plat::Notification& note) { followed.push_back(note.object); });
  struct Case {
    int role;
    const char* toastKey;
    double footer;
    bool enabled;
  };
  // Role 3 makes the reader a member, so the bar disappears. Role 4 means she has applied, so the
  // bar stays at 50 points with a waiting title and a disabled button.
  for (const Case& c : {Case{3, SectionPageInfoCellHandler::kFollowedKey, 0, false},
                        Case{4, SectionPageInfoCellHandler::kAppliedKey, 50, false}}) {
    SCOPED_TRACE(c.role);
    if (!home) openLoaded(sectionJSON(0, 0), postsJSON({"p0"}));
    // The toast of the case before goes first: it covers the page while it shows.
    time.advance(std::chrono::seconds(3));
    ui.runAnimations();
    // The case before ended with role 3 and no bar. Going back to role 0 brings back the button
    // that this case taps.
    setRole(0);
    // The log is emptied so that requests()[0] below is the follow request and not one from
    // opening the page.
    server.clearRequests();
    followed.clear();
    answer("POST subscribers", R"({"forum_id": "s1", "uid": 1001, "role": )" + std::to_string(c.role) + "}");
    ASSERT_TRUE(table()->footerView(0));
    ASSERT_TRUE(ui.tap(header()->attentionButton())) << ui.lastFailure();
    ASSERT_TRUE(until([&] { return centre()->sectionInfo()->info.role == c.role; }));
    // The bodies are compared as parsed values, so spacing in the JSON does not matter.
    EXPECT_EQ(plat::Value::fromJSON(server.requests()[0].body),
              plat::Value::fromJSON(R"({"forum_id": "s1"})"));
    ASSERT_EQ(followed.size(), 1u);
    // Observers receive the shared section object itself, already carrying the new role, not a
    // copy of it.
    EXPECT_EQ(followed[0].as<ForumSectionInfoObject>(), centre()->sectionInfo()) << "the page's own object";
    EXPECT_EQ(followed[0].as<ForumSectionInfoObject>()->info.role, c.role);
    EXPECT_EQ(toasts(), std::vector<std::string>{text(c.toastKey)});
    ui.settle();
    EXPECT_EQ(table()->rectForFooter(0).height(), c.footer);
    if (c.role == 4) {
      EXPECT_EQ(header()->attentionButton()->titleForState(plat::kStateNormal),
                text(SectionPageInfoCellHandler::kWaitingTitleKey));
      EXPECT_FALSE(header()->attentionButton()->isEnabled());
    }
  }
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(SectionHeaderTest, AFailedFollowKeepsTheRoleAndTheButton) {
  settings(false, false);
  openLoaded(sectionJSON(0, 0), postsJSON({"p0"}));
  answer("POST subscribers", R"({"code": "FORUM/NOPE", "message": "no"})", 403);
  ASSERT_TRUE(ui.tap(header()->attentionButton()));
  // The toast marks the moment the refusal has been handled; checking the role earlier would prove
  // nothing.
  ASSERT_TRUE(until([&] { return !toasts().empty(); }));
  EXPECT_EQ(centre()->sectionInfo()->info.role, 0);
  EXPECT_TRUE(table()->footerView(0));
  EXPECT_TRUE(header()->attentionButton()->isEnabled());
}

// The drawer's table has the user row in section 0 and the actions in section 1. The drawer shares
// the section object with the centre page, so tests change the role there and open the drawer to
// see the effect.
class SectionDrawerTest : public SectionHeaderTest {
 protected:
  std::shared_ptr<TeamRightSideViewController> drawerPage() const { return home->rightPage(); }
  // The opening animation is run to its end, so tests read and tap rows of a drawer that has
  // finished opening.
  void openDrawer() {
    home->drawerController()->open();
    ui.runAnimations();
  }
  long actionRows() { return drawerPage()->tableView()->numberOfRows(1); }
  std::shared_ptr<SectionRightSideUserInfoCell> userRow() {
    return std::dynamic_pointer_cast<SectionRightSideUserInfoCell>(
        drawerPage()->tableView()->cellForRow({0, 0}));
  }
  // Row 0 opens the information page, row 1 the member list, and row 2, when present, unfollows. A
  // failed ASSERT in here leaves this helper but not the calling test.
  void tapAction(long row) {
    ASSERT_TRUE(ui.selectRow(drawerPage()->tableView(), 1, row)) << ui.lastFailure();
    ui.settle();
  }
};

TEST_F(SectionDrawerTest, TheActionRowsFollowTheRoleAndTheFollowButtonSetting) {
  for (const bool followHide : {false, true}) {
    settings(false, followHide);
    for (const int role : {0, 1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << followHide << " role " << role);
      if (!home) openLoaded(sectionJSON(0, role), postsJSON({"p0"}));
      // The page is opened once per setting, and its role is then changed in place. Each new
      // opening of the drawer must pick up the change without a reload from outside.
      centre()->sectionInfo()->info.role = role;
      openDrawer();
      EXPECT_EQ(drawerPage()->sectionInfo(), centre()->sectionInfo());
      // The third row is the unfollow action. Role 3 has 3 rows while the follow button is allowed
      // and 2 when it is hidden; roles 0, 1 and 4 have 2 either way.
      EXPECT_EQ(actionRows(), (role == 2 || role == 3) && !followHide ? 3 : 2);
      ASSERT_TRUE(userRow());
      EXPECT_EQ(userRow()->userRoleLabel()->text(),
                text(SectionRightSideUserInfoCell::roleTextKey(role).c_str()));
      home->drawerController()->close();
      ui.runAnimations();
    }
    // Dropping the page makes the check for an empty home open a new one, so the second setting is
    // in force from the page's creation.
    navigation->setViewControllers({root});
    ui.settle();
    home = nullptr;
  }
}

TEST_F(SectionDrawerTest, UnfollowingAsksFirstAndThenLeavesTheSectionAndClosesTheDrawer) {
  settings(false, false);
  openLoaded(sectionJSON(0, 3), postsJSON({"p0"}));
  std::vector<Value> left;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "CancelFollowSection", [&](const plat::Notification& note) { left.push_back(note.object); });
  openDrawer();
  tapAction(2);
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message,
            plat::formatText(text(TeamRightSideViewController::kUnfollowMessageKey), {"Section one"}));
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{text("ForumCommon_YES"), text("ForumCommon.Cancel")}));
  // Button 1 is Cancel and button 0 confirms. After Cancel no request may have been sent, and the
  // row must be usable again.
  ui.pressAlertButton(1);
  ui.settle();
  EXPECT_EQ(count("DELETE subscribers/s1"), 0u);

  answer("DELETE subscribers/s1", "{}");
  tapAction(2);
  ui.pressAlertButton(0);
  ASSERT_TRUE(until([&] { return !left.empty(); }));
  // The unfollow notification carries the section's id as a string, unlike the follow
  // notification, which carries the section object.
  EXPECT_EQ(left[0], Value("s1"));
  EXPECT_EQ(centre()->sectionInfo()->info.role, 0);
  EXPECT_EQ(toasts(), std::vector<std::string>{text(Home::kUnfollowSuccessKey)});
  ui.runAnimations();
  EXPECT_EQ(home->drawerController()->drawerState(), BXWDrawerController::Closed);
  // Role 0 and a visible follow button meet the bar's conditions again, so it must return without
  // the test reloading the table.
  EXPECT_TRUE(table()->footerView(0)) << "the follow bar is back";

  openDrawer();
  EXPECT_EQ(actionRows(), 2);
  EXPECT_EQ(userRow()->userRoleLabel()->text(), text("ForumCommon.Role.NoMember"));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(SectionDrawerTest, AFailedOrOfflineUnfollowLeavesTheDrawerOpen) {
  settings(false, false);
  openLoaded(sectionJSON(0, 3), postsJSON({"p0"}));
  answer("DELETE subscribers/s1", R"({"code": "FORUM/NOPE", "message": "refused"})", 403);
  openDrawer();
  tapAction(2);
  ui.pressAlertButton(0);
  // The refusal is shown over the drawer, not over the centre page, so toasts() would not find it.
  ASSERT_TRUE(until([&] { return !plat::ProgressHUD::allHUDsForView(drawerPage()->view()).empty(); }));
  ui.runAnimations();
  EXPECT_EQ(home->drawerController()->drawerState(), BXWDrawerController::Open);
  EXPECT_EQ(centre()->sectionInfo()->info.role, 3);

  // The offline half calls the centre page directly. Without a network the call ends quietly:
  // neither callback runs and the server receives nothing.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  server.clearRequests();
  bool called = false;
  centre()->cancelFollow(
      "s1", [&](bool) { called = true; }, [&](const plat::Error&) { called = true; });
  ui.settle();
  EXPECT_FALSE(called);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(SectionDrawerTest, TheUserRowShowsTheReaderAndItsAvatarRaisesTheAvatarEvent) {
  auto& factory = plat::ClassFactory::shared();
  // The listener is registered under the class name that the declarations give for "t.avatar". The
  // registration, configuration and declarations all come before the container is initialized,
  // because it builds the component from them.
  factory.registerClass<AvatarListener>("TestAvatarListener");
  f.writeConfig(R"({"stage": "release", "env": 5})");
  f.writeDeclarations(R"([{"component": {"namespace": "t", "name": "avatar"}, "ios": "TestAvatarListener"}])",
                      R"([{"component": {"namespace": "t", "name": "avatar"},
             "event": [{"name": "onClickAvatar", "handlers": [
                 {"component": {"namespace": "t", "name": "avatar"}, "handler": "avatar", "sync": 1}]}]}])");
  const auto container = KQPWendel::instance();
  container->initialize();
  auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
  // The component queue must finish before the listener is looked up.
  ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
  const auto listener = std::dynamic_pointer_cast<AvatarListener>(container->getComponent("t.avatar"));
  ASSERT_TRUE(listener);

  openLoaded(sectionJSON(0, 1), postsJSON({"p0"}));
  openDrawer();
  const auto row = userRow();
  ASSERT_TRUE(row);
  // The avatar sits 10 points inside its backing on every side: 95 + 10 = 105, 50 + 10 = 60 and 88
  // - 20 = 68. The backing ends at 138, the name follows 10 points lower at 148, and the line lies
  // 20 points below the name's end at 168.
  EXPECT_EQ(row->avartarBackImageView()->frame(), (plat::Rect{95, 50, 88, 88}));
  EXPECT_EQ(row->avartarView()->frame(), (plat::Rect{105, 60, 68, 68}));
  EXPECT_EQ(row->userNameLabel()->frame(), (plat::Rect{70, 148, 80, 20}));
  EXPECT_EQ(row->lineImageView()->frame(), (plat::Rect{15, 188, kWidth, 1}));
  const std::string owner = text("ForumCommon.Role.Owner");
  // The expected width is measured with the label's own font, so the check holds for whatever the
  // localized text is. The badge behind it starts 2 points further left and is 10 points wider
  // than the text.
  const double width = plat::TextMetrics::width(owner, row->userRoleLabel()->font());
  EXPECT_EQ(row->userRoleLabel()->frame(), (plat::Rect{167, 148, width, 20}));
  EXPECT_EQ(row->userRoleImageView()->frame(), (plat::Rect{165, 148, width + 10, 20}));

  // A tap on the row beside the avatar does nothing; one on the avatar raises the event.
  drawerPage()->tableView()->userSelectRow({0, 0});
  ui.settle();
  EXPECT_TRUE(listener->calls.empty());
  ASSERT_TRUE(ui.tap(row->avatarButton())) << ui.lastFailure();
  ui.settle();
  ASSERT_EQ(listener->calls.size(), 1u);
  // The uid is passed as a string, not as a number.
  EXPECT_EQ(listener->calls[0].second["uid"], Value("1001"));
  // The event names the centre page as its source, although the tapped row belongs to the drawer.
  EXPECT_EQ(listener->calls[0].first["KEY_CMP_SRC_CONTROLLER"].as<plat::ViewController>(), centre());
  EXPECT_EQ(home->drawerController()->drawerState(), BXWDrawerController::Open);
  // The tap leaves the drawer open but clears this flag, which affects how the system bar is
  // treated when the drawer next appears.
  EXPECT_FALSE(drawerPage()->isNextNavHidden());
}

TEST_F(SectionDrawerTest, TheInformationAndMemberPagesGetTheSectionAndTheDrawerCloses) {
  settings(false, false);
  openLoaded(sectionJSON(0, 3), postsJSON({"p0"}));
  openDrawer();
  tapAction(0);
  ui.runAnimations();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "SectionInfoViewController");
  EXPECT_EQ(opened[0]->arguments["teamId"], Value("s1"));
  // The drawer passes an empty sectionName and identifies the section by its id, whereas the
  // header row on the home page passes the name too.
  EXPECT_EQ(opened[0]->arguments["sectionName"], Value(""));
  // The home page had hidden the bar, and the opened page is told so.
  EXPECT_TRUE(opened[0]->arguments["isBeforeNavHidden"].boolValue());
  EXPECT_TRUE(opened[0]->hidesBottomBarWhenPushed());
  EXPECT_EQ(navigation->topViewController(), opened[0]);
  EXPECT_EQ(home->drawerController()->drawerState(), BXWDrawerController::Closed);
  // The information page shows the system bar itself: the drawer leaves it shown.
  EXPECT_FALSE(navigation->isNavigationBarHidden());

  // Going back must hide the bar again, since the home page draws its own header. The list of
  // opened pages keeps growing, so the member page below is the second entry.
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  openDrawer();
  tapAction(1);
  ui.runAnimations();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]->className(), "SectionMemberListViewController");
  EXPECT_EQ(opened[1]->arguments["sectionId"], Value("s1"));
}

TEST_F(SectionDrawerTest, OpeningTheDrawerHidesTheSystemBarByTheRulesOfTheStack) {
  // Opened over a page that hides the bar itself: nothing changes on appearing.
  answer(kSection, sectionJSON(0, 3));
  answer(kPosts, postsJSON({"p0"}));
  // The stack is built by hand instead of with openLoaded because the bar has to be hidden before
  // the home page is pushed. The home page and the drawer must both report that earlier state.
  root = std::make_shared<OpenedPage>("Root", plat::Value());
  navigation = ui.showInNavigation(root);
  navigation->setNavigationBarHidden(true, false);
  home = std::make_shared<SectionHomePageViewController>("s1");
  home->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(home, false);
  ASSERT_TRUE(until([&] { return centre()->scopePostArray() != nullptr; }));
  EXPECT_TRUE(home->isBeforeNavHidden());
  EXPECT_TRUE(drawerPage()->isBeforeNavHidden());
  const auto before = navigation->navigationBarChanges().size();
  openDrawer();
  // A bar change holds the hidden state first and whether it was animated second. The bar was
  // already hidden here, so it is hidden again without animation.
  EXPECT_EQ(navigation->navigationBarChanges().back(), (plat::NavigationController::BarChange{true, false}));
  home->drawerController()->close();
  ui.runAnimations();
  EXPECT_GT(navigation->navigationBarChanges().size(), before);
  EXPECT_TRUE(navigation->isNavigationBarHidden()) << "closing the drawer leaves the bar as it is";
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_TRUE(navigation->isNavigationBarHidden()) << "the page below hid the bar itself";
}

TEST_F(SectionDrawerTest, TheDrawerHidesTheSystemBarOnAppearingByTheStackAndBothFlags) {
  struct Case {
    bool alone;         // the home page is the root of its stack
    bool barWasHidden;  // the page below hid the bar (isBeforeNavHidden)
    bool nextShown;     // the drawer's last action left the bar to the next page (isNextNavHidden NO)
    std::optional<plat::NavigationController::BarChange> expected;
  };
  using Change = plat::NavigationController::BarChange;
  // Opening the drawer hides the bar in every case but the first, where the page is alone on its
  // stack, the bar was already hidden and no action left it to the next page. The change is
  // animated exactly when the bar was not hidden before: a shown bar gives {true, true}, a hidden
  // one {true, false}.
  for (const Case& c :
       {Case{true, true, false, std::nullopt}, Case{true, true, true, Change{true, false}},
        Case{true, false, false, Change{true, true}}, Case{false, false, true, Change{true, true}},
        Case{false, true, false, Change{true, false}}, Case{false, false, false, Change{true, true}}}) {
    SCOPED_TRACE(testing::Message() << c.alone << c.barWasHidden << c.nextShown);
    answer(kSection, sectionJSON(0, 3));
    answer(kPosts, postsJSON({"p0"}));
    home = std::make_shared<SectionHomePageViewController>("s1");
    home->setHidesBottomBarWhenPushed(true);
    if (c.alone) {
      navigation = std::make_shared<plat::NavigationController>();
      // The bar's state is set before the home page enters the stack, because that earlier state
      // is what isBeforeNavHidden reports.
      navigation->setNavigationBarHidden(c.barWasHidden, false);
      navigation->setViewControllers({home});
      ui.show(navigation);
    } else {
      root = std::make_shared<OpenedPage>("Root", plat::Value());
      navigation = ui.showInNavigation(root);
      navigation->setNavigationBarHidden(c.barWasHidden, false);
      navigation->pushViewController(home, false);
    }
    ASSERT_TRUE(until([&] { return centre()->scopePostArray() != nullptr; }));
    ASSERT_EQ(drawerPage()->isBeforeNavHidden(), c.barWasHidden);
    if (c.nextShown) {
      openDrawer();
      // The avatar action is used because it clears isNextNavHidden without putting another page
      // on the stack, so the case changes the flag and nothing else. The drawer is then closed so
      // that it can appear a second time.
      drawerPage()->touchAvatar(nullptr);
      home->drawerController()->close();
      ui.runAnimations();
      ASSERT_FALSE(drawerPage()->isNextNavHidden());
    }
    // This is a copy taken before the opening, while the list read afterwards is the live one. The
    // entry at index before.size() is therefore the first change the opening caused; with 3
    // earlier changes it is after[3].
    const auto before = navigation->navigationBarChanges();
    openDrawer();
    const auto& after = navigation->navigationBarChanges();
    if (c.expected) {
      ASSERT_GT(after.size(), before.size());
      EXPECT_EQ(after[before.size()], *c.expected);
    } else {
      EXPECT_EQ(after.size(), before.size());
    }
    EXPECT_TRUE(drawerPage()->isNextNavHidden()) << "set again once the drawer has appeared";
    home->drawerController()->close();
    ui.runAnimations();
    // The window is emptied so that the next case starts with a new stack and not with this one
    // still on screen.
    window->setRootViewController(nullptr);
    ui.settle();
  }
}

}  // namespace
