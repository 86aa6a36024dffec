// Alice, signed in to the app as main starts it on the development backend, opens her study tabs
// and taps "我的": the mine screen shows inside the study shell with its tab bar, and the drawer's
// "我的" row brings her back there, the tab bar still under her thumb. In two running trains she
// chooses one on 我的培训, and the drawer's rows open that train's screens.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/MainShellFixture.h"
#include "appframework/DrawerContainer.h"
#include "appframework/Routine.h"
#include "container/KQPBaseNavigationController.h"
#include "devbackend/elearning/DevElearningStore.h"
#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/catalogue/screens/MyStudyViewController.h"
#include "elearning/catalogue/screens/TrainTableviewCell.h"
#include "elearning/catalogue/screens/TrainTableviewCtrl.h"
#include "elearning/course/mycourse/MyCourseViewController.h"
#include "elearning/qa/screens/NoteTableviewCtrl.h"
#include "elearning/qa/screens/QACtrl.h"
#include "elearning/shell/LeftSideDrawerViewController.h"
#include "elearning/shell/NotApplyTrainTipView.h"
#include "elearning/shell/RZMainTabViewController.h"
#include "elearning/shell/StudyTabsHost.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainRemindViewController.h"
#include "platform/ui/TabBar.h"
#include "support/ui/UIDriver.h"

namespace {

class KQPElearningMine : public MainShell {
 protected:
  void SetUp() override {
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
    ASSERT_NO_FATAL_FAILURE(signIn());
  }
  virtual void signIn() { signInAsAlice(); }
  // What a person waits for before the next tap: the answers to what the page asked (once the
  // train list is in, the drawer shows the course tab), then three seconds of the page's
  // animations and timers.
  void settle(UIDriver& ui) {
    EXPECT_TRUE(letTimePass(ui, std::chrono::seconds(3)));
    ui.settle();
  }
  // Opens the study tabs over the selected tab; the host, its drawer shell and the tab screen.
  void openStudyTabs(UIDriver& ui) {
    const auto tab =
        std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
    ASSERT_TRUE(tab) << stack();
    KQPWendel::instance()->goPage(
        plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(tab->topViewController())}}),
        "cmp://com.jw.zuq.elearning/studyTabs");
    settle(ui);
    const auto host = std::dynamic_pointer_cast<StudyTabsHost>(tab->topViewController());
    ASSERT_TRUE(host) << stack();
    drawerShell = std::dynamic_pointer_cast<appfw::DrawerContainer>(host->shell());
    ASSERT_TRUE(drawerShell);
    tabs = std::dynamic_pointer_cast<RZMainTabViewController>(drawerShell->centerViewController());
    ASSERT_TRUE(tabs) << stack();
    drawer = std::dynamic_pointer_cast<LeftSideDrawerViewController>(drawerShell->leftDrawerViewController());
    ASSERT_TRUE(drawer);
  }
  std::shared_ptr<appfw::DrawerContainer> drawerShell;
  std::shared_ptr<RZMainTabViewController> tabs;
  std::shared_ptr<LeftSideDrawerViewController> drawer;
  std::shared_ptr<NoteTableviewCtrl> notesTab;

  // Taps 笔记 and waits until its rows are these notes, in this order.
  void expectNotesListed(UIDriver& ui, const std::vector<long long>& ids) {
    for (std::size_t i = 0; i < tabs->viewControllers().size(); ++i)
      if (const auto found = std::dynamic_pointer_cast<NoteTableviewCtrl>(tabs->viewControllers()[i])) {
        notesTab = found;
        ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(i))) << ui.lastFailure();
      }
    ASSERT_TRUE(notesTab) << stack();
    std::vector<long long> shown;
    EXPECT_TRUE(waitForAnswers(
        ui,
        [&] {
          shown.clear();
          const auto& table = notesTab->tableView();
          for (long section = 0; table && section < table->numberOfSections(); ++section)
            for (long row = 0; row < table->numberOfRows(section); ++row)
              if (const auto cell =
                      std::dynamic_pointer_cast<NoteTableViewCell>(table->cellForRow({section, row})))
                shown.push_back(cell->noteId.integerValue());
          return shown == ids;
        }))
        << ::testing::PrintToString(shown) << ui.describe();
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

