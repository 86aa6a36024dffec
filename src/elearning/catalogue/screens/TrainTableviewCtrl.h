#pragma once
// "我的培训": the trains the learner is enrolled in, in two groups, "学习中的培训" (in progress,
// then qualified, then not passed, each closing earliest first) and "已结束的培训" (closed
// trains, most recently closed first), under a tip bar that tells why the screen opened (the
// current train expired, no train yet, choose a train, every train ended). Cached trains show at
// once and a pull-down asks the server again; a failure keeps the rows shown and turns an empty
// list into a tap-to-retry view.
//
// A tap on a running train chooses it: the study home and the drawer take it as the current
// train and the screen leaves; a tap on an ended one says it has ended. An ended row carries no
// "学习中".
//
// Openers set the display state (key "trainState", 1 to 5) and push or present the screen; it
// pops or dismisses itself. Leaving while no current train is known asks the study home for its
// side drawer ("MainView_msgCenter" / "openDrawerCtrl").
//
// The tip bar is a page that runs no script and loads nothing but its own text: the train name
// it shows is escaped, and a tapped link of its template (http, https, mailto) goes to the
// system, never into the bar.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/catalogue/screens/TrainTableviewCell.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

class TrainTableviewCtrl : public BaseViewController,
                           public JWTableView_Delegate,
                           public TrainTableviewCellDelegate,
                           public plat::WebViewDelegate {
 public:
  static constexpr const char* kClassName = "TrainTableviewCtrl";
  // The two groups' headers ("学习中的培训", "已结束的培训"), in the device's language.
  static constexpr LocalString kLearningHeader{"ls_trains_learning_header"};
  static constexpr LocalString kEndedHeader{"ls_trains_ended_header"};
  static constexpr const char* kHeaderCellId = "MyTrainListHeaderCell";
  static constexpr const char* kTrainCellId = "trainCell";
  static constexpr long kHeaderLabelTag = 10001;
  static constexpr double kHeaderHeight = 42;
  static constexpr double kRowGap = 15;
  static constexpr double kBottomGap = 15;
  static constexpr double kTipHeight = 60;
  static constexpr double kChooseTipHeight = 34;
  static constexpr double kCloseDelaySeconds = 0.5;

  enum State : int {
    kStateNormal = 1,
    kStateExpired = 2,
    kStateNoTrain = 3,
    kStateChoose = 4,
    kStateDrawerNoTrain = 5,
    kStateAllEnded = 6,
  };

  ~TrainTableviewCtrl() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  // Stores the state and, once the views exist, lays out the tip bar and the table.
  void setTrainState(int state);
  // The back button shows in every state but 4.
  void refreshUI();
  void defaultMsgCenter(long long tag) override;
  void popViewCtrl();
  void openDrawer();
  void emptyViewTap();
  // Groups, sorts and heads the model's rows into myContentArray.
  void organizeData();
  // Whether the server time has passed (now included); an unreadable time has not.
  static bool isBeforeCurTime(const std::string& endTime);
  // Chooses the train of the row: state 1, then hands it to the study home and leaves.
  void setCurTrain(long row);
  void studyTrain(const std::shared_ptr<EntityTrainList2>& train);
  // The expiry tip for that name above the table (which keeps its height).
  void remindChangTrain(const std::string& name);

  // JWTableView_Delegate.
  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override {}
  long numberOfSections(plat::TableView&) override { return 1; }
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView&, plat::IndexPath) override {}

  // TrainTableviewCellDelegate: a tap on a running train chooses it; an ended one says so.
  bool answersShowSelectTheme() const override { return true; }
  void showSelectTheme(const plat::Value& trainId) override;

  // The tip bar's links.
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType navigationType) override;

  // The height of a train's name in a row (system 16 within 270 x 150, tail truncated).
  static double titleHeight(const std::string& name);
  // "12" for 12.0004, "12.50" for 12.5 / "/ 40 学时", "/ 12.5 学时".
  static std::string earnedHoursText(double hours);
  static std::string requiredHoursText(double hours);

  int myState() const { return myState_; }
  const std::string& myCurTrain() const { return myCurTrain_; }
  std::int64_t curTrainId() const { return curTrainId_; }
  int yiJieShuFirst() const { return yiJieShuFirst_; }
  const std::string& contentString() const { return contentString_; }
  const std::vector<std::shared_ptr<EntityTrainList2>>& myContentArray() const { return myContentArray_; }
  const std::shared_ptr<TrainListModel>& trainListModle() const { return trainListModle_; }
  const std::shared_ptr<plat::View>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::ImageView>& topBgView() const { return topBgView_; }
  const std::shared_ptr<plat::WebView>& tipsView() const { return tipsView_; }
  const std::shared_ptr<plat::Label>& tipsLable() const { return tipsLable_; }
  const std::shared_ptr<JWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<EmptyView>& trainEmptyView() const { return emptyView_; }

 private:
  void createViews();
  void createListModel();
  // The last-studied train among the model's rows: its name and the index of its first row.
  void lookUpCurrentTrain();
  void showList(bool shown);

  int myState_ = kStateNormal;
  std::string myCurTrain_;
  std::int64_t curTrainId_ = -1;
  int yiJieShuFirst_ = 0;
  std::string contentString_;
  std::shared_ptr<TrainListModel> trainListModle_;
  std::vector<std::shared_ptr<EntityTrainList2>> myContentArray_;

  std::shared_ptr<plat::View> bgView_;
  std::shared_ptr<plat::ImageView> topBgView_;
  std::shared_ptr<plat::WebView> tipsView_;
  std::shared_ptr<plat::Label> tipsLable_;
  std::shared_ptr<JWTableView> tableView_;
  std::shared_ptr<EmptyView> emptyView_;
};
