/*
 * Carries an avatar change from the tap to the upload. A request is stored in the handler, and
 * responseClickAvatar then chooses between the browser and the sheets. Camera and album both end
 * in pushCropper, whose result is uploaded from the crop callback. The handler is the delegate of
 * every controller it opens, and each step fetches the parent screen again, so a step whose screen
 * has gone does nothing.
 */
#include "usercenter/ui/UCCHandlerChangeAvatar.h"

#include "container/KQPWendel.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLObject.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"

using plat::Value;

namespace {

// Answers 0 when there is no current user, so callers compare plain numbers without a null check.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

std::shared_ptr<plat::NavigationController> navigationOf(
    const std::shared_ptr<plat::ViewController>& controller) {
  return controller ? controller->navigationController() : nullptr;
}

// Without a key window the text is dropped. The window is looked up at the time of the call, so a
// late upload result appears on whichever window is key by then.
void toastOnKeyWindow(const std::string& text) {
  if (const auto window = plat::Window::keyWindow()) QYVToastHud::instance()->show(true, text, window);
}

// An empty value stands for an address that could not be made.
Value addressValue(std::uint64_t uid, std::uint64_t size) {
  const auto url = UCEUserAvtarManager::getAvatarURLWithUid(uid, size);
  return url ? plat::URLObject::value(*url) : Value();
}

}  // namespace

std::shared_ptr<UCCHandlerChangeAvatar> UCCHandlerChangeAvatar::registerAsAvatarHandler() {
  // Starts from the pages already registered and replaces only the avatar entry, so the other
  // entries stay as they were.
  UCComponent::Pages pages = UCComponent::pages();
  const auto handler = std::make_shared<UCCHandlerChangeAvatar>();
  // The stored function owns the handler, and this keeps it alive between events; the sheets'
  // actions hold it only weakly. The request has to be taken before the click is answered, because
  // the answer reads the uid and the parent from it.
  pages.changeAvatar = [handler](const UCComponent::ChangeAvatarRequest& request) {
    handler->takeRequest(request);
    handler->responseClickAvatar();
  };
  UCComponent::setPages(std::move(pages));
  return handler;
}

// Needs a handler owned by a shared_ptr, as registerAsAvatarHandler makes it; shared_from_this
// throws for one on the stack.
std::shared_ptr<UCCHandlerChangeAvatar> UCCHandlerChangeAvatar::self() {
  return std::static_pointer_cast<UCCHandlerChangeAvatar>(shared_from_this());
}

void UCCHandlerChangeAvatar::takeRequest(const UCComponent::ChangeAvatarRequest& request) {
  parentController_ = request.parentController;
  placeholderImage_ = request.placeholderImage;
  uid_ = request.uid;
}

bool UCCHandlerChangeAvatar::canAccessCamera() {
  const plat::DeviceFacts facts = plat::Device::current();
  // A platform that cannot be asked about the permission counts as allowed. An undecided
  // permission also passes, since only denied and restricted are refused below.
  if (!facts.hasCameraAuthorizationQuery) return true;
  // A restricted camera cannot be used either: it gets the same explanation as a denied one.
  using Status = plat::DeviceFacts::CameraAuthorization;
  return facts.cameraAuthorization != Status::Denied && facts.cameraAuthorization != Status::Restricted;
}

// Compares the requested uid with the signed-in one at the time of the tap. For another user no
// sheet appears. For the own avatar the first sheet offers change, big photo and cancel, and
// choosing change opens a second sheet for the source.
void UCCHandlerChangeAvatar::responseClickAvatar() {
  const auto parent = parentController();
  if (!parent) return;
  if (uid_ != signedInUid()) {
    showAvatar();
    return;
  }
  const std::weak_ptr<UCCHandlerChangeAvatar> weak = self();
  auto sheet = std::make_shared<plat::AlertController>("", "", plat::AlertController::Style::ActionSheet);
  sheet->addAction(
      {UCCLocalizedString("UCCHandlerChangeAvatar_Change_Avatar"), plat::AlertAction::Style::Default,
       [weak](const plat::AlertAction&) {
         const auto handler = weak.lock();
         // The action runs later, when the user taps, so the parent is fetched again instead of
         // being captured; a captured pointer would keep a closed screen alive.
         const auto from = handler ? handler->parentController() : nullptr;
         if (!from) return;
         auto choose =
             std::make_shared<plat::AlertController>("", "", plat::AlertController::Style::ActionSheet);
         using Source = plat::ImagePickerController::SourceType;
         // Each source is listed only when the device offers it, so with neither the second sheet
         // holds just the cancel entry.
         if (plat::ImagePickerController::isSourceTypeAvailable(Source::Camera))
           choose->addAction({UCCLocalizedString("UCCHandlerChangeAvatar_Take_Photo"),
                              plat::AlertAction::Style::Default, [weak](const plat::AlertAction&) {
                                if (const auto h = weak.lock()) h->takePhoto();
                              }});
         if (plat::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary))
           choose->addAction({UCCLocalizedString("UCCHandlerChangeAvatar_Pick_Photo"),
                              plat::AlertAction::Style::Default, [weak](const plat::AlertAction&) {
                                if (const auto h = weak.lock()) h->takePic();
                              }});
         choose->addAction({UCCLocalizedString("UCCHandlerChangeAvatar_Cancel"),
                            plat::AlertAction::Style::Cancel, nullptr});
         from->presentViewController(choose, true);
       }});
  sheet->addAction({UCCLocalizedString("UCCHandlerChangeAvatar_Show_Big_Photo"),
                    plat::AlertAction::Style::Default, [weak](const plat::AlertAction&) {
                      if (const auto handler = weak.lock()) handler->showAvatar();
                    }});
  sheet->addAction(
      {UCCLocalizedString("UCCHandlerChangeAvatar_Cancel"), plat::AlertAction::Style::Cancel, nullptr});
  parent->presentViewController(sheet, true);
}