// My learning from the apps shows one bar, the shell's own: the host's bar is away while it
// shows, the shell's bar leads back, and back on the apps the host's bar is there again.
TEST_F(KQPElearningMine, MyLearningShowsOneBarThatLeadsBack) {
  UIDriver ui(delegate->window());
  const auto tab = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  ASSERT_TRUE(tab) << stack();
  const auto below = tab->topViewController();
  ASSERT_FALSE(tab->isNavigationBarHidden());
  ASSERT_NO_FATAL_FAILURE(openStudyTabs(ui));
  if (drawer->presentedViewController()) drawer->dismissViewController(false);
  settle(ui);
  EXPECT_TRUE(tab->isNavigationBarHidden()) << "the host's bar over the shell's: " << ui.describe();
  const auto courses = std::dynamic_pointer_cast<CenterDrawerViewController>(tabs->selectedViewController());
  ASSERT_TRUE(courses) << stack();
  const auto bar = courses->navigationView();
  ASSERT_TRUE(bar && bar->window()) << ui.describe();
  EXPECT_EQ(bar->convertRectTo(bar->bounds(), nullptr).minY(), 0) << "the shell's bar is at the top";
  // Every tab keeps the one bar, with its way back.
  for (const std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{0}}) {
    ASSERT_LT(i, tabs->viewControllers().size());
    ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(i))) << ui.lastFailure();
    settle(ui);
    EXPECT_TRUE(tab->isNavigationBarHidden()) << "tab " << i << ": " << ui.describe();
    const auto screen = std::dynamic_pointer_cast<CenterDrawerViewController>(tabs->selectedViewController());
    ASSERT_TRUE(screen) << stack();
    EXPECT_TRUE(screen->hostBackButton() && !screen->hostBackButton()->isHidden()) << "tab " << i;
  }
  // The drawer still opens from its button, and the back mark leads back to the apps.
  const auto back = courses->hostBackButton();
  ASSERT_TRUE(back && !back->isHidden()) << ui.describe();
  std::string why;
  ASSERT_TRUE(ui.canTap(back, &why)) << why;
  ASSERT_TRUE(ui.canTap(bar->m_leftBtn(), &why)) << why;
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  settle(ui);
  EXPECT_EQ(tab->topViewController(), below) << stack();
  EXPECT_FALSE(tab->isNavigationBarHidden()) << ui.describe();
}

