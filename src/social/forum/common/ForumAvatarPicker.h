#pragma once
// The avatar choice of the forum's section pages: the source sheet (camera or album), the camera
// and album access checks, the 110-point minimum for album pictures, a picker error said half a
// second after the picker has closed, and the square crop. The picker works on the page it was
// made for and hands the cropped picture to the page's `onCropped` once the cropper has left;
// what becomes of the picture (shown in a tile, uploaded) is the page's business; uploadAvatar
// is the upload both pages use.
//
// The page is held weakly and keeps its picker: the sheet, the pickers and the cropper hold the
// picker only weakly, so a page that closes takes its picker with it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ViewController.h"
#include "uikit/media/picker/QYVImagePickerController.h"

class CSDentry;

class ForumAvatarPicker : public plat::Object,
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
  static constexpr double kMinimumSide = 110;
  static constexpr long long kScene = 2;
  static constexpr double kHudDelay = 1.5;
  static constexpr double kPickerErrorDelay = 0.5;

  // Where the two section pages differ.
  struct Options {
    // An album picture is scaled for the avatar scene before the crop, as a camera photo always
    // is; without it the album picture goes to the cropper as it is.
    bool scaleAlbumPictures = false;
    // The album picker hides the tab bar while it is shown.
    bool albumPickerHidesBottomBar = false;
  };
  using Cropped = std::function<void(const plat::Image& cropped)>;
  // The uploaded picture's entry; null when it could not be uploaded (no upload session for the
  // signed-in user, or the upload failed).
  using Uploaded = std::function<void(const std::shared_ptr<CSDentry>& dentry)>;

  static std::shared_ptr<ForumAvatarPicker> create(const std::shared_ptr<plat::ViewController>& page,
                                                   Options options, Cropped onCropped);
  ForumAvatarPicker(const std::shared_ptr<plat::ViewController>& page, Options options, Cropped onCropped);
  std::string className() const override { return "ForumAvatarPicker"; }

  // The source sheet, shown in that view (the page's view without one); nothing once the page
  // has gone.
  void showSourceSheet(const std::shared_ptr<plat::View>& inView = nullptr);
  // NO only when the platform reports the camera denied.
  static bool canAccessCamera();
  void changeAvatarByCamere();
  void changeAvatarByAlbum();

  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void imageCropViewControllerDidCropImage(plat::ImageCropViewController& cropper,
                                           const plat::Image& croppedImage) override;
  void imageCropViewControllerDidCancelCrop(plat::ImageCropViewController& cropper) override;

  // Uploads the picture as a JPEG under the signed-in user's upload session off the main thread,
  // timing the upload itself under `timingKey`, and answers on the main queue. `done` holds
  // what it captures until then.
  static void uploadAvatar(const plat::Image& image, const char* timingKey, Uploaded done);

 private:
  void pushCropper(const plat::Image& image);
  void toast(const char* key) const;
  void popPage(bool animated) const;

  std::weak_ptr<plat::ViewController> page_;
  Options options_;
  Cropped onCropped_;
};
