// The tab shell and its handler: building the tabs, the selected tab, badges per page name and
// after an edit, the suspend button per level, sign-in again, and what start-up sends.
#include <gtest/gtest.h>

#include "components/main/KQPBaseTabBarController.h"
#include "components/main/KQPDraggableBadgeView.h"
#include "components/main/KQPMainContainerHandler.h"
#include "components/main/KQPTabConfigDb.h"
#include "components/main/ShellFixture.h"
#include "components/main/SuspendButton.h"
#include "container/KQPPerformance.h"
#include "platform/notify/NotificationCenter.h"

namespace {

using Strings = std::vector<std::string>;

// The message is optional because dot marks, type 1, do not use it.
KQPBadgeStatusPtr status(bool visible, unsigned type, const std::string& message = "") {
  auto s = std::make_shared<KQPBadgeStatus>();
  s->setVisible(visible);
  s->setType(type);
  s->setMessage(message);
  return s;
}

// The helpers read a badge as a person sees it: a missing or hidden one counts as no badge.
class MainShell : public ShellTest {
 protected:
  // The number badge of tab `i` when it shows, else "".
  static std::string numberOn(const KQPMainContainerViewController& shell, std::size_t i) {
    const auto& views = shell.badgeViewsForText();
    // The list may be shorter than the tabs and may hold null for a tab that never had a badge, so
    // both are checked before use.
    if (i >= views.size() || !views[i] || views[i]->isHidden()) return "";
    return views[i]->frontView()->text();
  }
  static bool dotOn(const KQPMainContainerViewController& shell, std::size_t i) {
    const auto& views = shell.badgeViewsForNotify();
    return i < views.size() && views[i] && !views[i]->isHidden();
  }
  void change(const std::string& page, const KQPBadgeStatusPtr& s) {
    // The listener belongs to the living shell and is null once the shell is gone. A failed
    // assertion here leaves this helper, not the calling test.
    auto listener = mainComponent()->listener();
    ASSERT_TRUE(listener);
    listener->onChange(page, s);
    // The shell applies a change later than the call, so the badges are read after settling.
    settle();
  }
};

TEST_F(MainShell, TabsSkipMissingComponentsAndTheDefaultIndexCountsOnlyExistingTabs) {
  // The second entry names a component that is not declared, so it must vanish instead of leaving
  // an empty tab.
  writeTabs("{\"items\": [" + tab("a") + R"(, {"text": "gone", "page": "cmp://t.none/x"},)" + tab("b") + "," +
            tab("c") + "," + tab("d") + "," + tab("e") + "]}");
  start(
      R"([{"name": "default_tab_index", "value": 2}, {"name": "tabbar_item_text_color", "value": "#112233"}])");
  auto shell = showShell();
  EXPECT_EQ(tabTitles(*shell), (Strings{"a", "b", "c", "d", "e"}));
  // Counted among the existing tabs, index 2 is c. Counted in the file with the missing entry
  // included, it would be b.
  EXPECT_EQ(shell->selectedIndex(), 2u);
  EXPECT_EQ(shell->handler()->validItems().size(), 5u);
  const auto& item = shell->viewControllers()[0]->tabBarItem();
  EXPECT_EQ(item.title(), "a");
  EXPECT_EQ(item.titleColor(), plat::Color::rgb255(0x11, 0x22, 0x33));
  auto nav = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell->viewControllers()[0]);
  ASSERT_TRUE(nav);
  // The handler has to be the delegate of each tab's navigation controller, checked here on the
  // first, to learn of pushes and pops.
  EXPECT_EQ(nav->kqpBaseDelegate(), shell->handler());
}

TEST_F(MainShell, AnEmptyConfigurationLeavesAShellWithoutTabs) {
  // One text is valid but lists no tabs and the other cannot be parsed. Both must end in a usable
  // shell and a logged error.
  for (const std::string json : {R"({"items": []})", "not json"}) {
    writeTabs(json);
    // The container of the previous pass would keep its configuration, so it is dropped before
    // starting again.
    KQPWendel::resetInstance();
    start();
    auto shell = showShell();
    EXPECT_TRUE(shell->viewControllers().empty()) << json;
    EXPECT_TRUE(f.log.contains(kqplog::Error, "KQPMainContainerException")) << json;
  }
}

TEST_F(MainShell, StartUpAsksForTheUpdateCheckAndRecordsItsTagsOncePerProcess) {
  writeTabs("{\"items\": [" + tab("a") + "]}");
  start();
  // The "/" measurement is opened by hand here, so that the shell has one to record.
  kqpperf::start("/");
  auto first = showShell();
  ASSERT_EQ(recorder()->names(), (Strings{"start", "update"})) << "the badge start signal follows the build";
  // The names were asserted as start, then update, so index 1 is the update request.
  const auto& update = recorder()->events[1].param;
  EXPECT_EQ(update, plat::Value::dictionary({{"show_status", false}, {"is_auto_check_update", true}}));
  // The flag has to be a real boolean and not the number 0.
  EXPECT_TRUE(update["show_status"].isBool());

  auto second = showShell();
  // The update request is repeated for each shell, while the tags below are recorded for the first
  // one alone.
  EXPECT_EQ(recorder()->count("update"), 2);
  const auto tags = kqpperf::recordedTags();
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "/maincontainer"), 1);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "/"), 1);
}

