#pragma once
// The learner's own courses, the top screen of the course tab and of the side drawer's centre:
// the study targets of the project as collapsible sections (MyCourseTableView), the state of
// the current training as the host reports it, and the screen changes the list's taps ask for
// (training progress, course home, course pager, study record, exam information, train list).
//
// The host sets "targetId", "courseName", "userTotalHour", "totalhour", "currentTrainState" and
// "notTrainUIHidden" by key and calls "openTrainListView:" and "freshTableData" by selector.
// Setting the target and loading the screen read the training's progress (stored copy, then
// server) and check whether the training has ended; only the ended-training panel stops the
// list from scrolling.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/course/model/CourseProgressModel.h"
#include "elearning/course/mycourse/MyCourseHeaderView.h"
#include "elearning/course/mycourse/MyCourseTableView.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Label.h"

class MyCourseViewController : public CenterDrawerViewController,
                               public MyCourseTableViewDelegate,
                               public JWTableView_Delegate {
 public:
  static constexpr const char* kClassName = "MyCourseViewController";
  static constexpr const char* kPagerClass = "CourseScrollViewController";
  static constexpr const char* kTrainListClass = "TrainTableviewCtrl";
  static constexpr const char* kCourseMainClass = "CourseMainViewController";
  static constexpr const char* kTaskRemindClass = "TaskRemindCtrl";
  static constexpr const char* kNotApplyTipClass = "NotApplyTrainTipView";
  static constexpr const char* kDebugSuffix = "-测试环境";
  static constexpr const char* kTaskRemindKey = "TaskRemind_Key";
  static constexpr const char* kExamChangedNotification = "REFLASHEXAMINFO";
  static constexpr const char* kChangeUserLogin = "changeUserLogin";
  static constexpr const char* kShowTaskRemind = "showTaskRemindView_msgCenter";
  // The drawer's commands, under "MsgCenter_Key" of the user info.
  static constexpr const char* kDrawerCommandNotification = "MainView_msgCenter";
  // The drawer's command that asks for the learner's trains again.
  static constexpr const char* kReloadTrainListCommand = "reloadTrainList";
  // Posted when the learner's current target changes: the list starts again from its top.
  static constexpr const char* kToTopNotification = "tableViewMyCourseToTop";
  // Posted by the course pager when the learner leaves it: the list shows the progress made there.
  static constexpr const char* kPagerClosedNotification = "backMyCourseCtrl";
  static constexpr long long kTrainListTag = 2;
  static constexpr double kTabBarHeight = 48;
  static constexpr double kHoursHeaderHeight = 56;

  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void defaultMsgCenter(long long tag) override;

  // Host operations.
  void setTargetId(std::int64_t targetId);
  void setCourseName(const std::string& name);
  void setUserTotalHour(double hours) { userTotalHour_ = hours; }
  void setTotalhour(long long hours) { totalhour_ = hours; }
  void setCurrentTrainState(long long state) { currentTrainState_ = state; }
  void setNotTrainUIHidden(bool hidden);
  // The learner's trains could not be had (the host says so by "trainListFailed"): the page says
  // so over its list, and a tap asks for them again once the network is back.
  void setTrainListFailed(bool failed);
  bool trainListFailed() const { return trainListFailed_; }
  void trainListFailedTap();
  void openTrainListView(int state);
  void freshTableData();

  // MyCourseTableViewDelegate
  void headerTap() override;
  void didSelectRowAtIndexPath(long long courseIndex) override;
  void startStudyTap(long long number) override;
  void goToStudyRecordViewWithCourseId(const std::string& courseId, const std::string& courseName) override;
  void goToExam(const plat::ViewControllerPtr& examScreen) override;
  void showTaskRemindView() override;

  // JWTableView_Delegate (the list's pull-down).
  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override {}
  long numberOfRows(plat::TableView&, long) override { return 0; }
  plat::TableViewCellPtr cellForRow(plat::TableView&, plat::IndexPath) override { return nullptr; }

  // Opens the pager on course n (one-based) of the list's course array.
  void pushToCourseScrollViewController(long long number);
  void RefreshData_TargetProcess();
  void loadData_TargetProcess_FromCache();
  void loadData_TargetProcess_FromUrl();
  void checkIsTrainEndUI();
  void offlineDataChange();
  void fromveskuLinkIn();
  void mainViewNotification(const plat::Value& userInfo);
  void emptyViewTap();
  void loadTableData() {}
  void reloadDataWhenExamViewPop();
  void reloadAfterCoursePager();

  std::int64_t targetId() const { return targetId_; }
  const std::string& courseName() const { return courseName_; }
  double userTotalHour() const { return userTotalHour_; }
  long long totalhour() const { return totalhour_; }
  long long currentTrainState() const { return currentTrainState_; }
  long long indexCourseMainCell() const { return indexCourseMainCell_; }
  bool isFreshTableData() const { return isFreshTableData_; }
  void setNotSynchroNums(std::int64_t count) { notSynchroNums_ = count; }
  const std::shared_ptr<MyCourseTableView>& tableViewMyCourse() const { return tableViewMyCourse_; }
  const std::shared_ptr<MyCourseHeaderView>& headerView() const { return headerView_; }
  const plat::ViewControllerPtr& vcCourseMain() const { return vcCourseMain_; }
  const std::shared_ptr<CourseProgressResponse>& coursePResp() const { return coursePResp_; }
  const std::shared_ptr<plat::View>& notApplyTrainTipView() const { return notApplyTrainTipView_; }
  const std::shared_ptr<plat::View>& trainEndTipView() const { return trainEndTipView_; }
  const std::shared_ptr<plat::Label>& trainEndTipLabel() const { return trainEndTipLabel_; }
  const std::shared_ptr<EmptyView>& trainListFailedView() const { return trainListFailedView_; }
  const plat::ViewControllerPtr& taskRemindView() const { return taskRemindView_; }

 private:
  void createViews();
  void createNotAnyTrainView();
  void createTrainEndTipView();
  void push(const plat::ViewControllerPtr& screen);
  // The navigation controller that holds the screen, or that of the nearest enclosing screen.
  std::shared_ptr<plat::NavigationController> holdingNavigation();
  double barHeight() const;
  // The list stands hidden while a tip or the failure takes its place, so none of it lies drawn
  // under what says why it is not there.
  void hideListUnderTips();

  std::shared_ptr<MyCourseTableView> tableViewMyCourse_;
  std::shared_ptr<MyCourseHeaderView> headerView_;
  plat::ViewControllerPtr vcCourseMain_;
  long long indexCourseMainCell_ = 0;
  std::int64_t targetId_ = 0;
  double userTotalHour_ = 0;
  long long totalhour_ = 0;
  std::string courseName_;
  std::shared_ptr<CourseProgressModel> coursePModel_;
  std::shared_ptr<CourseProgressResponse> coursePResp_;
  long long currentTrainState_ = 0;
  plat::ViewControllerPtr taskRemindView_;
  std::shared_ptr<plat::View> notApplyTrainTipView_;
  bool notTrainUIHidden_ = true;
  std::shared_ptr<plat::View> trainEndTipView_;
  std::shared_ptr<plat::Label> trainEndTipLabel_;
  std::shared_ptr<TrainListModel> trainListModel_;
  bool trainListFailed_ = false;
  std::shared_ptr<EmptyView> trainListFailedView_;
  bool isFreshTableData_ = false;
  std::int64_t areadySynchroNums_ = 0;
  std::int64_t notSynchroNums_ = 0;
};
