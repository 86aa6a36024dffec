#pragma once
// The study home's courses page: one list with a section for each of the learner's learning
// sources (career goal, trains, recommendations, open courses), each listing its courses with
// picture, title, description, resource counts, hours and progress. Sections fold and unfold
// from their headers; the fold state belongs to the section number and survives reloads. The
// stored index shows at once, then the server's; a pull-down, a changed career goal
// ("JoblistNeedToUpdate") and changed course progress ("CourseCenter_courseProcessChange") ask
// again. A failed reload keeps what is shown; only an empty list turns into the empty view.
//
// A tap on a course pushes the course home (the class "CourseMainViewController" made through
// the class factory, handed its course by selector) and records the learner's visit to the
// section's train.

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/model/IndexEntity.h"
#include "elearning/catalogue/model/LearningIndexModel.h"
#include "elearning/shell/core/AddLoginInfoModel.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"

class MyLearningViewController : public CenterDrawerViewController, public JWTableView_Delegate {
 public:
  static constexpr const char* kClassName = "MyLearningViewController";
  static constexpr const char* kJoblistNeedToUpdate = "JoblistNeedToUpdate";
  static constexpr const char* kCourseProcessChange = "CourseCenter_courseProcessChange";
  static constexpr double kHeaderHeight = 40;
  static constexpr double kRowHeight = 120;

  // The course home of another module, and the selectors that hand it its course: the course
  // entity as a dictionary {"Id", "Name", "LogoUrl", "UserHour", "CourseHour"}, and the ids as
  // numbers.
  static constexpr const char* kCourseHomeClass = "CourseMainViewController";
  static constexpr const char* kSetCourseEntitySelector = "setCourseEntity:param:";
  static constexpr const char* kSetTargetIdSelector = "setTargetId:param:";
  static constexpr const char* kSetCourseIdSelector = "setCourseId:param:";

  std::string className() const override { return kClassName; }

  void handleBoardSignal(appfw::BoardSignal signal) override;

  // Table data source and delegate.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  void JWTableViewDelegate_beginLoadData_Header() override { freshTableData(); }
  void JWTableViewDelegate_beginLoadData_Footer() override {}
  void freshTableData();
  // Folds or unfolds the section numbered by the button's tag.
  void sectionBtnPress(plat::Control& button);

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<LearningIndexModel>& modelIndex() const { return modelIndex_; }
  const std::shared_ptr<AddLoginInfoModel>& modelAddUserInfo() const { return modelAddUserInfo_; }
  // The empty view over the list (the base screen's own stays unused).
  const std::shared_ptr<EmptyView>& noDataView() const { return noDataView_; }

 private:
  void createViews();
  void loadData();
  std::shared_ptr<IndexEntity> sectionAt(long section) const;
  std::shared_ptr<IndexCourseEntity> courseAt(plat::IndexPath indexPath) const;
  // The empty view's words by the index's first page: failed, or nothing there.
  void sayEmptyState();
  bool indexIsEmpty() const;
  void openCourse(const IndexEntity& section, IndexCourseEntity& course);

  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<EmptyView> noDataView_;
  std::shared_ptr<LearningIndexModel> modelIndex_;
  std::shared_ptr<AddLoginInfoModel> modelAddUserInfo_;
};
