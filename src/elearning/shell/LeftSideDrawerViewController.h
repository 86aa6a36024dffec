#pragma once
// The left-hand menu of the learning shell for the chosen training: a header with the learner's
// avatar, name and my-trains button, five rows (my courses, my notes, my questions, downloads,
// training reminders) and a settings button. Choosing an entry replaces the centre screen of the
// drawer container; rows that need a training lead to the training list while none is chosen
// (downloads and settings always open). At start the drawer decides which training the learner
// studies (the last studied one, else the only open one) and otherwise presents the training
// list with the state it found (2 ended, 4 several or none open, 5 no training).
//
// Centre screens live in other modules and are made by class name (or from their nib), with
// their values set by key; a missing one is the placeholder. Without a container around it every
// drawer operation does nothing.

#include <memory>
#include <optional>
#include <string>

#include "appframework/Message.h"
#include "elearning/catalogue/model/EntityTrainList2.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/shell/LeftSideUserInfoCell.h"
#include "elearning/shell/core/UserInfoModel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class LeftSideDrawerViewController : public plat::ViewController,
                                     public appfw::MessageResponder,
                                     public plat::TableViewDataSource,
                                     public plat::TableViewDelegate,
                                     public LeftSideUserInfoCellDelegate {
 public:
  static constexpr const char* kMsgCenterNotification = "MainView_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kCatalogNotification = "CatalogView_msgCenter";
  static constexpr const char* kCatalogOpenDownload = "cataloglogOpenDownlaod";
  // Posted when the trains come from the server: a screen shown before then, on an empty stored
  // list, had no train to show.
  static constexpr const char* kTrainListLoaded = "trainListLoaded";
  static constexpr LocalString kOfflineToast{"ls_offline_start_success"};
  static constexpr LocalString kNeedNetwork{"ls_drawer_needs_network"};
  static constexpr LocalString kTrainListFailure{"ls_train_list_failed"};
  // The command (under "MsgCenter_Key" of "MainView_msgCenter") that asks for the train list
  // again: the course page's tap after the list could not be had.
  static constexpr const char* kReloadTrainListCommand = "reloadTrainList";
  static constexpr LocalString kNoTrainHeader{"ls_no_train_header"};
  static constexpr const char* kTrainListClass = "TrainTableviewCtrl";
  static constexpr double kCheckDelaySeconds = 0.5;
  static constexpr long kRowCount = 5;
  enum Row : long {
    kCourseRow = 0,
    kNoteRow = 1,
    kQARow = 2,
    kDownloadRow = 3,
    kRemindRow = 4,
    kSettingRow = 5
  };
  enum TrainState : int { kChosen = 1, kEnded = 2, kSeveral = 4, kNone = 5 };

  LeftSideDrawerViewController();
  ~LeftSideDrawerViewController() override;
  std::string className() const override { return "LeftSideDrawerViewController"; }

  void viewDidLoad() override;
  // Opened, the drawer shows the page on show beside it as its current entry, however that page
  // was reached (a bottom tab as well as a row).
  void viewWillAppear(bool animated) override;
  void loadData();
  // `quiet`: the list loaded again after a failure (the network's return): what it says goes
  // where the person stands, the course page updated if it is on show, and nothing is presented
  // over the page the person is on; the train list opens at the person's tap.
  void checkStudyTrain(bool quiet = false);
  void RefreshTrainListModel();
  void getTrainRemind();

  void selectLeftDrawerRow(long row);
  void openCenterController(long row);
  void openTrainListView(int state);
  void settingBtnPress();

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void trainListApi(appfw::Message& message);
  // The train list could not be had: the course page opens, says so and offers to load again.
  void trainListFailed(const std::string& text);
  plat::ViewControllerPtr courseScreen() const;
  bool showsTrainListFailure() const;
  void examListApi(appfw::Message& message);
  void userInfoApi(appfw::Message& message);
  void mainViewNotification(const plat::Value& userInfo);

  long numberOfSections(plat::TableView& /*table*/) override { return 2; }
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void leftSideUserInfoCell(LeftSideUserInfoCell& cell, plat::Button& trainBtn) override;

  long currentRow() const { return currentRow_; }
  int trainState() const { return trainState_; }
  const std::shared_ptr<EntityTrainList2>& train() const { return train_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::Button>& settingBtn() const { return settingBtn_; }
  const std::shared_ptr<plat::ImageView>& separatorImageView() const { return separatorImageView_; }
  const std::shared_ptr<TrainListModel>& trainListModel() const { return trainListModel_; }
  const std::shared_ptr<ExamListModel>& examListModel() const { return examListModel_; }
  const std::shared_ptr<UserInfoModel>& userInfoModel() const { return userInfoModel_; }
  const plat::ViewControllerPtr& mCtrlViewCourse() const { return mCtrlViewCourse_; }
  const plat::ViewControllerPtr& mCtrlViewQA() const { return mCtrlViewQA_; }

 private:
  std::shared_ptr<LeftSideDrawerViewController> me();
  void stopObserving();
  void closeDrawer(bool animated);
  // Selects the tab of the shell's tab screen that shows `className`; that tab's screen, or none.
  plat::ViewControllerPtr showTab(const std::string& className);
  // What the drawer's centre becomes for a row's screen: the tab screen when it is one of its tabs.
  plat::ViewControllerPtr centreFor(const plat::ViewControllerPtr& screen) const;
  // The entry of the page on show beside the drawer (the selected tab's, or the centre screen's),
  // or the current one when that page is none of the drawer's.
  long rowOnShow() const;
  bool coursePageOnShow() const;
  // Makes the page on show the current entry, with its selection and separators.
  void followPageOnShow();

  // The tab screen the drawer's shell opened with: "我的" goes back to its tab, with its tab bar.
  std::weak_ptr<plat::TabBarController> tabShell_;
  long currentRow_ = kCourseRow;
  int trainState_ = kChosen;
  // The row the learner asked for while no train was chosen: the train chosen in the list that
  // asked for it opens that row, not my courses.
  std::optional<long> rowAwaitingTrain_;
  std::optional<plat::IndexPath> currentSelectIndex_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::ImageView> separatorImageView_;
  std::shared_ptr<plat::Button> settingBtn_;
  std::shared_ptr<UserInfoModel> userInfoModel_;
  std::shared_ptr<TrainListModel> trainListModel_;
  std::shared_ptr<ExamListModel> examListModel_;
  std::shared_ptr<EntityTrainList2> train_;
  plat::ViewControllerPtr mCtrlViewCourse_;
  plat::ViewControllerPtr mCtrlViewQA_;
  // The words last said for trains that could not be had.
  std::string trainListFailure_;
};
