/*
 * Drives one page of a zooming photo browser. A photo or thumbnail set on the page is asked for
 * through the weakly held delegate, laid out at zoom 1, fitted by
 * setMaxMinZoomScalesForCurrentBounds and centred by layoutImageView. Download progress arrives by
 * notification, moves to the main queue and drives the ring until displayImage hides it. Single
 * taps wait in the delegate's delayed calls, where other gestures can cancel them, and the scroll
 * callbacks switch the browser's paging off and on. Create pages with initWithZoomViewDelegate,
 * since the constructor makes no subviews.
 */
#include "uikit/media/browser/QYVMultiPhotoZoomView.h"

#include <cmath>
#include <numbers>

#include "foundation/ZXUDispatch.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Guards the divisions by a picture's width and height in the layout methods, so an empty or
// zero-sized picture never reaches them.
bool hasExtent(const plat::Image& image) {
  return !image.isEmpty() && image.width() > 0 && image.height() > 0;
}

}  // namespace

QYVMultiPhotoZoomView::QYVMultiPhotoZoomView() = default;

QYVMultiPhotoZoomView::~QYVMultiPhotoZoomView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::shared_ptr<QYVMultiPhotoZoomView> QYVMultiPhotoZoomView::initWithZoomViewDelegate(
    const std::shared_ptr<QYVMultiPhotoZoomViewDelegate>& delegate) {
  // setup calls shared_from_this, which needs a shared owner, so it runs after make_shared and
  // cannot move into the constructor.
  auto page = std::make_shared<QYVMultiPhotoZoomView>();
  page->setup(delegate);
  return page;
}

void QYVMultiPhotoZoomView::setup(const std::shared_ptr<QYVMultiPhotoZoomViewDelegate>& delegate) {
  auto self = std::static_pointer_cast<QYVMultiPhotoZoomView>(shared_from_this());
  index_ = -1;
  delegate_ = delegate;

  imageView_ = std::make_shared<plat::ImageView>(plat::Rect{});
  imageView_->setContentMode(plat::ContentMode::Center);
  imageView_->setBackgroundColor(plat::Color::blackColor());
  // The rotation recognizer added below sits on this view, so the view has to accept touches.
  imageView_->setUserInteractionEnabled(true);
  addSubview(imageView_);

  // The handler's capture is weak: it does not keep the page alive, and a notification that comes
  // too late finds nothing to lock.
  std::weak_ptr<QYVMultiPhotoZoomView> weak = self;
  plat::NotificationCenter::defaultCenter()->addObserver(self, QYVMultiPhoto_PROGRESS_NOTIFICATION,
                                                         [weak](const plat::Notification& n) {
                                                           if (auto page = weak.lock())
                                                             page->handleDownloading(n);
                                                         });

  setBackgroundColor(plat::Color::blackColor());
  setDelegate(
      std::weak_ptr<plat::ScrollViewDelegate>(std::static_pointer_cast<plat::ScrollViewDelegate>(self)));
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);

  longPress_ = std::make_shared<plat::LongPressGestureRecognizer>();
  longPress_->addTarget(self, &QYVMultiPhotoZoomView::handleLongPress);
  longPress_->setMinimumPressDuration(kLongPressDuration);
  addGestureRecognizer(longPress_);

  rotation_ = std::make_shared<plat::RotationGestureRecognizer>();
  rotation_->addTarget(self, &QYVMultiPhotoZoomView::handleRotate);
  rotation_->setEnabled(true);
  imageView_->addGestureRecognizer(rotation_);
  imageView_->becomeFirstResponder();

  setMaximumZoomScale(kInitialMaximumZoomScale);
  // The pinch waits until the rotation recognizer has failed, so two fingers that turn the picture
  // do not zoom it as well.
  pinchGestureRecognizer()->requireGestureRecognizerToFail(rotation_);
  angle_ = 0;

  progressHUD_ = std::make_shared<plat::ProgressHUD>(bounds());
  progressHUD_->setMode(plat::ProgressHUD::Mode::AnnularDeterminate);
  progressHUD_->setProgress(0);
  progressHUD_->setAutoresizingMask(plat::kFlexibleMargins);
  addSubview(progressHUD_);
  // The ring is prepared without animation and then hidden; the hidden flag is what the page later
  // tests to know whether the ring is up.
  progressHUD_->show(false);
  progressHUD_->setHidden(true);
}

