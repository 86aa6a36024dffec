#pragma once
// The download management screen: the signed-in user's download tasks, unfinished and finished
// together, in groups under the label each task was added with (a task without one is a group of
// its own; within a group unfinished tasks come first). A row's button (or a tap on an
// unfinished row) pauses a waiting or running task and resumes any other unfinished one, by the
// network rules: at once on Wi-Fi, on a mobile network only when downloads are allowed there
// (else after the "ls_use_3g_better" alert), never without a network. The bar at the bottom
// shows the free space above the 300 MiB reserve and what the listed tasks have taken.
//
// The right navigation button enters edit mode, where rows are selected (the right button then
// selects all, or clears all) and deleted after a confirmation; a swipe deletes one row after
// the same confirmation. Deleting the last task leaves edit mode and shows the empty view. The
// screen refuses the back swipe. User actions are reported with the container event
// "wendel_data_analytics_event". A tap on a finished row opens the download offline from what
// the course modules cached: a PDF document in the document reader, an exercise on its
// preparation screen (from the cached status, else from the server when online), a video or an
// audio file in the course player laid over this screen in landscape, with the slides cached for
// it. The player's own notices ("VideoCtrl_msgCenter", from this screen's player only) close it
// or open the ask screen or the note editor.
//
// The list is rebuilt on appearance, after a resume and after the last task is deleted; running
// rows follow their task on their own. Its views come from the interface resource
// "DownloadViewController" (registerNib installs the built-in one). Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appframework/NibRegistry.h"
#include "elearning/downloads/Download/DownloadCellDelegate.h"
#include "elearning/downloads/JWDownload/JWDownloadInfo.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class MovieViewCtrl;
class AddNoteView;
class MyQACreateCtrl;

