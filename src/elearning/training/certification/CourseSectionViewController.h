#pragma once
// The course choice of a train: its required courses (fixed) and then its optional ones
// (chosen by tapping), the chosen optional hours against the hours the train requires, and the
// submission of the choice after a confirmation. In a re-selection, un-choosing a course shows a
// warning row for the rest of the screen's life. After a successful submission the screen posts
// "CourseCenter_courseProcessChange" and leaves 0.5 s later: past `popViewController` when one
// was given (to the screen below it), else itself. A confirmation is ignored while a submission
// runs.
//
// A course of a type other than "0" and "1" is left out and the list goes on past it, so the
// optional courses behind it stay choosable. The confirm button is enabled once the chosen hours
// reach the required hours as the summary shows them (with their decimals).

#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/model/IndexEntity.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/certification/SubmitCourseModel.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class CourseSectionViewController : public BaseViewController,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate,
                                    public plat::AlertViewDelegate {
 public:
  static constexpr const char* kClassName = "CourseSectionViewController";
  static constexpr const char* kChangedNotification = "CourseCenter_courseProcessChange";
  static constexpr const char* kChosenImage = "chat_chatlist_addfriend_icon_chose";
  static constexpr const char* kNotChosenImage = "chat_chatlist_add friend_icon_notchose";
  static constexpr double kRowHeight = 50;
  static constexpr double kBarHeight = 49;

  ~CourseSectionViewController() override;
  std::string className() const override { return kClassName; }
  // "jobResponse" (the train object or its dictionary), "isReSelectCourse", "popViewController".
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewWillAppear(bool animated) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void setJobResponse(std::shared_ptr<JobResponse> train);
  const std::shared_ptr<JobResponse>& jobResponse() const { return jobResponse_; }
  bool isReSelectCourse = false;
  std::weak_ptr<plat::ViewController> popViewController;

  void chooseButtonClick(long row);
  void allChooseButtonClick();
  void confirmButtonClick();
  void leftButtonPress();
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::vector<std::shared_ptr<IndexCourseEntity>>& course() const { return course_; }
  const std::vector<std::shared_ptr<IndexCourseEntity>>& unCourse() const { return unCourse_; }
  bool isWarmInfoShow() const { return isWarmInfoShow_; }
  bool isSubmiting() const { return isSubmiting_; }
  const std::shared_ptr<plat::TableView>& coursesTable() const { return coursesTable_; }
  const std::shared_ptr<plat::Button>& allClickButton() const { return allClickButton_; }
  const std::shared_ptr<plat::Label>& courseTimeInfoLabel() const { return courseTimeInfoLabel_; }
  const std::shared_ptr<plat::Button>& confirmButton() const { return confirmButton_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
  // The chosen optional hours (single precision, as summed) and courses of the last summary.
  float chosenHours() const { return chosenHours_; }
  long chosenCount() const { return chosenCount_; }

 private:
  void buildViews();
  void refreshSummary();
  void recount();
  long coursesSection() const { return isReSelectCourse ? 2 : 1; }
  long remarkSection() const { return isReSelectCourse ? 1 : 0; }
  std::string remark() const;
  void setSubmitting(bool on);
  void leave();

  std::shared_ptr<JobResponse> jobResponse_;
  std::vector<std::shared_ptr<IndexCourseEntity>> course_;
  std::vector<std::shared_ptr<IndexCourseEntity>> unCourse_;
  bool isWarmInfoShow_ = false;
  bool isSubmiting_ = false;
  float chosenHours_ = 0;
  long chosenCount_ = 0;
  std::shared_ptr<SubmitCourseModel> submitModel_;
  std::shared_ptr<plat::TableView> coursesTable_;
  std::shared_ptr<plat::Button> allClickButton_;
  std::shared_ptr<plat::Label> courseTimeInfoLabel_;
  std::shared_ptr<plat::Button> confirmButton_;
  std::shared_ptr<plat::ActivityIndicatorView> activityIndicator_;
};
