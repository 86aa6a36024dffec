// The course brief page against a loopback job service: its rows and their heights from the
// brief and the evaluations, the write button's rules for open courses, what the host hears, and
// the screens the page opens.

#include <gtest/gtest.h>

#include "CourseHomeFixture.h"
#include "elearning/course/screens/CourseBriefConditionTableViewCell.h"
#include "elearning/course/screens/CourseBriefIntroduceViewController.h"
#include "elearning/course/screens/EvaluationMineViewController.h"
#include "elearning/course/screens/EvaluationTableViewCell.h"
#include "elearning/course/screens/EvaluationView.h"
#include "elearning/course/screens/EvaluationViewController.h"
#include "elearning/course/views/CourseBriefDescTableViewCell.h"
#include "elearning/course/views/CourseBriefPassTableViewCell.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"
#include "platform/ui/Screen.h"

namespace {

using Kind = CourseBriefIntroduceViewController::Entry::Kind;

// The course home's side of the brief: what it heard, in order.
class BriefHost : public plat::ViewController, public CourseBriefIntroduceViewControllerDelegate {
 public:
  // Notes the status behind the word, so a brief without one is recorded as "enroll " with the
  // trailing space that the tests compare against.
  void updateBottomEnrollMsg(CourseBriefModel& brief) override {
    heard.push_back("enroll " + brief.enroll_status());
  }
  void updateEntity(const std::shared_ptr<CourseEntity>& course) override {
    heard.push_back("entity");
    entity = course;
  }
  void briefCouldNotLoad() override { heard.push_back("could not load"); }
  std::vector<std::string> heard;
  std::shared_ptr<CourseEntity> entity;
};

// Sets the brief page up as the course home does, inside a host that records what it is told. The
// tests script the brief and the evaluations separately, as the page loads them with two requests,
// and then ask the page itself for rows, cells and heights. Section 0 holds the brief's rows;
// section 1 holds the summary, up to five evaluations and the row that leads to the rest.
class CourseBriefTest : public CourseHomeTest {
 protected:
  // The start-up and the texts come first, because open() creates the page by its class name and
  // the expected labels are built from these words. Each %@ is the place of a value: "%@ videos"
  // with 3 gives "3 videos".
  CourseBriefTest() {
    courseViewsStartup();
    writeTexts(
        "\"ls_a_video\" = \"%@ videos\";\n\"ls_a_doc\" = \"%@ docs\";\n\"ls_a_exercise\" = \"%@ "
        "exercises\";\n"
        "\"ls_no_courseware\" = \"no courseware\";\n\"lk_no_desc\" = \"no description\";\n"
        "\"ls_comment_score\" = \"%@ points\";\n\"ls_comment_comment\" = \"%@ reviews\";\n");
  }

