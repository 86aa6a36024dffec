#pragma once
// One job guide (a career goal): its picture, then three pages under a tab bar (introduction,
// the job's courses, the job's exams; the exam tab only for a signed-in learner and a job with
// exams), and a bar at the bottom that offers to set the job as the learner's goal or, on the
// goal, to continue learning. The cached job shows at once, a cached goal on its course page.
//
// Openers set by key: "jobId" (text; only a decimal id is requested, any other sends nothing),
// "title" and "isPushFromSearch" (back pops without animation). A goal set here posts
// "JoblistNeedToUpdate"; course progress, sign-in and evaluations reload the job, and
// "REFLASHEXAMINFO" the exams while the network is reachable. Continuing learning opens the
// goal's last course, found by its id among the job's courses; when it is not there nothing opens
// and the learner is told.

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/job/JobCourseDelegate.h"
#include "elearning/catalogue/job/JobCourseView.h"
#include "elearning/catalogue/job/JobInfoViewDelegate.h"
#include "elearning/catalogue/job/JodInfoView.h"
#include "elearning/catalogue/model/JobModel.h"
#include "elearning/catalogue/model/SetJobModel.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/certification/ExamListView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"

class JobInfoViewController : public BaseViewController,
                              public JWTableView_Delegate,
                              public JWSegmentDelegate,
                              public JobInfoViewDelegate,
                              public JobCourse_Delegate,
                              public ExamList_Delegate,
                              public plat::AlertViewDelegate {
 public:
  static constexpr const char* kClassName = "JobInfoViewController";
  static constexpr const char* kLoginPage = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  static constexpr const char* kJobListNeedsUpdate = "JoblistNeedToUpdate";
  static constexpr long long kIntroductionPage = 300;
  static constexpr long long kCoursePage = 301;
  static constexpr long long kExamPage = 302;

  ~JobInfoViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override {}
  void jwSegmentSelectBtn(long long bankId) override;
  void JobCourse_up() override;
  void JobCourse_down() override;
  void examListUp() override { JobCourse_up(); }
  void examListDown() override { JobCourse_down(); }
  void goToExam(const std::shared_ptr<plat::ViewController>& screen) override;
  void pushCourseMain(long row) override { pushCourseMain(row, false); }
  void pushCourseMain(long index, bool continueShow);

  void setJobPress();
  void continueStudy();
  void setJob();
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  void leftButtonPress();

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  std::string jobId;
  bool isPushFromSearch = false;

  std::shared_ptr<JobResponse> job() const;
  // Whether the shown job is the learner's goal.
  bool isGoal() const;
  bool showsExamPage() const;
  long long curListTag() const { return curListTag_; }
  long lastIndex() const { return lastIndex_; }
  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<JWSegmentView>& segmentView() const { return segmentView_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::shared_ptr<ExamListView>& examView() const { return examView_; }
  const std::shared_ptr<plat::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<plat::ImageView>& pictureView() const { return pictureView_; }
  const std::shared_ptr<plat::ViewController>& courseVC() const { return courseVC_; }
  const std::shared_ptr<JobModel>& modelJob() const { return modelJob_; }

 private:
  // The index in the job's courses of the goal's last learned course, if it is one of them.
  std::optional<long> goalCourseIndex() const;
  void createViews();
  void loadData();
  void loadExamListViewData();
  void reloadDataWhenExamViewPop();
  void newJobModel();
  void reflash();
  void reloadBottomView();
  void buildPages(const std::shared_ptr<plat::View>& cell);
  void updateCourseScreen();
  bool validJobId() const;

  std::shared_ptr<JobModel> modelJob_;
  std::shared_ptr<SetJobModel> modelSetJob_;
  std::shared_ptr<ExamListModel> examListModel_;
  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<JWSegmentView> segmentView_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<JodInfoView> jobInfoView_;
  std::shared_ptr<JobCourseView> courseView_;
  std::shared_ptr<ExamListView> examView_;
  std::shared_ptr<plat::View> bottomView_;
  std::shared_ptr<plat::ImageView> pictureView_;
  std::shared_ptr<plat::ViewController> courseVC_;
  long long curListTag_ = 100;
  long lastIndex_ = 0;
};

// Registers the job detail under its class name.
void catalogueJobInfoStartup();
