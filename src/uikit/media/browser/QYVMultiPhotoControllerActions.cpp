// The photo browser's actions: the toolbar, saving to the album, deleting, sharing, the
// long-press sheet, and its toast and loading overlay.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "foundation/ZXUDispatch.h"
#include "platform/app/Application.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"
#include "uikit/media/picker/QYVAssetsLibrary.h"

using Method = QYVMultiPhotoControllerActionDelegate::Method;

namespace {

std::string text(const char* key) {
  return QYVMultiPhotoLogic::localizedString(key);
}

bool isWebAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // With no colon, find gives npos and substr returns the whole string, so a bare "http" would
  // look like a valid scheme. The extra test for a colon rejects it.
  return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

}  // namespace

// The toolbar exists only when barBtnItemArray_ has entries. Otherwise bottomToolbar_ is left as
// it was, and the methods that show or hide the bar return early when it is null.
void QYVMultiPhotoController::addBottomToolbar() {
  if (barBtnItemArray_.empty()) return;
  const auto bounds = view()->bounds();
  bottomToolbar_ = std::make_shared<plat::Toolbar>(
      plat::Rect{{0, bounds.height() - kToolbarHeight}, {bounds.width(), kToolbarHeight}});
  bottomToolbar_->setBarStyle(plat::Toolbar::BarStyle::BlackTranslucent);
  bottomToolbar_->setTranslucent(true);
  bottomToolbar_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  view()->addSubview(bottomToolbar_);

  std::weak_ptr<QYVMultiPhotoController> weak = self();
  // Turns a member function into a button handler. The handler holds the browser weakly, so a
  // button does not keep its browser alive and a tap that arrives after the browser is gone does
  // nothing.
  auto action = [weak](void (QYVMultiPhotoController::*method)()) {
    return [weak, method](plat::BarButtonItem&) {
      if (auto browser = weak.lock()) ((*browser).*method)();
    };
  };
  // The array is indexed directly with the kBarItem numbers, so each button's position here must
  // equal its number: delete, save, share. A new button needs both a matching constant and a wider
  // range check in the loop below.
  const plat::BarButtonItemPtr made[] = {
      std::make_shared<plat::BarButtonItem>(QYVMultiPhotoLogic::imageNamed(kDeleteImage),
                                            plat::BarButtonItem::Style::Plain,
                                            action(&QYVMultiPhotoController::removeAction)),
      std::make_shared<plat::BarButtonItem>(QYVMultiPhotoLogic::imageNamed(kSaveImage),
                                            plat::BarButtonItem::Style::Plain,
                                            action(&QYVMultiPhotoController::saveToAlbumAction)),
      std::make_shared<plat::BarButtonItem>(plat::BarButtonItem::SystemItem::Action,
                                            action(&QYVMultiPhotoController::shareAction)),
  };
  // The bar follows the order of barBtnItemArray_, not that of the array above: share before
  // delete in the list puts share first. Numbers outside the known range are dropped, which also
  // keeps the index into the array valid.
  std::vector<plat::BarButtonItemPtr> items;
  for (int number : barBtnItemArray_)
    if (number >= kBarItemDelete && number <= kBarItemShare) items.push_back(made[number]);
  bottomToolbar_->setItems(std::move(items));
}

// A missing photo is passed on as an empty image, so the user gets saveImage's failure toast and
// not a button that seems dead.
void QYVMultiPhotoController::saveToAlbumAction() {
  auto photo = photoAtIndex(currentIndex_);
  saveImage(photo ? photo->underlyingImage() : plat::Image());
}

void QYVMultiPhotoController::saveImage(const plat::Image& image) {
  if (image.isEmpty()) {
    QYVMultiPhotoLogic::showHUD(true, text("QYVMultiPhotoController_SaveFail"));
    return;
  }
  // The write reports back through a callback, and the browser may have been closed by then. The
  // weak reference lets the overlay step be skipped in that case, while the result toast goes
  // through QYVMultiPhotoLogic and needs no browser.
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  QYVAssetsLibrary::defaultAssetsLibrary()->writeImageToSavedPhotosAlbum(
      image, static_cast<int>(image.orientation()), [weak](const std::string& url, const plat::Error& error) {
        auto browser = weak.lock();
        if (browser) browser->hideMaskViewForModal();
        // Success takes both signs: no error and a non-empty address for the stored picture. An
        // empty address without an error is still reported as a failed save.
        const bool saved = !error && !url.empty();
        QYVMultiPhotoLogic::showHUD(
            true, text(saved ? "QYVMultiPhotoController_SaveSuccess" : "QYVMultiPhotoController_SaveFail"));
      });
}

