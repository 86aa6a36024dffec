#pragma once
// What a "changeAvatar" event opens: another user's avatar goes straight to the photo browser;
// for the signed-in user's own uid two action sheets offer the big photo or a new one from the
// camera (only when the device has one and may use it) or the album. The new photo is cropped
// to a square and uploaded; a success is announced with "uc_on_change_avatar_success".
//
// Every event sets the screen, the placeholder and the uid afresh: what one event gave never
// shows for the next. The screen is held weakly; sheets, alerts and pickers are shown from it,
// and the album picker and the cropper are pushed on its navigation controller.

#include <cstdint>
#include <memory>

#include "platform/image/Image.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ViewController.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "usercenter/ui/UCComponent.h"

class UCCHandlerChangeAvatar : public plat::Object,
                               public plat::ImagePickerControllerDelegate,
                               public QYVImagePickerControllerDelegate,
                               public plat::ImageCropViewControllerDelegate,
                               public QYVMultiPhotoControllerActionDelegate {
 public:
  static constexpr std::uint64_t kBigAvatarSize = 960;
  static constexpr std::uint64_t kThumbAvatarSize = 120;
  static constexpr long long kPhotoLibraryDeniedCode = -3311;
  static constexpr double kLibraryNoticeDelay = 0.5;
  static constexpr long long kPhotoScene = 2;

  std::string className() const override { return "UCCHandlerChangeAvatar"; }

  // Makes one handler the component's avatar change for the rest of the process; answers it.
  static std::shared_ptr<UCCHandlerChangeAvatar> registerAsAvatarHandler();

  std::uint64_t uid() const { return uid_; }
  void setUid(std::uint64_t uid) { uid_ = uid; }
  const plat::Image& placeholderImage() const { return placeholderImage_; }
  void setPlaceholderImage(plat::Image image) { placeholderImage_ = std::move(image); }
  std::shared_ptr<plat::ViewController> parentController() const { return parentController_.lock(); }
  void setParentController(std::weak_ptr<plat::ViewController> controller) {
    parentController_ = std::move(controller);
  }
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }
  // Takes over a "changeAvatar" request: only what it gives counts.
  void takeRequest(const UCComponent::ChangeAvatarRequest& request);

  void responseClickAvatar();
  void showAvatar();
  void takePhoto();
  void takePic();
  // False when the platform reports the camera as denied or restricted.
  static bool canAccessCamera();

  // The camera.
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  // The album picker.
  bool answers(QYVImagePickerControllerDelegate::Method m) const override {
    return m == QYVImagePickerControllerDelegate::Method::DidCompleteAssets;
  }
  void didCompleteAssets(QYVImagePickerController* picker, QYVAssetList& assets) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  // The cropper.
  void imageCropViewControllerDidCancelCrop(plat::ImageCropViewController& cropper) override;
  void imageCropViewControllerDidCropImage(plat::ImageCropViewController& cropper,
                                           const plat::Image& croppedImage) override;
  // The browser.
  bool answers(QYVMultiPhotoControllerActionDelegate::Method m) const override {
    using M = QYVMultiPhotoControllerActionDelegate::Method;
    return m == M::Close || m == M::SingleClick || m == M::LongPress;
  }
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;

 private:
  void pushCropper(const plat::Image& image, bool animated);
  std::shared_ptr<UCCHandlerChangeAvatar> self();

  std::uint64_t uid_ = 0;
  plat::Image placeholderImage_;
  std::weak_ptr<plat::ViewController> parentController_;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
};