  // The extra text is put just before the closing brace, so it has to begin with a comma, as in
  // the enrolment cases below.
  static std::string brief(const std::string& extra = "") {
    return R"({"id": 9, "title": "Algebra", "logo_url": "http://img/l.png", "total_hour": 4, "user_hour": 1.5,)"
           R"( "description": "About the course", "resources": [{"type": 1, "count": 3}, {"type": 3, "count": 2}],)"
           R"( "pass_condition": {"total_hour": 4, "need_exam": "1", "description": "Pass the exam"},)"
           R"( "evaluate_avg_score": 4.5, "evaluate_count": 6)" +
           extra + "}";
  }
  // The count may be larger than the number of items: evaluations(12) would report 12 but carry
  // ten, matching the limit of 10 that the page asks for.
  static std::string evaluations(int count) {
    std::string items;
    for (int n = 1; n <= std::min(count, 10); ++n)
      items += (items.empty() ? "" : ",") + std::string(R"({"id": "e)") + std::to_string(n) +
               R"(", "content": "comment", "star": 4, "user_name": "u)" + std::to_string(n) + R"("})";
    return R"({"count": )" + std::to_string(count) + R"(, "items": [)" + items + "]}";
  }
  // The brief as the course home embeds it: a page of the host's view, the host its delegate.
  std::shared_ptr<CourseBriefIntroduceViewController> open(int parentType, bool settleCalls = true) {
    host = std::make_shared<BriefHost>();
    push(host);
    auto page = std::dynamic_pointer_cast<CourseBriefIntroduceViewController>(
        plat::ClassFactory::shared().create(CourseBriefIntroduceViewController::kClassName));
    EXPECT_TRUE(page);
    page->setValueForKey(plat::Value(9), "courseId");
    page->setValueForKey(plat::Value(parentType), "parentType");
    page->setValueForKey(plat::Value(std::static_pointer_cast<plat::Object>(host)), "delegate");
    page->view()->setFrame(host->view()->bounds());
    host->view()->addSubview(page->view());
    if (settleCalls) {
      EXPECT_TRUE(idle());
    }
    listener->events.clear();
    return page;
  }
  // Lists the kinds of the brief's rows in their order, so that one comparison covers both which
  // rows exist and where they stand.
  static std::vector<Kind> kinds(const CourseBriefIntroduceViewController& page) {
    std::vector<Kind> out;
    for (const auto& entry : page.tableViewDataArr())
      out.push_back(entry.kind);
    return out;
  }
  // Asks the page as the table's data source, so the cell need not be on screen. The path here is
  // written section first, then row.
  static plat::TableViewCellPtr cell(CourseBriefIntroduceViewController& page, long section, long row) {
    return page.cellForRow(*page.tableView(), {section, row});
  }
  // A row without a height of its own gives -1, which no expected height matches.
  static double rowHeight(CourseBriefIntroduceViewController& page, long section, long row) {
    return page.heightForRow(*page.tableView(), {section, row}).value_or(-1);
  }
  static std::shared_ptr<EvaluationTopTableViewCell> summary(CourseBriefIntroduceViewController& page) {
    return std::dynamic_pointer_cast<EvaluationTopTableViewCell>(cell(page, 1, 0));
  }

  // Each open() puts a new host here, so heard and entity belong to the page opened last.
  std::shared_ptr<BriefHost> host;
};

// Parent type 2 reads the brief from the courses path, and the answer has resources, a pass
// condition and a description, so all three rows appear. The evaluations form the second section.
TEST_F(CourseBriefTest, TheBriefShowsItsInformationPassConditionDescriptionAndEvaluations) {
  answer("GET", "/job/v1/P1/courses/9", brief());
  answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(6));
  const auto page = open(2);
  auto& table = *page->tableView();
  ASSERT_EQ(page->numberOfSections(table), 2);
  EXPECT_EQ(kinds(*page), (std::vector<Kind>{Kind::Info, Kind::Pass, Kind::Description}));
  ASSERT_EQ(page->numberOfRows(table, 0), 3);

  const auto info = std::dynamic_pointer_cast<CourseBriefConditionTableViewCell>(cell(*page, 0, 0));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->courseBriefTitle()->text(), "课程信息");
  EXPECT_EQ(info->courseBriefInfo()->text(), "3 videos/2 exercises");
  const auto pass = std::dynamic_pointer_cast<CourseBriefPassTableViewCell>(cell(*page, 0, 1));
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->passDescription()->text(), "Pass the exam");
  const auto description = std::dynamic_pointer_cast<CourseBriefDescTableViewCell>(cell(*page, 0, 2));
  ASSERT_TRUE(description);
  EXPECT_EQ(description->descLabel()->text(), "About the course");
  EXPECT_EQ(rowHeight(*page, 0, 0), 88);
  EXPECT_EQ(rowHeight(*page, 0, 1), 83);
  // The text's height is measured with 30 points taken off the width for the margins, then 43 and
  // 25 are added. Without a pass row the last figure is 8, as a later test shows.
  EXPECT_EQ(rowHeight(*page, 0, 2),
            CourseBriefIntroduceViewController::height("About the course", 30) + 43 + 25);
  // The text spans the screen within its margins, as high as it is at that width.
  EXPECT_EQ(description->descLabel()->frame().size.width, plat::Screen::main().bounds().size.width - 30);
  EXPECT_EQ(description->descLabel()->frame().size.height,
            CourseBriefIntroduceViewController::height("About the course", 30));
  EXPECT_EQ(page->heightForFooter(table, 0), 15);
  EXPECT_EQ(page->heightForFooter(table, 1), 0);

  // Six evaluations: the summary, five rows and "more".
  ASSERT_EQ(page->numberOfRows(table, 1), 7);
  const auto top = summary(*page);
  ASSERT_TRUE(top);
  EXPECT_FALSE(top->mineEvalutaionBtn()->isHidden());
  EXPECT_FALSE(top->scoreLB()->isHidden());
  EXPECT_EQ(top->scoreLB()->text(), "4.5 points");
  EXPECT_EQ(top->totalNumLB()->text(), "6 reviews");
  EXPECT_EQ(rowHeight(*page, 1, 0), 97);
  const auto first = std::dynamic_pointer_cast<EvaluationTableViewCell>(cell(*page, 1, 1));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->userName()->text(), "u1");
  EXPECT_EQ(rowHeight(*page, 1, 1), EvaluationTableViewCell::heightForComment("comment"));
  EXPECT_EQ(rowHeight(*page, 1, 6), 44);
  EXPECT_EQ(first->starView()->viewType(), 2);
  // A summary drawn again keeps one star row.
  const auto again = summary(*page);
  long stars = 0;
  for (const auto& view : again->contentView()->subviews())
    stars += std::dynamic_pointer_cast<EvaluationView>(view) ? 1 : 0;
  EXPECT_EQ(stars, 1);

  // The host heard the brief and the course's figures.
  EXPECT_EQ(host->heard, (std::vector<std::string>{"enroll ", "entity"}));
  ASSERT_TRUE(host->entity);
  EXPECT_EQ(host->entity->Name(), "Algebra");
  EXPECT_EQ(host->entity->CourseHour().doubleValue(), 4);
  EXPECT_EQ(host->entity->UserHour().doubleValue(), 1.5);
  EXPECT_EQ(host->entity->LogoUrl(), "http://img/l.png");
}

