// The information page of a job's or a train's detail: its block of figures, pass condition and
// details, the cut train introduction, the evaluation rows loaded from a loopback job service,
// and what reaches the host.

#include <gtest/gtest.h>

#include <map>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/job/JodInfoView.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/course/screens/CourseScreensFixture.h"
#include "elearning/course/screens/EvaluationTableViewCell.h"
#include "elearning/course/screens/EvaluationViewController.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Keeps the host's calls in the order they arrive, so one comparison checks both which calls were
// made and their sequence.
class RecordingHost : public JobInfoViewDelegate {
 public:
  void JobCourse_up() override { events.push_back("up"); }
  void JobCourse_down() override { events.push_back("down"); }
  void showTrainRankButtonClick() override { events.push_back("rank"); }
  void showTrainLearnerButtonClick() override { events.push_back("learners"); }
  std::vector<std::string> events;
};

// A host that can sit on the navigation stack and overrides none of the delegate's calls. The
// show-all test uses it because the whole list is expected to be pushed on that same stack.
class HostScreen : public BaseViewController, public JobInfoViewDelegate {};

class JodInfoViewTest : public CourseScreensTest {
 protected:
  JodInfoViewTest() {
    CatalogueModel::start();
    courseViewsStartup();
    // Five formats carry placeholders so that tests can check the numbers filled in. Any other key
    // comes back in angle brackets, such as "<lk_details>", so a label's text tells which key it
    // was built from.
    CatalogueServices::setLocalStringSource([](const std::string& key) {
      static const std::map<std::string, std::string> formats = {
          {"lk_num_learners", "%@ learners"},
          {"lk_num_course_num_periods", "%@ courses %@ h"},
          {"lk_num_course_num_exam_num_periods", "%@ courses %@ exams %@ h"},
          {"ls_comment_comment", "%@ reviews"},
          {"ls_comment_score", "%@ points"},
      };
      const auto found = formats.find(key);
      return found != formats.end() ? found->second : "<" + key + ">";
    });
  }
  ~JodInfoViewTest() override {
    // `view` is null when a test ends before making a page. Only the page shown last is
    // unregistered here. The reset follows because the string source was set on a static service,
    // which outlives the fixture.
    if (view) view->removeModelObsever();
    CatalogueServices::reset();
  }

  // Type 3 makes a job page and type 2 a train page. Settling does not wait for a train's
  // evaluations, so callers use idle() before they check loaded rows. Each call replaces `view`,
  // while an earlier page stays in the window until the test removes it.
  std::shared_ptr<JodInfoView> show(const std::string& json, long long type, bool hideComment = true,
                                    const std::string& dec = "A job to learn") {
    const auto info = appfw::ActiveObject::fromDictionaryAs<JobResponse>(plat::Value::fromJSON(json));
    view = JodInfoView::create({{0, 0}, {320, 480}}, info, dec, type, hideComment);
    window->addSubview(view);
    ui.settle();
    return view;
  }

  // Looks at direct subviews only. A label inside a button is not found from the block, so the
  // button itself has to be passed as the parent.
  static std::vector<std::shared_ptr<plat::Label>> labels(const plat::ViewPtr& parent) {
    std::vector<std::shared_ptr<plat::Label>> found;
    for (const auto& subview : parent->subviews())
      if (auto label = std::dynamic_pointer_cast<plat::Label>(subview)) found.push_back(label);
    return found;
  }

  // Compares the whole text and returns the first match. A null result means the label is absent,
  // which several tests assert on purpose.
  static std::shared_ptr<plat::Label> labelWithText(const plat::ViewPtr& parent, const std::string& text) {
    for (const auto& label : labels(parent))
      if (label->text() == text) return label;
    return nullptr;
  }

