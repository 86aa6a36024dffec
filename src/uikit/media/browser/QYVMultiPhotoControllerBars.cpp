// The photo browser's bars, overlay, view-all button, swipe-back gesture and the animations that
// grow a picture out of its source view and shrink it back.
#include <cmath>

#include "platform/app/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"

using Method = QYVMultiPhotoControllerActionDelegate::Method;

namespace {

// Places a view whose transform may zoom it: the frame it shows without the transform.
void placeUntransformed(plat::View& view, const plat::Rect& frame) {
  // The transform has to be cleared before the frame is set, since a frame assigned under a zoom
  // is converted through that zoom and leaves the view with the wrong bounds.
  view.setTransform(plat::AffineTransform::identity());
  view.setFrame(frame);
}

}  // namespace

// Once the status bar is recorded as hidden, later calls refresh only its style, so the recorded
// hidden states are not overwritten. Without a navigation controller, the navigation bar is
// recorded as showing.
void QYVMultiPhotoController::recordParentBars() {
  if (parentStatusBarHidden_) {
    parentStatusBarStyle_ = plat::Application::shared().statusBarStyle();
    return;
  }
  auto& app = plat::Application::shared();
  parentStatusBarHidden_ = app.isStatusBarHidden();
  auto nav = navigationController();
  parentNavigationBarHidden_ = nav && nav->isNavigationBarHidden();
  parentStatusBarStyle_ = app.statusBarStyle();
}

// Before the view is loaded this only stores the wish and records how the bars stand now; the bars
// themselves are not touched. Afterwards it applies the change at once. The animated flag reaches
// the navigation bar only, as the status bar switches without animation.
void QYVMultiPhotoController::setNavigationBarHidden(bool hidden, bool animated) {
  isNavigationBarHidden_ = hidden;
  if (!isViewLoaded()) {
    parentStatusBarHidden_ = plat::Application::shared().isStatusBarHidden();
    auto nav = navigationController();
    parentNavigationBarHidden_ = nav && nav->isNavigationBarHidden();
    return;
  }
  plat::Application::shared().setStatusBarHidden(hidden, false);
  if (auto nav = navigationController()) nav->setNavigationBarHidden(hidden, animated);
}

// Toggles from what the navigation controller reports, not from isNavigationBarHidden_. Without a
// controller the bar counts as showing, so each call then asks for hidden.
void QYVMultiPhotoController::changeNavigationBarHidden(bool animated) {
  auto nav = navigationController();
  setNavigationBarHidden(!(nav && nav->isNavigationBarHidden()), animated);
}

void QYVMultiPhotoController::changeNavigationAndBottomToolBarHidden(bool animated) {
  auto nav = navigationController();
  const bool hidden = !(nav && nav->isNavigationBarHidden());
  setNavigationBarHidden(hidden, animated);
  // The toolbar is given the navigation bar's new state and is not toggled on its own, so the two
  // end up alike even if they differed before.
  setBottomToolbarHidden(hidden, animated);
}

void QYVMultiPhotoController::changeBottomToolbarHidden(bool animated) {
  if (bottomToolbar_) setBottomToolbarHidden(!bottomToolbar_->isHidden(), animated);
}

// Alpha and the hidden flag are changed together, so that either path, animated or not, leaves a
// state the other can start from.
void QYVMultiPhotoController::setBottomToolbarHidden(bool hidden, bool animated) {
  if (!bottomToolbar_) return;
  if (!animated) {
    bottomToolbar_->setAlpha(hidden ? 0 : 1);
    bottomToolbar_->setHidden(hidden);
    return;
  }
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  // A hidden view cannot be seen fading in, so showing clears the flag before the animation.
  // Hiding sets it only in the completion step, after the fade-out has been seen.
  if (!hidden) bottomToolbar_->setHidden(false);
  plat::View::animate(
      kToolbarFadeDuration,
      [weak, hidden] {
        if (auto browser = weak.lock(); browser && browser->bottomToolbar_)
          browser->bottomToolbar_->setAlpha(hidden ? 0 : 1);
      },
      [weak, hidden](bool) {
        if (auto browser = weak.lock(); browser && browser->bottomToolbar_)
          browser->bottomToolbar_->setHidden(hidden);
      });
}

// The flag is kept even if the button does not exist yet; addShowAllPhotoBtn reads it when it
// creates the button.
void QYVMultiPhotoController::setShowViewAllPictureButtonFlag(bool on) {
  showViewAllPictureButtonFlag_ = on;
  if (showAllPhotoBtn_) showAllPhotoBtn_->setHidden(!on);
}