// The parts follow the order of the list, not of the type numbers, and counts of zero are left
// out. When a type comes twice the later count holds, so 3 followed by 0 leaves no courseware.
// Type 4 has no words and is passed over.
TEST_F(CourseBriefTest, TheCountLineJoinsTheTypesAboveZero) {
  const auto resources = [](std::vector<std::pair<int, int>> pairs) {
    std::vector<std::shared_ptr<CourseBriefResoucesEntity>> list;
    for (const auto& [type, count] : pairs) {
      auto entry = std::make_shared<CourseBriefResoucesEntity>();
      entry->setValue("type", plat::Value(type));
      entry->setValue("count", plat::Value(count));
      list.push_back(entry);
    }
    return list;
  };
  struct Case {
    std::vector<std::pair<int, int>> resources;
    std::string line;
  };
  for (const auto& c : std::vector<Case>{{{}, "no courseware"},
                                         {{{1, 3}, {2, 0}, {3, 2}}, "3 videos/2 exercises"},
                                         {{{3, 1}, {2, 4}, {1, 2}}, "2 videos/4 docs/1 exercises"},
                                         {{{1, 3}, {1, 0}}, "no courseware"},
                                         {{{4, 9}, {2, 1}}, "1 docs"}})
    EXPECT_EQ(CourseBriefIntroduceViewController::countLine(resources(c.resources)), c.line);
}

// With five the section has 1 + 5 = 6 rows and its last row is an evaluation, which does not react
// to a touch. With six the row after the fifth opens the full list.
TEST_F(CourseBriefTest, FiveEvaluationsHaveNoMoreRowSixOpenTheFullList) {
  answer("GET", "/job/v1/P1/courses/9", brief());
  answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(5));
  auto page = open(2);
  EXPECT_EQ(page->numberOfRows(*page->tableView(), 1), 6);
  EXPECT_FALSE(page->shouldHighlightRow(*page->tableView(), {1, 5}));

  answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(6));
  page->loadEvalutionData();
  ASSERT_TRUE(idle());
  ASSERT_EQ(page->numberOfRows(*page->tableView(), 1), 7);
  // The table is drawn again before the tap, so that the new row 6 exists for selectRow() to find.
  page->tableView()->reloadData();
  ui.settle();
  ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 6)) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  const auto list = std::dynamic_pointer_cast<EvaluationViewController>(nav->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type(), 0);
  EXPECT_EQ(list->IdNum().integerValue(), 9);
  // open() cleared the earlier events, so the whole list must be this single one.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_evacheck 公开课查看评价"}));
}

