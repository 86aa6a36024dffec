/*
 * Exercises the exam list view on its own, with row taps and scroll moves reported to a delegate
 * instead of a training screen. The fixture registers a simple row class under the name the list
 * looks up, puts the list on an empty page and gives it a recording Host. reloadData() feeds in
 * the exams; the tests then read the Host's screens and calls, and the analytics events gathered
 * by the base fixture.
 */
#include <gtest/gtest.h>

#include "CertificationFixture.h"
#include "elearning/exam/info/ExamOnlineInfoViewController.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoViewController.h"
#include "elearning/training/certification/ExamListView.h"
#include "platform/base/ClassFactory.h"

namespace {

// Stands for the exam module's row cell: one line per exam, 70 points high.
class ExamRowDouble : public plat::TableViewCell {
 public:
  ExamRowDouble() : plat::TableViewCell(Style::Default, "") {}
  static const plat::SelectorTable& classSelectors() {
    // The list knows this class by its registered name and reaches it through these selectors, so
    // both strings must stay as the list spells them.
    static const auto table = plat::SelectorTable::of<ExamRowDouble>(
        nullptr, {{"setExamEntity:", &ExamRowDouble::setExam},
                  {"calculateExamListTableViewCellHeight:", &ExamRowDouble::height}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value setExam(const plat::Value&, const plat::Value& exam) {
    // An argument that is no ExamEntity leaves the label as it was.
    if (const auto entity = exam.as<ExamEntity>()) textLabel()->setText(entity->Title().stringValue());
    return {};
  }
  plat::Value height(const plat::Value&, const plat::Value&) { return plat::Value(70.0); }
};

// Keeps what the list reports. goToExam() stores the screen without pushing it, so a test can
// inspect its ids while the list stays in front for the next tap.
class Host : public ExamList_Delegate {
 public:
  void examListUp() override { calls.push_back("up"); }
  void examListDown() override { calls.push_back("down"); }
  void goToExam(const std::shared_ptr<plat::ViewController>& screen) override { screens.push_back(screen); }
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<plat::ViewController>> screens;
};

// A null type leaves ExamType unset, which is a case of its own beside the numbers. The three ids
// lie 100 apart, so exam 1 has UnitId 101 and TargetExamId 201, and swapped ids would show up in a
// check.
std::shared_ptr<ExamEntity> exam(const plat::Value& type, long long id) {
  auto entity = std::make_shared<ExamEntity>();
  if (!type.isNull()) entity->setValue("ExamType", type);
  entity->setValue("Title", "Exam " + std::to_string(id));
  entity->setValue("ExamId", id);
  entity->setValue("UnitId", id + 100);
  entity->setValue("TargetExamId", id + 200);
  return entity;
}

class ExamListViewTest : public CertificationTest {
 protected:
  // The row class is registered before the list exists, so it can be found when the first row is
  // made. The factory is shared by the process, which is why the destructor removes the class
  // again.
  ExamListViewTest() {
    plat::ClassFactory::shared().registerClass<ExamRowDouble>(ExamListView::kCellClass);
    page = ui.show(std::make_shared<plat::ViewController>());
    list = ExamListView::initWithFrame(page->view()->bounds(), {});
    list->trainId = plat::Value(42);
    list->setDelegate(host);
    page->view()->addSubview(list);
    ui.settle();
  }
  ~ExamListViewTest() override { plat::ClassFactory::shared().unregisterClass(ExamListView::kCellClass); }

  std::shared_ptr<plat::ViewController> page;
  std::shared_ptr<ExamListView> list;
  std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(ExamListViewTest, EmptyUntilExamsArriveThenEachTypeOpensItsScreen) {
  EXPECT_FALSE(list->emptyView()->isHidden());
  EXPECT_EQ(list->myTableView()->numberOfRows(0), 0);

  list->reloadData({exam(plat::Value(), 1), exam(plat::Value(1), 2), exam(plat::Value(3), 3)});
  ui.settle();
  EXPECT_TRUE(list->emptyView()->isHidden());
  ASSERT_EQ(list->myTableView()->numberOfRows(0), 3);
  EXPECT_EQ(*list->heightForRow(*list->myTableView(), {0, 1}), 70);
  EXPECT_EQ(list->myTableView()->cellForRow({0, 1})->textLabel()->text(), "Exam 2");

  // The three rows cover the three outcomes: no type opens the online screen, type 1 the offline
  // screen and type 3 none.
  ASSERT_TRUE(ui.selectRow(list->myTableView(), 0, 0)) << ui.lastFailure();
  ASSERT_EQ(host->screens.size(), 1u);
  const auto online = std::dynamic_pointer_cast<ExamOnlineInfoViewController>(host->screens[0]);
  ASSERT_TRUE(online) << "no type opens the online exam";
  // The target is the list's trainId, 42, and not an id of the exam.
  EXPECT_EQ(online->targetId(), plat::Value(42));
  EXPECT_EQ(online->unitId(), plat::Value(101));
  EXPECT_EQ(online->examId(), plat::Value(1));
  EXPECT_EQ(online->targetExamId(), plat::Value(201));

  ASSERT_TRUE(ui.selectRow(list->myTableView(), 0, 1));
  ASSERT_EQ(host->screens.size(), 2u);
  const auto offline = std::dynamic_pointer_cast<ExamOfflineInfoViewController>(host->screens[1]);
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->examId, plat::Value(2));
  EXPECT_EQ(offline->targetId, plat::Value(42));

  ASSERT_TRUE(ui.selectRow(list->myTableView(), 0, 2));
  EXPECT_EQ(host->screens.size(), 2u) << "another type opens nothing";
  // The third tap opens no screen but still raises the event, so three equal entries are expected.
  EXPECT_EQ(listener->events, std::vector<std::string>(3, "ele_exam_list 考试列表"));

  list->reloadData({});
  EXPECT_FALSE(list->emptyView()->isHidden());
}

// A move is measured from the last point that gave a hint and has to exceed 25. Going to 25 gives
// none and leaves that point at 0, so 26 is a move of 26 and gives "up". From 26 to 1 is 25 again
// and gives none; 0 makes it 26 and gives "down". If small moves shifted the point too, neither
// hint would come.
TEST_F(ExamListViewTest, HintsOnlyForMovesAboveTwentyFivePoints) {
  std::vector<std::shared_ptr<ExamEntity>> many;
  // Thirty rows of 70 points give 2100 points of content to scroll through.
  for (long long i = 0; i < 30; ++i)
    many.push_back(exam(plat::Value(0), i));
  list->reloadData(many);
  ui.settle();
  const auto& table = *list->myTableView();
  // Sets the offset first, as the delegate method called next reads it from the table; no gesture
  // is involved.
  const auto flickTo = [&](double y) {
    list->myTableView()->setContentOffset({0, y});
    list->scrollViewWillBeginDecelerating(*list->myTableView());
  };
  flickTo(25);
  EXPECT_TRUE(host->calls.empty());
  flickTo(26);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"up"}));
  EXPECT_EQ(list->lastPoint(), 26);
  flickTo(1);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"up"}));
  flickTo(0);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"up", "down"}));
  EXPECT_EQ(table.contentOffset().y, 0);

  // Pulls start no load: there are no refresh controls to pull.
  list->JWTableViewDelegate_beginLoadData_Header();
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