// The order of the two extra buttons is a contract with clickedButtonAtIndex, which takes index 0
// as saving and index 1 as opening the address. Reordering them here means changing the indexes
// there.
void QYVMultiPhotoController::defaultLongPressHandle() {
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", text("QYVMultiPhotoController_Cancle"), "",
      std::vector<std::string>{text("QYVMultiPhotoController_SaveAlbum"),
                               text("QYVMultiPhotoController_OpenSafari")});
  sheet->setTag(kLongPressSheetTag);
  sheet->setDelegate(
      std::weak_ptr<plat::AlertViewDelegate>(std::static_pointer_cast<plat::AlertViewDelegate>(self())));
  // The sheet stays in sheets_ while it is on screen; clickedButtonAtIndex takes it out again by
  // comparing addresses.
  sheets_.push_back(sheet);
  sheet->showInView(view());
}

// Only asks for confirmation; the removal starts in clickedButtonAtIndex once the user agrees. A
// picture whose image is not there yet cannot be deleted, and the tap is ignored without a
// message.
void QYVMultiPhotoController::removeAction() {
  auto photo = photoAtIndex(currentIndex_);
  if (!photo || photo->underlyingImage().isEmpty()) return;
  auto sheet = std::make_shared<plat::ActionSheet>(text("QYVMultiPhotoController_IfDeletePhoto"),
                                                   text("QYVMultiPhotoController_Cancle"),
                                                   text("QYVMultiPhotoController_Delete"));
  sheet->setTag(kDeleteSheetTag);
  sheet->setDelegate(
      std::weak_ptr<plat::AlertViewDelegate>(std::static_pointer_cast<plat::AlertViewDelegate>(self())));
  sheets_.push_back(sheet);
  sheet->showInView(view());
}

void QYVMultiPhotoController::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  std::erase_if(sheets_, [&](const auto& s) { return s.get() == &sheet; });
  if (index == sheet.cancelButtonIndex()) return;
  // Index 0 means delete on one sheet and save on the other, so the tag has to be checked before
  // the index says anything.
  if (sheet.tag() == kDeleteSheetTag) {
    if (index == 0) removeImageClick();
  } else if (sheet.tag() == kLongPressSheetTag) {
    if (index == 0)
      saveToAlbumAction();
    else if (index == 1)
      openInBrowser();
  }
}

void QYVMultiPhotoController::openInBrowser() {
  // The range is checked before photoArray_ is indexed. An index outside it gives a null photo,
  // which ends in the error toast below.
  auto photo = currentIndex_ >= 0 && currentIndex_ < numberOfPhotos()
                   ? photoArray_[static_cast<std::size_t>(currentIndex_)]
                   : nullptr;
  auto& app = plat::Application::shared();
  // Only web addresses leave the app: a picture's address comes from outside.
  if (photo && photo->photoURL() && isWebAddress(*photo->photoURL()) && app.canOpenURL(*photo->photoURL())) {
    app.openURL(*photo->photoURL());
    return;
  }
  // One message covers all the ways to get here: no photo, no address, a scheme other than http or
  // https, or a system that cannot open the address.
  QYVMultiPhotoLogic::showHUD(true, text("QYVMultiPhotoController_OpenSafariError"));
}

// The delegate decides how a deletion is carried out. The asynchronous way wins when it answers to
// both, and if it answers to neither, or there is no delegate, nothing is removed.
void QYVMultiPhotoController::removeImageClick() {
  auto d = actionDelegate();
  if (!d) return;
  // The picture confirmed is the one removed, even when the answer comes after paging on.
  auto confirmed = photoAtIndex(currentIndex_);
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  if (d->answers(Method::RemovePhotoAsync)) {
    // The list is left untouched until the delegate reports true, so a refused or failed deletion
    // keeps the picture in view. The callback holds the photo itself because the index may mean
    // another picture by then.
    d->removePhotoAsyncForQYVMultiPhotoController(currentIndex_, [weak, confirmed](bool removed) {
      if (!removed) return;
      if (auto browser = weak.lock()) browser->removeImage(confirmed);
    });
  } else if (d->answers(Method::RemovePhotoSync)) {
    // This variant gives no result back, so the picture is taken out of the browser as soon as the
    // call returns.
    d->removePhotoSyncForQYVMultiPhotoController(currentIndex_);
    removeImage(confirmed);
  }
}