// Parent type 1 marks an open course. The button shows only when the enrolment succeeded and the
// brief carries no evaluation by the learner; either condition failing hides it.
TEST_F(CourseBriefTest, AnOpenCourseAllowsOneEvaluationAfterASuccessfulEnrolment) {
  struct Case {
    std::string extra;
    bool hidden;
  };
  for (const auto& c :
       std::vector<Case>{{R"(, "enroll_status": "success_enroll")", false},
                         {R"(, "enroll_status": "success_enroll", "evaluate": {"star": 3})", true},
                         {R"(, "enroll_status": "no_enroll")", true}}) {
    answer("GET", "/job/v1/P1/single_courses/9", brief(c.extra));
    answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(0));
    const auto page = open(1);
    EXPECT_EQ(page->type(), 1);
    EXPECT_EQ(page->isHiddenCommentBtn() || page->courseBriefModel()->evaluate() != nullptr, c.hidden)
        << c.extra;
    const auto top = summary(*page);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->mineEvalutaionBtn()->isHidden(), c.hidden) << c.extra;
    // The summary is 97 high with the button and shrinks to 44 without it, so the height has to
    // follow the same rule as the button.
    EXPECT_EQ(rowHeight(*page, 1, 0), c.hidden ? 44 : 97);
    EXPECT_EQ(page->numberOfRows(*page->tableView(), 1), 1);
    // Each case leaves its host again, so that the next one opens from the same starting screen.
    nav->popViewController(false);
    ui.settle();
  }
  // An open course is read from its own path, and the general course path must not be asked at
  // all.
  EXPECT_FALSE(requestsTo("/job/v1/P1/single_courses/9").empty());
  EXPECT_TRUE(requestsTo("/job/v1/P1/courses/9").empty());
}

TEST_F(CourseBriefTest, TheWriteButtonPresentsTheEditorForTheCourse) {
  answer("GET", "/job/v1/P1/single_courses/9", brief(R"(, "enroll_status": "success_enroll")"));
  answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(0));
  const auto page = open(1);
  const auto top = summary(*page);
  ASSERT_TRUE(top);
  // The button's action is called directly on the cell, because the cell came from the data source
  // and need not be on screen.
  top->writeCommentBtnClick();
  ui.runAnimations();
  ui.settle();
  // The editor is presented over the stack, not pushed on it, so topViewController() would not
  // return it.
  const auto editor = std::dynamic_pointer_cast<EvaluationMineViewController>(nav->presentedViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->type(), 1);
  EXPECT_EQ(editor->IdNum().integerValue(), 9);
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_eva 公开课评价"}));
  // The editor is closed at the end, so that it is not still presented when the fixture is taken
  // down.
  editor->cancleTap();
  ui.settle();
}

// Runs in two halves. First both calls fail with nothing stored, so the page stays empty and a tip
// appears. Then one good load fills the store, and a page opened against a failing service still
// shows the brief.
TEST_F(CourseBriefTest, AFailedBriefHidesTheButtonAndTellsTheHostWhatItLastKnew) {
  answer("GET", "/job/v1/P1/courses/9", R"({"message": "down"})", 500);
  answer("GET", "/job/v1/P1/courses/9/evaluations", R"({"message": "down"})", 500);
  const auto page = open(2);
  EXPECT_TRUE(page->isHiddenCommentBtn());
  // No brief was ever read: the host hears it could not load, never an enrolment of none.
  EXPECT_EQ(host->heard, (std::vector<std::string>{"could not load"}));
  // Nothing was ever read: the table shows nothing.
  EXPECT_EQ(page->numberOfSections(*page->tableView()), 1);
  EXPECT_EQ(page->numberOfRows(*page->tableView(), 0), 0);
  EXPECT_EQ(tipText(), "加载数据失败");

  // The stored brief shows on the next open, before and whatever its answer.
  answer("GET", "/job/v1/P1/courses/9", brief());
  open(2);
  answer("GET", "/job/v1/P1/courses/9", R"({"message": "down"})", 500);
  // The calls are left open on purpose: briefRead() is already true before any answer, which shows
  // that the stored brief was used first.
  const auto cached = open(2, false);
  EXPECT_TRUE(cached->briefRead());
  ASSERT_TRUE(idle());
  // Its answer failed: the host hears the stored brief's enrolment and figures.
  EXPECT_EQ(host->heard, (std::vector<std::string>{"enroll ", "entity"}));
  EXPECT_EQ(host->entity->CourseHour().doubleValue(), 4);
  EXPECT_EQ(cached->numberOfSections(*cached->tableView()), 2);
  EXPECT_EQ(kinds(*cached), (std::vector<Kind>{Kind::Info, Kind::Pass, Kind::Description}));
}

