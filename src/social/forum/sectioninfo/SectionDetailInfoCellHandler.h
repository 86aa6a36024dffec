#pragma once
// The one cell handler of the section information page: it draws the information cell (and
// measures its row on a sizing cell it keeps) and, for the section's owner, wires the avatar,
// tags and introduction blocks to their editors. It also runs the whole avatar change: camera or
// album, the 110-point minimum for album pictures, the square crop, the upload to the content
// service off the main thread, the section edit and the "AvatarChange" notice.
//
// The page is held weakly: a change under way when the page closes still uploads, edits and
// posts "AvatarChange", and shows nothing.

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/sectioninfo/SectionAvatarView.h"
#include "social/forum/sectioninfo/SectionDetailInfoCell.h"
#include "uikit/media/picker/QYVImagePickerController.h"

class CSDentry;
class SectionInfoViewController;

class SectionDetailInfoCellHandler : public ForumBaseCellHandler,
                                     public SectionAvatarViewDelegate,
                                     public plat::AlertViewDelegate,
                                     public plat::ImagePickerControllerDelegate,
                                     public QYVImagePickerControllerDelegate,
                                     public plat::ImageCropViewControllerDelegate {
 public:
  static constexpr const char* kCancelKey = "ForumCommon.Cancel";
  static constexpr const char* kCameraKey = "ForumCommon.TakePhotoByCamer";
  static constexpr const char* kAlbumKey = "ForumCommon.TakePhotoByAlbum";
  static constexpr const char* kCameraLimitTitleKey = "ForumCommon.Camera.LimitTitle";
  static constexpr const char* kCameraLimitTipKey = "ForumCommon.Camera.LimitTip";
  static constexpr const char* kYesKey = "ForumCommon_YES";
  static constexpr const char* kTipTitleKey = "ForumCommon.TipTitle";
  static constexpr const char* kNoCameraKey = "ForumCommon.NoCameraTip";
  static constexpr const char* kPhotoLimitKey = "ForumCommon.PhotoLimit";
  static constexpr const char* kPhotoLimitTipKey = "ForumCommon.PhotoLimit.Tip";
  static constexpr const char* kGetTipKey = "ForumCommon.GetTip";
  static constexpr const char* kPhotoFailedKey = "ForumCommon.PhotoAccessFaile.Tip";
  static constexpr const char* kPhotoDeniedKey = "ForumCommon.PhotoAccessLimit.TipAndSuggest";
  static constexpr const char* kImageSizeLimitKey = "ForumCommon.SectionAvatar.ImageSizeLimit";
  static constexpr const char* kUploadingKey = "SectionDetailInfoCellHandler.UploadAvatar.ing";
  static constexpr const char* kUploadFailedKey = "ForumCommon.UploadAvatar.FailureTip";
  static constexpr const char* kUploadSucceededKey = "ForumCommon.UploadAvatar.SuccessTip";
  static constexpr const char* kAvatarChange = "AvatarChange";
  static constexpr const char* kUploadTiming = "论坛UI-内容服务-版块详情-发送图片";
  static constexpr const char* kEditTiming = "论坛UI-编辑版块";
  static constexpr const char* kChangeTagsClass = "ChangeTagsViewController";
  static constexpr const char* kChangeIntroClass = "ChangeIntroViewController";
  static constexpr double kMinimumSide = 110;
  static constexpr long long kScene = 2;
  static constexpr double kHudDelay = 1.5;
  static constexpr double kPickerErrorDelay = 0.5;

  explicit SectionDetailInfoCellHandler(const std::shared_ptr<SectionInfoViewController>& page);
  ~SectionDetailInfoCellHandler() override;
  std::string className() const override { return "SectionDetailInfoCellHandler"; }

  const std::shared_ptr<SectionDetailInfoCell>& cell() const { return cell_; }
  const std::shared_ptr<SectionDetailInfoCell>& heightCell() const { return heightCell_; }
  const std::shared_ptr<ForumSectionInfoObject>& sectionInfo() const { return sectionInfo_; }

  // Section 0 is the information cell of the page's record; the rest goes to the next handler.
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;

  // The avatar change.
  void touchAvatar(const std::shared_ptr<plat::ImageView>& avatarView) override;
  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;
  // NO only when the platform reports the camera denied.
  static bool canAccessCamera();
  void changeAvatarByCamere();
  void changeAvatarByAlbum();
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void imageCropViewControllerDidCropImage(plat::ImageCropViewController& cropper,
                                           const plat::Image& croppedImage) override;
  void imageCropViewControllerDidCancelCrop(plat::ImageCropViewController& cropper) override;
  void uploadAvatar(const plat::Image& image);

 private:
  void wireEditing(SectionDetailInfoCell& cell);
  void pushCropper(const plat::Image& image);
  void editAvatar(const std::shared_ptr<CSDentry>& dentry);
  void toast(const char* key) const;
  std::shared_ptr<SectionDetailInfoCellHandler> self();

  std::weak_ptr<SectionInfoViewController> page_;
  std::shared_ptr<SectionDetailInfoCell> cell_;
  std::shared_ptr<SectionDetailInfoCell> heightCell_ = SectionDetailInfoCell::create("");
  std::shared_ptr<ForumSectionInfoObject> sectionInfo_;
};