  // For n = 2 this gives ids e0 and e1 with contents c0 and c1, and for n = 0 it gives "[]". The
  // number of items is independent of the count an answer declares.
  static std::string items(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
      out += std::string(out.empty() ? "" : ",") + R"({"id": "e)" + std::to_string(i) +
             R"(", "content": "c)" + std::to_string(i) + R"(", "star": 4, "user_name": "u"})";
    return "[" + out + "]";
  }

  // The page shown last, kept here so that the destructor can unregister it even when a failed
  // assertion ends the test early.
  std::shared_ptr<JodInfoView> view;
};

TEST_F(JodInfoViewTest, AJobShowsItsFiguresAndDescriptionInOneSectionWithoutEvaluations) {
  const auto page = show(R"({"id": 5, "title": "Welder", "course_count": "4", "total_hour": "12.5"})", 3);
  const auto block = page->infoView();
  EXPECT_EQ(page->myTableView()->numberOfSections(), 1);
  // A job page asks for no evaluations, so this test needs no idle() and expects no evaluation
  // model.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(page->evaluationModel(), nullptr);
  // A job's block leaves the title out, whereas a train's block shows it.
  EXPECT_EQ(labelWithText(block, "Welder"), nullptr);
  EXPECT_EQ(labelWithText(block, "<lk_learning_situation>")->frame(), (plat::Rect{{10, 22}, {220, 17}}));
  // The fraction of the hours is dropped, so "12.5" reads as 12.
  EXPECT_EQ(labelWithText(block, "4 courses 12 h")->frame(), (plat::Rect{{10, 51}, {254, 21}}));
  // No pass condition: the details start at 88.
  EXPECT_EQ(labelWithText(block, "<lk_pass_style>"), nullptr);
  EXPECT_EQ(labelWithText(block, "<lk_details>")->frame().origin.y, 88 + 17);
  const auto details = labelWithText(block, "A job to learn");
  ASSERT_TRUE(details);
  EXPECT_EQ(details->frame(), (plat::Rect{{10, 88 + 47}, {300, 20}}));
  // The details text starts at 88 + 47 = 135 and is 20 high, so the block ends at 155. The table
  // row adds 15 below it, which makes 170.
  EXPECT_EQ(block->frame(), (plat::Rect{{0, 0}, {plat::Screen::main().bounds().size.width, 88 + 47 + 20}}));
  EXPECT_EQ(page->myTableView()->rectForRow(plat::IndexPath{0, 0}).size.height, 88 + 47 + 20 + 15);
}

TEST_F(JodInfoViewTest, TheFiguresNameExamsOnlyWhenThereAreAny) {
  struct Case {
    const char* exams;
    const char* shown;
  };
  // An exam count of "0" and a missing one both choose the format without exams; only the "2" case
  // names them.
  for (const Case& c : {Case{R"(, "exam_count": "0")", "2 courses 3 h"}, Case{"", "2 courses 3 h"},
                        Case{R"(, "exam_count": "2")", "2 courses 2 exams 3 h"}}) {
    const auto page =
        show(std::string(R"({"id": 5, "course_count": "2", "total_hour": "3")") + c.exams + "}", 3);
    EXPECT_NE(labelWithText(page->infoView(), c.shown), nullptr) << c.shown;
  }
}

TEST_F(JodInfoViewTest, ATrainWithoutAPeriodSaysSo) {
  answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"count": 0, "items": []})");
  // Only the enrolment dates are given, so the training time falls back to the unset text while
  // the enrolment time must not.
  const auto page = show(R"({"id": 9, "title": "Safety", "begin_enroll": "2016-03-01T10:00:00",
                            "end_enroll": "2016-03-05T10:00:00"})",
                         2);
  ASSERT_TRUE(idle());
  EXPECT_NE(labelWithText(page->infoView(), "<ls_train_time><ls_period_not_set>"), nullptr);
  EXPECT_EQ(labelWithText(page->infoView(), "<ls_eroll_time><ls_period_not_set>"), nullptr);
}

