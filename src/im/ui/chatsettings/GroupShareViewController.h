#pragma once
// The files of one group's shared folder on the content service, newest change first. A tap
// downloads a file into the IM user's file folder, pauses a running download or opens a
// downloaded file (zip archives in the "open in" menu, every other file in the previewer); a
// swipe deletes the file on the service; a long press offers forwarding it to a contact and,
// with the cloud-disk component, saving it there. The list loads once and on pull-to-refresh.
//
// The folder's session comes from the group's share permission; the listing helper keeps it (the
// loads, the deletes and the download manager's session refresh write it on their own queues).

#include <memory>
#include <string>
#include <vector>

#include "contentservice/CSDentry.h"
#include "filetransfer/CommonDowdloaderNotifyCenter.h"
#include "im/ui/chatsettings/GroupShareListing.h"
#include "im/ui/chatsettings/GroupShareModel.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/Error.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/AlertView.h"
#include "platform/preview/PreviewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMSGroupObject;

class GroupShareViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate,
                                 public plat::PreviewControllerDataSource,
                                 public plat::PreviewControllerDelegate,
                                 public plat::AlertViewDelegate,
                                 public ICommonDownloaderObserver {
 public:
  static constexpr double kRowHeight = 56;
  static constexpr std::uint32_t kListLimit = GroupShareListing::kListLimit;
  static constexpr const char* kListOrder = GroupShareListing::kListOrder;
  static constexpr const char* kNetDiskComponent = "rar.od.irodov.netdisk";
  static constexpr const char* kFolderNotFound = GroupShareListing::kFolderNotFound;

  // The group may be missing: the page then says so and requests nothing.
  static std::shared_ptr<GroupShareViewController> initWithGroup(std::shared_ptr<IMSGroupObject> group);
  ~GroupShareViewController() override;
  std::string className() const override { return "GroupShareViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::shared_ptr<IMSGroupObject>& group() const { return group_; }
  const std::vector<GroupShareModelPtr>& dataArray() const { return dataArray_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::DocumentInteractionController>& document() const { return document_; }
  const std::string& previewPath() const { return previewPath_; }
  std::string currentSession() const;
  void setCurrentSession(std::string session);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  void netRequestFileData();
  // Builds the rows of the listed entries, merges the stored download states and hands the rows
  // over (on the main queue).
  void parseFileData(const CSDentryList& entries,
                     std::function<void(std::vector<GroupShareModelPtr>)> completion);
  static void configGroupShareModelState(GroupShareModel& model, const CommonFileInfo& record);
  static GroupShareModelPtr searchModelWithDentryId(const std::string& dentryId,
                                                    const std::vector<GroupShareModelPtr>& rows);
  // A file holding at least one byte; an empty file there is deleted.
  static bool checkFileExistAtPath(const std::string& path);
  static std::string convertByteToString(std::uint64_t bytes);
  static std::string getGroupShareDirectoryPath();
  void refreshTableView();
  void showEmptyView();
  void cellLongPressAction(const GroupShareModelPtr& model);
  void actionSheetTransmit();
  void actionSheetSaveToCloud();
  // The address that forwards a row's file, and the one that saves it to the cloud disk.
  static std::string transmitAddress(const GroupShareModel& model);
  static std::string saveToCloudAddress(const GroupShareModel& model);

  void onCommonFileDownloadStateChanged(const CommonFileInfo& info) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return true; }
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView&, plat::IndexPath) override {
    return plat::TableViewCell::EditingStyle::Delete;
  }
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  long numberOfPreviewItems(plat::PreviewController&) override { return 1; }
  std::string previewItemAtIndex(plat::PreviewController& controller, long index) override;
  void previewControllerDidDismiss(plat::PreviewController& controller) override;

  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

 private:
  GroupShareViewController() = default;
  std::weak_ptr<GroupShareViewController> weakSelf();
  void buildInterface();
  void download(const GroupShareModelPtr& row);
  void open(const GroupShareModelPtr& row);
  void clearPreviewCopy();
  void showHudTips(const std::string& text);
  void hideHud();
  void showHUDWithString(const std::string& text, double hideDelay);

  std::shared_ptr<IMSGroupObject> group_;
  std::vector<GroupShareModelPtr> dataArray_;
  std::shared_ptr<GroupShareListing> listing_;
  GroupShareModelPtr longPressModel_;
  std::string previewFolder_;
  std::string previewPath_;
  std::shared_ptr<plat::DocumentInteractionController> document_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<NoResultView> emptyView_;
};