// Only clearing the photo cancels the old one's loading; replacing it with another photo does not.
// The page keeps a weak pointer, so someone else must own the photo. Asking the delegate for the
// image also starts the loading of an item that has none, and in that case nothing is drawn here.
void QYVMultiPhotoZoomView::setPhoto(const QYVMultiPhotoPtr& photo) {
  if (auto old = photo_.lock(); old && !photo && old->respondsToCancelAnyLoading()) old->cancelAnyLoading();
  photo_ = photo;
  auto d = delegate_.lock();
  if (d && photo && !d->imageForPhoto(photo).isEmpty()) displayImage();
}

void QYVMultiPhotoZoomView::setThumbPhoto(const QYVMultiPhotoPtr& thumbPhoto) {
  if (auto old = thumbPhoto_.lock(); old && !thumbPhoto && old->respondsToCancelAnyLoading())
    old->cancelAnyLoading();
  thumbPhoto_ = thumbPhoto;
  auto d = delegate_.lock();
  if (!d || !thumbPhoto || d->imageForPhoto(thumbPhoto).isEmpty()) return;
  // The thumbnail is drawn only while the full picture is absent, so it cannot cover one that has
  // arrived. The check reads photo_, so set the photo before the thumbnail.
  auto full = photo_.lock();
  if (!full || full->underlyingImage().isEmpty()) displayThumbImage();
}

// Enlarges a picture smaller than the page until one side touches, keeping its proportions; one
// that exceeds the page on either side keeps its size and is shrunk later by the zoom scale. On a
// 320 by 480 page, 100 by 100 has the ratio max(0.3125, 0.208), giving 320 by 320, while 640 by
// 960 is returned as it is.
plat::Size QYVMultiPhotoZoomView::caluteImageSize(const plat::Image& image) const {
  const double bw = bounds().width(), bh = bounds().height();
  const double w = image.width(), h = image.height();
  if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return {w, h};
  if (w > bw || h > bh) return {w, h};
  const double r = std::max(w / bw, h / bh);
  return {w / r, h / r};
}

// The layout methods call this before they set a frame, so the frame is given at zoom 1 and not
// mixed with the scale left by the previous picture.
void QYVMultiPhotoZoomView::resetZoom() {
  setMaximumZoomScale(1);
  setMinimumZoomScale(1);
  setZoomScale(1);
}

void QYVMultiPhotoZoomView::placeImageView(plat::Point origin) {
  // The frame size already includes the zoom, so half of it is the distance from the wanted origin
  // to the centre.
  const auto size = imageView_->frame().size;
  imageView_->setCenter({origin.x + size.width / 2, origin.y + size.height / 2});
}

void QYVMultiPhotoZoomView::displayImage() {
  auto photo = photo_.lock();
  if (!photo) return;
  scaleFactor_ = 1;
  resetZoom();
  setContentSize({0, 0});
  if (progressHUD_ && !progressHUD_->isHidden()) {
    progressHUD_->show(false);
    progressHUD_->setHidden(true);
  }
  auto d = delegate_.lock();
  // With the delegate gone or the picture not loaded the image is empty: zoom and offset are still
  // reset, but the image view keeps what it shows, such as the thumbnail.
  const auto image = d ? d->imageForPhoto(photo) : plat::Image();
  // A picture without extent cannot be fitted: it is treated as no picture.
  if (hasExtent(image)) {
    imageView_->setImage(plat::Image());
    hideDownloadingPregres();
    // handleDownloading turns pinching off while the ring is up; this turns it on again.
    pinchGestureRecognizer()->setEnabled(true);
    imageView_->setImage(image);
    imageView_->setHidden(false);
    imageView_->setContentMode(plat::ContentMode::ScaleToFill);
    auto size = caluteImageSize(image);
    // A quirk the app always had: pictures exactly 600 points wide lose one point.
    if (image.width() == 600) size.width -= 1;
    imageView_->setFrame({{0, 0}, size});
    setContentSize(size);
    // Reads the image and the frame from the image view, so both must be set before it.
    setMaxMinZoomScalesForCurrentBounds();
    pinchGestureRecognizer()->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(
        std::static_pointer_cast<QYVMultiPhotoZoomView>(shared_from_this())));
  }
  setContentOffset({0, 0});
  setNeedsLayout();
}

