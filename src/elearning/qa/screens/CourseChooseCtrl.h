#pragma once
// The full-screen single choice of a course of the learner's study target, headed by the
// all-courses row except when the course of a new question is chosen. The courses come from the
// course model's local copy, or, when that is empty, from one request; study target 2 lists no
// courses. A choice reports its analytics, marks the row, answers the delegate (the note or the
// Q&A method, as `myType` says) and pops the screen. Leaving without a choice answers only the
// new-question flow, once, with the values it was opened with.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseModel.h"
#include "elearning/qa/views/CourseChooseCtrldelegate.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseChooseCell : public plat::TableViewCell {
 public:
  static constexpr double kRowHeight = 60;
  explicit CourseChooseCell(std::string reuseIdentifier);
  std::string className() const override { return "CourseChooseCell"; }
  void layoutSubviews() override;

  std::shared_ptr<plat::Label> courseNameLabel;
  std::shared_ptr<plat::ImageView> imageViewSelect;
};

class CourseChooseCtrl : public BaseViewController, public CourseChooseScreen, public JWTableView_Delegate {
 public:
  static constexpr const char* kClassName = CourseChooseScreen::kClassName;
  static constexpr const char* kNoteType = "note";

  std::string className() const override { return kClassName; }

  // CourseChooseScreen.
  void setChoosetype(long long choosetype) override { choosetype_ = choosetype; }
  void setDelegate(std::shared_ptr<CourseChooseCtrldelegate> delegate) override {
    delegate_ = std::move(delegate);
  }
  void setMyType(const std::string& myType) override { myType_ = myType; }
  void setTargetId(std::int64_t targetId) override { targetId_ = targetId; }
  void setCourse_Title(const std::string& title) override { course_Title_ = title; }
  void setCourseId(const plat::Value& courseId) override { courseId_ = courseId; }
  void setIsAskThemeChoose(bool askThemeChoose) override { isAskThemeChoose_ = askThemeChoose; }
  void loadData() override;

  void Refresh() {}
  void cancleTap();
  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::string& myType() const { return myType_; }
  std::int64_t targetId() const { return targetId_; }
  const std::string& course_Title() const { return course_Title_; }
  const plat::Value& courseId() const { return courseId_; }
  bool isAskThemeChoose() const { return isAskThemeChoose_; }
  const std::vector<std::string>& tableArray() const { return tableArray_; }
  const std::vector<std::shared_ptr<CourseEntity>>& arrData() const { return arrData_; }
  const std::shared_ptr<JWTableView>& d_tableview() const { return d_tableview_; }
  const std::shared_ptr<CourseModel>& model() const { return model_; }

 private:
  void createViews();
  void rebuildRows();
  // The course behind row `row`, none for the all-courses row.
  std::shared_ptr<CourseEntity> courseOfRow(long row) const;

  std::shared_ptr<CourseChooseCtrldelegate> delegate_;
  std::string myType_;
  long long choosetype_ = 0;
  std::int64_t targetId_ = 0;
  std::string course_Title_;
  plat::Value courseId_;
  bool isAskThemeChoose_ = false;
  std::vector<std::shared_ptr<CourseEntity>> arrData_;
  std::vector<std::string> tableArray_;
  std::shared_ptr<CourseModel> model_;
  std::shared_ptr<JWTableView> d_tableview_;
  std::shared_ptr<plat::View> bgView_;
};
