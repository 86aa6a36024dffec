// What a learner meets in e-learning in the running app over the development backend: the
// course home's chapter headers and evaluation summary after writing an evaluation, and the
// score card at the end of a train's exam.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MainShellFixture.h"
#include "appframework/DrawerContainer.h"
#include "appframework/Routine.h"
#include "container/KQPBaseNavigationController.h"
#include "elearning/course/screens/CourseBriefIntroduceViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/EvaluationMineViewController.h"
#include "elearning/course/screens/EvaluationView.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"
#include "elearning/downloads/Document/Reader/RZImageReaderViewController.h"
#include "elearning/exam/info/ExamOnlineInfoViewController.h"
#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"
#include "elearning/exam/screens/ExamViewController.h"
#include "elearning/qa/screens/AddNoteView.h"
#include "elearning/qa/screens/NoteTableviewCtrl.h"
#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/views/JWQuestionCellView.h"
#include "elearning/questions/views/JWQuestionScrollView.h"
#include "elearning/shell/RZMainTabViewController.h"
#include "elearning/shell/StudyTabsHost.h"
#include "elearning/training/certification/ExamListView.h"
#include "elearning/training/detail/TrainInfoViewController.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "platform/image/Image.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextMetrics.h"
#include "platform/web/WebView.h"
#include "support/ui/UIDriver.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kAppsTab = 3;

class KQPElearningLearner : public SignedInShell {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignedInShell::SetUp());
    shell()->userSelect(kAppsTab);
    settle();
  }

  // The texts of the labels on show in `view` and below it.
  static std::vector<std::string> textsOnShow(const plat::ViewPtr& view) {
    std::vector<std::string> texts;
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& v) {
      if (v->isHidden() || v->alpha() < 0.05) return;
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(v); label && !label->text().empty())
        texts.push_back(label->text());
      for (const auto& child : v->subviews())
        walk(child);
    };
    walk(view);
    return texts;
  }
  static bool shows(const plat::ViewPtr& view, const std::string& text) {
    const auto texts = textsOnShow(view);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // How many pixels of the label's frame on the screen its text changes, in the window as drawn.
  std::size_t inkOf(const plat::Label& label) const {
    const auto window = delegate->window();
    const plat::Image with = plat::ScreenRenderer::render(*window, 1);
    const plat::Image without =
        plat::ScreenRenderer::render(*window, 1, plat::ScreenRenderer::LabelTexts::LeftOut);
    plat::Rect r = label.convertRectTo(label.bounds(), nullptr).intersection(window->bounds());
    for (auto up = label.superview(); up; up = up->superview())
      if (up->clipsToBounds()) r = r.intersection(up->convertRectTo(up->bounds(), nullptr));
    std::size_t changed = 0;
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
      for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
        const auto a = with.pixelAt(x, y), b = without.pixelAt(x, y);
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 96) ++changed;
      }
    return changed;
  }
};

// The catalogue names each chapter by its numeral and title; the evaluation summary shows the
// average of the evaluations with one decimal, also once a third one makes it 13 / 3.
TEST_F(KQPElearningLearner, TheCourseHomeNamesItsChaptersAndShowsTheAverageWithOneDecimal) {
  open("cmp://com.jw.zuq.elearning/courseInfo?targetType=1&targetId=601&targetName=Classroom%20basics");
  const auto course = top<CourseMainViewController>();
  ASSERT_TRUE(course) << stack();

  // The catalogue: "第一章 Your first lesson", not a bare "章节".
  ASSERT_GE(course->segmentView()->btnArray().size(), 2u);
  ASSERT_TRUE(ui->tap(course->segmentView()->btnArray()[1])) << ui->lastFailure();
  ASSERT_TRUE(waitFor([&] { return shows(course->view(), "第一章 Your first lesson"); }))
      << testing::PrintToString(textsOnShow(course->view()));
  EXPECT_FALSE(shows(course->view(), "章节"));

  // The brief: two evaluations of 5 and 4 stars.
  ASSERT_TRUE(ui->tap(course->segmentView()->btnArray()[0])) << ui->lastFailure();
  const auto brief = std::dynamic_pointer_cast<CourseBriefIntroduceViewController>(course->infoVC());
  ASSERT_TRUE(brief) << stack();
  const auto summary = [&]() -> std::shared_ptr<EvaluationTopTableViewCell> {
    for (const auto& cell : brief->tableView()->visibleCells())
      if (auto top = std::dynamic_pointer_cast<EvaluationTopTableViewCell>(cell)) return top;
    return nullptr;
  };
  ASSERT_TRUE(waitFor([&] { return summary() && !summary()->scoreLB()->isHidden(); })) << stack();
  EXPECT_EQ(summary()->scoreLB()->text(), "4.5分");

  // alice writes hers: 4 stars.
  ASSERT_TRUE(ui->tap(summary()->mineEvalutaionBtn())) << ui->lastFailure();
  settle();
  const auto editor =
      std::dynamic_pointer_cast<EvaluationMineViewController>(selectedTab()->presentedViewController());
  ASSERT_TRUE(editor) << stack();
  ASSERT_TRUE(ui->tap(editor->starView()->btnArr()[3])) << ui->lastFailure();
  ASSERT_TRUE(ui->type(editor->commentView(), "Good pace.")) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(editor->navigationView()->m_rightBtn())) << ui->lastFailure();
  ASSERT_TRUE(waitFor([&] { return !selectedTab()->presentedViewController(); })) << stack();

  // The summary reads the new average as the brief formats it.
  ASSERT_TRUE(waitFor([&] { return summary() && summary()->scoreLB()->text() != "4.5分"; })) << stack();
  EXPECT_EQ(summary()->scoreLB()->text(), "4.3分");
}