TEST_F(CourseBriefTest, ABriefWithoutDescriptionStillShowsItsRowsAndEvaluations) {
  answer("GET", "/job/v1/P1/courses/9", R"({"id": 9, "title": "Algebra", "total_hour": 2})");
  answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(2));
  const auto page = open(2, false);
  // Before the first brief nothing shows.
  EXPECT_EQ(page->numberOfSections(*page->tableView()), 1);
  EXPECT_EQ(page->numberOfRows(*page->tableView(), 0), 0);
  ASSERT_TRUE(idle());
  // The answer has neither a description nor a pass condition, so only the information row is
  // left. The evaluations still get their section, with 1 + 2 = 3 rows.
  EXPECT_EQ(kinds(*page), (std::vector<Kind>{Kind::Info}));
  EXPECT_EQ(page->numberOfSections(*page->tableView()), 2);
  EXPECT_EQ(page->numberOfRows(*page->tableView(), 0), 1);
  EXPECT_EQ(page->numberOfRows(*page->tableView(), 1), 3);
  const auto info = std::dynamic_pointer_cast<CourseBriefConditionTableViewCell>(cell(*page, 0, 0));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->courseBriefInfo()->text(), "no courseware");
  // An empty description came: it shows as "no description", without a pass row below.
  answer("GET", "/job/v1/P1/courses/9", R"({"id": 9, "description": "", "evaluate_avg_score": 0})");
  page->loadInfoData();
  ASSERT_TRUE(idle());
  EXPECT_EQ(kinds(*page), (std::vector<Kind>{Kind::Info, Kind::Description}));
  EXPECT_EQ(page->tableViewDataArr()[1].description, "no description");
  EXPECT_EQ(rowHeight(*page, 0, 1),
            CourseBriefIntroduceViewController::height("no description", 30) + 43 + 8);
  // An average of 0 hides the score label, so that a course without a score does not read as one
  // rated zero.
  EXPECT_TRUE(summary(*page)->scoreLB()->isHidden());
}

// An average of several stars shows with one decimal, not as the whole fraction.
TEST_F(CourseBriefTest, TheAverageScoreShowsOneDecimal) {
  std::string json = brief();
  // Replaces the first "4.5" in the text, which is the average score; the other figures in the
  // brief do not contain that sequence.
  json.replace(json.find("4.5"), 3, "4.333333333333333");
  answer("GET", "/job/v1/P1/courses/9", json);
  answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(3));
  const auto page = open(2);
  ASSERT_TRUE(idle());
  ASSERT_TRUE(summary(*page));
  EXPECT_EQ(summary(*page)->scoreLB()->text(), "4.3 points");
  // A whole average keeps its decimal, and others are rounded, not cut: 4.66 becomes "4.7".
  EXPECT_EQ(EvaluationView::averageText(plat::Value(4.0)), "4.0");
  EXPECT_EQ(EvaluationView::averageText(plat::Value(4.66)), "4.7");
}

// The scripted brief still carries no evaluation by the learner after the save, so the button
// stays hidden because of the notification and not because of the reloaded answer.
TEST_F(CourseBriefTest, ASavedEvaluationHidesTheButtonAndLoadsBothAgain) {
  answer("GET", "/job/v1/P1/courses/9", brief());
  answer("GET", "/job/v1/P1/courses/9/evaluations", evaluations(1));
  const auto page = open(2);
  ASSERT_FALSE(page->isHiddenCommentBtn());
  // The counts are taken before the post, so that the checks measure only what it adds: one
  // request for each path.
  const auto briefs = requestsTo("/job/v1/P1/courses/9").size();
  const auto lists = requestsTo("/job/v1/P1/courses/9/evaluations").size();
  plat::NotificationCenter::defaultCenter()->post("EvaluationChange");
  ASSERT_TRUE(idle());
  EXPECT_TRUE(page->isHiddenCommentBtn());
  EXPECT_TRUE(summary(*page)->mineEvalutaionBtn()->isHidden());
  EXPECT_EQ(requestsTo("/job/v1/P1/courses/9").size(), briefs + 1);
  EXPECT_EQ(requestsTo("/job/v1/P1/courses/9/evaluations").size(), lists + 1);
  // The list has to start again from the first page: an offset carried over from before would miss
  // the newly saved evaluation.
  const auto last = requestsTo("/job/v1/P1/courses/9/evaluations").back();
  EXPECT_EQ(last.params.find("offset")->second, "0");
  EXPECT_EQ(last.params.find("limit")->second, "10");
}

}  // namespace
