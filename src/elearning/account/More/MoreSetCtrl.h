#pragma once
// The e-learning "mine" screen ("我的"): a header with the signed-in learner's avatar and name and
// a short list leading to the study-record synchronisation, the download management, the
// training reminders, the settings and the feedback form, with a red dot on a row while there is
// pending work (queued offline data, waiting or running downloads, an unread reminder).
//
// Screens that live in other modules are opened by class name through the class factory (the
// synchronisation "SynchroRecordCtrl", the settings "SetCtrl") or from their interface resource
// ("DownloadViewController", "TrainRemindViewController"), falling back to the class factory; a
// screen that is not there leaves the row without effect.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "elearning/account/More/UserInfoCell.h"
#include "elearning/shell/core/EntityUserInfoData.h"
#include "elearning/shell/core/OZBAccountSyntonaeModel.h"
#include "elearning/shell/core/UserInfoModel.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/model/TrainRemindModel.h"

class MoreSetCtrl : public CenterDrawerViewController, public JWTableView_Delegate {
 public:
  static constexpr LocalString kTitle{"ls_mine"};
  static constexpr const char* kRemindStateChangeNotification = "remindStateChange";
  static constexpr const char* kListNeedsUpdateNotification = "setlistNeedToUpdate";
  // Posted when a synchronisation run or a feedback ends: the counts of the red dots may have moved.
  static constexpr const char* kBackToMoreNotification = "backToMoreCtrl";
  static constexpr const char* kAvatarPlaceholder = "common_userPic_defult";
  static constexpr LocalString kUserInfoFailure{"ls_user_info_not_had"};
  static constexpr long long kRemindPageSize = 10;
  static constexpr long kRowCount = 7;
  enum Row : long { kSyncRow = 0, kDownloadRow = 1, kRemindRow = 2, kSetRow = 4, kFeedbackRow = 6 };

  std::string className() const override { return "MoreSetCtrl"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void loadData();
  void freshData();
  void updateUserInfo(const std::shared_ptr<CUser>& user);
  void userInfoApi(appfw::Message& message);
  void OZBAccountsyntonaeApi(appfw::Message& message);
  void trainRemindListApi(appfw::Message& message);
  // The size of the image cache as the settings screen shows it ("12MB", "1.50MB").
  static std::string getCacheNum();
  // The size text of `bytes`: whole MiB without decimals, else two decimals.
  static std::string cacheSizeText(std::uintmax_t bytes);
  static std::string cacheSizeTextOfMiB(double mib);

  void goToSynchringRecordView();
  void downloadManage();
  void pushTrainRemind();
  void goToSetView();
  void feedback();

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  bool isShowSynCtrl() const { return isShowSynCtrl_; }
  void setIsShowSynCtrl(bool show) { isShowSynCtrl_ = show; }
  std::int32_t synchroRecordNum() const { return synchroRecordNum_; }
  std::int64_t downloadingNum() const { return downloadingNum_; }
  bool hasUnreadRemind() const { return hasUnreadRemind_; }
  const std::optional<std::string>& preUserId() const { return preUserId_; }
  const std::shared_ptr<UserInfoCell>& userInfoCellcell() const { return userInfoCellcell_; }
  const std::shared_ptr<JWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::View>& contentView() const { return content_; }
  const std::shared_ptr<UserInfoModel>& userInfoModel() const { return userInfoModel_; }
  const std::shared_ptr<OZBAccountSyntonaeModel>& OZBAccountModel() const { return OZBAccountModel_; }
  const std::shared_ptr<TrainRemindModel>& myTrainRemindModel() const { return myTrainRemindModel_; }

 private:
  void buildScreen();
  void readCounts();
  void push(const std::shared_ptr<plat::ViewController>& screen);
  std::shared_ptr<CUser> accountUser() const;

  bool isShowSynCtrl_ = false;
  std::int32_t synchroRecordNum_ = 0;
  std::int64_t downloadingNum_ = 0;
  bool hasUnreadRemind_ = false;
  std::optional<std::string> preUserId_;
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<UserInfoCell> userInfoCellcell_;
  std::shared_ptr<JWTableView> tableView_;
  std::shared_ptr<UserInfoModel> userInfoModel_;
  std::shared_ptr<OZBAccountSyntonaeModel> OZBAccountModel_;
  std::shared_ptr<TrainRemindModel> myTrainRemindModel_;
};