// Gives the browser one big picture and one thumbnail to show in its place. The two lists run in
// parallel, one entry each, which is why the index is set to 0.
void UCCHandlerChangeAvatar::showAvatar() {
  const auto parent = parentController();
  if (!parent) return;
  const std::vector<Value> big{addressValue(uid_, kBigAvatarSize)};
  // The picture the caller already shows is preferred as thumbnail; only without one is the 120
  // size addressed.
  const std::vector<Value> thumb{placeholderImage_ ? plat::ImageObject::value(placeholderImage_)
                                                   : addressValue(uid_, kThumbAvatarSize)};
  // The own avatar may just have changed at the same address: its cached copy is loaded again.
  multiPhotoController_ = uid_ == signedInUid()
                              ? QYVMultiPhotoController::initWithImageRefreshCached(big, thumb)
                              : QYVMultiPhotoController::initWithImage(big, thumb);
  multiPhotoController_->setActionDelegate(
      std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(self()));
  multiPhotoController_->setPhotoIndex(0);
  parent->presentViewController(multiPhotoController_, false);
}

void UCCHandlerChangeAvatar::takePhoto() {
  const auto parent = parentController();
  if (!parent) return;
  // The permission is checked before the picker is made, so a refused camera leads to an
  // explanation and never to a camera page.
  if (!canAccessCamera()) {
    auto alert = std::make_shared<plat::AlertController>(
        UCCLocalizedString("UCCHandlerChangeAvatar_Camera_Cant_Access"),
        UCCLocalizedString("UCCHandlerChangeAvatar_Change_Camera_Setting"),
        plat::AlertController::Style::Alert);
    alert->addAction(
        {UCCLocalizedString("UCCHandlerChangeAvatar_Confirm"), plat::AlertAction::Style::Default, nullptr});
    parent->presentViewController(alert, true);
    return;
  }
  auto picker = std::make_shared<plat::ImagePickerController>();
  picker->setSourceType(plat::ImagePickerController::SourceType::Camera);
  picker->setPickerDelegate(std::static_pointer_cast<plat::ImagePickerControllerDelegate>(self()));
  parent->presentViewController(picker, true);
}

void UCCHandlerChangeAvatar::takePic() {
  // The album picker is pushed, not presented, so a parent outside a navigation controller cannot
  // open it. The callbacks below pop it from that same navigation controller.
  const auto navigation = navigationOf(parentController());
  if (!navigation) return;
  auto picker = std::make_shared<QYVImagePickerController>();
  picker->setMaximumSelection(1);
  picker->setDelegate(std::static_pointer_cast<QYVImagePickerControllerDelegate>(self()));
  picker->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(picker, true);
}

// Shared by the camera and the album path. The crop is fixed to a square, and the handler receives
// both the cancel and the finished crop.
void UCCHandlerChangeAvatar::pushCropper(const plat::Image& image, bool animated) {
  const auto navigation = navigationOf(parentController());
  if (!navigation) return;
  auto cropper =
      std::make_shared<plat::ImageCropViewController>(image, plat::ImageCropViewController::CropMode::Square);
  cropper->setHidesBottomBarWhenPushed(true);
  cropper->setDelegate(std::static_pointer_cast<plat::ImageCropViewControllerDelegate>(self()));
  navigation->pushViewController(cropper, animated);
}