void QYVMultiPhotoZoomView::displayThumbImage() {
  auto thumb = thumbPhoto_.lock();
  if (!thumb) return;
  scaleFactor_ = 1;
  resetZoom();
  setContentSize({0, 0});
  auto d = delegate_.lock();
  const auto image = d ? d->imageForPhoto(thumb) : plat::Image();
  if (hasExtent(image)) {
    imageView_->setImage(image);
    imageView_->setHidden(false);
    imageView_->setContentMode(plat::ContentMode::ScaleToFill);
    const double w = image.width(), h = image.height();
    const double bw = bounds().width(), bh = bounds().height();
    // A thumbnail at least three times as tall as wide, and taller than the page, is enlarged so
    // that it ends up as wide as the page. On a 320 by 480 page, 100 by 600 gets the factor 320 *
    // 6 / 480 = 4 and a frame of 400 by 2400; the minimum zoom of 480 / 600 = 0.8 then brings it
    // to 320 by 1920.
    if (h / w >= 3 && h > bh && bh > 0) {
      scaleFactor_ = static_cast<float>((bw * h / w) / bh);
      const plat::Size size{w * scaleFactor_, h * scaleFactor_};
      imageView_->setFrame({{0, 0}, size});
      setContentSize(size);
      setScrollEnabled(true);
    } else {
      imageView_->setFrame({{0, 0}, {w, h}});
      setContentSize({w, h});
    }
    setMaxMinZoomScalesForCurrentBounds();
  }
  setContentOffset({0, 0});
  setNeedsLayout();
}

// Sets the zoom range from the picture's own size, not from the frame, and starts at the minimum.
// Without a usable picture the range stays at 1 to 1, so nothing can be zoomed.
void QYVMultiPhotoZoomView::setMaxMinZoomScalesForCurrentBounds() {
  resetZoom();
  const auto image = imageView_->image();
  if (!hasExtent(image)) return;
  placeImageView({0, 0});
  const double bw = bounds().width(), bh = bounds().height();
  const double w = image.width(), h = image.height();
  const double xs = bw / w, ys = bh / h;
  const double maxScale =
      plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad ? 4 : 3;
  // A picture larger than the page starts shrunk to fit whole: 640 by 960 on a 320 by 480 page
  // gives 0.5. One that fits keeps 1, as caluteImageSize has already enlarged its frame.
  const double minScale = (xs >= 1 && ys >= 1) ? 1 : std::min(xs, ys);
  setMaximumZoomScale(maxScale);
  setMinimumZoomScale(minScale);
  setZoomScale(initialZoomScaleWithMinScale());
  if (zoomScale() != minimumZoomScale()) {
    const double zoom = zoomScale();
    setContentOffset({(w * zoom - bw) / 2, (h * zoom - bh) / 2});
    setScrollEnabled(false);
    if (auto d = delegate_.lock()) d->setPagingScrollEnabled(true);
  }
  layoutImageView();
  setNeedsLayout();
}

// Centres the picture on an axis where it is smaller than the page and pins it to 0 where it is
// larger. A frame of 320 by 213 on a 320 by 480 page gets y = floor(133.5) = 133. The content size
// is never less than the page, which leaves room for that margin.
void QYVMultiPhotoZoomView::layoutImageView() {
  const auto frame = imageView_->frame();
  const double fw = frame.width(), fh = frame.height();
  const double bw = bounds().width(), bh = bounds().height();
  const double x = fw < bw ? std::floor(static_cast<float>((bw - fw) / 2)) : 0;
  const double y = fh < bh ? std::floor(static_cast<float>((bh - fh) / 2)) : 0;
  if (frame.origin.x != x || frame.origin.y != y) placeImageView({x, y});
  setContentSize({fw > bw ? fw : bw, fh > bh ? fh : bh});
}

// Turns the pixels themselves and puts the result in the image view, so a later call turns the
// already turned picture. The zoom range is computed again because a quarter turn changes which
// side limits the fit.
void QYVMultiPhotoZoomView::rotateImageWithAngle(double angle) {
  const auto turned = zxu_rotateImage(imageView_->image(), angle);
  imageView_->setImage(turned);
  resetZoom();
  setContentSize({0, 0});
  imageView_->setFrame({{0, 0}, {turned.width(), turned.height()}});
  setContentSize({turned.width(), turned.height()});
  setMaxMinZoomScalesForCurrentBounds();
  setContentOffset({0, 0});
  layoutImageView();
  setNeedsLayout();
}

void QYVMultiPhotoZoomView::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  if (!touches.empty()) {
    const auto& touch = touches.front();
    // Measured in the image view, the view that viewForZooming returns, because handleDoubleTap
    // builds its zoom rectangle in those coordinates.
    const auto point = touch->locationInView(imageView_.get());
    if (touch->tapCount() == 2)
      handleDoubleTap(point);
    else if (touch->tapCount() == 1)
      handleSingleTap(point);
  }
  // The touches are passed on as well, so responders further up still see them.
  if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void QYVMultiPhotoZoomView::handleSingleTap(plat::Point) {
  auto d = delegate_.lock();
  if (!d) return;
  std::weak_ptr<QYVMultiPhotoZoomViewDelegate> weak = d;
  // A double tap first ends as a single tap, so the report waits here until handleDoubleTap has
  // had time to cancel it. The weak capture lets the delegate go away meanwhile.
  d->delayedCalls().perform(kSingleTapDelay, [weak] {
    if (auto target = weak.lock()) target->singleClickForQYVMultiPhotoZoomView();
  });
}