TEST_F(KQPElearningMine, AChosenTrainIsNamedInTheDrawerWhoseRowsOpenItsScreens) {
  // Alice has joined Classroom observation beside New teacher induction: two running trains.
  {
    auto& store = backend.elearningStore();
    const std::lock_guard lock(store.mutex());
    store.state()["enrolments"]["503"][std::to_string(kAliceUid)] = {
        {"status", DevElearningStore::kEnrolled}, {"at", 0}, {"details", nlohmann::json::object()}};
  }
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openStudyTabs(ui));

  // With no train chosen yet the drawer sends her to 我的培训 to choose one.
  std::shared_ptr<TrainTableviewCtrl> trains;
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    trains = std::dynamic_pointer_cast<TrainTableviewCtrl>(drawer->presentedViewController());
    return trains && trains->trainListModle() && !trains->trainListModle()->contentArray().empty();
  })) << stack();
  settle(ui);
  std::shared_ptr<TrainTableviewCell> observation;
  for (const auto& cell : trains->tableView()->visibleCells())
    if (const auto row = std::dynamic_pointer_cast<TrainTableviewCell>(cell);
        row && !row->trainId.isNull() && row->trainId.longLongValue() == 503)
      observation = row;
  ASSERT_TRUE(observation) << ui.describe();
  ASSERT_TRUE(ui.tap(observation->btnBg())) << ui.lastFailure();
  settle(ui);
  EXPECT_FALSE(drawer->presentedViewController()) << stack();
  ASSERT_TRUE(drawer->train());
  EXPECT_EQ(drawer->train()->TargetId().longLongValue(), 503);

  // The drawer names it, and each train row opens that train's screen, not 我的培训 again.
  drawerShell->openDrawerSide(appfw::DrawerSide::Left, false);
  settle(ui);
  EXPECT_NE(ui.describe().find("Classroom observation"), std::string::npos) << ui.describe();
  EXPECT_EQ(ui.describe().find("暂无培训"), std::string::npos) << ui.describe();
  const auto centre = [&]() -> plat::ViewControllerPtr {
    const auto screen = drawerShell->centerViewController();
    if (const auto tabScreen = std::dynamic_pointer_cast<plat::TabBarController>(screen))
      return tabScreen->selectedViewController();
    return screen;
  };
  const auto openRow = [&](long row) {
    drawerShell->openDrawerSide(appfw::DrawerSide::Left, false);
    settle(ui);
    EXPECT_TRUE(ui.selectRow(drawer->tableView(), 1, row)) << ui.lastFailure();
    settle(ui);
    EXPECT_FALSE(drawer->presentedViewController()) << "row " << row << ": " << stack();
    return centre();
  };
  const auto notes =
      std::dynamic_pointer_cast<NoteTableviewCtrl>(openRow(LeftSideDrawerViewController::kNoteRow));
  ASSERT_TRUE(notes) << stack();
  // The notes screen lists the notes of the train studied last.
  EXPECT_EQ(CommonData::sharedInstance()->getLastStudyTargetId().longLongValue(), 503);
  const auto questions = std::dynamic_pointer_cast<QACtrl>(openRow(LeftSideDrawerViewController::kQARow));
  ASSERT_TRUE(questions) << stack();
  EXPECT_EQ(questions->targetId(), "503");
  // The reminders come over the shell with their own bar, its title and the way back to the tabs.
  const auto shellCentre = drawerShell->centerViewController();
  openRow(LeftSideDrawerViewController::kRemindRow);
  const auto host = drawerShell->navigationController();
  ASSERT_TRUE(host) << stack();
  const auto remind = std::dynamic_pointer_cast<TrainRemindViewController>(host->topViewController());
  ASSERT_TRUE(remind) << stack();
  EXPECT_EQ(remind->targetId().longLongValue(), 503);
  EXPECT_EQ(drawerShell->centerViewController(), shellCentre) << stack();
  EXPECT_FALSE(placesOf(delegate->window(), "培训提醒").empty()) << ui.describe();
  host->popViewController(false);
  settle(ui);
  ASSERT_EQ(host->topViewController().get(), drawerShell->parentViewController()) << stack();
  const auto courses =
      std::dynamic_pointer_cast<MyCourseViewController>(openRow(LeftSideDrawerViewController::kCourseRow));
  ASSERT_TRUE(courses) << stack();
  EXPECT_EQ(courses->targetId(), 503);

  // A tap beside the open drawer, on the screen it pushed aside, closes it and leaves that screen.
  drawerShell->openDrawerSide(appfw::DrawerSide::Left, false);
  settle(ui);
  const auto width = drawerShell->view()->bounds().width();
  ASSERT_GT(width, drawerShell->maximumLeftDrawerWidth() + 20);
  ASSERT_TRUE(ui.press(drawerShell->view(), plat::Point{drawerShell->maximumLeftDrawerWidth() + 20, 300}))
      << ui.lastFailure();
  ui.lift();
  settle(ui);
  EXPECT_FALSE(drawerShell->isOpen()) << ui.describe();
  EXPECT_EQ(centre(), courses) << stack();
}

// Her train's note and the ones she wrote in open courses are all on 笔记, newest first.
TEST_F(KQPElearningMine, TheNotesTabListsHerTrainsNoteAndHerOpenCourseNotes) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openStudyTabs(ui));
  if (drawer->presentedViewController()) drawer->dismissViewController(false);
  ASSERT_NO_FATAL_FAILURE(expectNotesListed(ui, {9804, 9803, 9801}));
}

