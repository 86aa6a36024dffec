#pragma once
// The four-tab shell of the learning screens: my courses, questions and answers, notes and the
// learner's own page. Besides holding the tabs it decides which training the course tab shows:
// the last studied one, or the only open one; it sends the learner to the training list when
// there are several or none open, shows the no-training tip when there are none, reports the
// learner's login to the training once per account and run, and follows training changes other
// screens announce on "MainView_msgCenter" ("changeStudyTrain" only after "freshTrainProgress",
// "popDrawerCtrl", "openDrawerCtrl").
//
// It never asks the server itself: it checks the cached training list when it loads (when one is
// stored), and again on every answer its list model receives. Observers are registered once however often the
// data is loaded again ("changeUserLogin"). The tab screens live in other modules: they get their values by
// key
// ("targetId", "currentTrainState", "notTrainUIHidden") and actions by selector
// ("openTrainListView:", "resetCourseChoose"), each skipped by a screen that lacks it.

#include <memory>
#include <string>

#include "appframework/Message.h"
#include "elearning/catalogue/model/EntityTrainList2.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/shell/core/UserLoginLogModel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/TabBarController.h"

class RZMainTabViewController : public plat::TabBarController, public appfw::MessageResponder {
 public:
  static constexpr const char* kMsgCenterNotification = "MainView_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kFreshTrainProgress = "freshTrainProgress";
  static constexpr const char* kChangeUserLogin = "changeUserLogin";
  static constexpr const char* kCourseToTop = "tableViewMyCourseToTop";
  static constexpr const char* kTargetChanged = "targetChanged";
  static constexpr LocalString kTrainListFailure{"ls_latest_train_list_failed"};
  // The key of "未找到任务对应的培训目标" in the strings table.
  static constexpr const char* kTargetNotFound = "ls_task_target_not_found";
  static constexpr double kTrainListDelaySeconds = 0.5;

  enum TrainState : int { kOneChosen = 1, kLastEnded = 2, kNoTrain = 3, kMustChoose = 4 };

  std::string className() const override { return "RZMainTabViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  void loadUI();
  void loadData();
  void checkStudyTrain();
  void updateCourseCtrlTrainInfo(const std::shared_ptr<EntityTrainList2>& train);

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void trainListApi(appfw::Message& message);
  void addUserLoginLogApi(appfw::Message& message);
  void mainViewNotification(const plat::Value& userInfo);

  const plat::ViewControllerPtr& myCourseViewController() const { return myCourse_; }
  const plat::ViewControllerPtr& QACtrl() const { return qa_; }
  const plat::ViewControllerPtr& noteTableViewCtrl() const { return note_; }
  const plat::ViewControllerPtr& moreSetCtrl() const { return moreSet_; }
  const std::shared_ptr<TrainListModel>& trainListModel() const { return trainListModel_; }
  const std::shared_ptr<UserLoginLogModel>& myUserLoginLogModel() const { return loginLogModel_; }
  const std::shared_ptr<EntityTrainList2>& train() const { return train_; }
  int trainState() const { return trainState_; }
  bool progressRefreshed() const { return progressRefreshed_; }

 private:
  std::shared_ptr<appfw::MessageResponder> responder();
  void reportLogin(const plat::Value& targetId);
  void setState(int state);
  void showNoTrain();

  plat::ViewControllerPtr myCourse_;
  plat::ViewControllerPtr qa_;
  plat::ViewControllerPtr note_;
  plat::ViewControllerPtr moreSet_;
  std::shared_ptr<TrainListModel> trainListModel_;
  std::shared_ptr<UserLoginLogModel> loginLogModel_;
  std::shared_ptr<EntityTrainList2> train_;
  int trainState_ = 0;
  bool progressRefreshed_ = false;
  // Hears the tab bar's taps: the courses tab tapped while it shows takes my courses to the top.
  std::shared_ptr<plat::TabBarControllerDelegate> retap_;
};