void QYVMultiPhotoZoomView::handleDoubleTap(plat::Point point) {
  if (auto d = delegate_.lock()) d->cancelPreviousPerformRequests();
  // The initial scale equals the minimum, so any zoom above the minimum makes a double tap zoom
  // out; only at the minimum does it zoom in.
  if (zoomScale() != minimumZoomScale() && zoomScale() != initialZoomScaleWithMinScale()) {
    // Zooming out leaves the rotation state alone: the pixels stay turned as they are.
    setZoomScale(minimumZoomScale(), true);
    return;
  }
  // The target is halfway between the limits: with 0.5 and 3 it is 1.75, and a 320 by 480 page
  // then shows about 183 by 274 points of the picture around the tap.
  const double s = (maximumZoomScale() + minimumZoomScale()) / 2;
  double w = bounds().width() / s, h = bounds().height() / s;
  // A tall thumbnail's view is laid out scaleFactor_ times larger than its picture, so the
  // rectangle grows by the same factor.
  if (scaleFactor_ != 0 && scaleFactor_ != 1) {
    w *= scaleFactor_;
    h *= scaleFactor_;
  }
  zoomToRect({{point.x - w / 2, point.y - h / 2}, {w, h}}, true);
}

void QYVMultiPhotoZoomView::handleLongPress(plat::GestureRecognizer& recognizer) {
  auto d = delegate_.lock();
  if (!d) return;
  // Runs for each state the recognizer reports, while the long press itself is reported just once,
  // at Began.
  d->cancelPreviousPerformRequests();
  if (recognizer.state() == plat::GestureRecognizer::State::Began) d->longPressForQYVMultiPhotoZoomView();
}

void QYVMultiPhotoZoomView::handleRotate(plat::GestureRecognizer& recognizer) {
  if (auto d = delegate_.lock()) d->cancelPreviousPerformRequests();
  // Tall thumbnails, whose factor is not 1, are not turned.
  if (scaleFactor_ != 1) return;
  auto& rotation = static_cast<plat::RotationGestureRecognizer&>(recognizer);
  if (rotation.state() == plat::GestureRecognizer::State::Changed)
    angle_ += static_cast<float>(rotation.rotation());
  // Keeps the sum within half a turn either way, which the snapping below relies on: 3.5 becomes
  // about -2.78 and still snaps to a half turn.
  if (angle_ >= kPi)
    angle_ -= static_cast<float>(2 * kPi);
  else if (angle_ <= -kPi)
    angle_ += static_cast<float>(2 * kPi);
  // The whole page follows the fingers as a preview. Zeroing the recognizer makes its next
  // callback report only the new increment, which angle_ adds up.
  setTransform(transform().rotatedBy(rotation.rotation()));
  rotation.setRotation(0);
  if (rotation.state() != plat::GestureRecognizer::State::Ended) return;
  setTransform(plat::AffineTransform::identity());
  const double a = angle_;
  double snapped;
  if (std::abs(a - kPi / 2) <= kPi / 4)
    snapped = kPi / 2;
  else if (std::abs(a + kPi / 2) <= kPi / 4)
    snapped = -kPi / 2;
  else if (std::abs(a) <= kPi / 4)
    snapped = 0;
  else
    snapped = kPi;
  // The pixels already carry appliedAngle_, so only the difference is turned. Going from a half
  // turn to a snapped -90 degrees gives -270 degrees, the same as one more quarter turn.
  rotateImageWithAngle(snapped - appliedAngle_);
  angle_ = static_cast<float>(snapped);
  appliedAngle_ = static_cast<float>(snapped);
}

