// The course choice pushed as its openers push it: the rows from the local copy or one request,
// the all-courses row, the mark, and who is answered, when and with what.

#include "QAScreenFixture.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/qa/screens/CourseChooseCtrl.h"

namespace {

// Drives the course choice screen against a test server and a locally saved course list, then
// reads back what its table shows, which row is marked and what its delegate hears. A test seeds
// its data first, through a server answer or cacheCourses, and then calls open, which configures,
// loads and pushes the screen and waits for the message queue to drain. From then on screen and
// nav stand for the latest opening. The chooser is shared by every opening in a test, so its
// answers pile up until the test clears them.
class RecordingChooser : public CourseChooseCtrldelegate {
 public:
  void changeQACoueseTitle(const std::string& title, const plat::Value& courseId) override {
    answers.push_back("QA " + title + " " + (courseId.isNull() ? "-" : courseId.stringValue()));
  }
  void changeNoteCoueseTitle(const std::string& title, const plat::Value& courseId) override {
    answers.push_back("note " + title + " " + (courseId.isNull() ? "-" : courseId.stringValue()));
  }
  // One entry per delegate call, as flow, title and id, with "-" for a null id: picking course 8
  // named Same gives "QA Same 8". Comparing the whole vector therefore also checks how often and
  // in what order the screen answered.
  std::vector<std::string> answers;
};

class CourseChooseCtrlTest : public QAScreenTest {
 protected:
  // The defaults open the plain QA flow with no course id, and the title equals the text of the
  // all-courses row, so that row starts out marked.
  struct Opening {
    std::string myType = "QA";
    long long choosetype = 0;
    bool askTheme = false;
    std::string title = "全部课程";
    plat::Value courseId;
    std::int64_t targetId = 5;
  };

  // Saves the list under the key the model gives once its target is set. A screen opened later
  // with the same target finds it there and sends no request.
  static void cacheCourses(std::int64_t target, const std::vector<std::pair<int, std::string>>& courses) {
    auto model = appfw::Model::create<CourseModel>();
    model->setTargetId(target);
    std::vector<std::shared_ptr<CourseEntity>> list;
    for (const auto& [id, name] : courses)
      list.push_back(appfw::ActiveObject::fromDictionaryAs<CourseEntity>(
          plat::Value::dictionary({{"Id", plat::Value(id)}, {"Name", plat::Value(name)}})));
    EXPECT_TRUE(appfw::ObjectStore::saveList(model->getCacheKey(), list));
  }

  // Builds a new navigation and a new screen on each call but hands over the same chooser. All
  // values are set before loadData, and the rows are only read after the queue is empty, so a test
  // sees the final table.
  std::shared_ptr<CourseChooseCtrl> open(const Opening& o) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    screen = std::make_shared<CourseChooseCtrl>();
    screen->setDelegate(chooser);
    screen->setMyType(o.myType);
    screen->setChoosetype(o.choosetype);
    screen->setIsAskThemeChoose(o.askTheme);
    screen->setCourse_Title(o.title);
    screen->setCourseId(o.courseId);
    screen->setTargetId(o.targetId);
    screen->loadData();
    nav->pushViewController(screen, true);
    ui.runAnimations();
    EXPECT_TRUE(settle([&] { return appfw::Message::queuedMessages().empty(); }));
    ui.settle();
    return screen;
  }
  std::vector<std::string> rowTexts() {
    std::vector<std::string> texts;
    const auto& table = screen->d_tableview();
    for (long row = 0; row < table->numberOfRows(0); ++row)
      texts.push_back(
          std::dynamic_pointer_cast<CourseChooseCell>(table->cellForRow({0, row}))->courseNameLabel->text());
    return texts;
  }
  // Runs parallel to rowTexts: index i is the same row in both, and true means its select image is
  // visible.
  std::vector<bool> marks() {
    std::vector<bool> out;
    const auto& table = screen->d_tableview();
    for (long row = 0; row < table->numberOfRows(0); ++row)
      out.push_back(!std::dynamic_pointer_cast<CourseChooseCell>(table->cellForRow({0, row}))
                         ->imageViewSelect->isHidden());
    return out;
  }

  std::shared_ptr<RecordingChooser> chooser = std::make_shared<RecordingChooser>();
  std::shared_ptr<CourseChooseCtrl> screen;
  std::shared_ptr<plat::NavigationController> nav;
};

constexpr const char* kCourses = "/main/v3/P1/5/target/courselearninglist";

TEST_F(CourseChooseCtrlTest, AnEmptyCopyAndAFailingRequestLeaveTheAllCoursesRowOrNoRowInTheAskFlow) {
  server.respond("POST", kCourses, 500, "{}");
  open({});
  // At least one request, not exactly one: the point is that an empty copy makes the screen ask
  // the server.
  EXPECT_GE(server.requestCount(), 1u);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"全部课程"}));
  EXPECT_EQ(marks(), (std::vector<bool>{true}));
  EXPECT_EQ(screen->title(), "全部课程");

  window->setRootViewController(nullptr);
  Opening ask;
  // The failing answer still applies and nothing is saved, so without the all-courses row the ask
  // flow has nothing to show.
  ask.askTheme = true;
  ask.choosetype = 1;
  ask.title = "";
  open(ask);
  EXPECT_TRUE(rowTexts().empty());
}

