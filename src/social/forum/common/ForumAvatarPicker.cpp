/*
 * Takes a user from choosing a picture source to a cropped square picture, and separately uploads
 * such a picture. The sheet's answer leads to the camera or the album; both routes check access
 * first and end in pushCropper, whose result goes to the stored callback. Each step locks the
 * weakly held page again, because it may have gone between two callbacks, and then stops quietly.
 * The upload shares none of this state: it is static, works on a background queue and reports on
 * the main one.
 */
#include "social/forum/common/ForumAvatarPicker.h"

#include <chrono>
#include <vector>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/UIForumImageSession.h"
#include "social/forum/common/UIImageForum.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}
void showAlert(const char* title, const char* message, const char* button) {
  std::make_shared<plat::AlertView>(text(title), text(message), text(button))->show();
}

// Gives 0 when there is no current user or it carries no user record, so callers need no null
// check of their own.
std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

constexpr std::uint64_t kWriteThreshold = 1000;

}  // namespace

std::shared_ptr<ForumAvatarPicker> ForumAvatarPicker::create(
    const std::shared_ptr<plat::ViewController>& page, Options options, Cropped onCropped) {
  return std::make_shared<ForumAvatarPicker>(page, options, std::move(onCropped));
}

ForumAvatarPicker::ForumAvatarPicker(const std::shared_ptr<plat::ViewController>& page, Options options,
                                     Cropped onCropped)
    : page_(page), options_(options), onCropped_(std::move(onCropped)) {}

// Does nothing unless the page is alive and its view is loaded; the loaded check comes before
// view() is called.
void ForumAvatarPicker::toast(const char* key) const {
  const auto page = page_.lock();
  if (page && page->isViewLoaded()) QYVToastHud::instance()->show(true, text(key), page->view());
}

// Pops whatever is on top of the page's navigation stack, not a particular controller, so call it
// only while the album picker is the top one.
void ForumAvatarPicker::popPage(bool animated) const {
  const auto page = page_.lock();
  if (const auto navigation = page ? page->navigationController() : nullptr)
    navigation->popViewController(animated);
}

void ForumAvatarPicker::showSourceSheet(const std::shared_ptr<plat::View>& inView) {
  const auto page = page_.lock();
  if (!page) return;
  // The order of the two titles is a contract with clickedButtonAtIndex, which tells them apart by
  // position alone: camera first, album second.
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", text(kCancelKey), "", std::vector<std::string>{text(kCameraKey), text(kAlbumKey)});
  sheet->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(plat::shared(this)));
  sheet->showInView(inView ? inView : page->view());
}

void ForumAvatarPicker::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  if (index == sheet.cancelButtonIndex()) return;
  // Counts from the first non-cancel button, so the result doesn't depend on where the sheet puts
  // cancel. If the first other button has index 1, index 2 gives choice 1, the album. Other values
  // fall through and do nothing.
  const long choice = index - sheet.firstOtherButtonIndex();
  if (choice == 0)
    changeAvatarByCamere();
  else if (choice == 1)
    changeAvatarByAlbum();
}

// Only an explicit denial blocks the camera. A platform without the authorization query, or any
// status other than Denied, counts as accessible.
bool ForumAvatarPicker::canAccessCamera() {
  const auto& facts = plat::Device::current();
  return !(facts.hasCameraAuthorizationQuery &&
           facts.cameraAuthorization == plat::DeviceFacts::CameraAuthorization::Denied);
}

// Two separate refusals with their own alerts: permission denied, then no camera available on the
// device. The picker is created only after both checks and the page lock succeed.
void ForumAvatarPicker::changeAvatarByCamere() {
  if (!canAccessCamera()) return showAlert(kCameraLimitTitleKey, kCameraLimitTipKey, kYesKey);
  if (!plat::ImagePickerController::isSourceTypeAvailable(plat::ImagePickerController::SourceType::Camera))
    return showAlert(kTipTitleKey, kNoCameraKey, kYesKey);
  const auto page = page_.lock();
  if (!page) return;
  auto picker = std::make_shared<plat::ImagePickerController>();
  picker->setSourceType(plat::ImagePickerController::SourceType::Camera);
  picker->setPickerDelegate(
      std::static_pointer_cast<plat::ImagePickerControllerDelegate>(plat::shared(this)));
  page->presentViewController(picker, true);
}

void ForumAvatarPicker::didFinishPickingMediaWithInfo(plat::ImagePickerController& picker,
                                                      const plat::Value& info) {
  // Dismissed without animation, since the cropper is pushed onto the navigation stack later in
  // this same call.
  if (const auto page = page_.lock()) page->dismissViewController(false);
  // Only the camera this picker opened hands over a photo.
  if (picker.sourceType() != plat::ImagePickerController::SourceType::Camera) return;
  // A missing entry or one of another type gives null here, and the flow ends with the camera
  // already dismissed.
  const auto object = info[plat::ImagePickerController::kOriginalImageKey].as<plat::ImageObject>();
  if (!object) return;
  const plat::Image scaled = zxu_scaleImageForScenes(object->image(), kScene);
  if (scaled) pushCropper(scaled);
}

void ForumAvatarPicker::imagePickerControllerDidCancel(plat::ImagePickerController&) {
  if (const auto page = page_.lock()) page->dismissViewController(true);
}