void QYVMultiPhotoZoomView::handleDownloading(const plat::Notification& notification) {
  std::weak_ptr<QYVMultiPhotoZoomView> weak =
      std::static_pointer_cast<QYVMultiPhotoZoomView>(shared_from_this());
  const auto info = notification.object;
  // The block holds the page weakly and its own copy of the notification's object, as it may run
  // after the page is gone.
  zxu_dispatch_async(plat::DispatchQueue::main(), [weak, info] {
    auto page = weak.lock();
    if (!page) return;
    auto photo = page->photo_.lock();
    // Each page hears the progress of every photo, so it compares identity with the photo it holds
    // now; this also drops steps for a photo the page has since given up.
    if (!photo || info["photo"].asObject() != std::static_pointer_cast<plat::Object>(photo)) return;
    // Progress hops to the main queue on its own, so its last step can land after the picture
    // is shown: it must not put the ring back over a picture that has arrived.
    if (!photo->underlyingImage().isEmpty()) return;
    page->lastProgress_ = static_cast<float>(info["progress"].doubleValue());
    page->progressHUD_->setProgress(page->lastProgress_);
    page->progressHUD_->show(true);
    page->progressHUD_->setHidden(false);
    page->pinchGestureRecognizer()->setEnabled(false);
  });
}

void QYVMultiPhotoZoomView::hideDownloadingPregres() {
  if (progressHUD_ && !progressHUD_->isHidden()) {
    progressHUD_->show(false);
    progressHUD_->setHidden(true);
  }
}

void QYVMultiPhotoZoomView::showMaskViewForModal() {
  // One mask at a time: a second call changes nothing until hideMaskViewForModal has cleared the
  // pointer.
  if (mask_) return;
  auto self = std::static_pointer_cast<QYVMultiPhotoZoomView>(shared_from_this());
  mask_ = plat::ProgressHUD::showHUDAddedTo(self, true);
  mask_->setLabelText(QYVMultiPhotoLogic::localizedString("QYVMultiPhotoController_Loading") + "...");
}

void QYVMultiPhotoZoomView::hideMaskViewForModal() {
  if (!mask_) return;
  mask_->hide(false);
  mask_.reset();
}

// Passing null, not another photo, is what makes the two setters cancel loading still under way
// for the old items.
void QYVMultiPhotoZoomView::prepareForReuse() {
  setPhoto(nullptr);
  setThumbPhoto(nullptr);
  imageView_->setImage(plat::Image());
  index_ = -1;
}

std::shared_ptr<plat::View> QYVMultiPhotoZoomView::viewForZooming(plat::ScrollView&) {
  return imageView_;
}

// A drag first belongs to the picture, so paging goes off; scrollViewDidScroll gives it back at a
// side edge, and scrollViewDidEndDecelerating when the movement stops.
void QYVMultiPhotoZoomView::scrollViewWillBeginDragging(plat::ScrollView&) {
  if (auto d = delegate_.lock()) d->setPagingScrollEnabled(false);
  setScrollEnabled(true);
}

void QYVMultiPhotoZoomView::scrollViewWillBeginZooming(plat::ScrollView&, plat::View*) {
  setScrollEnabled(true);
}

void QYVMultiPhotoZoomView::scrollViewDidZoom(plat::ScrollView&) {
  // The frame changes with each zoom step, so the picture is centred again each time.
  layoutImageView();
}

void QYVMultiPhotoZoomView::scrollViewDidEndZooming(plat::ScrollView&, plat::View*, double scale) {
  auto d = delegate_.lock();
  if (scale == 1) {
    if (d) d->setPagingScrollEnabled(true);
    return;
  }
  const double cw = contentSize().width, bw = bounds().width();
  // Paging goes off only when the content is at least 3 points wider than the page: on a 320 point
  // page 322 changes nothing, 323 does.
  if (cw >= bw && cw - bw >= 3) {
    if (d) d->setPagingScrollEnabled(false);
    setScrollEnabled(true);
  }
}

void QYVMultiPhotoZoomView::scrollViewDidEndDecelerating(plat::ScrollView&) {
  if (auto d = delegate_.lock()) d->setPagingScrollEnabled(true);
}

void QYVMultiPhotoZoomView::scrollViewDidScroll(plat::ScrollView&) {
  const double e = std::max(contentSize().width, imageView_->bounds().width());
  // At the left or right edge a further swipe should change the page. A picture laid out 320 wide
  // and zoomed to 2 on a 320 point page reaches the right edge at offset 320, where 320 + 320
  // meets the content width of 640.
  if (contentOffset().x <= 0 || bounds().x() + bounds().width() >= e) {
    if (auto d = delegate_.lock()) d->setPagingScrollEnabled(true);
  }
}

bool QYVMultiPhotoZoomView::shouldRecognizeSimultaneously(plat::GestureRecognizer&,
                                                          plat::GestureRecognizer&) {
  // The page is the pinch recognizer's delegate once a picture is shown, and here it declines to
  // let the pinch run along with another gesture.
  return false;
}
