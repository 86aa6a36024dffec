/*
 * Turns a conversation's picture messages into two lists of photos, full size and thumbnail, in
 * which the same index means the same picture. The grid is built over both lists, and a long press
 * in the browser comes back as an index into them. That press looks for an image already in memory
 * to decide whether a QR code can be offered, then builds a sheet whose handler works on its own
 * copies.
 */
#include "im/ui/chatsettings/ChatPicturesBrowser.h"

#include <string>

#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/ui/component/IMQRAssistant.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/browser/QYVMultiPhoto.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiViewAllPhotoController.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A peer's picture message names its own address: only a local file that exists, or a web
// address, becomes a photo; anything else ("file:", another app's scheme) shows nothing.
std::shared_ptr<QYVMultiPhoto> photoOf(const std::shared_ptr<IMSPictureFile>& picture) {
  if (!picture) return nullptr;
  // The local file wins over the address. A path whose file no longer exists falls through to the
  // web address.
  if (!picture->localPath.empty() && picture->fileExist())
    return QYVMultiPhoto::photoWithFilePath(picture->localPath);
  if (isWebAddress(picture->url)) return QYVMultiPhoto::photoWithURL(picture->url);
  return nullptr;
}

// Looks in the memory cache only, so it does not wait for a download. An empty image counts as not
// found.
std::optional<plat::Image> cachedImage(const std::shared_ptr<QYVMultiPhoto>& photo) {
  if (!photo || !photo->photoURL()) return std::nullopt;
  auto found = plat::WebImageManager::sharedManager()->imageFromMemoryCacheForKey(*photo->photoURL());
  if (found.isEmpty()) return std::nullopt;
  return found;
}

}  // namespace

std::shared_ptr<QYVMultiViewAllPhotoController> ChatPicturesBrowser::makeGrid(
    const std::vector<IMSMessage::Ptr>& messages,
    const std::shared_ptr<QYVMultiPhotoControllerActionDelegate>& delegate) {
  // The lists are emptied first, so building the grid again replaces the photos and does not
  // append to them.
  realPicArray_.clear();
  thumPicArray_.clear();
  std::vector<plat::Value> real, thumbs;
  for (const auto& message : messages) {
    // The cast gives null for a null message and for other message kinds, so both are skipped.
    // Indexes thus count photos, not messages: picture, text, picture gives photos 0 and 1.
    const auto* picture = dynamic_cast<const IMSPictureMessage*>(message.get());
    if (!picture || !picture->pictureCoupleFile) continue;
    auto full = photoOf(picture->pictureCoupleFile->originPicture);
    auto thumb = photoOf(picture->pictureCoupleFile->thumbPicture);
    if (!full && !thumb) continue;
    if (!full) full = thumb;
    if (!thumb) thumb = full;
    // Both lists grow together, after the gaps have been filled, so neither holds a null and their
    // lengths stay equal. longPress relies on this when it checks the index against one list and
    // reads both.
    realPicArray_.push_back(full);
    thumPicArray_.push_back(thumb);
    real.emplace_back(full);
    thumbs.emplace_back(thumb);
  }
  allPhotoController_ = QYVMultiViewAllPhotoController::initWithThumbImage(thumbs, real, delegate);
  allPhotoController_->setTitle(text("PersonChatManageViewController_AllPictures_title"));
  return allPhotoController_;
}

void ChatPicturesBrowser::close(QYVMultiPhotoController& browser) {
  if (const auto navigation = browser.navigationController()) navigation->popViewController(true);
}

// Does nothing before the grid is made or while it has no browser open.
void ChatPicturesBrowser::singleClick() {
  if (allPhotoController_ && allPhotoController_->multiPhotoController())
    allPhotoController_->multiPhotoController()->close();
}

void ChatPicturesBrowser::longPress(long index) {
  const auto browser = allPhotoController_ ? allPhotoController_->multiPhotoController() : nullptr;
  // With three photos, indexes 0 to 2 pass; -1 and 3 are ignored.
  if (!browser || index < 0 || index >= static_cast<long>(realPicArray_.size())) return;
  const auto full = realPicArray_[static_cast<std::size_t>(index)];
  const auto thumb = thumPicArray_[static_cast<std::size_t>(index)];
  // The full-size image is tried first, then the thumbnail, and last the image kept from the
  // previous press, which counts only for the same index. lastIndex_ starts at -1, so the first
  // press cannot match it.
  std::optional<plat::Image> found = cachedImage(full);
  if (!found) found = cachedImage(thumb);
  if (!found && index == lastIndex_) found = image_;
  image_ = found;
  lastIndex_ = index;

  auto sheet = std::make_shared<plat::ActionSheet>("", text("Common_msg_Cancel"));
  const long save = sheet->addButton(text("PictureCellHandler_Sava_to_Image"));
  const long open = sheet->addButton(text("PictureCellHandler_Open_in_Safari"));
  // With no image found there is nothing to test, and the sheet offers only saving and opening.
  long extract = -1;
  if (found && IMQRAssistant::shared()->isQRCode(*found))
    extract = sheet->addButton(text("PictureCellHandler_Extract_QR_Code"));
  // The browser is held weakly, so an open sheet does not keep it alive. The address and the image
  // are copied because the lists may be rebuilt before a button is pressed.
  std::weak_ptr<QYVMultiPhotoController> weakBrowser = browser;
  const std::string address = full && full->photoURL() ? *full->photoURL() : "";
  sheet->setHandler([weakBrowser, save, open, extract, address, found](plat::AlertView&, long pressed) {
    const auto shown = weakBrowser.lock();
    if (!shown) return;
    if (pressed == save) {
      shown->saveToAlbumAction();
    } else if (pressed == open) {
      // Only web addresses leave the app: a peer's message could name any scheme.
      if (isWebAddress(address))
        plat::Application::shared().openURL(address);
      else
        QYVToastHud::instance()->show(true, text("PictureCellHandler_Image_Url_Empty"), shown->view());
    } else if (pressed == extract && found) {
      IMQRAssistant::shared()->decodeQRCode(*found, shown);
    }
  });
  sheet->showInView(browser->view());
}