class DownloadViewController : public BaseViewController,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate,
                               public DownloadCellDelegate,
                               public plat::AlertViewDelegate,
                               public plat::GestureRecognizerDelegate {
 public:
  static constexpr const char* kNibName = "DownloadViewController";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr double kHeaderHeight = 33;
  static constexpr double kBottomBarHeight = 22;
  static constexpr long kSelected = 2;
  static constexpr long kNotSelected = 1;
  using Group = std::vector<std::shared_ptr<JWDownloadInfo>>;

  std::string className() const override { return "DownloadViewController"; }
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);
  // The screen's nib and its two cells'.
  static void registerNib();

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;

  void refreshData();
  void loadDownloadData();
  void refreshUI();
  void setEditMode(bool editMode);
  void initSelectArr();
  void leftButtonPress();
  void rightButtonPress();
  // 1 left button, 2 right button.
  void defaultMsgCenter(long long tag) override;
  void selectBtnPress();
  void cancelSelectAll();
  void updateSelelAllState();
  void deleteBtnPress();
  void deleteSelectRow();
  void refreshBottomView();
  void refreshSizeLabel();
  void downloadCell(DownloadingCell& cell, plat::Button& button) override;

  // Opening a finished download: how its file is routed, and the document operations.
  enum class Opening { Video, Document, Exercise };
  static Opening routeOf(const std::string& localPath);
  void openFinishedTask(const std::shared_ptr<JWDownloadInfo>& task);
  void getDocumentCacheData(const JWDownloadInfo& task);
  void playDocument(const plat::Value& parameters);
  void getVideoCacheData(const JWDownloadInfo& task);
  // Shows the player for the play information (the video data's own, with the downloaded file
  // as the one file entry and "imgFileDir" for the slides); a player left with no file and no
  // address shows the failure tip instead.
  void playVideo(const plat::Value& playInfo);
  // The player view's rotation by orientation code: 2 by -pi, 3 by pi/2, 4 by 3pi/2, else none.
  static plat::AffineTransform getTransfrom(long long orientation);
  // "changeTableViewOrientation" and "popResourceCtrl" close the player (only the first stops
  // it: the player stops itself before the second), "showQaAddCtrl" opens the ask screen and
  // "showNoteAddCtrl" the note editor.
  void videoCtrlNotification(const plat::Notification& notification);
  const std::shared_ptr<MovieViewCtrl>& videoCtrl() const { return videoCtrl_; }
  const std::shared_ptr<MyQACreateCtrl>& qaCreateCtrl() const { return qaCreateCtrl_; }
  const std::shared_ptr<AddNoteView>& noteCreateCtrl() const { return noteCreateCtrl_; }
  // The status bar hides exactly while the player is open.
  bool prefersStatusBarHidden() const override { return videoCtrl_ != nullptr; }
  void getAnswerCacheDataAndStudy(const JWDownloadInfo& task);
  void pushAnswerPrepareViewCtrl();
  std::shared_ptr<ExerciseStartModel> exerciseStart(const plat::Value& resourceId, const plat::Value& type,
                                                    bool isStart, bool isDownloadTaskRequest);
  // "answerViewRepratice" from the preparation screen: start practising.
  void startPractising();
  void getExerciseCacheData(const JWDownloadInfo& task, bool isStart);
  void pushAnswerViewCtrl(const plat::Value& parameters);
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  const std::shared_ptr<GetExerciseStatusModel>& exerciseStatusModel() const { return exerciseStatusModel_; }
  const std::shared_ptr<ExerciseStartModel>& exerciseStartModel() const { return exerciseStartModel_; }

  // The row's type icon by its file name, else by its resource type (1 video, 2 document,
  // 3 exercise); "" leaves the icon as it is.
  static std::string typeIconName(const JWDownloadInfo& task);

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView& table,
                                                       plat::IndexPath indexPath) override;
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;

  // The delete confirmation.
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  // The back swipe never starts here.
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;

  const std::vector<Group>& downloadingSectionArr() const { return downloadingSectionArr_; }
  const std::map<std::string, long>& downloadingSelectDic() const { return downloadingSelectDic_; }
  bool isEditMode() const { return isEditMode_; }
  bool isSelectAll() const { return isSelectAll_; }
  std::shared_ptr<plat::TableView> downloadingTableView() const { return downloadingTableView_.lock(); }
  std::shared_ptr<plat::View> bottomView() const { return bottomView_.lock(); }
  std::shared_ptr<plat::Label> sizeLabel() const { return sizeLabel_.lock(); }
  std::shared_ptr<plat::Button> selectAllBtn() const { return selectAllBtn_.lock(); }
  std::shared_ptr<plat::Button> deleteBtn() const { return deleteBtn_.lock(); }
  const std::shared_ptr<EmptyView>& downloadingEmptyView() const { return downloadingEmptyView_; }
  const std::shared_ptr<plat::Button>& leftButton() const { return leftButton_; }
  const std::shared_ptr<plat::Button>& rightButton() const { return rightButton_; }

 private:
  void buildViews();
  void usageEvent(const std::string& name, const std::string& label) const;
  void setRightTitles(const std::string& title);
  long selectedCount() const;
  std::size_t taskCount() const;
  std::shared_ptr<JWDownloadInfo> taskAt(plat::IndexPath indexPath) const;
  void pressRow(const JWDownloadInfo& task);
  void resume(const std::string& key);

  std::vector<Group> downloadingSectionArr_;
  std::map<std::string, long> downloadingSelectDic_;
  bool isEditMode_ = false;
  bool isSelectAll_ = false;
  std::weak_ptr<plat::TableView> downloadingTableView_;
  std::weak_ptr<plat::View> bottomView_;
  std::weak_ptr<plat::Label> sizeLabel_;
  std::weak_ptr<plat::Button> selectAllBtn_;
  std::weak_ptr<plat::Button> deleteBtn_;
  std::shared_ptr<EmptyView> downloadingEmptyView_;
  std::shared_ptr<plat::Button> leftButton_;
  std::shared_ptr<plat::Button> rightButton_;
  std::shared_ptr<plat::AlertView> deleteAlert_;
  std::weak_ptr<plat::GestureRecognizerDelegate> previousPopDelegate_;
  void observeExerciseScreens(bool observe);
  void observeVideoCtrl(bool observe);
  // Whether the player lies over the list, and the list kept under it: the list's bar hidden by
  // the navigation's state, its views taking no touch, the player in front, the status bar hidden.
  bool isPlayerOpen();
  void coverWithPlayer();
  // Takes the player's view away and drops it (stopping its playback first when asked).
  void closeVideoCtrl(bool stopPlayback);
  // Applies prefersStatusBarHidden to the application's status bar.
  void updateStatusBarAppearance();
  std::shared_ptr<MovieViewCtrl> videoCtrl_;
  // The key of the download on show in the player.
  std::string playingKey_;
  // The list's views that took touches before the player covered them.
  std::vector<std::weak_ptr<plat::View>> coveredParts_;
  std::shared_ptr<MyQACreateCtrl> qaCreateCtrl_;
  std::shared_ptr<AddNoteView> noteCreateCtrl_;

  std::shared_ptr<GetExerciseStatusModel> exerciseStatusModel_;
  std::shared_ptr<ExerciseStartModel> exerciseStartModel_;
};