void UCCHandlerChangeAvatar::didFinishPickingMediaWithInfo(plat::ImagePickerController& picker,
                                                           const Value& info) {
  // The source is read first, then the camera closes without animation because the cropper is
  // pushed straight after it. A missing or empty image, or one from another source, ends here with
  // the picker already closed.
  const bool fromCamera = picker.sourceType() == plat::ImagePickerController::SourceType::Camera;
  picker.dismissViewController(false);
  const auto image = plat::ImageObject::imageFrom(info[plat::ImagePickerController::kOriginalImageKey]);
  if (!image || image->isEmpty() || !fromCamera) return;
  pushCropper(zxu_scaleImageForScenes(*image, kPhotoScene), true);
}

void UCCHandlerChangeAvatar::imagePickerControllerDidCancel(plat::ImagePickerController& picker) {
  picker.dismissViewController(true);
}

// Collects the usable pictures, scaled for the photo scene, skipping null assets and empty images,
// and crops the first of them. If none is usable the picker stays open, because the return comes
// before the pop.
void UCCHandlerChangeAvatar::didCompleteAssets(QYVImagePickerController*, QYVAssetList& assets) {
  std::vector<plat::Image> images;
  for (const auto& asset : assets) {
    if (!asset) continue;
    const plat::Image full = asset->defaultRepresentation().fullScreenImage();
    if (full.isEmpty()) continue;
    images.push_back(zxu_scaleImageForScenes(full, kPhotoScene));
  }
  if (images.empty()) return;
  const auto navigation = navigationOf(parentController());
  if (!navigation) return;
  // The picker leaves without animation before the cropper comes in, so the user sees one
  // transition, and going back from the cropper leads to the parent instead of the album.
  navigation->popViewController(false);
  pushCropper(images.front(), true);
}

void UCCHandlerChangeAvatar::imagePickerControllerDidCancelPick(QYVImagePickerController&) {
  if (const auto navigation = navigationOf(parentController())) navigation->popViewController(true);
}

void UCCHandlerChangeAvatar::failedSelectAssetWithError(QYVImagePickerController*, const plat::Error& error) {
  if (const auto navigation = navigationOf(parentController())) navigation->popViewController(true);
  // Code -3311 means the user denied the photo library and gets the hint about the settings; any
  // other code gets the general text.
  const std::string key = error.code == kPhotoLibraryDeniedCode
                              ? "UCCHandlerChangeAvatar_Change_Photo_Setting"
                              : "UCCHandlerChangeAvatar_Photo_Library_Cant_Access";
  // 0.5 s becomes 500 ms, which lets the animated pop start before the notice appears. The key is
  // captured by value because the function has returned by then.
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(static_cast<int>(kLibraryNoticeDelay * 1000)),
                                     [key] { toastOnKeyWindow(UCCLocalizedString(key)); });
}

void UCCHandlerChangeAvatar::imageCropViewControllerDidCancelCrop(plat::ImageCropViewController&) {
  if (const auto navigation = navigationOf(parentController())) navigation->popViewController(true);
}

void UCCHandlerChangeAvatar::imageCropViewControllerDidCropImage(plat::ImageCropViewController&,
                                                                 const plat::Image& croppedImage) {
  // The cropper is popped before the image is looked at, so an empty crop closes the page too.
  if (const auto navigation = navigationOf(parentController())) navigation->popViewController(true);
  // Nothing to upload: no busy HUD that nothing would take away.
  if (croppedImage.isEmpty()) return;
  const auto window = plat::Window::keyWindow();
  if (window)
    QYVToastHud::instance()->showWithLable(
        true, "", UCCLocalizedString("UCCHandlerChangeAvatar_Changing_Avatar"), window);
  // The callbacks capture nothing, so the result is shown and the success event sent even if the
  // parent screen has gone meanwhile. A failure only shows its text and sends no event.
  UCEUserAvtarManager::uploadUserAvtarWithImage(
      croppedImage,
      [](const plat::Image&) {
        toastOnKeyWindow(UCCLocalizedString("UCCHandlerChangeAvatar_Change_Avatar_Success"));
        KQPWendel::instance()->triggerEventSync(Value(), UCCEventChangeAvatarSuccess, Value());
      },
      [](const plat::Error&) {
        toastOnKeyWindow(UCCLocalizedString("UCCHandlerChangeAvatar_Change_Avatar_Fail"));
      });
}

void UCCHandlerChangeAvatar::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  // Matches showAvatar, which presents the browser without animation.
  browser.dismissViewController(false);
}

void UCCHandlerChangeAvatar::singleClickForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->close();
}

void UCCHandlerChangeAvatar::longPressForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->defaultLongPressHandle();
}