// Restricted and denied access both end in the alert; any other status, including one not yet
// decided, goes on to the picker. Unlike the camera, the album picker is pushed, so the page must
// be inside a navigation controller.
void ForumAvatarPicker::changeAvatarByAlbum() {
  const auto status = plat::AssetsLibrary::authorizationStatus();
  if (status == plat::AssetsLibrary::AuthorizationStatus::Restricted ||
      status == plat::AssetsLibrary::AuthorizationStatus::Denied)
    return showAlert(kPhotoLimitKey, kPhotoLimitTipKey, kGetTipKey);
  const auto page = page_.lock();
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  auto picker = QYVImagePickerController::initWithDelegate(
      std::static_pointer_cast<QYVImagePickerControllerDelegate>(plat::shared(this)));
  // One picture at most, which is why didSelectAssets passes only the front of its list to the
  // cropper.
  picker->setMaximumSelection(1);
  if (options_.albumPickerHidesBottomBar) picker->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(picker, true);
}

// True for the one selection callback that didSelectAssets handles, false for any other method
// asked about.
bool ForumAvatarPicker::answers(QYVImagePickerControllerDelegate::Method method) const {
  return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
}

// Checks the whole selection before leaving the picker: one unreadable or undersized picture ends
// the call with nothing cropped. An empty selection, or a scaling that yields no image, also
// returns with the picker still in place.
void ForumAvatarPicker::didSelectAssets(QYVImagePickerController*, QYVAssetList& assets, bool) {
  if (page_.expired()) return;
  std::vector<plat::Image> kept;
  for (const auto& asset : assets) {
    const plat::Image image = asset ? asset->defaultRepresentation().fullScreenImage() : plat::Image();
    if (!image) return toast(kPhotoFailedKey);
    // The picker stays open for another choice.
    if (image.width() < kMinimumSide || image.height() < kMinimumSide) {
      QYVMessageHud::instance()->showMsg(text(kImageSizeLimitKey), false, kHudDelay);
      return;
    }
    kept.push_back(options_.scaleAlbumPictures ? zxu_scaleImageForScenes(image, kScene) : image);
  }
  if (kept.empty() || !kept.front()) return;
  // The pop must come before the push. The other way round, popPage would take off the cropper and
  // leave the album picker showing. No animation here, as the cropper's push follows at once.
  popPage(false);
  pushCropper(kept.front());
}

void ForumAvatarPicker::failedSelectAssetWithError(QYVImagePickerController*, const plat::Error& error) {
  if (page_.expired()) return;
  popPage(true);
  const char* key =
      error.code == plat::AssetsLibrary::kAccessUserDeniedError ? kPhotoDeniedKey : kPhotoFailedKey;
  // Said once the picker has gone, on the page.
  std::weak_ptr<ForumAvatarPicker> weak = plat::shared(this);
  plat::DispatchQueue::main()->after(
      std::chrono::milliseconds(static_cast<long long>(kPickerErrorDelay * 1000)), [weak, key] {
        if (const auto picker = weak.lock()) picker->toast(key);
      });
}

void ForumAvatarPicker::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  popPage(true);
}

// Shared end of the camera and album routes. Without a page or a navigation controller the picture
// is dropped and the callback never runs.
void ForumAvatarPicker::pushCropper(const plat::Image& image) {
  const auto page = page_.lock();
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  auto cropper =
      std::make_shared<plat::ImageCropViewController>(image, plat::ImageCropViewController::CropMode::Square);
  cropper->setDelegate(std::static_pointer_cast<plat::ImageCropViewControllerDelegate>(plat::shared(this)));
  cropper->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(cropper, true);
}

// The pop goes through the cropper's own navigation controller, so it works even if the page has
// gone. It is started before the callback, which may therefore change the navigation stack itself
// without its change being popped.
void ForumAvatarPicker::imageCropViewControllerDidCropImage(plat::ImageCropViewController& cropper,
                                                            const plat::Image& croppedImage) {
  if (const auto navigation = cropper.navigationController()) navigation->popViewController(true);
  if (onCropped_) onCropped_(croppedImage);
}

// Cancelling returns to the page without calling the callback, so the page hears only of completed
// crops.
void ForumAvatarPicker::imageCropViewControllerDidCancelCrop(plat::ImageCropViewController& cropper) {
  if (const auto navigation = cropper.navigationController()) navigation->popViewController(true);
}

// The callback is called unchecked, exactly once on either path, so it must not be empty. The
// timing key is captured as a bare pointer and must outlive the background work, as a string
// literal does.
void ForumAvatarPicker::uploadAvatar(const plat::Image& image, const char* timingKey, Uploaded done) {
  // Read before the jump to the background queue, so the upload stays with the user signed in at
  // the time of the call, even if the account changes meanwhile.
  const std::uint64_t uid = currentUid();
  plat::DispatchQueue::global()->async([image, timingKey, done = std::move(done), uid] {
    plat::Error error;
    auto session = std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(uid, &error);
    // A session object alone isn't enough: an error or an empty session string also counts as
    // failure. This exit comes before timing begins, so no record is left open.
    if (!session || error || zxu_stringIsEmpty(session->session)) {
      plat::DispatchQueue::main()->async([done] { done(nullptr); });
      return;
    }
    ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(timingKey);
    const auto dentry = upLoadImageWithImagesession(image, session, "jpg", &error);
    ForumTimeCostRecord::shareInstance()->endRecordTimeKey(timingKey, "", kWriteThreshold);
    // The entry is passed on as returned, without looking at the error; receivers judge success by
    // whether it is null.
    plat::DispatchQueue::main()->async([done, dentry] { done(dentry); });
  });
}
