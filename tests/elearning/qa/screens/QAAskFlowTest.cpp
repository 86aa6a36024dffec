// The real screens together: the Q&A top screen, the FAQ ask screen in the floating panel and the
// course choice, as a learner asks a question from his own Q&A and picks its course on the way.

#include "QAScreenFixture.h"

#include "appframework/FloatingPanel.h"
#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/qa/screens/CourseChooseCtrl.h"
#include "elearning/qa/screens/QACtrl.h"
#include "elearning/qa/screens/RZFAQAskTableViewController.h"

namespace {

// Takes one question through three screens that share the floating panel. The ask screen stands in
// the panel above the Q&A top screen; submitting it without a course recalls the panel and brings
// up the course choice, and picking a row there opens a new ask screen that carries the typed text
// and the course. The constructor answers the list and expert requests and caches two courses for
// target 5, which become the rows of the choice. The panel outlives a test, so the destructor
// dismisses it.
class QAAskFlowTest : public QAScreenTest {
 protected:
  QAAskFlowTest() {
    server.respond("POST", "/main/v6/P1/5/quiz/(my)?quizlist", 200, R"({"total_count": 0, "items": []})");
    server.respond("POST", "/main/v6/P1/expert/getexpertonlinecount", 200, "[]");
    auto model = appfw::Model::create<CourseModel>();
    model->setTargetId(5);
    EXPECT_TRUE(appfw::ObjectStore::saveList(
        model->getCacheKey(), std::vector<std::shared_ptr<CourseEntity>>{
                                  appfw::ActiveObject::fromDictionaryAs<CourseEntity>(plat::Value::dictionary(
                                      {{"Id", plat::Value(7)}, {"Name", plat::Value("Safety")}})),
                                  appfw::ActiveObject::fromDictionaryAs<CourseEntity>(plat::Value::dictionary(
                                      {{"Id", plat::Value(8)}, {"Name", plat::Value("Art")}}))}));
  }
  ~QAAskFlowTest() override { appfw::FloatingPanel::shared()->dismiss(false); }
  bool settled() {
    return settle([&] { return appfw::Message::queuedMessages().empty(); });
  }
};

TEST_F(QAAskFlowTest, TheCourseRowRecallsThePanelAndTheChoiceReopensTheAskScreenWithTheText) {
  auto top = std::make_shared<QACtrl>();
  auto nav = ui.showInNavigation(top);
  ui.runAnimations();
  ASSERT_TRUE(settled());

  const auto panel = appfw::FloatingPanel::shared();
  // Style 1 with no course set is what makes submitting lead to the course step.
  auto ask = RZFAQAskTableViewController::initWithStyle(1);
  ask->parentType = 4;
  panel->present(ask, true);
  // The panel has a window of its own, so typing into it needs a second driver; ui reaches only
  // the main window.
  UIDriver panelUi(panel->window());
  panelUi.runAnimations();
  ASSERT_TRUE(settled());
  ASSERT_TRUE(panelUi.type(ask->askTextView(), "How long is the exam?"));
  ask->submitPressed();  // no course yet: the course step
  ui.runAnimations();
  ASSERT_TRUE(settled());
  EXPECT_FALSE(panel->isShown());
  EXPECT_TRUE(panel->isRecalled());
  const auto choice = std::dynamic_pointer_cast<CourseChooseCtrl>(nav->topViewController());
  ASSERT_TRUE(choice) << ui.describe();
  EXPECT_TRUE(choice->isAskThemeChoose());
  EXPECT_EQ(choice->tableArray(), (std::vector<std::string>{"Safety", "Art"}));

  // Rows count from zero, so row 1 is the second cached course: id 8, "Art".
  ASSERT_TRUE(ui.selectRow(choice->d_tableview(), 0, 1)) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  ASSERT_TRUE(panel->isShown());
  const auto reopened = std::dynamic_pointer_cast<RZFAQAskTableViewController>(panel->content());
  ASSERT_TRUE(reopened);
  // The old screen is not shown again, so the text below can only be there because it was handed
  // on.
  EXPECT_NE(reopened, ask);
  EXPECT_EQ(reopened->usingIn(), 1);
  EXPECT_EQ(reopened->courseId().integerValue(), 8);
  EXPECT_EQ(reopened->courseTitle(), "Art");
  EXPECT_EQ(reopened->askContent(), "How long is the exam?");
  EXPECT_EQ(nav->topViewController(), top);
  EXPECT_EQ(analytics->events.back(), "EL_my_QA2_filter 筛选课程");
}

}  // namespace
