#pragma once
// The detail screen of one train: its picture, a segment bar over three pages (introduction,
// course list, exams; the exam page only while signed in and the train has exams), and a bottom
// bar with the learner's enrolment state and its action (enrol, choose courses, start or
// continue learning). From here the learner enrols, chooses courses, opens a course or an exam,
// shares the train and opens its learners and ranking.
//
// Openers set by key: "trainId" (text; only decimal ids up to 19 digits are requested, any other
// shows the failure tip and sends nothing), "title", "parentType" (2 for a train; only then can it
// be shared) and "isPushFromSearch" (back pops without animation). The cached train shows first;
// a cached train the learner is enrolled in opens on the course list, anything else on the
// introduction with no segment selected until the learner picks one.
//
// The screens it opens (enrolment form, course choice, course home, learners, ranking) are made
// by class name. "REFLASHTRAININFO", "CourseCenter_courseProcessChange" and "EvaluationChange"
// reload the train, "REFLASHEXAMINFO" the exams, all only while the network is reachable;
// "LoginChange" reloads both.

#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/job/JobCourseDelegate.h"
#include "elearning/catalogue/job/JobCourseView.h"
#include "elearning/catalogue/job/JobInfoViewDelegate.h"
#include "elearning/catalogue/job/JodInfoView.h"
#include "elearning/catalogue/model/JobModel.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/shell/core/ProjectVoModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/certification/ExamListView.h"
#include "elearning/training/model/EnrollFieldListModel.h"
#include "elearning/training/model/EnrollTrainSaveModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadAgainWhenBack.h"
#include "platform/ui/ScrollView.h"