// alice sits the induction exam of her train, answers every question right and hands it in: the
// score card shows her score, readable on its badge, besides the result and the resits left.
TEST_F(KQPElearningLearner, TheExamScoreCardShowsTheScore) {
  open("cmp://com.jw.zuq.elearning/trainInfo?targetId=501");
  const auto train = top<TrainInfoViewController>();
  ASSERT_TRUE(train) << stack();
  ASSERT_TRUE(waitFor([&] { return train->examView() && !train->examView()->examArr().empty(); })) << stack();
  ASSERT_TRUE(ui->tap(train->segmentView()->btnArray().back())) << ui->lastFailure();
  settle();
  long row = -1;
  for (std::size_t i = 0; i < train->examView()->examArr().size(); ++i)
    if (train->examView()->examArr()[i]->Title().stringValue() == "Induction exam")
      row = static_cast<long>(i);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(ui->selectRow(train->examView()->myTableView(), 0, row)) << ui->lastFailure();
  settle();
  const auto info = top<ExamOnlineInfoViewController>();
  ASSERT_TRUE(info) << stack();
  ASSERT_TRUE(waitFor([&] {
    return info->examBtn() && info->examBtn()->isEnabled() && info->examBtn()->tag();
  })) << stack();
  ASSERT_TRUE(ui->tap(info->examBtn())) << ui->lastFailure();
  ASSERT_TRUE(waitFor([&] { return top<ExamViewController>() != nullptr; })) << stack();
  const auto exam = top<ExamViewController>();
  const auto shownId = [] {
    const auto question = JWQuestionModel::shareInstance()->curQuestion();
    return question ? question->questionId : 0;
  };
  ASSERT_TRUE(waitFor([&] { return shownId() != 0 && exam->myLoadDataView()->isHidden(); })) << stack();
  // The exam's instructions open by themselves: she reads and closes them.
  if (const auto instructions = exam->presentedViewController()) {
    instructions->dismissViewController(false);
    settle();
  }

  // The right options, from 1, of questions 9001 to 9005, each reached from the answer card.
  const std::vector<std::vector<std::size_t>> right = {{2}, {1, 3}, {1}, {1}, {1}};
  for (std::size_t q = 0; q < right.size(); ++q) {
    exam->questionCardSelected_Exam(static_cast<long long>(q));
    ASSERT_TRUE(waitFor([&] { return shownId() == 9001 + static_cast<long long>(q); })) << q;
    for (const std::size_t option : right[q]) {
      const auto cell = exam->questionScrollView()->cellAt(option);
      ASSERT_TRUE(cell) << q;
      const auto web = cell->webView(0);
      ASSERT_TRUE(web->sendTouch(plat::WebTouchPhase::Start, {4, 4}));
      web->sendTouch(plat::WebTouchPhase::End, {4, 4});
      ui->settle();
    }
    exam->finishAnswerAction();
  }
  // The answer card's hand-in, confirmed.
  exam->questionCardCommitExamAnswer();
  ASSERT_TRUE(ui->currentAlert()) << stack();
  ASSERT_TRUE(ui->pressAlertButton(std::size_t{1})) << ui->lastFailure();
  ASSERT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<ExamScoreStatisticsCtrl>(exam->presentedViewController()) != nullptr;
  })) << stack();
  settle();
  const auto card = std::dynamic_pointer_cast<ExamScoreStatisticsCtrl>(exam->presentedViewController());
  EXPECT_TRUE(card->isPassed);
  EXPECT_DOUBLE_EQ(card->currentScore, 100);

  // What the card shows: passed, the resit left, and the whole score, drawn on its badge.
  EXPECT_TRUE(shows(card->view(), "100")) << testing::PrintToString(textsOnShow(card->view()));
  const auto score = card->scoreCountLabel();
  EXPECT_GT(inkOf(*score), 50u);
  const plat::Rect badge =
      card->scoreBgImageView()->convertRectTo(card->scoreBgImageView()->bounds(), nullptr);
  const plat::Rect drawn = score->convertRectTo(score->bounds(), nullptr);
  const plat::Size text = plat::TextMetrics::boundingSize("100", score->font(), 290);
  EXPECT_GE(drawn.size.width, text.width);
  EXPECT_LE(badge.minX(), drawn.midX() - text.width / 2);
  EXPECT_GE(badge.maxX(), drawn.midX() + text.width / 2);
}