TEST_F(JodInfoViewTest, ALongTrainIntroductionIsCutUntilMoreIsTapped) {
  answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"count": 0, "items": []})");
  std::string introduce;
  // Thirty lines make the text taller than the 100 points it is cut to; the measured height near
  // the end confirms this.
  for (int i = 0; i < 30; ++i)
    introduce += "intro line " + std::to_string(i) + "\n";
  // toJSON quotes the introduction and escapes its line breaks, which would not be valid unescaped
  // inside a JSON string.
  const auto page =
      show(R"({"id": 9, "title": "Safety", "user_count": "7", "pass_condition": {"zuqdescription": "All"},
                            "begin_enroll": "2016-03-01T10:00:00", "end_enroll": "2016-03-05T10:00:00",
                            "introduce": )" +
               plat::Value(introduce).toJSON() + "}",
           2);
  ASSERT_TRUE(idle());
  const auto block = page->infoView();
  EXPECT_EQ(labelWithText(block, "Safety")->frame(), (plat::Rect{{10, 22}, {260, 17}}));
  // The pass block sits under the train block; the details start at 171 + 88, the text 40 lower.
  EXPECT_EQ(labelWithText(block, "<lk_pass_style>")->frame().origin.y, 176 + 17);
  EXPECT_EQ(labelWithText(block, "All")->frame(), (plat::Rect{{10, 176 + 46}, {300, 21}}));
  EXPECT_EQ(labelWithText(block, "<lk_details>")->frame().origin.y, 259 + 17);
  const double y0 = 259 + 40;
  // The label is found by the full introduction, so the cut lies in the label's height and not in
  // its text.
  const auto cut = labelWithText(block, introduce);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->frame(), (plat::Rect{{10, y0 + 47}, {300, 100}}));
  const auto more = labelWithText(block, "<ls_recommend_more>");
  ASSERT_TRUE(more);
  EXPECT_EQ(more->frame().origin.y, y0 + 152);
  EXPECT_TRUE(page->hiddenInduction());

  // The button is told apart by position alone: it shares its top with the "more" label. With y0 =
  // 299 the cut text ends at 299 + 47 + 100 = 446, and both sit 5 lower, at 451. Moving one
  // without the other makes this search fail.
  std::shared_ptr<plat::Button> moreButton;
  for (const auto& sub : block->subviews())
    if (auto button = std::dynamic_pointer_cast<plat::Button>(sub);
        button && button->frame().origin.y == y0 + 152)
      moreButton = button;
  ASSERT_TRUE(moreButton);
  moreButton->sendActionsForControlEvents(plat::kTouchUpInside);
  ui.settle();
  EXPECT_FALSE(page->hiddenInduction());
  const double whole = plat::TextMetrics::boundingSize(introduce, plat::Font::systemFont(14), 300).height;
  EXPECT_GT(whole, 100);
  // The block is fetched again, so the check does not depend on the tap keeping the same view. The
  // label must now have the height measured with the same font size and width.
  EXPECT_EQ(labelWithText(page->infoView(), introduce)->frame().size.height, whole);
  EXPECT_EQ(labelWithText(page->infoView(), "<ls_recommend_more>"), nullptr);
}

