// Alice, signed in to the app as main starts it on the development backend, opens her study tabs
// and taps "我的": the mine screen shows inside the study shell with its tab bar, and the drawer's
// "我的" row brings her back there, the tab bar still under her thumb.

#include <gtest/gtest.h>

#include "app/MainShellFixture.h"
#include "appframework/DrawerContainer.h"
#include "appframework/Routine.h"
#include "container/KQPBaseNavigationController.h"
#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/shell/LeftSideDrawerViewController.h"
#include "elearning/shell/RZMainTabViewController.h"
#include "elearning/shell/StudyTabsHost.h"
#include "platform/ui/TabBar.h"
#include "support/ui/UIDriver.h"

namespace {

class KQPElearningMine : public MainShell {
 protected:
  void SetUp() override {
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
    ASSERT_NO_FATAL_FAILURE(signInAsAlice());
  }
  // What a person waits for before the next tap: the answers to what the page asked (once the
  // train list is in, the drawer shows the course tab), then the page's animations and timers.
  void settle(UIDriver& ui) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(waitForAnswers(ui, [] { return appfw::Routine::transfersInFlight() == 0; }));
      time.advance(std::chrono::seconds(1));
    }
    ui.settle();
  }
  // The tab bar is on screen, inside the window and tappable.
  static void expectTabBarShown(UIDriver& ui, const std::shared_ptr<RZMainTabViewController>& tabs) {
    const auto bar = tabs->tabBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isHidden()) << ui.describe();
    EXPECT_TRUE(bar->window()) << ui.describe();
    const auto inWindow = bar->convertRectTo(bar->bounds(), nullptr);
    EXPECT_GT(inWindow.height(), 0);
    EXPECT_LE(inWindow.maxY(), bar->window()->bounds().maxY() + 0.5) << inWindow;
    std::string why;
    EXPECT_TRUE(ui.canTap(bar->buttonAt(0), &why)) << why;
  }
};

TEST_F(KQPElearningMine, TheMineScreenKeepsTheStudyShellsTabBar) {
  UIDriver ui(delegate->window());
  const auto tab = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  ASSERT_TRUE(tab) << stack();
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(tab->topViewController())}}),
      "cmp://com.jw.zuq.elearning/studyTabs");
  settle(ui);
  const auto host = std::dynamic_pointer_cast<StudyTabsHost>(tab->topViewController());
  ASSERT_TRUE(host) << stack();
  const auto drawerShell = std::dynamic_pointer_cast<appfw::DrawerContainer>(host->shell());
  ASSERT_TRUE(drawerShell);
  const auto tabs = std::dynamic_pointer_cast<RZMainTabViewController>(drawerShell->centerViewController());
  ASSERT_TRUE(tabs) << stack();

  // "我的", the last tab.
  const auto& items = tabs->tabBar()->items();
  ASSERT_FALSE(items.empty());
  std::size_t mine = items.size();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->title() == "我的") mine = i;
  ASSERT_LT(mine, items.size()) << ui.describe();
  ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(mine))) << ui.lastFailure();
  settle(ui);
  ASSERT_TRUE(std::dynamic_pointer_cast<MoreSetCtrl>(tabs->selectedViewController())) << stack();
  ASSERT_NO_FATAL_FAILURE(expectTabBarShown(ui, tabs));
  const auto moreView = tabs->selectedViewController()->view();
  EXPECT_TRUE(moreView->window()) << ui.describe();

  // Another tab, then the drawer's "我的": back on the mine tab, with the tab bar.
  ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(0))) << ui.lastFailure();
  settle(ui);
  const auto drawer =
      std::dynamic_pointer_cast<LeftSideDrawerViewController>(drawerShell->leftDrawerViewController());
  ASSERT_TRUE(drawer);
  drawerShell->openDrawerSide(appfw::DrawerSide::Left, false);
  settle(ui);
  drawer->selectLeftDrawerRow(LeftSideDrawerViewController::kSettingRow);
  settle(ui);
  EXPECT_EQ(drawerShell->centerViewController(), tabs) << stack();
  EXPECT_TRUE(std::dynamic_pointer_cast<MoreSetCtrl>(tabs->selectedViewController())) << stack();
  ASSERT_NO_FATAL_FAILURE(expectTabBarShown(ui, tabs));
}

}  // namespace
