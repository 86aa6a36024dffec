// The side drawer's rows as a learner taps them: rows that need a train lead to the train list
// while none is chosen (a learner in no train has his notes and his course tab), downloads (pushed over the
// shell) and settings always open, the current row again only closes the drawer, the row asked for opens once
// a train is chosen for it, the separators around the current row are hidden, and the drawer shows
// the page on show as its entry however it was reached.

#include <gtest/gtest.h>

#include "appframework/DrawerContainer.h"
#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/downloads/Download/DownloadViewController.h"
#include "elearning/shell/ElearningShellFixture.h"
#include "elearning/shell/LeftSideDrawerCell.h"
#include "elearning/shell/LeftSideDrawerViewController.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"

namespace {

class LeftSideDrawerRowsTest : public ElearningShellTest {
 protected:
  void show() {
    container = std::make_shared<appfw::DrawerContainer>(std::make_shared<plat::ViewController>(), drawer);
    showPushed(container);
    ASSERT_TRUE(waitFor(
        [&] { return requestsTo("v1/P1/train/list") > 0 && appfw::Message::queuedMessages().empty(); }));
  }
  void tapRow(long row) {
    container->openDrawerSide(appfw::DrawerSide::Left, false);
    ui.settle();
    ASSERT_TRUE(ui.selectRow(drawer->tableView(), 1, row)) << ui.lastFailure();
    ui.settle();
  }
  plat::ViewControllerPtr presented() const {
    for (const auto& vc : {plat::ViewControllerPtr(drawer), plat::ViewControllerPtr(container),
                           plat::ViewControllerPtr(navigation), window->rootViewController()})
      if (vc && vc->presentedViewController()) return vc->presentedViewController();
    return nullptr;
  }
  void dismissPresented() {
    if (const auto list = presented()) list->dismissViewController(false);
    ui.settle();
  }
  bool separatorHidden(long row) const {
    const auto cell =
        std::dynamic_pointer_cast<LeftSideDrawerCell>(drawer->tableView()->cellForRow({1, row}));
    return cell && cell->separatorImageView()->isHidden();
  }

  std::shared_ptr<LeftSideDrawerViewController> drawer = std::make_shared<LeftSideDrawerViewController>();
  std::shared_ptr<appfw::DrawerContainer> container;
};

TEST_F(LeftSideDrawerRowsTest, WithoutATrainTheTrainRowsLeadToTheListAndTheOthersOpen) {
  serveTrains({});
  show();
  ASSERT_TRUE(presented());  // no train at all: the list with state 5
  dismissPresented();

  tapRow(LeftSideDrawerViewController::kQARow);
  const auto list = std::dynamic_pointer_cast<RecordingScreen>(presented());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->values["trainState"], plat::Value(5));
  EXPECT_EQ(drawer->currentRow(), LeftSideDrawerViewController::kCourseRow);
  dismissPresented();

  // His notes of open courses open; so does the course tab, which says he is in no train.
  tapRow(LeftSideDrawerViewController::kNoteRow);
  EXPECT_FALSE(presented());
  EXPECT_EQ(drawer->currentRow(), LeftSideDrawerViewController::kNoteRow);
  tapRow(LeftSideDrawerViewController::kCourseRow);
  EXPECT_FALSE(presented());
  EXPECT_EQ(drawer->currentRow(), LeftSideDrawerViewController::kCourseRow);

  // Downloads open over the shell with their own bar; the shell keeps its centre.
  const auto centre = container->centerViewController();
  tapRow(LeftSideDrawerViewController::kDownloadRow);
  EXPECT_FALSE(presented());
  EXPECT_TRUE(std::dynamic_pointer_cast<DownloadViewController>(navigation->topViewController()));
  EXPECT_EQ(container->centerViewController(), centre);
  EXPECT_FALSE(container->isOpen());
  EXPECT_EQ(drawer->currentRow(), LeftSideDrawerViewController::kCourseRow);
  navigation->popViewController(false);
  ui.settle();

  container->openDrawerSide(appfw::DrawerSide::Left, false);
  ui.settle();
  EXPECT_EQ(drawer->settingBtn()->titleForState(plat::kStateNormal), "设置");
  ASSERT_TRUE(ui.tap(drawer->settingBtn())) << ui.lastFailure();
  EXPECT_TRUE(drawer->settingBtn()->isSelected());
  EXPECT_TRUE(std::dynamic_pointer_cast<MoreSetCtrl>(container->centerViewController()));
  // With settings current every separator shows.
  for (long row = 0; row < LeftSideDrawerViewController::kRowCount; ++row)
    EXPECT_FALSE(separatorHidden(row)) << row;
}

