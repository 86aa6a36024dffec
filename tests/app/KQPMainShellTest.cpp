// The app as main starts it with scripts/run, from the shipped resources against the development
// backend (in-process on 127.0.0.1, through the endpoints file it writes): the first screen is the
// main tab shell, the signed-in user opens a chat from the chat list on its first tab, and the
// e-learning main page from the app list.
#include "app/MainShellFixture.h"
#include "appframework/Message.h"
#include "appframework/Routine.h"
#include "elearning/shell/ZUQStudyVC.h"

namespace {

TEST_F(MainShell, ASignedInUserOpensAChatFromTheFirstTab) {
  launchAsMainDoes();
  ASSERT_TRUE(shell()) << stack();
  EXPECT_EQ(stack(),
            "window: KQPMainContainerViewController\n"
            "  tab 0 \"消息\": KQPBaseNavigationController (selected)\n"
            "    [0] RecentViewController \"消息\"\n"
            "  tab 1 \"通讯录\": KQPBaseNavigationController\n"
            "    [0] AddressBookViewController\n"
            "  tab 2 \"广场\": KQPBaseNavigationController\n"
            "    [0] MicroBlogViewController\n"
            "  tab 3 \"应用\": KQPBaseNavigationController\n"
            "    [0] AppListViewController\n"
            "  tab 4 \"我\": KQPBaseNavigationController\n"
            "    [0] MeViewController\n");

  signInAsAlice();

  // The sign-in made a fresh shell whose first tab is the chat list. Once the friends are in,
  // the IM component's chat address for bob, opened from that list, opens the chat in that tab.
  UIDriver ui(delegate->window());
  ui.settle();
  const auto first =
      std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  ASSERT_TRUE(first);
  const auto recent = std::dynamic_pointer_cast<RecentViewController>(first->topViewController());
  ASSERT_TRUE(recent) << stack();
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(recent)}}),
                                "cmp://zad.av.uvariz.ed/chat?id=1002");
  ui.runAnimations();
  ui.settle();
  ASSERT_EQ(first->viewControllers().size(), 2u) << stack();
  EXPECT_TRUE(std::dynamic_pointer_cast<MessageViewController>(first->topViewController())) << stack();
  const std::string after = stack();
  const auto tab0 = after.find("  tab 0 ");
  const auto tab1 = after.find("  tab 1 ");
  ASSERT_NE(tab0, std::string::npos) << after;
  const std::string firstTab = after.substr(tab0, tab1 - tab0);
  EXPECT_NE(firstTab.find("    [0] RecentViewController"), std::string::npos) << after;
  EXPECT_NE(firstTab.find("    [1] MessageViewController"), std::string::npos) << after;
}

// The app's process ends while alice is signed in and starts again on the same sandbox: the sign-in
// it restores is hers, and IM comes up for her with it, as it did when she signed in.
TEST_F(MainShell, ASignInRestoredAtLaunchBringsIMUpForItsUser) {
  launchAsMainDoes();
  signInAsAlice();
  endTheProcess();
  beginTheProcess();
  delegate = std::make_shared<AppDelegate>();
  launchAsMainDoes();
  ASSERT_TRUE(UCManager::isAuthenticated());
  EXPECT_TRUE(support::runMainUntil(
      support::Pump::Settle,
      [] {
        const auto status = IMSManager::currentManager().imstatus();
        return status == 1 || status == 4;
      },
      std::chrono::seconds(10)))
      << "IM status " << IMSManager::currentManager().imstatus();
  EXPECT_EQ(IMSManager::currentManager().currentUid(), kAliceUid);
}

TEST_F(MainShell, ASignedInLearnerOpensELearningFromTheAppListAndSeesTheStudyHome) {
  launchAsMainDoes();
  signInAsAlice();
  UIDriver ui(delegate->window());
  ui.settle();
  ASSERT_TRUE(shell()) << stack();
  // The app list opens the e-learning main page in its tab, as a tap on its icon does: the
  // study home, on its all-study tab for the configured project.
  shell()->userSelect(3);
  ui.settle();
  const auto tab = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  ASSERT_TRUE(tab);
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(tab->topViewController())}}),
      "cmp://com.jw.zuq.elearning/main");
  ui.settle();
  const auto home = std::dynamic_pointer_cast<ZUQStudyVC>(tab->topViewController());
  ASSERT_TRUE(home) << stack();
  ASSERT_TRUE(home->allStudyVC()) << stack();
  EXPECT_FALSE(home->lastLoginAccountHasChanged());
  // Her check-in reaches the backend, signed as she is signed in.
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle,
      [&] {
        // The clock moves only while no call is on the wire, so none times out on a busy machine.
        if (appfw::Routine::transfersInFlight() == 0) time.advance(std::chrono::milliseconds(10));
        ui.settle();
        return home->modelGetUserId() && appfw::Message::queuedMessages().empty();
      },
      std::chrono::seconds(20)));
}

}  // namespace
