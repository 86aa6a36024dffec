#pragma once
// The photo wall of one activity: every photo in a three-column grid, newest first, 21 per
// request, with pull-to-refresh and load-more; a tapped photo opens the shared browser over all
// photos of the wall, whose bar saves and (own photos, or role bit 4 or 8) deletes. Leaving by
// the back button after a change posts "UploadImageNotification" for the detail page.
//
// Tiles are photos or upload records of photos being added (ActivityImageUpload). Load-more
// continues after the photos the wall shows, not counting upload records. Each record owns its
// upload: uploads start when the photos are added (whether or not their tiles are on screen),
// progress is kept on the record and drawn by whichever tile shows it, and the result replaces
// or removes that record wherever it is then. An upload that starts before the upload session
// has arrived waits for it up to kSessionWaitSeconds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/SelectorTable.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/image/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "social/activity/sdk/ActivityModels.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVImagePickerController.h"

// A photo being added: the picked picture after scaling, and how far its upload is.
struct ActivityImageUpload {
  enum Status : std::int64_t { kWaiting = 0, kUploading = 1, kFailed = 2 };
  plat::Image image;
  std::int64_t status = kWaiting;
  double progress = 0;
};

class ActivityPhotoListViewController : public plat::ViewController,
                                        public plat::CollectionViewDataSource,
                                        public plat::CollectionViewDelegate,
                                        public QYVMultiPhotoControllerActionDelegate,
                                        public QYVImagePickerControllerDelegate {
 public:
  using Entry = std::variant<ActivityImage, std::shared_ptr<ActivityImageUpload>>;
  static constexpr const char* kClassName = "ActivityPhotoListViewController";
  static constexpr const char* kCellIdentifier = "activityPhotoCollectIdentifier";
  static constexpr const char* kHeaderIdentifier = "activityPhotoCollectHeaderIdentifier";
  static constexpr const char* kUploadImageNotification = "UploadImageNotification";
  static constexpr long kPageSize = 21;
  static constexpr double kUploadingHintSeconds = 1.2;
  static constexpr double kSessionWaitSeconds = 10;
  static constexpr const char* kSessionExpiredCode = "CS/SESSION_EXPIRED";

  std::string className() const override { return kClassName; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  static void registerClass();

  void setActivityId(std::int64_t id) { activityId_ = id; }
  std::int64_t activityId() const { return activityId_; }
  void setUserRole(std::int64_t role) { userRole_ = role; }
  std::int64_t userRole() const { return userRole_; }

  std::vector<Entry> arrayPohtos;
  long offset = 0;
  bool isUpdatedImage = false;
  bool IsDeletedPhoto = false;
  std::vector<ActivityImage> allSelectedMulPhotos;
  std::vector<std::string> allDeletedImageIds;

  void requestImageList();
  void requestImageMoreList();
  void uploadChooseImageAction();
  // The picked photos, in the picker's order: each is scaled for upload and becomes a record at
  // the front (the last photo first), and its upload starts.
  void addPickedImages(const std::vector<plat::Image>& images);
  void requestSession();
  void goBack();
  void showProgressHUD(const std::string& text);
  // The number of photos (not upload records) the wall shows.
  long photoCount() const;

  const std::shared_ptr<plat::CollectionView>& collectView() const { return collectView_; }
  const std::shared_ptr<plat::Label>& emptyLabel() const { return emptyLabel_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiVC() const { return multiVC_; }
  const std::shared_ptr<plat::Toolbar>& bottomToolbar() const { return bottomToolbar_; }
  const plat::BarButtonItemPtr& saveBarItem() const { return saveBarItem_; }
  const plat::BarButtonItemPtr& deleteBarItem() const { return deleteBarItem_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override;

  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;

  bool answers(QYVMultiPhotoControllerActionDelegate::Method method) const override;
  void closeQYVMultiPhotoController(QYVMultiPhotoController& controller) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void pageChangeForQYVMultiPhotoController(long index) override;
  void removePhotoAsyncForQYVMultiPhotoController(long index, std::function<void(bool)> complete) override;
  void saveToAlbumAction();
  void removeAction();

  // The picker.
  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;

 private:
  plat::Value setActivityIdSelector(const plat::Value& caller, const plat::Value& param);
  plat::Value setUserRoleSelector(const plat::Value& caller, const plat::Value& param);
  std::weak_ptr<ActivityPhotoListViewController> weakSelf();
  void startUpload(const std::shared_ptr<ActivityImageUpload>& record);
  void uploadWithSession(const std::shared_ptr<ActivityImageUpload>& record, const ActivitySession& session);
  void uploadFailed(const std::shared_ptr<ActivityImageUpload>& record, const plat::Error& error);
  std::optional<std::size_t> indexOf(const std::shared_ptr<ActivityImageUpload>& record) const;
  void redraw(const std::shared_ptr<ActivityImageUpload>& record);
  void sessionArrived(bool ok);

  std::int64_t activityId_ = 0;
  std::int64_t userRole_ = 0;
  bool hiddenStatus_ = false;
  std::shared_ptr<plat::CollectionView> collectView_;
  std::shared_ptr<plat::Label> emptyLabel_;
  bool loaded_ = false;  // the first page of photos has come
  std::shared_ptr<QYVMultiPhotoController> multiVC_;
  std::shared_ptr<plat::Toolbar> bottomToolbar_;
  plat::BarButtonItemPtr saveBarItem_;
  plat::BarButtonItemPtr deleteBarItem_;
  bool sessionRequested_ = false;
  std::vector<std::shared_ptr<ActivityImageUpload>> waitingForSession_;
  plat::TimerHandle sessionWait_;
};