// Bob is in no train.
class KQPElearningMineWithoutTrains : public KQPElearningMine {
 protected:
  void signIn() override { signInAs("bob", "bob-pass", 1002); }
  void expectMyCoursesSayThereIsNoTrain();
  // The study home on show on its 我的学习 side.
  void expectOwnLearning(const plat::ViewControllerPtr& top) {
    const auto home = std::dynamic_pointer_cast<ZUQStudyVC>(top);
    ASSERT_TRUE(home) << stack();
    const auto mine = std::dynamic_pointer_cast<MyStudyViewController>(home->myStudyVC());
    ASSERT_TRUE(mine) << stack();
    EXPECT_FALSE(mine->view()->isHidden());
  }
  std::shared_ptr<MyCourseViewController> courses;
};

TEST_F(KQPElearningMineWithoutTrains, MyCoursesSaysThereIsNoTrain) {
  expectMyCoursesSayThereIsNoTrain();
}

// An open course he opened from the study home is what he studied last: no train of his list.
TEST_F(KQPElearningMineWithoutTrains, MyCoursesSaysThereIsNoTrainAfterAnOpenCourse) {
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(2));
  expectMyCoursesSayThereIsNoTrain();
}

// The tip that says he is in no train leads on to his own learning, where his open courses are:
// on the course tab, and on the 我的培训 its ··· opens.
TEST_F(KQPElearningMineWithoutTrains, MyCoursesLeadToHisOwnLearning) {
  ASSERT_NO_FATAL_FAILURE(expectMyCoursesSayThereIsNoTrain());
  UIDriver ui(delegate->window());
  const auto tip = std::dynamic_pointer_cast<NotApplyTrainTipView>(courses->notApplyTrainTipView());
  ASSERT_TRUE(tip);
  const auto label = tip->labelTip();
  ASSERT_EQ(label->links().size(), 1u) << label->text();
  // His finger on the link's line, the tip's second.
  const plat::Size size = label->frame().size;
  ASSERT_TRUE(ui.press(label, plat::Point{size.width / 2, size.height / 2 + 8})) << ui.lastFailure();
  ui.lift();
  settle(ui);
  const auto nav = courses->navigationController();
  ASSERT_TRUE(nav) << stack();
  expectOwnLearning(nav->topViewController());
  nav->popViewController(false);
  settle(ui);

  ASSERT_TRUE(ui.tap(courses->navigationView()->m_rightBtn())) << ui.lastFailure();
  settle(ui);
  const auto trains = std::dynamic_pointer_cast<TrainTableviewCtrl>(nav->topViewController());
  ASSERT_TRUE(trains) << stack();
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    return trains->contentString().find("我的学习") != std::string::npos;
  })) << trains->contentString();
  EXPECT_FALSE(trains->topBgView()->isHidden()) << ui.describe();
  ASSERT_TRUE(trains->tipsView()->clickElement("a"));
  settle(ui);
  expectOwnLearning(nav->topViewController());
}

// 我的培训 that the drawer shows him as the shell opens leads there too, over the shell.
TEST_F(KQPElearningMineWithoutTrains, TheTrainListTheDrawerShowsLeadsToHisOwnLearning) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openStudyTabs(ui));
  const auto trains = std::dynamic_pointer_cast<TrainTableviewCtrl>(drawer->presentedViewController());
  ASSERT_TRUE(trains) << stack();
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    return trains->contentString().find("我的学习") != std::string::npos;
  })) << trains->contentString();
  ASSERT_TRUE(trains->tipsView()->clickElement("a"));
  settle(ui);
  EXPECT_FALSE(drawer->presentedViewController()) << stack();
  const auto nav = drawerShell->navigationController();
  ASSERT_TRUE(nav) << stack();
  expectOwnLearning(nav->topViewController());
}

