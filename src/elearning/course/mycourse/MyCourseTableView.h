#pragma once
// The learner's study targets, one collapsible section each: a header with the target's title,
// state, deadline and hours, and, while open, an hours bar, a row per course and a row per exam
// of the target. Sections start closed; a header tap enrols the learner in the target (opening
// or closing), remembers it as the last study target and toggles it; opening loads the target's
// exams anew. Taps on rows reach the screen through MyCourseTableViewDelegate.
//
// Rows of an open section with N courses and E exams: 0 the hours bar (30), 1..N courses (149),
// with exams N + 1 an empty separator (5) and the exams (50), last an empty spacer (8).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/course/model/AutoEnrollModel.h"
#include "elearning/course/model/CourseProgressModel.h"
#include "elearning/course/model/LastStudyCourse.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/course/mycourse/MyCourseTableViewCell.h"
#include "elearning/course/mycourse/MyCourseTargetHeaderCell.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/shell/ui/LoadDataView.h"
#include "platform/ui/ViewController.h"

// Every operation is optional: the list calls what the screen overrides.
class MyCourseTableViewDelegate {
 public:
  virtual ~MyCourseTableViewDelegate() = default;
  virtual void headerTap() {}
  virtual void didSelectRowAtIndexPath(long long courseIndex) { (void)courseIndex; }
  virtual void startStudyTap(long long number) { (void)number; }
  virtual void goToStudyRecordViewWithCourseId(const std::string& courseId, const std::string& courseName) {
    (void)courseId;
    (void)courseName;
  }
  virtual void goToExam(const plat::ViewControllerPtr& examScreen) { (void)examScreen; }
  virtual void RefreshData_SingleCourseInfo() {}
  virtual void showTaskRemindView() {}
};

class MyCourseTableView : public JWTableView,
                          public JWTableView_Delegate,
                          public MyCourseTableViewCellDelegate,
                          public MyCourseTargetHeaderCellDelegate,
                          public appfw::MessageResponder {
 public:
  static constexpr const char* kTrainTimeOutNotification = "fromveskuLinkIn_TrainTimeOut_msgCenter";
  static constexpr const char* kHeaderIdentifier = "trainCell";
  static constexpr double kHeaderHeight = 65;
  static constexpr double kBarRowHeight = 30;
  static constexpr double kExamSeparatorHeight = 5;
  static constexpr double kExamRowHeight = 50;
  static constexpr double kSpacerHeight = 8;
  // The tag of the hours bar a bar row holds, so a reused row shows only its own.
  static constexpr long kHoursBarTag = 9301;

  // Made with itself as data source and delegate, observing the train-end notice.
  static std::shared_ptr<MyCourseTableView> create(plat::Rect frame = {});
  explicit MyCourseTableView(plat::Rect frame = {});
  ~MyCourseTableView() override;
  std::string className() const override { return "MyCourseTableView"; }

  std::weak_ptr<MyCourseTableViewDelegate> myCourseTableViewDelegate;
  // The pager's flat course array and the target its last-study records go under: the courses
  // of the target whose course picture was tapped last.
  std::vector<std::shared_ptr<CourseEntity>> arrData;
  std::int64_t targetId = 0;
  double userTotalHour = 0;
  long long totalhour = 0;
  std::shared_ptr<LoadDataView> myLoadDataView;

  void loadThemeListData();
  void showSelectTheme(const plat::Value& trainId) override;
  void autoEnrollWithTargetId(const plat::Value& targetId);
  void loadThemeProcess(std::int64_t targetId);
  void fromveskuLinkIn_TrainTimeOut() { isTrainTimeOut_ = true; }
  void goToMYCourseStudy();
  static bool isBeforeCurTime(const std::string& serverTime);
  void headTap();
  // Course n (one-based) of arrData: remembered as last studied, then opened.
  void didSelectRowAtSection(long long number);

  // Whether the section of the target is open.
  bool isOpen(const plat::Value& targetId) const;
  std::shared_ptr<EntityThemeList2> themeAt(long section) const;
  const std::shared_ptr<ThemeListModel>& themeListModle() const { return themeListModle_; }
  const std::shared_ptr<AutoEnrollModel>& myAutoEnrollModel() const { return myAutoEnrollModel_; }
  std::shared_ptr<ExamListModel> examModel(std::int64_t targetId) const;
  const std::vector<std::shared_ptr<CourseEntity>>& arrSelect() const { return arrSelect_; }
  std::int64_t targetIdSelect() const { return targetIdSelect_; }
  const std::shared_ptr<plat::View>& myProgressView() const { return myProgressView_; }
  const std::shared_ptr<CourseProgressModel>& coursePModel() const { return coursePModel_; }
  bool isTrainTimeOut() const { return isTrainTimeOut_; }

  // The header's hours text: learned and total, the learned figure coloured.
  static plat::AttributedString hoursText(double userHour, double trainHour);
  // The header state of a UserTargetStatus: 0 gives 2, 1 gives 3, 9 and 10 give 1, others 0.
  static int stateOf(const plat::Value& userTargetStatus);

  // MyCourseTableViewCellDelegate
  // The target's courses become the pager's array and its selection, then the screen opens the
  // pager on course `number`.
  void startStudyTap(std::int64_t targetId, long long number) override;
  void goToStudyRecordViewWithCourseId(const std::string& courseId, const std::string& courseName) override;

  // The table's own queries stay reachable beside the data-source answers of the same names.
  using plat::TableView::cellForRow;
  using plat::TableView::numberOfRows;
  using plat::TableView::numberOfSections;

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  // Targets never had that could not load (failed, or not asked offline) say so over the list.
  void sayTargetsFailed();
  enum class RowKind { Bar, Course, ExamSeparator, Exam, Spacer };
  RowKind kindOf(const EntityThemeList2& theme, long row) const;
  std::size_t examCount(const EntityThemeList2& theme) const;
  std::shared_ptr<MyCourseTableView> me();
  std::shared_ptr<MyCourseTableViewDelegate> host() const { return myCourseTableViewDelegate.lock(); }
  plat::ViewControllerPtr examScreenFor(const EntityThemeList2& theme, std::size_t examIndex) const;

  std::shared_ptr<ThemeListModel> themeListModle_;
  std::map<std::int64_t, bool> secShowOrNotDic_;
  std::map<std::int64_t, std::shared_ptr<ExamListModel>> examModelDic_;
  std::vector<std::shared_ptr<CourseEntity>> arrSelect_;
  std::int64_t targetIdSelect_ = 0;
  std::shared_ptr<AutoEnrollModel> myAutoEnrollModel_;
  std::shared_ptr<plat::View> myProgressView_;
  std::shared_ptr<LastStudyCourse> lastStudyCourse_;
  std::shared_ptr<CourseProgressModel> coursePModel_;
  bool isTrainTimeOut_ = false;
};