void QYVMultiPhotoController::addShowAllPhotoBtn() {
  // The button is left out if it already exists, if a custom view or toolbar items are in use, or
  // if there are fewer than two pictures to list.
  if (showAllPhotoBtn_ || customView_ || !barBtnItemArray_.empty() || numberOfPhotos() < 2) return;
  const auto bounds = view()->bounds();
  showAllPhotoBtn_ =
      std::make_shared<plat::Button>(plat::Rect{{bounds.width() - kViewAllButtonSide - kViewAllButtonMargin,
                                                 bounds.height() - kViewAllButtonSide - kViewAllButtonMargin},
                                                {kViewAllButtonSide, kViewAllButtonSide}});
  showAllPhotoBtn_->setImage(QYVMultiPhotoLogic::imageNamed(kViewAllNormalImage), plat::kStateNormal);
  showAllPhotoBtn_->setImage(QYVMultiPhotoLogic::imageNamed(kViewAllPressedImage), plat::kStateHighlighted);
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  showAllPhotoBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto browser = weak.lock()) browser->showAllPhotoViewController();
      },
      plat::kTouchUpInside);
  showAllPhotoBtn_->setHidden(!showViewAllPictureButtonFlag_);
  view()->addSubview(showAllPhotoBtn_);
}

// The swipe-back gesture is turned off while the browser is on screen, and the flag set on the
// controller records that. Without a navigation controller there is nothing to turn off.
void QYVMultiPhotoController::viewDidAppear(bool) {
  auto nav = navigationController();
  if (!nav) return;
  if (auto gesture = nav->interactivePopGestureRecognizer()) gesture->setEnabled(false);
  qyv_setDisableInteractivePopGestureRecognizer(*this, true);
}

// Undoes viewDidAppear. The gesture belongs to the navigation controller, which other screens
// share, so leaving it off would disable swiping back there too.
void QYVMultiPhotoController::viewDidDisappear(bool) {
  auto nav = navigation();
  if (!nav) return;
  if (auto gesture = nav->interactivePopGestureRecognizer()) gesture->setEnabled(true);
  qyv_setDisableInteractivePopGestureRecognizer(*this, false);
}

// Adds up frame origins while walking up from the view, subtracting the offset of each scroll view
// it enters. A view at (10, 20) in a cell at (0, 300), inside a full-screen scroll view scrolled
// down by 100, gives x = 10 and y = 20 + 300 - 100 = 220. A null view gives an empty rectangle.
plat::Rect QYVMultiPhotoController::relativeFrameForScreenWithView(const plat::ViewPtr& start) {
  if (!start) return {};
  const auto screen = plat::Screen::main().bounds();
  double x = 0, y = 0;
  plat::View* current = start.get();
  while (current) {
    const auto frame = current->frame();
    // A view as large as the screen is taken to fill it, so the walk stops there and its own
    // origin is not added. The topmost view ends the walk in the same way.
    if (frame.width() == screen.width() && frame.height() == screen.height()) break;
    plat::View* parent = current->superviewPtr();
    if (!parent) break;
    x += frame.x();
    y += frame.y();
    current = parent;
    if (auto* scroll = dynamic_cast<plat::ScrollView*>(current)) {
      x -= scroll->contentOffset().x;
      y -= scroll->contentOffset().y;
    }
  }
  return {{x, y}, start->frame().size};
}

// The rectangles are matched to pictures by index, so the views must come in picture order. A null
// view still adds an empty rectangle, which keeps the later ones in step. Setting new views also
// lets the opening animation run again.
void QYVMultiPhotoController::addAnimationViewArray(const std::vector<plat::ViewPtr>& views) {
  std::vector<plat::Rect> rects;
  for (const auto& v : views)
    rects.push_back(relativeFrameForScreenWithView(v));
  popViewFrameArray_ = std::move(rects);
  popAnimationShown_ = false;
}

