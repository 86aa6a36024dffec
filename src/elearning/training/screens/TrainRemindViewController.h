#pragma once
// The training reminders ("培训提醒"): the first page of 10 reminder messages in the server's
// order, each with its text, a relative time and a red dot while unread. Tapping one marks it
// read on the server (also when it already is); after that succeeds the list is reloaded and
// "remindStateChange" tells other screens the unread state changed.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/model/RemindStateChangeModel.h"
#include "elearning/training/model/TrainRemindModel.h"

class TrainRemindViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  static constexpr const char* kNibName = "TrainRemindViewController";
  static constexpr LocalString kTitle{"ls_train_remind"};
  static constexpr const char* kStateChangeNotification = "remindStateChange";
  static constexpr const char* kEmptyImage = "my_TrainRemind_null";
  static constexpr LocalString kEmptyText{"ls_train_remind_empty"};
  static constexpr long long kPageSize = 10;

  ~TrainRemindViewController() override;
  std::string className() const override { return "TrainRemindViewController"; }
  // The drawer and the learner's page open it by class name ("targetId" the current train's).
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewWillAppear(bool animated) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void trainRemindListApi(appfw::Message& message);
  void remindStateChangeApi(appfw::Message& message);
  void defaultMsgCenter(long long tag) override;
  void leftButtonPress();

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The creation time ("yyyy-MM-dd HH:mm:ss", device time zone) as the row shows it; nothing
  // for a text that does not parse.
  static std::string intervalSinceNow(const std::string& createTime);

  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value id) { targetId_ = std::move(id); }

  const std::shared_ptr<JWTableView>& examTableView() const { return examTableView_; }
  const std::shared_ptr<TrainRemindModel>& myTrainRemindModel() const { return myTrainRemindModel_; }
  const std::shared_ptr<RemindStateChangeModel>& myRemindStateChangeModel() const {
    return myRemindStateChangeModel_;
  }
  const std::shared_ptr<EmptyView>& remindEmptyView() const { return emptyView_; }

 private:
  void buildViews();
  void makeListModelIfAbsent();

  plat::Value targetId_ = plat::Value(0);
  std::shared_ptr<JWTableView> examTableView_;
  std::shared_ptr<TrainRemindModel> myTrainRemindModel_;
  std::shared_ptr<RemindStateChangeModel> myRemindStateChangeModel_;
  std::shared_ptr<EmptyView> emptyView_;
};
