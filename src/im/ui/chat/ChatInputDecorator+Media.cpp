// Pictures and short video from the chat input: the camera, the album, the video recorder and
// what each hands back.
#include <cstdio>
#include <filesystem>
#include <random>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "foundation/categories/ZXUStringEncrypt.h"
#include "foundation/device/ZXUBundleProduct.h"
#include "foundation/device/ZXUDeviceHelper.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/chat/ChatInputSDK.h"
#include "im/ui/chat/MessageStrategy.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

// Used for camera and album pictures alike, so both are scaled by the same rule.
constexpr long long kChatPictureScene = 2;

std::string localized(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Builds a random (version 4) UUID in upper-case text from 16 random bytes.
std::string newUUID() {
  std::random_device device;
  unsigned char bytes[16];
  for (auto& b : bytes)
    b = static_cast<unsigned char>(device());
  // Two bytes carry fixed bits: the high half of byte 6 is the version, and the top two bits of
  // byte 8 are the variant. For example 0x3A becomes 0x4A in byte 6, and 0xFF becomes 0xBF in byte
  // 8.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 dashes and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

// The default text form of a double, as the platform prints a number.
std::string numberText(double value) {
  char text[64];
  // Fifteen significant digits without trailing zeros: 1700000000.25 stays as it is, and
  // 1700000000.0 prints as "1700000000".
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

}  // namespace

// A representation of exactly the limit already counts as too large and gives the screen-size
// image, which keeps the full bitmap of a huge original out of memory. The album's background loop
// calls this off the main thread.
plat::Image ChatInputDecorator::chatImageOfAsset(const plat::Asset& asset) {
  const auto& representation = asset.defaultRepresentation();
  return representation.size() >= kFullResolutionLimit ? representation.fullScreenImage()
                                                       : representation.fullResolutionImage();
}

// --- camera ---

void ChatInputDecorator::chatInputViewTakePic() {
  const auto page = controller();
  if (!page) return;
  // Without a camera there is nothing to present: the item says so and the chat stays usable.
  if (!plat::ImagePickerController::isSourceTypeAvailable(plat::ImagePickerController::SourceType::Camera)) {
    auto alert = std::make_shared<plat::AlertView>(localized("TakePic_cameraCannotUse_alert_title"),
                                                   localized("TakePic_noCamera_alert_msg"),
                                                   localized("Common_msg_Confirm"));
    alert->show();
    return;
  }
  // Asked after the availability test, so a device without a camera gets its own message and not
  // the one about access, which names the app.
  if (!zxu_canAccessCamera()) {
    auto alert = std::make_shared<plat::AlertView>(
        localized("TakePic_cameraCannotUse_alert_title"),
        plat::formatText(localized("TakePic_cameraCannotUse_alert_msg"), {zxu_displayNameString()}),
        localized("Common_msg_Confirm"));
    alert->show();
    return;
  }
  // One picker is kept and reused; its delegate and settings are applied again at each opening.
  if (!picker_) picker_ = std::make_shared<plat::ImagePickerController>();
  // Held weakly because the decorator owns the picker; a strong delegate would keep both alive for
  // good.
  picker_->setPickerDelegate(std::weak_ptr<plat::ImagePickerControllerDelegate>(self()));
  picker_->setSourceType(plat::ImagePickerController::SourceType::Camera);
  picker_->setAllowsEditing(false);
  page->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
  page->presentViewController(picker_, true);
}

// Scales on a global queue behind a progress view, then sends from the main queue. An empty image
// runs the same path and ends with the progress view hidden and nothing sent. The second parameter
// has no effect.
void ChatInputDecorator::sendScaledImage(const plat::Image& image, bool /*onMain*/) {
  const auto view = pageView();
  if (!view) return;
  auto hud = plat::ProgressHUD::showHUDAddedTo(view, true);
  hud->setLabelText(localized("ProgressHUDTip"));
  // Weak references let the page close during scaling: the work finishes, finds no decorator and
  // sends nothing.
  std::weak_ptr<ChatInputDecorator> weak = self();
  std::weak_ptr<plat::ProgressHUD> weakHud = hud;
  plat::DispatchQueue::global()->async([weak, weakHud, image] {
    const auto scaled = image ? zxu_scaleImageForScenes(image, kChatPictureScene) : plat::Image();
    plat::DispatchQueue::main()->async([weak, weakHud, scaled] {
      // Comes before the decorator check, so the progress view goes away even when the decorator
      // is gone.
      if (const auto h = weakHud.lock()) h->hide(true);
      const auto decorator = weak.lock();
      if (decorator && scaled && decorator->messageStrategy())
        decorator->messageStrategy()->sendSinglePictureMessage(scaled);
    });
  });
}

void ChatInputDecorator::didFinishPickingMediaWithInfo(plat::ImagePickerController& picker,
                                                       const plat::Value& info) {
  picker.dismissViewController(true);
  scrollMessagesToBottom();
  // Without a readable image under this key the result is empty, and sendScaledImage then sends
  // nothing.
  const auto image = plat::ImageObject::imageFrom(info[plat::ImagePickerController::kOriginalImageKey]);
  sendScaledImage(image.value_or(plat::Image()), false);
}

void ChatInputDecorator::imagePickerControllerDidCancel(plat::ImagePickerController& picker) {
  picker.dismissViewController(true);
}

// --- album ---

bool ChatInputDecorator::answers(QYVImagePickerControllerDelegate::Method method) const {
  using Method = QYVImagePickerControllerDelegate::Method;
  // Tells the album picker which delegate methods to count as answered: the finished choice and
  // the photo taken inside the picker.
  return method == Method::DidCompleteAssets || method == Method::DidFinishTakingPhoto;
}

void ChatInputDecorator::chatInputViewPickPic() {
  const auto page = controller();
  // The album is pushed, not presented, so a page outside a navigation stack can't show it.
  if (!page || !page->navigationController()) return;
  auto picker =
      QYVImagePickerController::initWithDelegate(std::weak_ptr<QYVImagePickerControllerDelegate>(self()));
  picker->setMaximumSelection(9);
  page->navigationController()->pushViewController(picker, true);
}

// Scales the chosen pictures one after another on a global queue and posts each to the main queue
// as it becomes ready. The loop and the main queue both keep their order, so a choice of A, B, C
// is sent as A, B, C.
void ChatInputDecorator::didCompleteAssets(QYVImagePickerController* /*picker*/, QYVAssetList& assets) {
  const auto window = plat::Window::keyWindow();
  plat::ProgressHUDPtr hud;
  // Without a key window there is no progress view; the weak reference is then empty and hiding it
  // is skipped.
  if (window) {
    hud = plat::ProgressHUD::showHUDAddedTo(window, true);
    hud->setLabelText(localized("ProgressHUDTip"));
  }
  std::weak_ptr<ChatInputDecorator> weak = self();
  std::weak_ptr<plat::ProgressHUD> weakHud = hud;
  // The list belongs to the picker and arrives by reference, while the block runs after this
  // method has returned, so it needs its own copy.
  const QYVAssetList chosen = assets;
  plat::DispatchQueue::global()->async([weak, weakHud, chosen] {
    for (const auto& asset : chosen) {
      // A missing asset or an unreadable image is passed over, and the rest are still sent.
      if (!asset) continue;
      const auto image = chatImageOfAsset(*asset);
      if (!image) continue;
      const auto scaled = zxu_scaleImageForScenes(image, kChatPictureScene);
      plat::DispatchQueue::main()->async([weak, scaled] {
        const auto decorator = weak.lock();
        if (decorator && scaled && decorator->messageStrategy())
          decorator->messageStrategy()->sendSinglePictureMessage(scaled);
      });
    }
    // Posted after all the pictures, so it runs behind the last send: the progress view closes,
    // the album is popped and the list scrolls down to the new messages.
    plat::DispatchQueue::main()->async([weak, weakHud] {
      if (const auto h = weakHud.lock()) h->hide(true);
      const auto decorator = weak.lock();
      if (!decorator) return;
      if (const auto page = decorator->controller())
        if (const auto navigation = page->navigationController()) navigation->popViewController(true);
      decorator->scrollMessagesToBottom();
    });
  });
}

void ChatInputDecorator::didFinishTakingPhoto(QYVImagePickerController* picker, const plat::Image& image) {
  // Popped without animation, so the chat page is back before the scroll and the progress view
  // that follow.
  if (picker && picker->navigationController()) picker->navigationController()->popViewController(false);
  scrollMessagesToBottom();
  if (image) sendScaledImage(image, false);
}

void ChatInputDecorator::imagePickerControllerDidCancelPick(QYVImagePickerController& picker) {
  if (picker.navigationController()) picker.navigationController()->popViewController(true);
}

void ChatInputDecorator::failedSelectAssetWithError(QYVImagePickerController* picker,
                                                    const plat::Error& error) {
  if (picker && picker->navigationController()) picker->navigationController()->popViewController(true);
  ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 相册访问失败 ={}", error.localizedDescription());
  // Only a refusal by the user gets the "cannot open" text; any other error is reported as a
  // failed access.
  const std::string key = error.code == plat::AssetsLibrary::kAccessUserDeniedError
                              ? "TASMVwCtrlPeopleAlbum_hub_Msg_CannotOpenAlbum"
                              : "TASMVwCtrlPeopleAlbum_hub_Msg_AccessAlbumFailed";
  std::weak_ptr<ChatInputDecorator> weak = self();
  // The half second gives the animated pop time to finish before the toast appears. If the
  // decorator is released meanwhile, no toast is shown.
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [weak, key] {
    if (const auto decorator = weak.lock()) decorator->toast(localized(key));
  });
}

// --- short video ---

std::string ChatInputDecorator::getRandomVideoPath() const {
  // The time becomes part of the name with its point replaced: 1700000000.25 gives
  // "1700000000_25".
  std::string stamp = numberText(plat::Date::now().secondsSince1970);
  for (auto& c : stamp)
    if (c == '.') c = '_';
  // The UUID keeps two names apart even when they are made at the same instant; the hash then
  // turns the whole into one name of plain characters.
  const std::string name = zxu_md5String32(plat::formatText("imtmpvideo_%@_%@", {newUUID(), stamp}));
  return (std::filesystem::path(ChatInputSDK::shared()->tmpPath()) / (name + ".mp4")).string();
}

void ChatInputDecorator::chatInputVideo() {
  const auto page = controller();
  if (!page) return;
  auto recorder = std::make_shared<QYVVideoRecordViewController>();
  // Each recording gets a path of its own, so a new one can't overwrite a video that is still
  // being sent.
  recorder->setVideoPath(getRandomVideoPath());
  recorder->setMaximumDuration(30);
  recorder->setType(0);
  recorder->setDelegate(std::weak_ptr<QYVVideoRecordViewControllerDelegate>(self()));
  qyv_pushViewController(*page, recorder, true, nullptr);
}

// Formats a size in steps of 1024 with one decimal, except for plain bytes: 1023 gives "1023B",
// 1536 gives "1.5KB" and 1073741824 gives "1.0GB". The unit is chosen before rounding, so 1048575
// prints as "1024.0KB".
std::string ChatInputDecorator::convertByteToString(std::uint64_t bytes) {
  char text[64];
  if (bytes >= 1073741824ull)
    std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(bytes) / 1073741824.0);
  else if (bytes < 1024)
    std::snprintf(text, sizeof text, "%lluB", static_cast<unsigned long long>(bytes));
  else if (bytes < 1048576)
    std::snprintf(text, sizeof text, "%.1fKB", static_cast<double>(bytes) / 1024.0);
  else
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / 1048576.0);
  return text;
}