// The note he wrote in an open course is on his 笔记 tab, whatever he studied last.
TEST_F(KQPElearningMineWithoutTrains, HisOpenCourseNoteIsOnTheNotesTab) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openStudyTabs(ui));
  if (drawer->presentedViewController()) drawer->dismissViewController(false);
  ASSERT_NO_FATAL_FAILURE(expectNotesListed(ui, {9802}));
  EXPECT_TRUE(notesTab->notApplyTrainTipView()->isHidden()) << ui.describe();
}

// He has no reminders: the empty page says so under a picture that is not the unread mark.
TEST_F(KQPElearningMineWithoutTrains, HisEmptyRemindersShowNoUnreadMark) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openStudyTabs(ui));
  if (drawer->presentedViewController()) drawer->dismissViewController(false);
  std::shared_ptr<MoreSetCtrl> mine;
  for (std::size_t i = 0; i < tabs->viewControllers().size(); ++i)
    if (const auto found = std::dynamic_pointer_cast<MoreSetCtrl>(tabs->viewControllers()[i])) {
      mine = found;
      tabs->setSelectedIndex(i);
    }
  ASSERT_TRUE(mine) << stack();
  settle(ui);
  ASSERT_TRUE(ui.selectRow(mine->tableView(), 0, MoreSetCtrl::kRemindRow)) << ui.lastFailure();
  settle(ui);
  std::shared_ptr<TrainRemindViewController> remind;
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    const auto nav = mine->navigationController();
    remind = std::dynamic_pointer_cast<TrainRemindViewController>(nav ? nav->topViewController() : nullptr);
    return remind && remind->remindEmptyView() && !remind->remindEmptyView()->isHidden() &&
           !appfw::Routine::transfersInFlight();
  })) << stack();
  settle(ui);
  EXPECT_TRUE(remind->remindEmptyView()->isVisibleOnScreen()) << ui.describe();
  EXPECT_EQ(remind->remindEmptyView()->textLab()->text(), "暂无消息提醒");
  const plat::Image picture = remind->remindEmptyView()->emptyImgView()->image();
  ASSERT_FALSE(picture.pixels().empty()) << "the shipped picture is shown";
  // The unread mark's colour, from the middle of the rows' own mark.
  const plat::Image mark = imageFrombundle("common_remind_red");
  const auto unread = mark.pixelAt(static_cast<int>(mark.width() * mark.scale() / 2),
                                   static_cast<int>(mark.height() * mark.scale() / 2));
  ASSERT_GT(unread[3], 200);
  long marked = 0;
  const int w = static_cast<int>(picture.width() * picture.scale());
  const int h = static_cast<int>(picture.height() * picture.scale());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = picture.pixelAt(x, y);
      if (p[3] > 128 && std::abs(p[0] - unread[0]) < 40 && std::abs(p[1] - unread[1]) < 40 &&
          std::abs(p[2] - unread[2]) < 40)
        ++marked;
    }
  EXPECT_EQ(marked, 0) << "pixels of the unread mark's red in " << picture.name();
}

void KQPElearningMineWithoutTrains::expectMyCoursesSayThereIsNoTrain() {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openStudyTabs(ui));
  std::size_t courseTab = 0;
  for (std::size_t i = 0; i < tabs->viewControllers().size(); ++i)
    if (const auto found = std::dynamic_pointer_cast<MyCourseViewController>(tabs->viewControllers()[i])) {
      courses = found;
      courseTab = i;
    }
  ASSERT_TRUE(courses) << stack();
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    return courses->notApplyTrainTipView() && !courses->notApplyTrainTipView()->isHidden();
  })) << ui.describe();
  // Once 我的培训 that the drawer showed is closed, the course tab itself tells him.
  if (drawer->presentedViewController()) drawer->dismissViewController(false);
  tabs->setSelectedIndex(courseTab);
  settle(ui);
  ASSERT_EQ(tabs->selectedViewController(), courses) << stack();
  const auto tip = courses->notApplyTrainTipView();
  EXPECT_TRUE(tip->isVisibleOnScreen()) << ui.describe();
  EXPECT_NE(ui.describe().find("您还未报名任何培训"), std::string::npos) << ui.describe();
}

}  // namespace