// alice opens Classroom basics from the study home, plays its first video full screen and writes
// a note with 心得: her 笔记 under My learning, which shows her train, lists it.
TEST_F(KQPElearningLearner, ANoteWrittenInThePlayerOfAnOpenCourseShowsInTheNotes) {
  // My learning first: its tabs show her running train.
  open("cmp://com.jw.zuq.elearning/studyTabs");
  ASSERT_TRUE(waitFor([&] { return top<StudyTabsHost>() && appfw::Routine::transfersInFlight() == 0; }))
      << stack();
  settle();
  open("cmp://com.jw.zuq.elearning/main");  // the E-learning app
  ASSERT_TRUE(tapText("Classroom basics"));
  std::shared_ptr<CourseMainViewController> course;
  ASSERT_TRUE(waitFor([&] { return (course = top<CourseMainViewController>()) && course->segmentView(); }))
      << stack();
  ASSERT_TRUE(waitFor([&] { return course->canReadCourseResource(); })) << ui->describe();
  ASSERT_GE(course->segmentView()->btnArray().size(), 2u);
  ASSERT_TRUE(ui->tap(course->segmentView()->btnArray()[1])) << ui->lastFailure();
  const auto catalogue =
      std::dynamic_pointer_cast<plat::TableView>(course->detailCtrl()->tableViewCourseMain());
  ASSERT_TRUE(catalogue);
  ASSERT_TRUE(waitFor([&] { return catalogue->numberOfSections() > 0 && catalogue->numberOfRows(0) > 0; }))
      << ui->describe();
  ASSERT_TRUE(ui->selectRow(catalogue, 0, 0)) << ui->lastFailure();
  std::shared_ptr<MovieViewCtrl> player;
  ASSERT_TRUE(waitFor([&] {
    player = course->getCurrentStudyResource().as<MovieViewCtrl>();
    return player && player->switchBtn();
  })) << ui->describe();
  ASSERT_TRUE(ui->tap(player->switchBtn())) << ui->lastFailure();
  ASSERT_TRUE(waitFor([&] { return !course->isMiniShowMode(); })) << ui->describe();
  // Pressed as its touch would press it: the driver does not hit through the quarter turn.
  player->experienceBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  std::shared_ptr<AddNoteView> note;
  ASSERT_TRUE(waitFor([&] {
    note = std::dynamic_pointer_cast<AddNoteView>(course->presentedViewController());
    return note && note->textViewComment();
  })) << ui->describe();
  note->textViewComment()->setText("Eyes on the back row");
  note->textViewDidChange(*note->textViewComment());
  ASSERT_TRUE(ui->tap(note->navigationView()->m_rightBtn())) << ui->lastFailure();
  ASSERT_TRUE(waitFor([&] { return !course->presentedViewController(); })) << ui->describe();

  open("cmp://com.jw.zuq.elearning/studyTabs");
  std::shared_ptr<RZMainTabViewController> tabs;
  ASSERT_TRUE(waitFor([&] {
    const auto host = top<StudyTabsHost>();
    const auto drawer = host ? std::dynamic_pointer_cast<appfw::DrawerContainer>(host->shell()) : nullptr;
    tabs =
        drawer ? std::dynamic_pointer_cast<RZMainTabViewController>(drawer->centerViewController()) : nullptr;
    return tabs && tabs->tabBar();
  })) << stack();
  settle();
  ASSERT_TRUE(ui->tap(tabs->tabBar()->buttonAt(2))) << ui->lastFailure();
  std::shared_ptr<NoteTableviewCtrl> notes;
  const auto listed = [&](const std::string& text) {
    notes = std::dynamic_pointer_cast<NoteTableviewCtrl>(tabs->selectedViewController());
    if (!notes) return false;
    for (const auto& [month, list] : notes->dicNote())
      for (const auto& n : list)
        if (n->Content() == text && n->CourseTitle() == "Classroom basics") return true;
    return false;
  };
  EXPECT_TRUE(waitFor([&] { return listed("Eyes on the back row"); })) << ui->describe();
  EXPECT_NE(ui->describe().find("Eyes on the back row"), std::string::npos) << ui->describe();
}

// A document of a course opens in its reader over the whole screen: the reader's own header
// (back, title, 我要提问) is not covered by the navigation bar.
TEST_F(KQPElearningLearner, ADocumentReaderIsNotCoveredByTheNavigationBar) {
  open("cmp://com.jw.zuq.elearning/main");  // the E-learning app
  ASSERT_TRUE(tapText("Lab safety handbook"));
  std::shared_ptr<CourseMainViewController> course;
  ASSERT_TRUE(waitFor([&] { return (course = top<CourseMainViewController>()) && course->segmentView(); }))
      << stack();
  ASSERT_TRUE(waitFor([&] { return course->canReadCourseResource(); })) << ui->describe();
  ASSERT_TRUE(ui->tap(course->segmentView()->btnArray()[1])) << ui->lastFailure();
  ASSERT_TRUE(tapText("Emergency contacts"));
  ASSERT_TRUE(waitFor([&] { return top<RZImageReaderViewController>() != nullptr; })) << stack();
  settle();
  settle();
  EXPECT_TRUE(selectedTab()->isNavigationBarHidden()) << ui->describe();
}

}  // namespace
