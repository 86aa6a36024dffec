/*
 * Turns picture pairs into browser pages and answers the taps and long presses the photo browser
 * reports. A derived handler first fills a Pages value through appendPage, then hands it to
 * openBrowser, which keeps the three arrays as members and pushes the browser. Later callbacks
 * carry only a page index, so they read those members again. The arrays must therefore stay
 * equally long and in the browser's order for as long as it is open.
 */
#include "im/ui/chat/PhotoBrowsingCellHandler.h"

#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMQRAssistant.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Application.h"
#include "platform/net/URL.h"
#include "platform/net/URLObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVToastHud.h"

namespace {

// A file address when the picture is on the device, else its web address when that is valid.
std::optional<std::string> addressOf(const std::shared_ptr<IMSPictureFile>& picture) {
  if (!picture) return std::nullopt;
  if (picture->fileExist()) return "file://" + picture->localPath;
  if (const auto url = plat::URL::parse(picture->url)) return url->absoluteString();
  return std::nullopt;
}

// Memory-cache lookups go by address text, so the stored URL object is turned back into text here;
// one that gives no address becomes empty text.
std::string absoluteText(const plat::Value& url) {
  return plat::URLObject::urlFrom(url).value_or("");
}

}  // namespace

bool PhotoBrowsingCellHandler::isBrowsable(const IMSPictureCoupleFile& picture) {
  return addressOf(picture.thumbPicture) && addressOf(picture.originPicture);
}

bool PhotoBrowsingCellHandler::appendPage(const IMSPictureCoupleFile& picture, Pages& pages) {
  // Both addresses are worked out before anything is appended, so a pair with one unusable picture
  // cannot leave the arrays at different lengths. Success also proves both picture pointers
  // non-null, which the reads below rely on.
  const auto thumb = addressOf(picture.thumbPicture);
  const auto real = addressOf(picture.originPicture);
  if (!thumb || !real) return false;
  pages.thumbs.push_back(plat::URLObject::value(*thumb));
  pages.real.push_back(plat::URLObject::value(*real));
  // The text is the web address even when the page shows a local file. A pair without any web
  // address still gets an empty entry, which keeps later indexes aligned.
  if (!picture.originPicture->url.empty())
    pages.texts.push_back(picture.originPicture->url);
  else if (!picture.thumbPicture->url.empty())
    pages.texts.push_back(picture.thumbPicture->url);
  else
    pages.texts.emplace_back();
  return true;
}

void PhotoBrowsingCellHandler::openBrowser(Pages pages, long startPage, bool showViewAllButton) {
  // Checked before the members are replaced: without a page or navigation controller the previous
  // browser and its arrays stay as they were.
  const auto page = controller();
  if (!page || !page->navigationController()) return;
  realUrlArray = std::move(pages.real);
  thumUrlArray = std::move(pages.thumbs);
  imageUrlArray = std::move(pages.texts);
  multiPhotoController = QYVMultiPhotoController::initWithImage(realUrlArray, thumUrlArray);
  multiPhotoController->setActionDelegate(
      std::dynamic_pointer_cast<PhotoBrowsingCellHandler>(shared_from_this()));
  multiPhotoController->setPhotoIndex(startPage);
  multiPhotoController->setShowViewAllPictureButtonFlag(showViewAllButton);
  // Asked of the browser before it shows, so that it hides the bar over the picture and gives
  // the chat its bar back when it closes.
  multiPhotoController->setNavigationBarHidden(true, false);
  page->navigationController()->pushViewController(multiPhotoController, true);
}

void PhotoBrowsingCellHandler::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  if (const auto navigation = browser.navigationController()) navigation->popViewController(true);
}

void PhotoBrowsingCellHandler::singleClickForQYVMultiPhotoController(long /*index*/) {
  if (multiPhotoController) multiPhotoController->close();
}

void PhotoBrowsingCellHandler::longPressForQYVMultiPhotoController(long index) {
  const auto browser = multiPhotoController;
  // One bounds check serves all three arrays, because appendPage adds to each of them together.
  if (!browser || index < 0 || static_cast<std::size_t>(index) >= imageUrlArray.size()) return;
  const auto k = static_cast<std::size_t>(index);
  const auto text = [](const char* key) { return IMBundleManager::localizedText(key); };

  // Only what is in memory decides whether the QR item is offered: nothing is loaded for it.
  const auto cache = plat::WebImageManager::sharedManager();
  plat::Image found = cache->imageFromMemoryCacheForKey(absoluteText(realUrlArray[k]));
  if (!found) found = cache->imageFromMemoryCacheForKey(absoluteText(thumUrlArray[k]));
  if (!found && lastIndex == index) found = image;
  image = found;
  lastIndex = index;
  const bool qr = image && IMQRAssistant::instance()->isQRCode(image);

  auto sheet = std::make_shared<plat::ActionSheet>("");
  sheet->addButton(text("PictureCellHandler_Sava_to_Image"));
  sheet->addButton(text("PictureCellHandler_Open_in_Safari"));
  if (qr) sheet->addButton(text("PictureCellHandler_Extract_QR_Code"));
  // The cancel index depends on the QR item: 2 without it, 3 with it.
  sheet->setCancelButtonIndex(sheet->addButton(text("Common_msg_Cancel")));
  // The handler runs after this method has returned. It holds the browser weakly, so an open sheet
  // does not keep it alive, and it has its own copies of address and image, so a later long press
  // cannot change what this sheet acts on.
  const std::weak_ptr<QYVMultiPhotoController> weakBrowser = browser;
  const std::string address = imageUrlArray[k];
  const plat::Image shown = image;
  sheet->setHandler([weakBrowser, address, shown, qr](plat::AlertView&, long button) {
    const auto browser = weakBrowser.lock();
    if (!browser) return;
    if (button == 0) {
      browser->saveToAlbumAction();
    } else if (button == 1) {
      const auto url = plat::URL::parse(address);
      if (url && !url->absoluteString().empty())
        plat::Application::shared().openURL(url->absoluteString());
      else
        QYVToastHud::instance()->show(
            true, IMBundleManager::localizedText("PictureCellHandler_Image_Url_Empty"), browser->view());
    } else if (button == 2 && qr) {
      // The qr test matters because button 2 is Cancel when no QR item was added.
      IMQRAssistant::instance()->decodeQRCode(shown, browser);
    }
  });
  sheet->showInView(browser->view());
}
