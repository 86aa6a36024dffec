#pragma once
// The course chooser pushed from the study home's experience filter: an all-courses row, then
// every course of every study target of the project (targets in server order). Picking a course
// opens its experience list ("Exp"), or tells the delegate of the note ("note") or question
// lists (anything else) and closes; the all-courses row just closes. The targets come from the
// cache, else from the server.
//
// The delegate is another module's list screen, reached by selector:
// "changeNoteCoueseTitle:courseId:" and "changeQACoueseTitle:courseId:" with {"title",
// "courseId"}.

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Label.h"

class ExpCourseViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  static constexpr double kRowHeight = 60;
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr const char* kMarkImage = "faq_quiz_result";

  std::string className() const override { return "ExpCourseViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  // Reads the cached targets and rebuilds the rows, or asks the server when none are cached.
  void loadData();
  void cancleTap();
  void leftButtonPress();
  void defaultMsgCenter(long long tag) override;

  void ApiRoutine(appfw::Message& message) override;
  bool respondsToApiRoutine() const override { return true; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::string& myType() const { return myType_; }
  void setMyType(std::string type) { myType_ = std::move(type); }
  long long targetId() const { return targetId_; }
  void setTargetId(long long id) { targetId_ = id; }
  const plat::Value& courseId() const { return courseId_; }
  void setCourseId(plat::Value id) { courseId_ = std::move(id); }
  std::shared_ptr<plat::ViewController> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<plat::ViewController> delegate) { delegate_ = std::move(delegate); }
  bool isAskThemeChoose() const { return isAskThemeChoose_; }
  void setIsAskThemeChoose(bool on) { isAskThemeChoose_ = on; }

  const std::vector<std::shared_ptr<CourseEntity>>& tableArray() const { return tableArray_; }
  const std::string& course_Title() const { return course_Title_; }
  const std::shared_ptr<JWTableView>& d_tableview() const { return d_tableview_; }

 private:
  void rebuildRows();
  void ensureAllCoursesRow();
  void showTitle(const std::string& title);

  std::string myType_;
  long long targetId_ = 0;
  plat::Value courseId_;
  std::shared_ptr<plat::ViewController> delegate_;
  bool isAskThemeChoose_ = false;
  std::shared_ptr<ThemeListModel> model_;
  std::vector<std::shared_ptr<EntityThemeList2>> arrData_;
  std::vector<std::shared_ptr<CourseEntity>> tableArray_;
  std::string course_Title_;
  std::shared_ptr<JWTableView> d_tableview_;
  std::shared_ptr<plat::View> bgView_;
  std::shared_ptr<plat::Label> titleLabel_;
};
