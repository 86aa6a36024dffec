#pragma once
// The brief page of the course home: one table with the course information (how many videos,
// documents and exercises), the pass condition, the description, and the evaluations' summary
// with up to five of them and a row that opens them all. For an open course the learner may
// write an evaluation only after a successful enrolment and only once. The loaded brief goes back
// to the host (its enrolment bar and the course figures of its header). The stored brief shows
// first; nothing shows before a brief has been read.
//
// The host (by class name "CourseBriefIntroduceViewController" or the interface resource of that
// name) sets the keys "courseId", "parentType" (1 an open course) and "delegate" before the view
// loads, and "setIsHiddenCommentBtn:" at any time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseBriefModel.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/model/EvaluationsModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

// The host of the brief.
class CourseBriefIntroduceViewControllerDelegate {
 public:
  virtual ~CourseBriefIntroduceViewControllerDelegate() = default;
  // The brief was answered or failed: the host updates its enrolment bar.
  virtual void updateBottomEnrollMsg(CourseBriefModel& brief) = 0;
  // The course figures of the loaded brief: UserHour, CourseHour, LogoUrl and Name.
  virtual void updateEntity(const std::shared_ptr<CourseEntity>& entity) = 0;
  // The brief failed and none was ever read: the enrolment and the person's hours are not known.
  // The brief is asked again when the network returns.
  virtual void briefCouldNotLoad() {}
};

class CourseBriefIntroduceViewController : public BaseViewController,
                                           public plat::TableViewDataSource,
                                           public plat::TableViewDelegate {
 public:
  static constexpr const char* kClassName = "CourseBriefIntroduceViewController";
  static constexpr const char* kMoreCellIdentifier = "CMoreCell";
  static constexpr long kShownEvaluations = 5;
  static constexpr long kEvaluationLimit = 10;

  // One entry of the brief section, in this order: the information (hours and resource
  // counts), the pass condition when it has a description, the description when there is one.
  struct Entry {
    enum class Kind { Info, Pass, Description };
    Kind kind;
    plat::Value totalHour;
    std::vector<std::shared_ptr<CourseBriefResoucesEntity>> resources;
    std::shared_ptr<CourseBriefPassConditionEntity> pass;
    std::string description;
  };

  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // The interface resource "CourseBriefIntroduceViewController".
  static void registerNib();

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void loadInfoData();
  void loadEvalutionData();
  // After an evaluation was saved: no write button, brief and evaluations again.
  void reloadVCData();
  // The height of the text in 14-point type laid out in the screen width less the offset.
  static double height(const std::string& text, double offset);
  // "ls_a_video", "ls_a_doc", "ls_a_exercise" of the counts above 0 joined by "/", else
  // "ls_no_courseware".
  static std::string countLine(const std::vector<std::shared_ptr<CourseBriefResoucesEntity>>& resources);
  void writeEvaluation();
  void showAllEvaluations();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  bool shouldHighlightRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::int64_t courseId() const { return courseId_; }
  void setCourseId(std::int64_t id) { courseId_ = id; }
  std::int32_t parentType() const { return parentType_; }
  void setParentType(std::int32_t type) { parentType_ = type; }
  std::shared_ptr<CourseBriefIntroduceViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<CourseBriefIntroduceViewControllerDelegate>& delegate) {
    delegate_ = delegate;
  }
  bool isHiddenCommentBtn() const { return isHiddenCommentBtn_; }
  void setIsHiddenCommentBtn(bool hidden);
  long long type() const { return type_; }
  const plat::Value& IdNum() const { return IdNum_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<CourseBriefModel>& courseBriefModel() const { return courseBriefModel_; }
  const std::shared_ptr<EvaluationsModel>& evaluationModel() const { return evaluationModel_; }
  const std::vector<Entry>& tableViewDataArr() const { return tableViewDataArr_; }
  // Whether a brief has been read, from the local copy or the service.
  bool briefRead() const { return briefRead_; }

 private:
  // What the brief read gives the host: its enrolment bar and the course figures.
  void tellHostTheBrief();
  void createViews();
  void rebuildEntries();
  bool hasPassEntry() const;
  bool showsSections() const;
  bool ownEvaluationExists() const;
  std::shared_ptr<EvaluateItemEntity> evaluationAt(long row) const;
  plat::TableViewCellPtr summaryCell(plat::TableView& table);
  plat::TableViewCellPtr moreCell(plat::TableView& table) const;
  std::shared_ptr<plat::NavigationController> hostNavigation() const;
  void report(const char* name, const char* text) const;

  std::int64_t courseId_ = 0;
  std::int32_t parentType_ = 0;
  std::weak_ptr<CourseBriefIntroduceViewControllerDelegate> delegate_;
  bool isHiddenCommentBtn_ = false;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<CourseBriefModel> courseBriefModel_;
  std::shared_ptr<EvaluationsModel> evaluationModel_;
  std::vector<Entry> tableViewDataArr_;
  long long type_ = 0;
  plat::Value IdNum_;
  bool briefRead_ = false;
};
