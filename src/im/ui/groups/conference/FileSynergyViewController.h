#pragma once
// The files of a video conference's shared folder, and, in two more kinds, the picker over the
// conference chat's own files (the group's shared folder, or the files a person chat exchanged).
//
// Kind 0 lists the conference folder (PDFs, slides, text, web pages and pictures, newest first);
// choosing a file presents it in the conference, converting other documents to PDF first. Files
// are added from the chat's folder (imported through a kind 1 or 2 page) or as photos, and
// removed by swipe; every change is announced to the other participants with a document-sync
// message in the conference's conversation, and such messages reload the page. Kinds 1 and 2
// return the chosen file to the opener and close.
//
// The listing, the session and the row states are the shared-folder helper's (GroupShareListing).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contentservice/CSDentry.h"
#include "filetransfer/CommonDowdloaderNotifyCenter.h"
#include "im/ui/chatsettings/GroupShareListing.h"
#include "im/ui/groups/conference/FileSynergyModel.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "uikit/media/picker/QYVImagePickerController.h"

class IMSConversation;

class FileSynergyViewController : public plat::ViewController,
                                  public plat::TableViewDataSource,
                                  public plat::TableViewDelegate,
                                  public plat::AlertViewDelegate,
                                  public QYVImagePickerControllerDelegate,
                                  public ICommonDownloaderObserver {
 public:
  using ChooseBlock = std::function<void(const plat::Value& file)>;

  enum Kind : std::uint32_t { kConference = 0, kGroupShare = 1, kPersonFiles = 2 };
  static constexpr double kRowHeight = 55;
  static constexpr double kAddButtonHeight = 44;
  static constexpr unsigned kMaximumPictures = 9;
  static constexpr std::int64_t kLargePicture = 2097152;  // bytes: taken at full-screen size
  static constexpr int kPictureScene = 2;
  static constexpr const char* kAddFilesNotify = "DocSyncJson_AddFiles_Notify";
  static constexpr const char* kDelFilesNotify = "DocSyncJson_DelFiles_Notify";
  static constexpr const char* kSelectFileEvent = "syncMessageSelectFile";
  static constexpr const char* kSendMessageEvent = "send_customIMMessage";

  static std::shared_ptr<FileSynergyViewController> initWithConvId(const std::string& convId,
                                                                   const std::string& conferenceId,
                                                                   std::uint32_t synergyType,
                                                                   ChooseBlock block);
  ~FileSynergyViewController() override;
  std::string className() const override { return "FileSynergyViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void setConferenceConvId(const std::string& id) { conferenceConvId_ = id; }
  const std::string& conferenceConvId() const { return conferenceConvId_; }
  const std::string& conferenceId() const { return conferenceId_; }
  std::uint32_t synergyType() const { return synergyType_; }
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }
  // "parent" is the host controller that embeds the page (held weakly).
  void setValue(const std::string& key, const plat::Value& value);
  plat::ViewControllerPtr parentController() const { return parent_.lock(); }
  // Pushed, animated, on the host's navigation controller, else on the page's own.
  void pushViewController(const plat::ViewControllerPtr& controller);

  const std::vector<FileSynergyModelPtr>& dataArray() const { return dataArray_; }
  const FileSynergyModelPtr& selectedModel() const { return selectedModel_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::Label>& noDataLabel() const { return noDataLabel_; }
  const std::shared_ptr<plat::Button>& addButton() const { return addButton_; }
  std::string currentSession() const { return listing_->currentSession(); }
  std::string currentPath() const { return listing_->currentPath(); }
  const std::string& saveFolder() const { return listing_->saveFolder(); }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  // The folder's {"session", "path"} for the kind; nothing on failure (blocking: background
  // queues only).
  std::optional<plat::Value> getCSSession();
  void netRequestFileData();
  // Whether a listed file belongs on the page (by its lower-cased extension).
  static bool isListedFileName(const std::string& fileName);

  void rightItem();
  void addFileDidClick();
  void quickUpload(const plat::Value& file);
  void didSelectModel(const FileSynergyModelPtr& model);
  void chooseButtonAction();
  void completeAction();
  void sendAddFileNotify(const std::string& dentryId, const std::string& md5, const std::string& fileName);
  void sendDelFileNotify(const std::string& dentryId, const std::string& md5, const std::string& fileName);
  void sendDocSyncNotify(const std::string& cmd, const std::string& dentryId, const std::string& md5,
                         const std::string& fileName);
  void naviBackAction();

  void onCommonFileDownloadStateChanged(const CommonFileInfo& info) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return synergyType_ == kConference; }
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView&, plat::IndexPath) override {
    return synergyType_ == kConference ? plat::TableViewCell::EditingStyle::Delete
                                       : plat::TableViewCell::EditingStyle::None;
  }
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  bool answers(Method method) const override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets) override;
  void didFinishTakingPhoto(QYVImagePickerController* picker, const plat::Image& image) override;

 private:
  FileSynergyViewController() = default;
  std::weak_ptr<FileSynergyViewController> weakSelf();
  void buildInterface();
  void initAddView();
  void parseFileData(const CSDentryList& entries, std::function<void(std::vector<FileSynergyModelPtr>)> done);
  void refreshTableView();
  void showEmptyView();
  void showHudTips(const std::string& text);
  void hideHud();
  void showHUDWithString(const std::string& text, double hideDelay);
  void convertAndPresent(const FileSynergyModelPtr& row);
  void uploadPictures(std::vector<std::pair<plat::Data, std::string>> pictures);
  void popPicker(bool animated);
  // What getCSSession asks, made on the main queue so background work holds no page.
  GroupShareListing::SessionSource sessionSource() const;

  std::string convId_;
  std::string conferenceId_;
  std::string conferenceConvId_;
  std::uint32_t synergyType_ = 0;
  ChooseBlock block_;
  std::shared_ptr<IMSConversation> conversation_;
  std::shared_ptr<GroupShareListing> listing_;
  std::vector<FileSynergyModelPtr> dataArray_;
  FileSynergyModelPtr selectedModel_;
  std::weak_ptr<plat::ViewController> parent_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<NoResultView> emptyView_;
  std::shared_ptr<plat::Label> noDataLabel_;
  std::shared_ptr<plat::Button> addButton_;
  std::shared_ptr<plat::ActionSheet> addSheet_;
};