class TrainInfoViewController : public BaseViewController,
                                public JWTableView_Delegate,
                                public JWSegmentDelegate,
                                public JobInfoViewDelegate,
                                public JobCourse_Delegate,
                                public ExamList_Delegate,
                                public plat::AlertViewDelegate {
 public:
  static constexpr const char* kClassName = "TrainInfoViewController";
  static constexpr const char* kLoginPage = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  static constexpr const char* kShareCmp =
      "cmp://com.jw.zuq.elearning/trainInfo?targetId=%@&targetType=%i&targetName=%@&targetLogo=%@";
  static constexpr const char* kListNeedsUpdate = "TrainlistNeedToUpdate";
  static constexpr long long kIntroductionPage = 300;
  static constexpr long long kCoursePage = 301;
  static constexpr long long kExamPage = 302;
  static constexpr long kReSelectTag = 101;

  TrainInfoViewController();
  ~TrainInfoViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  // Set by the opener.
  std::string trainId;
  long long parentType = 0;
  bool isPushFromSearch = false;

  // ---- 52.201: pages, navigation bar, exams ----
  void reflash();
  void loadExamListViewData();
  void reloadJobCourseView();
  void reloadDataWhenExamViewPop();
  void jwSegmentSelectBtn(long long bankId) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override {}
  void JobCourse_up() override;
  void JobCourse_down() override;
  void examListUp() override;
  void examListDown() override;
  void showTrainLearnerButtonClick() override;
  void showTrainRankButtonClick() override;
  void goToExam(const std::shared_ptr<plat::ViewController>& screen) override;
  void showMoreMenu(const std::shared_ptr<plat::Button>& sender);
  void showShare();
  void leftButtonPress();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void clickedButtonAtIndex(plat::AlertView&, long) override {}

  // ---- 52.202: bottom bar, enrolment, courses ----
  void reloadBottomView();
  void bottomViewPress();
  void enrollTrain();
  void chooseCourseByPopMenu();
  // `tag` kReSelectTag: a re-selection from the menu; anything else a first choice.
  void chooseCourse(long tag);
  // The chosen courses while enrolled (status 2 or 3), else all courses.
  std::vector<std::shared_ptr<IndexCourseEntity>> getcourseArr() const;
  bool judgeIsChoose(const plat::Value& courseId) const;
  void pushCourseMain(long row) override { pushCourseMain(row, false); }
  void pushCourseMain(long index, bool continueShow);

  // State the tests and the pages read.
  long long curListTag() const { return curListTag_; }
  long lastIndex() const { return lastIndex_; }
  bool is_onlyRefalshBottom() const { return is_onlyRefalshBottom_; }
  const std::shared_ptr<JobModel>& modelJob() const { return modelJob_; }
  const std::shared_ptr<ExamListModel>& examListModel() const { return examListModel_; }
  const std::shared_ptr<EnrollFieldListModel>& enrollFieldListModel() const { return enrollFieldListModel_; }
  const std::shared_ptr<EnrollTrainSaveModel>& enrollSaveModel() const { return enrollSaveModel_; }
  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<JWSegmentView>& segmentView() const { return segmentView_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::shared_ptr<JodInfoView>& infoView() const { return infoView_; }
  const std::shared_ptr<JobCourseView>& courseView() const { return courseView_; }
  const std::shared_ptr<ExamListView>& examView() const { return examView_; }
  const std::shared_ptr<plat::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<plat::ViewController>& courseVC() const { return courseVC_; }
  const std::vector<std::shared_ptr<ProjectOptionalFieldInfo>>& optionFieldArray() const {
    return optionFieldArray_;
  }
  const std::vector<std::shared_ptr<ProjectOptionalFieldInfo>>& costomFieldArray() const {
    return costomFieldArray_;
  }
  // The train shown (none before the first load).
  std::shared_ptr<JobResponse> train() const { return modelJob_ ? modelJob_->jobInfo() : nullptr; }
  // The line that says the train could not load, on show only while no train was ever had.
  const std::shared_ptr<plat::Label>& failureLine() const { return failureLine_; }

 private:
  void buildViews();
  void loadData();
  bool showsExamPage() const;
  long long enrollStatus() const;
  bool hasEnrollStatus() const;
  bool validTrainId() const;
  void initSegmentView(const std::shared_ptr<plat::View>& cell);
  void initContentSrollView(const std::shared_ptr<plat::View>& cell);
  plat::ViewPtr headerView(bool withPicture);
  void setRightButton();
  void newJobModel();
  void jobInfoApi(appfw::Message& message);
  void enrollFieldList(appfw::Message& message);
  void enrollSave(appfw::Message& message);
  void sortFields();
  void updateCourseScreen();
  void startLearning();
  void failureTip(const std::string& error = {});
  // A train never had that failed: its pages are not drawn from nothing (no zeros, no "not set"
  // as facts); the page says it could not load and loads when the network returns.
  void trainCouldNotLoad();
  void trainLoaded();
  void openLogin();

  std::shared_ptr<ProjectVoModel> projectModel_;
  std::shared_ptr<JobModel> modelJob_;
  std::shared_ptr<plat::Label> failureLine_;
  plat::LoadAgainWhenBack loadAgain_;
  std::shared_ptr<ExamListModel> examListModel_;
  std::shared_ptr<EnrollFieldListModel> enrollFieldListModel_;
  std::shared_ptr<EnrollTrainSaveModel> enrollSaveModel_;
  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<JWSegmentView> segmentView_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<JodInfoView> infoView_;
  std::shared_ptr<JobCourseView> courseView_;
  std::shared_ptr<ExamListView> examView_;
  std::shared_ptr<plat::Button> rightButton_;
  std::shared_ptr<plat::View> bottomView_;
  std::shared_ptr<plat::ViewController> courseVC_;
  std::vector<std::shared_ptr<ProjectOptionalFieldInfo>> optionFieldArray_;
  std::vector<std::shared_ptr<ProjectOptionalFieldInfo>> costomFieldArray_;
  long long optionNum1_ = 0, optionNum2_ = 0, optionNum3_ = 0;
  long long costomNum1_ = 0, costomNum2_ = 0, costomNum3_ = 0;
  long long curListTag_ = 0;
  long lastIndex_ = 0;
  bool is_onlyRefalshBottom_ = false;
};