TEST_F(JodInfoViewTest, TheEvaluationSectionShowsAtMostFiveAndAShowAllRow) {
  struct Case {
    int count;
    int items;
    long rows;
  };
  // The rows are the summary, up to five items and a show-all row when there are more. A count of
  // 12 with 10 items gives 1 + 5 + 1 = 7. A count of 4 with only 2 items gives 1 + 2 = 3, so the
  // rows follow the items received and not the declared count.
  for (const Case& c : {Case{0, 0, 1}, Case{3, 3, 4}, Case{12, 10, 7}, Case{4, 2, 3}}) {
    SCOPED_TRACE(c.count);
    answer("GET", "/job/v1/P1/trains/9/evaluations",
           R"({"count": )" + std::to_string(c.count) + R"(, "items": )" + items(c.items) + "}");
    const auto page = show(R"({"id": 9})", 2);
    EXPECT_EQ(page->myTableView()->numberOfRows(1), 1);  // before the answer: the summary alone
    ASSERT_TRUE(idle());
    EXPECT_EQ(page->myTableView()->numberOfSections(), 2);
    EXPECT_EQ(page->myTableView()->numberOfRows(1), c.rows);
    EXPECT_EQ(page->myTableView()->rectForFooter(0).size.height, 15);
    // The window keeps one page at a time, as the next case adds its own.
    page->removeFromSuperview();
  }
  // The page asks for ten evaluations although it shows at most five. The request checked is the
  // one from the last case.
  const auto request = requestsTo("/job/v1/P1/trains/9/evaluations").back();
  EXPECT_EQ(request.param("offset"), "0");
  EXPECT_EQ(request.param("limit"), "10");
}

TEST_F(JodInfoViewTest, TheSummaryRowIsShortOnceEvaluatedOrWhenWritingIsHidden) {
  struct Case {
    const char* json;
    bool hide;
    double height;
  };
  // The tall row of 97 needs both that writing is allowed and that the learner has not evaluated
  // yet. Failing either condition gives 44.
  for (const Case& c : {Case{R"({"id": 9})", false, 97}, Case{R"({"id": 9})", true, 44},
                        Case{R"({"id": 9, "evaluate": {"star": 3}})", false, 44}}) {
    answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"count": 0, "items": []})");
    const auto page = show(c.json, 2, c.hide);
    ASSERT_TRUE(idle());
    EXPECT_EQ(page->myTableView()->rectForRow(plat::IndexPath{1, 0}).size.height, c.height) << c.json;
    page->removeFromSuperview();
  }
  // Entitled later: the write button shows.
  answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"count": 0, "items": []})");
  // Writing starts hidden, which gave 44 in the second case above, so the change to 97 comes from
  // updateJobInfoState.
  const auto page = show(R"({"id": 9})", 2, true);
  ASSERT_TRUE(idle());
  page->updateJobInfoState();
  EXPECT_EQ(page->myTableView()->rectForRow(plat::IndexPath{1, 0}).size.height, 97);
}

TEST_F(JodInfoViewTest, RowsShowTheEvaluationsAndShowAllOpensTheWholeList) {
  answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"count": 12, "items": )" + items(10) + "}");
  const auto host = push(std::make_shared<HostScreen>());
  const auto info = appfw::ActiveObject::fromDictionaryAs<JobResponse>(plat::Value::fromJSON(R"({"id": 9})"));
  // Built without show() so that the delegate is in place before the page joins the host's view.
  view = JodInfoView::create(host->view()->bounds(), info, "", 2, true);
  view->setDelegate(host);
  host->view()->addSubview(view);
  ASSERT_TRUE(idle());

  const auto table = view->myTableView();
  const auto summary =
      std::dynamic_pointer_cast<EvaluationTopTableViewCell>(table->cellForRow(plat::IndexPath{1, 0}));
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->mineEvalutaionBtn()->isHidden());
  EXPECT_TRUE(summary->scoreLB()->isHidden());
  // The summary takes its figure from the info object and not from the 12 in the service's answer.
  // The JSON held no count, and the shared info reads 0 afterwards.
  EXPECT_EQ(summary->totalNumLB()->text(), "0 reviews");
  EXPECT_EQ(info->evaluate_count(), plat::Value(0));

  // Brings the row into view first, so that the table has a cell to return for it.
  table->scrollToRow(plat::IndexPath{1, 1}, plat::TableView::ScrollPosition::None, false);
  ui.settle();
  const auto first =
      std::dynamic_pointer_cast<EvaluationTableViewCell>(table->cellForRow(plat::IndexPath{1, 1}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->commentContent()->text(), "c0");
  EXPECT_EQ(table->rectForRow(plat::IndexPath{1, 1}).size.height,
            70 + plat::TextMetrics::boundingSize("c0", plat::Font::systemFont(14), 250).height);

  // Row 0 is the summary and rows 1 to 5 are evaluations, which leaves row 6 for show-all.
  ASSERT_TRUE(ui.selectRow(table, 1, 6)) << ui.lastFailure();
  // The push has to finish before the top controller is read.
  ui.runAnimations();
  const auto all = std::dynamic_pointer_cast<EvaluationViewController>(nav->topViewController());
  ASSERT_TRUE(all);
  EXPECT_EQ(all->type(), 2);
  EXPECT_EQ(all->IdNum(), plat::Value(9));
}

