/*
 * Hosts one image in a zooming scroll view and keeps zoom and rotation apart: beginning a zoom
 * drops the rotation, and rotating drops the zoom. The angle in rotateRange_ and the container's
 * transform change together. initUIWithUrl has to run first, as reflashView and rotateImage return
 * at once without a container.
 */
#include "elearning/downloads/Document/View/ZUQImageShowView.h"

ZUQImageShowView::ZUQImageShowView(plat::Rect frame)
    : plat::View(frame), fileUtil_(ZUQImageFileUtil::shareInstance()) {
  fileUtil_->createPathInDocumentDirectory();
}

void ZUQImageShowView::initUIWithUrl(const std::string& url) {
  setBackgroundColor(plat::Color::blackColor());
  imageUrl_ = url;
  const plat::Size size = bounds().size;
  imageScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, size});
  imageScrollView_->setShowsHorizontalScrollIndicator(false);
  imageScrollView_->setShowsVerticalScrollIndicator(false);
  imageScrollView_->setBounces(true);
  imageScrollView_->setScrollEnabled(true);
  imageScrollView_->setMinimumZoomScale(1);
  imageScrollView_->setMaximumZoomScale(kMaximumZoom);
  // shared_from_this needs a shared_ptr that already owns the page, so this cannot move into the
  // constructor.
  imageScrollView_->setDelegate(std::static_pointer_cast<ZUQImageShowView>(shared_from_this()));
  addSubview(imageScrollView_);
  mainImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, size});
  imageScrollView_->addSubview(mainImageView_);
}

std::shared_ptr<plat::View> ZUQImageShowView::viewForZooming(plat::ScrollView& /*scrollView*/) {
  return mainImageView_;
}

void ZUQImageShowView::imageToOrigin() {
  if (mainImageView_) mainImageView_->setOrigin({0, 0});
}

void ZUQImageShowView::scrollViewWillBeginZooming(plat::ScrollView& scrollView, plat::View* /*view*/) {
  scrollView.setTransform(plat::AffineTransform::identity());
  rotateRange_ = 0;
  imageToOrigin();
}

void ZUQImageShowView::scrollViewDidEndZooming(plat::ScrollView& /*scrollView*/, plat::View* /*view*/,
                                               double /*scale*/) {
  imageToOrigin();
}

void ZUQImageShowView::reflashView() {
  if (!imageScrollView_) return;
  imageScrollView_->setTransform(plat::AffineTransform::identity());
  rotateRange_ = 0;
  imageScrollView_->setZoomScale(1);
  imageToOrigin();
}

void ZUQImageShowView::rotateImage() {
  if (!imageScrollView_) return;
  if (imageScrollView_->zoomScale() > 1) {
    imageScrollView_->setZoomScale(1);
    imageToOrigin();
  }
  // The angle cycles through 90, 180, 270 and 0: from 270, (270 + 90) % 360 gives 0, so the fourth
  // press turns back to the upright page.
  rotateRange_ = (rotateRange_ + 90) % 360;
  // 3.14, as the page has always turned, not π.
  const auto turn = plat::AffineTransform::rotation(static_cast<double>(rotateRange_) / 180 * 3.14);
  auto container = imageScrollView_;
  // The lambdas hold the container by shared_ptr, so it outlives the page if need be. The
  // completion sets the same transform again to fix the end position.
  plat::View::animate(
      kRotateDuration, 0, plat::kAnimationCurveLinear, [container, turn] { container->setTransform(turn); },
      [container, turn](bool) { container->setTransform(turn); });
  imageScrollView_->setZoomScale(1);
}