void ChatInputDecorator::videoRecordViewControllerDidFinishRecording(QYVVideoRecordViewController& /*page*/,
                                                                     const ZXUVideo& video) {
  const auto page = controller();
  // The recorder is popped first, so the question below appears over the chat page.
  if (page) qyv_popViewControllerAnimated(*page, true, nullptr);
  // An empty path means there is no recording to offer.
  if (video.filePath.empty()) return;
  auto alert = std::make_shared<plat::AlertView>(
      localized("Common_msg_Title"),
      plat::formatText(localized("ChatViewController_toolBarView_Sight_Tips"),
                       {convertByteToString(video.size)}),
      localized("Common_msg_Cancel"), std::vector<std::string>{localized("Common_msg_Confirm")});
  std::weak_ptr<ChatInputDecorator> weak = self();
  alert->setHandler([weak, video](plat::AlertView&, long index) {
    // Index 1 is the confirm button, the first after cancel. Any other index drops the recording.
    if (index == 1) {
      const auto decorator = weak.lock();
      // The duration is multiplied by 1000 for the message: 12.5 becomes 12500.
      if (decorator && decorator->messageStrategy())
        decorator->messageStrategy()->sendVideoMessage(
            video.filePath, static_cast<std::uint32_t>(video.duration * 1000),
            static_cast<std::uint32_t>(video.size), video.previewImage);
      // Leaves before the deletion below, because the message being sent still needs the file.
      return;
    }
    // Copying the path alone keeps the video's preview image out of the background block.
    const std::string path = video.filePath;
    plat::DispatchQueue::global()->async([path] {
      // The error-code form doesn't throw for a file that is already gone or can't be removed; the
      // result is ignored.
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    });
  });
  // Shown after the handler is set, so no tap can come before there is something to answer it.
  alert->show();
}

// Pops the recorder when the page still exists, and answers true in either case.
bool ChatInputDecorator::videoRecordViewControllerDidCancel(QYVVideoRecordViewController& /*page*/) {
  if (const auto page = controller()) qyv_popViewControllerAnimated(*page, true, nullptr);
  return true;
}
