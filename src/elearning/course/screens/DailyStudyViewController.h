#pragma once
// Today's study task as one card: the course to study with its logo, name and a bar for the
// hours already studied. A tap opens the course home with the task attached, so the study counts
// for it. The course comes from the account's stored list of study targets; when the task's
// course is not in it, the list is asked for first. Any change of course progress redraws the bar.

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/GetMyDailyStudyTaskModel.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class DailyStudyViewController : public BaseViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate {
 public:
  static constexpr const char* kProgressChangeNotification = "CourseCenter_courseProcessChange";

  std::string className() const override { return "DailyStudyViewController"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void getStudyTaskArray();
  void getThemeList();
  void refreshData() { getThemeList(); }
  void leftButtonPress();

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  // The rows (none or one): dictionaries of the task's numbers and the course's "Title",
  // "Summary" and "LogoUrl".
  const std::vector<plat::Value>& taskArray() const { return taskArray_; }
  const std::shared_ptr<GetMyDailyStudyTaskModel>& myDailyStudyTaskModel() const {
    return myDailyStudyTaskModel_;
  }
  const std::shared_ptr<ThemeListModel>& themeListModel() const { return themeListModel_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void createViews();
  void detach();
  void taskAnswered(const ::ApiRoutine& routine);
  void themesAnswered(const ::ApiRoutine& routine);
  // The row for the task from the stored target list; false when its course is not there.
  bool buildRow();
  void setLoading(bool shown);

  std::shared_ptr<plat::TableView> tableView_;
  std::vector<plat::Value> taskArray_;
  std::shared_ptr<GetMyDailyStudyTaskModel> myDailyStudyTaskModel_;
  std::shared_ptr<ThemeListModel> themeListModel_;
};