void QYVMultiPhotoController::showPhotoPopAnimation() {
  // The opening animation runs once, when the first page is there to grow; a missing source
  // rectangle means no animation.
  if (popAnimationShown_ || !popViewFrameArray_ || photoIndex_ < 0 ||
      static_cast<std::size_t>(photoIndex_) >= popViewFrameArray_->size())
    return;
  auto photo = photoAtIndex(photoIndex_);
  auto page = pageDisplayingPhoto(photo);
  // Returning before the flag is set means a call made too early does not use up the animation; a
  // later call can still run it once the page exists.
  if (!page) return;
  popAnimationShown_ = true;
  const auto source = (*popViewFrameArray_)[static_cast<std::size_t>(photoIndex_)];
  const auto origin = page->frame().origin;
  const auto image = imageForPhoto(photo);
  // The image must be in place and laid out before the end values below are read, or the animation
  // would finish at the wrong size.
  page->displayImage();
  page->layoutIfNeeded();
  if (image.isEmpty()) {
    page->setHidden(false);
    return;
  }
  const auto endFrame = page->frame();
  auto imageView = page->imageView();
  // Transform, centre and bounds are saved separately because the frame of a zoomed view does not
  // describe it fully. The animation puts all three back.
  const auto endTransform = imageView->transform();
  const auto endCenter = imageView->center();
  const auto endBounds = imageView->bounds();
  // The source rectangle is relative to the screen, while the page's frame lies within the
  // scrolled content, so the page's origin is added. A source at x = 20 for a page at x = 640
  // starts at 660.
  page->setFrame({{source.x() + origin.x, source.y() + origin.y}, source.size});
  placeUntransformed(*imageView, {{0, 0}, source.size});
  // A duration of 0 counts as not set. The default is stored in the field, so the closing
  // animation then uses it too.
  if (animationDuration_ == 0) animationDuration_ = kDefaultAnimationDuration;
  std::weak_ptr<QYVMultiPhotoZoomView> weakPage = page;
  plat::View::animate(
      animationDuration_,
      [weakPage, endFrame, endTransform, endCenter, endBounds] {
        auto p = weakPage.lock();
        if (!p) return;
        p->setFrame(endFrame);
        p->imageView()->setBounds(endBounds);
        p->imageView()->setTransform(endTransform);
        p->imageView()->setCenter(endCenter);
      },
      [weakPage](bool) {
        if (auto p = weakPage.lock()) p->setHidden(false);
      });
}

// The browser does not take itself off the screen; that is up to the delegate's Close method. With
// source rectangles set, the delegate is told only after the shrinking animation, otherwise at
// once.
void QYVMultiPhotoController::close() {
  if (popViewFrameArray_) {
    showPhotoDismissAnimation();
    return;
  }
  if (auto d = actionDelegate(); d && d->answers(Method::Close)) d->closeQYVMultiPhotoController(*this);
}

void QYVMultiPhotoController::showPhotoDismissAnimation() {
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  // Both ways out use this step, so the delegate is told in the same way with or without the
  // animation. It looks the browser up again because it may run after the animation's delay.
  auto finish = [weak] {
    auto browser = weak.lock();
    if (!browser) return;
    if (auto d = browser->actionDelegate(); d && d->answers(Method::Close))
      d->closeQYVMultiPhotoController(*browser);
  };
  auto page = pageDisplayingPhoto(photoAtIndex(currentIndex_));
  // Without a source rectangle for this picture (or a page), the browser closes without animation.
  if (!page || currentIndex_ < 0 || static_cast<std::size_t>(currentIndex_) >= popViewFrameArray_->size()) {
    finish();
    return;
  }
  const auto source = (*popViewFrameArray_)[static_cast<std::size_t>(currentIndex_)];
  // A zoomed picture is brought back to its smallest scale first, without animation, so that the
  // shrinking starts from the whole picture.
  page->setZoomScale(page->minimumZoomScale(), false);
  page->layoutIfNeeded();
  const auto origin = page->frame().origin;
  if (animationDuration_ == 0) animationDuration_ = kDefaultAnimationDuration;
  std::weak_ptr<QYVMultiPhotoZoomView> weakPage = page;
  plat::View::animate(
      animationDuration_,
      [weakPage, source, origin] {
        auto p = weakPage.lock();
        if (!p) return;
        const plat::Rect target{{source.x() + origin.x, source.y() + origin.y}, source.size};
        p->setFrame(target);
        const double bw = p->bounds().width(), bh = p->bounds().height();
        // Centres the picture when the page is larger than the source, rounding down to whole
        // points. A page 321 wide and a source 100 wide give 110.5, so 110. When the page has
        // taken the source's size, both offsets are 0.
        const double cx = bw > source.width() ? std::floor(static_cast<float>((bw - source.width()) / 2)) : 0;
        const double cy =
            bh > source.height() ? std::floor(static_cast<float>((bh - source.height()) / 2)) : 0;
        const plat::Rect centred{{cx, cy}, source.size};
        if (!(centred == target)) placeUntransformed(*p->imageView(), centred);
      },
      [finish](bool) { finish(); });
}
