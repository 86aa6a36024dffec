/*
 * Keeps one shared preview bubble and the image view inside it, both made on demand.
 * getReviewSmileyView makes whichever view is absent and nests the inner one; getSmileyImageView
 * calls it when needed, so the two may be asked for in either order. releaseView takes both views
 * down, and the destructor runs it too, so the views leave the window along with the instance.
 */
#include "uikit/input/QYVUIReviewSmileyView.h"

#include "platform/base/ResetRegistry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "uikit/smiley/Smiley_AppearanceManager.h"

namespace {
std::shared_ptr<QYVUIReviewSmileyView>& slot() {
  static std::shared_ptr<QYVUIReviewSmileyView> instance;
  return instance;
}
}  // namespace

std::shared_ptr<QYVUIReviewSmileyView> QYVUIReviewSmileyView::instance() {
  if (!slot()) {
    slot() = std::make_shared<QYVUIReviewSmileyView>();
    plat::ResetRegistry::addOnce<&QYVUIReviewSmileyView::resetInstance>();
  }
  return slot();
}

void QYVUIReviewSmileyView::releaseIfMade() {
  if (slot()) slot()->releaseView();
}

void QYVUIReviewSmileyView::resetInstance() {
  slot().reset();
}

QYVUIReviewSmileyView::~QYVUIReviewSmileyView() {
  releaseView();
}

std::shared_ptr<plat::ImageView> QYVUIReviewSmileyView::getReviewSmileyView(int kind) {
  (void)kind;  // only image previews exist
  if (!bgImageView_) {
    bgImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {kBubbleSide, kBubbleSide}});
    bgImageView_->setImage(Smiley_AppearanceManager::imageNamed("qyv_Sentface_Back.png"));
    bgImageView_->setHidden(true);
    if (auto window = plat::Window::keyWindow()) window->addSubview(bgImageView_);
  }
  if (!floatImageView_) {
    // (80 - 34) / 2 = 23 centres the picture across the bubble; 18 points above it and 28 below
    // set it a little high.
    floatImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{23, 18}, {34, 34}});
    floatImageView_->layer().setCornerRadius(5);
    floatImageView_->setClipsToBounds(true);
  }
  // Ends the animation of the preview before, as the same image view is used again.
  if (floatImageView_->isAnimating()) floatImageView_->stopAnimating();
  if (floatImageView_->superviewPtr() != bgImageView_.get()) bgImageView_->addSubview(floatImageView_);
  return bgImageView_;
}

std::shared_ptr<plat::ImageView> QYVUIReviewSmileyView::getSmileyImageView(int kind) {
  if (!bgImageView_ || !floatImageView_) getReviewSmileyView(kind);
  if (floatImageView_->superviewPtr() != bgImageView_.get()) bgImageView_->addSubview(floatImageView_);
  floatImageView_->setHidden(false);
  return floatImageView_;
}

// Each pointer is checked, so a second call, or one before the first preview, changes nothing.
void QYVUIReviewSmileyView::releaseView() {
  if (floatImageView_) floatImageView_->removeFromSuperview();
  if (bgImageView_) bgImageView_->removeFromSuperview();
  floatImageView_.reset();
  bgImageView_.reset();
}