// A job's or train's average of several stars shows with one decimal, not as the whole fraction.
TEST_F(JodInfoViewTest, TheAverageScoreShowsOneDecimal) {
  // The average comes with a count of 3, and the score shows. In the test above, where the info
  // gives neither, the score label is hidden.
  for (const auto& [average, shown] :
       {std::pair{"4.333333333333333", "4.3 points"}, std::pair{"5", "5.0 points"}}) {
    answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"count": 3, "items": )" + items(3) + "}");
    const auto page =
        show(std::string(R"({"id": 9, "evaluate_count": 3, "evaluate_avg_score": )") + average + "}", 2);
    ASSERT_TRUE(idle());
    const auto summary = std::dynamic_pointer_cast<EvaluationTopTableViewCell>(
        page->myTableView()->cellForRow(plat::IndexPath{1, 0}));
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->scoreLB()->isHidden());
    EXPECT_EQ(summary->scoreLB()->text(), shown);
    // Each page is unregistered within the loop because the destructor reaches only the last one.
    // That last page is unregistered twice, so removeModelObsever has to tolerate a second call.
    page->removeModelObsever();
    page->removeFromSuperview();
  }
}

TEST_F(JodInfoViewTest, AFailedLoadShowsTheTipAndKeepsTheSummary) {
  answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"message": "boom"})", 500);
  const auto page = show(R"({"id": 9})", 2);
  ASSERT_TRUE(idle());
  // The tip is the page's own text and not the "boom" sent by the service.
  EXPECT_EQ(tipText(), "<ls_get_load_data_error>");
  EXPECT_EQ(page->myTableView()->numberOfRows(1), 1);
}

TEST_F(JodInfoViewTest, ButtonsAndSwipesReachTheHost) {
  answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"count": 0, "items": []})");
  const auto page = show(R"({"id": 9, "title": "T", "user_count": "7"})", 2);
  ASSERT_TRUE(idle());
  const auto host = std::make_shared<RecordingHost>();
  page->setDelegate(host);
  EXPECT_NE(labelWithText(page->infoView(), "T"), nullptr);
  std::vector<std::shared_ptr<plat::Button>> buttons;
  for (const auto& sub : page->infoView()->subviews())
    if (auto button = std::dynamic_pointer_cast<plat::Button>(sub)) buttons.push_back(button);
  // Without an introduction there is no "more" button, so the block holds just these two, learners
  // before ranking.
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(labels(buttons[0]).at(0)->text(), "7 learners");
  EXPECT_EQ(labels(buttons[1]).at(0)->text(), "<ls_rank_learderboard>");
  for (const auto& button : buttons)
    button->sendActionsForControlEvents(plat::kTouchUpInside);

  // Four stops yield only one "up" and one "down", so not every stop is passed on. lastPoint still
  // ends at the final offset, 4.
  for (const double y : {20.0, 30.0, 10.0, 4.0}) {
    page->myTableView()->setContentOffset({0, y});
    // Called by hand, because setting the offset in code involves no finger being lifted.
    page->scrollViewWillBeginDecelerating(*page->myTableView());
  }
  EXPECT_EQ(host->events, (std::vector<std::string>{"learners", "rank", "up", "down"}));
  EXPECT_EQ(page->lastPoint(), 4);
}

}  // namespace
