/*
 * Shows a turning ring around a backdrop that fills from the bottom, with a wave strip along the
 * fill's upper edge. The factories build the subviews, read the image sizes, lay everything out
 * and only then set the progress and start the animation. setProgress moves foregroundTop_, from
 * which layoutSubviews places fill and wave; startAnimation repeats step as long as the view is
 * visible.
 */
#include "im/ui/cells/IMProgressView.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"

namespace {

plat::Size sizeOf(const plat::Image& image) {
  return {image.width(), image.height()};
}

}  // namespace

// A factory, because setProgress and startAnimation need shared_from_this, which doesn't work
// inside a constructor. Only the frame's origin is used; the size comes from the loading image.
std::shared_ptr<IMProgressView> IMProgressView::initWithFrame(const plat::Rect& frame) {
  const plat::Image loading = IMBundleManager::imageNamed("chat_video_button_loading01");
  auto view = std::make_shared<IMProgressView>(plat::Rect{frame.origin, sizeOf(loading)});
  view->loadingSize_ = sizeOf(loading);
  view->createView();
  view->configConstraints();
  view->setBackgroundColor(plat::Color::clearColor());
  view->setProgress(0);
  // While the view is off screen this only clears animating_; didMoveToWindow starts the steps
  // later.
  view->startAnimation();
  return view;
}

// Centres by size: a 200 × 100 view and a 60 × 60 image give the origin (70, 20). The result isn't
// added to the view; that is left to the caller.
std::shared_ptr<IMProgressView> IMProgressView::initWithView(const plat::View& view) {
  const plat::Size loading = sizeOf(IMBundleManager::imageNamed("chat_video_button_loading01"));
  const plat::Size outer = view.bounds().size;
  return initWithFrame({{(outer.width - loading.width) / 2, (outer.height - loading.height) / 2}, loading});
}

IMProgressView::IMProgressView(plat::Rect frame) : plat::View(frame) {}

void IMProgressView::createView() {
  contentView_ = std::make_shared<plat::View>();
  contentView_->setBackgroundColor(plat::Color(0.4, 0.4, 0.4, 0.4));
  loadingImageView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_video_button_loading01"));
  centerView_ = std::make_shared<plat::View>();
  centerView_->setBackgroundColor(plat::Color::clearColor());
  centerView_->setClipsToBounds(true);
  backgroundImageView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_video_button_loading02"));
  foregroundImageView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_video_button_loading03"));
  foregroundImageView_->setClipsToBounds(true);
  // Bottom mode with clipping keeps the picture still while the frame grows upwards, so filling
  // uncovers it instead of moving it.
  foregroundImageView_->setContentMode(plat::ContentMode::Bottom);
  waveImageView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_video_button_loading04"));
  waveImageView_->setClipsToBounds(true);
  waveImageView_->setContentMode(plat::ContentMode::Top);

  addSubview(contentView_);
  contentView_->addSubview(loadingImageView_);
  contentView_->addSubview(centerView_);
  centerView_->addSubview(backgroundImageView_);
  centerView_->addSubview(waveImageView_);
  centerView_->addSubview(foregroundImageView_);
}

void IMProgressView::configConstraints() {
  backgroundSize_ = sizeOf(backgroundImageView_->image());
  waveSize_ = sizeOf(waveImageView_->image());
  // Empty at first: the fill starts a whole backdrop below the top.
  foregroundTop_ = std::make_unique<plat::LayoutConstraint>(this, backgroundSize_.height);
  const double radius = loadingSize_.height / 2;
  contentView_->layer().setCornerRadius(radius);
  layer().setCornerRadius(radius);
  setNeedsLayout();
  layoutIfNeeded();
}

void IMProgressView::layoutSubviews() {
  const plat::Rect b = bounds();
  const plat::Point middle{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  contentView_->setFrame(
      {{middle.x - loadingSize_.width / 2, middle.y - loadingSize_.height / 2}, loadingSize_});
  const plat::Point inner{loadingSize_.width / 2, loadingSize_.height / 2};
  // The ring turns: it is placed by its centre and bounds, never by its frame.
  loadingImageView_->setBounds({{0, 0}, loadingSize_});
  loadingImageView_->setCenter(inner);
  centerView_->setFrame(
      {{inner.x - backgroundSize_.width / 2, inner.y - backgroundSize_.height / 2}, backgroundSize_});
  backgroundImageView_->setFrame({{0, 0}, backgroundSize_});
  // With a backdrop 40 high and progress 0.25 the offset is 30, so the fill lies at y 30 with
  // height 10.
  const double fillTop = foregroundTop_ ? foregroundTop_->offset() : backgroundSize_.height;
  foregroundImageView_->setFrame({{0, fillTop}, {backgroundSize_.width, backgroundSize_.height - fillTop}});
  const plat::Size wave{waveSize_.width, waveSize_.height * 0.13};
  // Placed by bounds and centre because step translates it. Before any translation its right edge
  // meets the backdrop's, and its bottom edge lies on fillTop.
  waveImageView_->setBounds({{0, 0}, wave});
  waveImageView_->setCenter(
      {backgroundSize_.width - waveSize_.width + wave.width / 2, fillTop - wave.height / 2});
}

void IMProgressView::setProgress(double progress) {
  progress_.store(progress);
  const std::weak_ptr<IMProgressView> weak = std::static_pointer_cast<IMProgressView>(shared_from_this());
  // The block reads progress() when it runs, so after several quick calls the newest value wins.
  plat::DispatchQueue::main()->async([weak] {
    const auto view = weak.lock();
    if (!view || !view->foregroundTop_) return;
    view->foregroundTop_->setOffset((1 - view->progress()) * view->backgroundSize_.height);
    view->layoutIfNeeded();
  });
}

// Doesn't test animating_, so a call while steps run would start a second chain; resumeAnimation
// makes that test.
void IMProgressView::startAnimation() {
  // Steps run only while someone can see them.
  if (!isVisibleOnScreen()) {
    animating_ = false;
    return;
  }
  animating_ = true;
  const std::weak_ptr<IMProgressView> weak = std::static_pointer_cast<IMProgressView>(shared_from_this());
  plat::View::animate(
      kStepSeconds, 0, plat::kAnimationCurveLinear,
      [weak] {
        if (const auto view = weak.lock()) view->step();
      },
      [weak](bool) {
        const auto view = weak.lock();
        if (!view) return;
        view->animating_ = false;
        view->startAnimation();
        // A full backdrop has no edge left for the wave; step then only turns the ring.
        if (view->progress() >= 1) view->waveImageView_->setHidden(true);
      });
}

void IMProgressView::resumeAnimation() {
  if (!animating_) startAnimation();
}

void IMProgressView::step() {
  loadingImageView_->setTransform(loadingImageView_->transform().rotatedBy(kStepRadians));
  if (waveImageView_->isHidden()) return;
  const double tx = waveImageView_->transform().tx;
  // With a wave 100 wide and a backdrop 40 wide, the wave moves 1 point a step until tx is 61,
  // then jumps back by 60 to 1 and repeats.
  const double shift =
      tx <= waveSize_.width - backgroundSize_.width ? 1 : backgroundSize_.width - waveSize_.width;
  waveImageView_->setTransform(waveImageView_->transform().translatedBy(shift, 0));
}

void IMProgressView::didMoveToWindow() {
  plat::View::didMoveToWindow();
  // Without a window nothing is started; a running chain ends by itself at the visibility test in
  // startAnimation.
  if (window()) resumeAnimation();
}