// Finds the picture by pointer and not by index, as positions can shift before an asynchronous
// answer arrives. A null photo or one already removed is ignored, so a second answer for the same
// picture cannot take out its neighbour.
void QYVMultiPhotoController::removeImage(const QYVMultiPhotoPtr& photo) {
  const auto found = std::find(photoArray_.begin(), photoArray_.end(), photo);
  if (!photo || found == photoArray_.end()) return;
  const auto i = static_cast<std::size_t>(found - photoArray_.begin());
  photoArray_.erase(found);
  // These two lists run parallel to photoArray_ but can be shorter, so each is checked against its
  // own size before the same position is erased.
  if (i < visiblePhotos_.size())
    visiblePhotos_.erase(visiblePhotos_.begin() + static_cast<std::ptrdiff_t>(i));
  if (i < thumbPhotoArray_.size())
    thumbPhotoArray_.erase(thumbPhotoArray_.begin() + static_cast<std::ptrdiff_t>(i));
  QYVMultiPhotoLogic::showHUD(true, text("QYVMultiPhotoController_DeleteSuccess"));
  if (pagingScrollView_) pagingScrollView_->setContentSize(contentSizeForPagingScrollView());

  // Every page shows a picture again from the shortened list, so no index has two pages.
  for (const auto& page : visiblePages_) {
    // Pages are reset before they go to the recycle list, so a reused page does not carry over the
    // old picture. At most two spares are kept there.
    page->prepareForReuse();
    page->removeFromSuperview();
    if (recyclePages_.size() < 2) recyclePages_.push_back(page);
  }
  visiblePages_.clear();
  const long n = numberOfPhotos();
  // With no pictures left there is no page to tile, so the indexes go back to 0 and the browser
  // closes.
  if (n == 0) {
    currentIndex_ = 0;
    photoIndex_ = 0;
    close();
    updateTitle();
    return;
  }
  // Keeps the same picture in view where possible. With five pictures and index 3 shown, removing
  // index 1 moves the index to 2, the same picture. Removing index 3 itself leaves 3, now the next
  // picture. Removing index 4 while it is shown gives min(4, 3) = 3.
  if (static_cast<long>(i) < currentIndex_) --currentIndex_;
  currentIndex_ = std::min(currentIndex_, n - 1);  // removing the last picture shows the new last one
  photoIndex_ = currentIndex_;
  // Pages lie side by side, one scroll view width each, so index 2 at a width of 320 means an
  // offset of 640. The jump is not animated.
  if (pagingScrollView_)
    pagingScrollView_->setContentOffset(
        {pagingScrollView_->bounds().width() * static_cast<double>(currentIndex_), 0});
  tilePages(currentIndex_, currentIndex_);
  didStartViewingPageAtIndex(currentIndex_);
  updateTitle();
}

// Sharing needs an image to be available for the photo, and the work is left to the delegate,
// which receives only the index.
void QYVMultiPhotoController::shareAction() {
  auto photo = photoAtIndex(currentIndex_);
  if (imageForPhoto(photo).isEmpty()) return;
  if (auto d = actionDelegate(); d && d->answers(Method::SharePhoto))
    d->sharePhotoForQYVMultiPhotoController(currentIndex_);
}

// Scales a length in proportion to the screen height, with 568 as the height that leaves it
// unchanged. On a screen 667 high, 200 becomes 234.86 and is rounded to 235.
double QYVMultiPhotoController::getScreenAdaptiveHeight(double value) {
  return std::round(value * plat::Screen::main().bounds().height() / 568);
}

// The toast is built on the main queue, so callers on other threads can use this. An empty message
// shows nothing, and neither does a browser that is gone before the block runs.
void QYVMultiPhotoController::showHUD(bool, const std::string& message) {
  if (message.empty()) return;
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  zxu_dispatch_async(plat::DispatchQueue::main(), [weak, message] {
    auto browser = weak.lock();
    if (!browser) return;
    static std::mutex toastMutex;
    std::lock_guard lock(toastMutex);
    auto window = plat::Window::keyWindow();
    // Without a key window the first window is used. If the app has no window at all, the toast is
    // dropped.
    if (!window && !plat::Window::windows().empty()) window = plat::Window::windows().front();
    if (!window) return;
    auto hud = std::make_shared<plat::ProgressHUD>(window->bounds());
    hud->setMode(plat::ProgressHUD::Mode::Text);
    hud->setMargin(QYVMultiPhotoLogic::kHUDMargin);
    hud->setYOffset(getScreenAdaptiveHeight(200));
    // No reference to the toast is kept after this block, so it has to take itself off the window
    // once hidden.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setAnimationType(plat::ProgressHUD::Animation::Fade);
    // The toast's view covers the whole window, so it must let touches through or the browser
    // would be blocked while the text is up.
    hud->setUserInteractionEnabled(false);
    hud->setLabelText(message);
    window->addSubview(hud);
    hud->show(true);
    hud->hide(true, kToastDuration);
  });
}

// Only one overlay is up at a time: a second call before hideMaskViewForModal returns at once and
// leaves the first label as it is.
void QYVMultiPhotoController::showMaskViewForModal(const std::string& label) {
  if (maskViewLoad_) return;
  maskViewLoad_ = plat::ProgressHUD::showHUDAddedTo(view(), true);
  maskViewLoad_->setLabelText(label);
}

// Can be called when no overlay is up, as saveImage's callback does without knowing whether one
// was shown. The reset matters, because showMaskViewForModal refuses to work while the pointer is
// set.
void QYVMultiPhotoController::hideMaskViewForModal() {
  if (!maskViewLoad_) return;
  maskViewLoad_->hide(false);
  maskViewLoad_.reset();
}

void QYVMultiPhotoController::showMaskViewForSave() {
  showMaskViewForModal(text("QYVMultiPhotoController_Loading"));
}