TEST_F(MainShell, BadgesFollowPageNames) {
  // The first and third tab share the page name chat_list and differ in their query, which is not
  // part of the name.
  writeTabs("{\"items\": [" + tab("chat_list") + "," + tab("me") +
            R"(, {"text": "again", "page": "cmp://t.pages/chat_list?second=1"}]})");
  start();
  auto shell = showShell();
  ASSERT_EQ(shell->viewControllers().size(), 3u);

  // 120 is above 99 and shows as the shortened text.
  change("chat_list", status(true, 0, "120"));
  EXPECT_EQ(numberOn(*shell, 0), "99+");
  EXPECT_EQ(numberOn(*shell, 2), "") << "only the first tab with the page name gets marks";
  // A message without a leading number counts as 0, which removes the badge shown before.
  change("chat_list", status(true, 0, "letters"));
  EXPECT_EQ(numberOn(*shell, 0), "");

  change("me", status(true, 1));
  EXPECT_TRUE(dotOn(*shell, 1));
  const double w = shell->tabBar()->frame().size.width;
  // With three tabs, w / 3 * 2 is the right edge of the second one, and the dot starts 22 points
  // before it. At a width of 375 that is 250 - 22 = 228.
  EXPECT_EQ(shell->badgeViewsForNotify()[1]->frame(), (plat::Rect{w / 3 * 2 - 22, 7, 10, 10}));
  change("me", status(false, 1));
  EXPECT_FALSE(dotOn(*shell, 1));

  // No tab has this page name, so there is nothing to draw, but the status must still be stored.
  change("weiboSquareList", status(true, 1));
  EXPECT_TRUE(shell->handler()->badgeStatusDic().count("weiboSquareList")) << "kept for a later tab";
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_FALSE(dotOn(*shell, i)) << i;

  // Released with its shell: the provider's listener is gone.
  window->setRootViewController(nullptr);
  // The window's reference was dropped just above and this is the test's own. The listener can go
  // only when nothing else holds the shell.
  shell.reset();
  settle();
  EXPECT_FALSE(mainComponent()->listener());
}

TEST_F(MainShell, TouchingANumberBadgeSelectsItsTab) {
  writeTabs("{\"items\": [" + tab("a") + "," + tab("b") + "," + tab("c") + "]}");
  start();
  auto shell = showShell();
  // The page lies inside the third tab's navigation controller and is not itself a tab, so
  // setBadgeValue has to find the tab from it.
  auto page =
      std::dynamic_pointer_cast<plat::NavigationController>(shell->viewControllers()[2])->topViewController();
  shell->setBadgeValue(4, page);  // through the page's navigation controller
  ASSERT_EQ(numberOn(*shell, 2), "4");
  const auto& badge = shell->badgeViewsForText()[2];
  // The badge is tied to the tab's navigation controller, not to the page that was passed in.
  EXPECT_EQ(badge->currentViewController(), shell->viewControllers()[2]);
  EXPECT_EQ(badge->badgePositionAdjustment().y, -10);
  // The badge covers part of the tab button and takes the touch itself, so it has to pass the
  // selection on.
  ASSERT_TRUE(ui.tap(badge)) << ui.lastFailure();
  EXPECT_EQ(shell->selectedIndex(), 2u);
  EXPECT_EQ(numberOn(*shell, 2), "4") << "a tap with no agreeing answer keeps the badge";
  // 0 hides the badge but keeps the object, so its position can still be read below.
  shell->setBadgeValue(0, page);
  EXPECT_EQ(numberOn(*shell, 2), "");
  EXPECT_EQ(badge->badgePositionAdjustment().y, -10) << "a value of 0 keeps the last adjustment";
}

TEST_F(MainShell, AfterAnEditTheTabsAreRebuiltTheSourceTabSelectedAndMarksFollowTheirPages) {
  writeTabs("{\"items\": [" + tab("chat_list") + "," + tab("b") + "," + tab("c") + "], \"options\": [" +
            tab("d") + "]}");
  start(R"([{"name": "default_tab_index", "value": 1}])");
  auto shell = showShell(true);
  // Two marks are set before the edit: one on a visible tab and one for d, which is only on offer
  // and so is merely stored.
  change("chat_list", status(true, 0, "5"));
  change("d", status(true, 1));
  ASSERT_EQ(numberOn(*shell, 0), "5");

  // What the editor saves and posts.
  KQPTabBarService::Items edited;
  // The new order moves chat_list from index 0 to 3 and turns d into a tab at index 2.
  for (const auto& page : {"b", "c", "d", "chat_list"})
    edited.push_back(*KQPTabItemInfo::fromJSON(plat::Value::fromJSON(tab(page))));
  // Saving comes before the notification, because the rebuild takes its tabs from the store.
  EXPECT_TRUE(KQPTabConfigDb().saveSelectedItemWithItemArray(edited));
  // The notification carries the address of the tab the editor was opened from.
  plat::NotificationCenter::defaultCenter()->post(KQPTabBarItemHadEditedNotification, "cmp://t.pages/c");
  settle();

  EXPECT_EQ(tabTitles(*shell), (Strings{"b", "c", "d", "chat_list"}));
  EXPECT_EQ(shell->selectedIndex(), 1u) << "the source tab, not the default index";
  EXPECT_EQ(numberOn(*shell, 3), "5");
  // Index 0 now belongs to b; a 5 here would mean that marks stick to positions instead of pages.
  EXPECT_EQ(numberOn(*shell, 0), "");
  EXPECT_TRUE(dotOn(*shell, 2)) << "a page that had no tab shows its stored mark";
  // One start signal belongs to the first build and one to the rebuild, so that providers send
  // their badges again.
  EXPECT_EQ(recorder()->count("start"), 2);
}

TEST_F(MainShell, SuspendButtonShowsOnlyOnTheFirstLevelOfATab) {
  writeTabs("{\"items\": [" + tab("a") + "," + tab("b") + "]}");
  start();
  auto shell = showShell();
  auto floating = std::make_shared<plat::View>(plat::Rect{20, 400, 50, 50});
  shell->showSuspendButtonWithSuspendView(floating);
  // Giving the view and wishing it shown are separate calls. The wish is remembered and combined
  // with the level of the current tab.
  shell->showSuspendButton(true);
  EXPECT_EQ(floating->superview(), shell->view());
  EXPECT_FALSE(floating->isHidden());

  auto nav = std::dynamic_pointer_cast<plat::NavigationController>(shell->selectedViewController());
  // A second page on the stack hides the button although the wish is still true.
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  settle();
  EXPECT_TRUE(floating->isHidden());
  nav->popViewController(false);
  settle();
  EXPECT_FALSE(floating->isHidden());

  // With the wish withdrawn, returning to the first level must not bring the button back.
  shell->showSuspendButton(false);
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  nav->popViewController(false);
  settle();
  EXPECT_TRUE(floating->isHidden()) << "the owner's wish holds";
  EXPECT_EQ(shell->suspendButton()->suspendButtonMoveToEdgeStyle(), 1);
}

TEST_F(MainShell, TappingTheSelectedTabAgainTellsItsPage) {
  writeTabs("{\"items\": [" + tab("listen") + "," + tab("b") + "]}");
  start();
  auto shell = showShell();
  auto nav = std::dynamic_pointer_cast<plat::NavigationController>(shell->viewControllers()[0]);
  auto page = std::dynamic_pointer_cast<ListeningPage>(nav->topViewController());
  ASSERT_TRUE(page);
  ASSERT_TRUE(ui.tap(shell->tabBar()->buttonAt(1))) << ui.lastFailure();
  // The first tap moves to b, so that the next one is a real change of tab.
  EXPECT_EQ(shell->currentSelectedCtrlIndex(), 1u);
  ASSERT_TRUE(ui.tap(shell->tabBar()->buttonAt(0))) << ui.lastFailure();
  EXPECT_TRUE(page->clicks.empty()) << "selecting another tab tells nothing";
  // The first tab is already selected now, so this tap is the repeat that its page is told about,
  // exactly once.
  ASSERT_TRUE(ui.tap(shell->tabBar()->buttonAt(0))) << ui.lastFailure();
  EXPECT_EQ(page->clicks, std::vector<bool>{true});
}

TEST_F(MainShell, SignInAgainSendsOneSignOutAndShowsOneAlert) {
  writeTabs("{\"items\": [" + tab("a") + "]}");
  start();
  // The notice comes once the session ended: nobody is signed in.
  std::uint64_t signedIn = 0;
  // The provider captures a local variable by reference, so it must be removed before the test
  // returns.
  KQPMainContainerViewController::setCurrentUserIdProvider([&] { return signedIn; });
  auto shell = showShell();
  auto center = plat::NotificationCenter::defaultCenter();
  // The user id is the largest unsigned 64-bit value. It fits neither a signed integer nor a
  // double exactly, so a lossy conversion on the way would show.
  const auto notice = [&] {
    center->post(KQPMainContainerViewController::kReloginNotification, plat::Value(),
                 plat::Value::dictionary({{KQPMainContainerViewController::kSignedOutUserKey,
                                           plat::Value(18446744073709551615ull)}}));
  };
  // Read after someone signed in again: it is not his, and the shell neither signs him out nor
  // shows the alert.
  notice();
  // The notice has been posted but not handled yet. Changing the user here means that the shell
  // sees somebody signed in when it gets to it.
  signedIn = 7;
  settle();
  EXPECT_EQ(recorder()->count("logout"), 0);
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_FALSE(shell->alertView());
  signedIn = 0;

  // Both notices are waiting before either is handled, which must still give one sign-out.
  notice();
  notice();
  settle();
  EXPECT_EQ(recorder()->count("logout"), 1);
  for (const auto& e : recorder()->events)
    if (e.name == "logout") {
      // The sign-out names the user from the notice, since the provider now answers 0.
      EXPECT_EQ(e.param["UCCLoginUserKey"].unsignedLongLongValue(), 18446744073709551615ull);
    }
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttons.size(), 1u);
  EXPECT_TRUE(shell->alertView());
  notice();
  settle();
  EXPECT_EQ(recorder()->count("logout"), 1) << "a shell that keeps its alert sends nothing more";
  // Removes the provider, which refers to a local variable of this test.
  KQPMainContainerViewController::setCurrentUserIdProvider(nullptr);
}

}  // namespace