TEST_F(LeftSideDrawerRowsTest, TheTrainChosenForARowOpensThatRow) {
  serveTrains({});
  show();
  dismissPresented();
  const auto choose = [&](long long target) {
    plat::NotificationCenter::defaultCenter()->post(
        "MainView_msgCenter", plat::Value(),
        plat::Value::dictionary({{"MsgCenter_Key", plat::Value("changeStudyTrain")},
                                 {"Train", plat::Value(trainOf(target, false))}}));
    ui.settle();
  };
  tapRow(LeftSideDrawerViewController::kQARow);
  ASSERT_TRUE(presented());
  dismissPresented();
  choose(41);
  EXPECT_EQ(drawer->currentRow(), LeftSideDrawerViewController::kQARow);

  // A train chosen later, not asked for by a row, opens my courses again.
  choose(42);
  EXPECT_EQ(drawer->currentRow(), LeftSideDrawerViewController::kCourseRow);
}

TEST_F(LeftSideDrawerRowsTest, TheCurrentRowAgainOnlyClosesTheDrawer) {
  serveTrains({trainOf(41, false)});
  show();
  tapRow(LeftSideDrawerViewController::kQARow);
  const auto qa = container->centerViewController();
  ASSERT_TRUE(std::dynamic_pointer_cast<RecordingScreen>(qa));
  EXPECT_EQ(std::dynamic_pointer_cast<RecordingScreen>(qa)->values["targetId"], plat::Value("41"));
  EXPECT_FALSE(container->isOpen());
  // The separators of the current row and the one above it are hidden.
  EXPECT_TRUE(separatorHidden(1));
  EXPECT_TRUE(separatorHidden(2));
  EXPECT_FALSE(separatorHidden(3));

  tapRow(LeftSideDrawerViewController::kQARow);
  EXPECT_EQ(container->centerViewController(), qa);
  EXPECT_FALSE(container->isOpen());
}

// A tab screen of the shell under its own class name, as the drawer knows the pages.
class NamedTab : public RecordingScreen {
 public:
  explicit NamedTab(std::string name) : name_(std::move(name)) {}
  std::string className() const override { return name_; }

 private:
  std::string name_;
};

TEST_F(LeftSideDrawerRowsTest, TheDrawerFollowsTheTabOnShowAndItsRowsOpenTheirTab) {
  // The shell's tabs in its order: courses, questions, notes, mine.
  auto tabs = std::make_shared<plat::TabBarController>();
  tabs->setViewControllers(
      {std::make_shared<NamedTab>("MyCourseViewController"), std::make_shared<NamedTab>("QACtrl"),
       std::make_shared<NamedTab>("NoteTableviewCtrl"), std::make_shared<NamedTab>("MoreSetCtrl")});
  serveTrains({trainOf(41, false)});
  container = std::make_shared<appfw::DrawerContainer>(tabs, drawer);
  showPushed(container);
  ASSERT_TRUE(waitFor([&] { return drawer->train() && appfw::Message::queuedMessages().empty(); }));
  ASSERT_EQ(container->centerViewController(), tabs);

  const auto highlighted = [&] {
    std::vector<long> rows;
    for (long row = 0; row < LeftSideDrawerViewController::kRowCount; ++row)
      if (const auto cell = drawer->tableView()->cellForRow({1, row}); cell && cell->isSelected())
        rows.push_back(row);
    if (drawer->settingBtn()->isSelected()) rows.push_back(LeftSideDrawerViewController::kSettingRow);
    return rows;
  };
  struct Case {
    std::size_t tab;
    long row;  // the entry the opened drawer shows as current
  };
  for (const Case c :
       {Case{3, LeftSideDrawerViewController::kSettingRow}, Case{1, LeftSideDrawerViewController::kQARow},
        Case{2, LeftSideDrawerViewController::kNoteRow}, Case{0, LeftSideDrawerViewController::kCourseRow}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(c.tab))) << ui.lastFailure();
    ui.settle();
    container->openDrawerSide(appfw::DrawerSide::Left, false);
    ui.settle();
    EXPECT_EQ(highlighted(), std::vector<long>{c.row});
    container->closeDrawerAnimated(false);
    ui.settle();
  }

  // From the mine tab, my courses opens my courses, on the tab bar, and the drawer closes.
  ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(3))) << ui.lastFailure();
  ui.settle();
  tapRow(LeftSideDrawerViewController::kCourseRow);
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_EQ(container->centerViewController(), tabs);
  EXPECT_FALSE(container->isOpen());
  container->openDrawerSide(appfw::DrawerSide::Left, false);
  ui.settle();
  EXPECT_EQ(highlighted(), std::vector<long>{LeftSideDrawerViewController::kCourseRow});
}

}  // namespace