// The open courses' target (2) lists its courses as a train does, and a row answers with its own.
TEST_F(CourseChooseCtrlTest, ARequestFillsTheRowsAndTheOpenCoursesTargetListsItsCoursesToo) {
  server.respond("POST", kCourses, 200, R"([{"id": 7, "name": "Safety"}, {"id": 8, "name": "Art"}])");
  open({});
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"全部课程", "Safety", "Art"}));

  cacheCourses(2, {{7, "Classroom basics"}});
  // Forgets the first opening's traffic, so the count of 0 below speaks for target 2 alone.
  server.clearRequests();
  chooser->answers.clear();
  Opening open2;
  open2.targetId = 2;
  open(open2);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"全部课程", "Classroom basics"}));
  ASSERT_TRUE(ui.selectRow(screen->d_tableview(), 0, 1)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(chooser->answers, (std::vector<std::string>{"QA Classroom basics 7"}));
}

TEST_F(CourseChooseCtrlTest, ACachedListShowsAtOnceAndEachRowAnswersWithItsOwnCourse) {
  cacheCourses(5, {{7, "Same"}, {8, "Same"}, {9, "Art"}});
  open({});
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"全部课程", "Same", "Same", "Art"}));

  // Row 0 is the all-courses row, so row 2 is the second Same. Its answer must carry 8; a lookup
  // by name would stop at the first Same and give 7.
  ASSERT_TRUE(ui.selectRow(screen->d_tableview(), 0, 2)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(chooser->answers, (std::vector<std::string>{"QA Same 8"}));
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_my_QA2_confirm_course 明确提问课程"}));
  EXPECT_NE(nav->topViewController(), screen);

  chooser->answers.clear();
  Opening filter;
  filter.choosetype = 1;
  filter.title = "Art";
  open(filter);
  // The opening title Art picks the mark, here row 3, although no course id was passed.
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, true}));
  ASSERT_TRUE(ui.selectRow(screen->d_tableview(), 0, 0));
  ui.runAnimations();
  EXPECT_EQ(chooser->answers, (std::vector<std::string>{"QA 全部课程 -"}));
  // Events are not cleared between the two openings, so only the last one belongs to choosetype 1.
  EXPECT_EQ(analytics->events.back(), "EL_my_QA2_filter 筛选课程");
}

TEST_F(CourseChooseCtrlTest, AnUnmatchedTitleMarksNothingAndLeavesTheTitle) {
  cacheCourses(5, {{7, "Safety"}});
  Opening o;
  // Matches neither the all-courses row nor Safety, so no row is marked and the screen's title
  // stays empty instead of showing Gone.
  o.title = "Gone";
  open(o);
  EXPECT_EQ(marks(), (std::vector<bool>{false, false}));
  EXPECT_EQ(screen->title(), "");
}

TEST_F(CourseChooseCtrlTest,
       OnlyTheAskFlowIsAnsweredOnBackOnceWithTheOpeningValuesAndTheNoteFlowGetsItsMethod) {
  cacheCourses(5, {{7, "Safety"}, {8, "Art"}});
  Opening ask;
  ask.askTheme = true;
  ask.choosetype = 1;
  ask.title = "Art";
  ask.courseId = plat::Value(8);
  open(ask);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Safety", "Art"}));
  // Nothing was picked, so going back repeats the title and id the screen was opened with.
  screen->cancleTap();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(chooser->answers, (std::vector<std::string>{"QA Art 8"}));

  chooser->answers.clear();
  open(ask);
  ASSERT_TRUE(ui.selectRow(screen->d_tableview(), 0, 0));
  ui.runAnimations();
  ui.settle();
  // A single entry shows that closing after a pick does not add the back answer "QA Art 8" behind
  // it.
  EXPECT_EQ(chooser->answers, (std::vector<std::string>{"QA Safety 7"}));

  // Without askTheme, going back leaves the delegate uncalled in both flows.
  for (const char* type : {"QA", "note"}) {
    SCOPED_TRACE(type);
    chooser->answers.clear();
    Opening flow;
    flow.myType = type;
    open(flow);
    screen->cancleTap();
    ui.runAnimations();
    ui.settle();
    EXPECT_TRUE(chooser->answers.empty());
  }
  Opening note;
  note.myType = "note";
  open(note);
  ASSERT_TRUE(ui.selectRow(screen->d_tableview(), 0, 1));
  EXPECT_EQ(chooser->answers, (std::vector<std::string>{"note Safety 7"}));
}

}  // namespace