namespace {

TEST_F(ShellTest, TextsComeFromTheComponentBundleElseFromTheResourcesFolder) {
  // At this point the strings file in the resources folder is the only one written, so it is the
  // fallback that answers.
  f.write("Base.lproj/Localizable.strings", R"("KQPMainContainerViewController_sure" = "outer";)");
  EXPECT_EQ(kqpmaincomponent_localizedString("KQPMainContainerViewController_sure"), "outer");
  // An unknown key comes back unchanged, so a missing text is visible rather than empty.
  EXPECT_EQ(kqpmaincomponent_localizedString("no_such_key"), "no_such_key");

  // The component bundle appears after the first lookup and holds a different text for the same
  // key, which tells the two sources apart.
  f.write("KQPMainComponentBundle.bundle/Base.lproj/Localizable.strings",
          R"("KQPMainContainerViewController_sure" = "inner";)");
  EXPECT_EQ(kqpmaincomponent_localizedString("KQPMainContainerViewController_sure"), "outer")
      << "found once per process";
  // Forgets the remembered place, so the next lookup searches again and prefers the bundle over
  // the folder.
  kqpmaincomponent_resetResourceBundle();
  EXPECT_EQ(kqpmaincomponent_localizedString("KQPMainContainerViewController_sure"), "inner");
}

}  // namespace
