/*
 * Shows one image element as a picture with a badge, a spinner and a tap button over it, and keeps
 * them in step with that element. The factory wires the tap. Showing an element attaches an
 * observer and applies the current status, and later status changes reach the same handler through
 * the main queue. That handler fills an empty picture and switches the spinner, while the layout
 * pass places the badge.
 */
#include "uikit/richtext/QYVChatImageView.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Shared.h"

QYVChatImageView::QYVChatImageView(plat::Rect frame) : plat::View(frame) {
  const plat::Rect inside{{0, 0}, frame.size};
  imageView_ = std::make_shared<plat::ImageView>(inside);
  imageView_->layer().setCornerRadius(10);
  imageView_->setClipsToBounds(true);
  imageView_->setAutoresizingMask(plat::kFlexibleSize);
  imageView_->setUserInteractionEnabled(true);
  addSubview(imageView_);

  gifTagView_ = std::make_shared<plat::ImageView>(plat::Image::named(kGifTagImage));
  gifTagView_->layer().setCornerRadius(10);
  gifTagView_->setHidden(true);
  imageView_->addSubview(gifTagView_);

  indicator_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  indicator_->setHidden(true);
  indicator_->setCenter(imageView_->center());
  indicator_->setAutoresizingMask(plat::kFlexibleMargins);
  addSubview(indicator_);

  // Added last, so it lies above the picture and the spinner and receives the taps.
  tapButton_ = plat::Button::withType(plat::Button::Type::Custom);
  tapButton_->setFrame(inside);
  tapButton_->setBackgroundColor(plat::Color(0, 0, 0, 0));
  tapButton_->setAutoresizingMask(plat::kFlexibleSize);
  addSubview(tapButton_);
}

std::shared_ptr<QYVChatImageView> QYVChatImageView::create(plat::Rect frame) {
  auto view = std::make_shared<QYVChatImageView>(frame);
  // The target is given as a shared pointer, which does not exist yet inside the constructor. A
  // view made by the constructor alone has no tap action.
  view->tapButton_->addTarget(view, &QYVChatImageView::imageDidClick, plat::kTouchUpInside);
  return view;
}

QYVChatImageView::~QYVChatImageView() {
  if (element_) element_->removeObserver(this);
}

void QYVChatImageView::showImageElement(const std::shared_ptr<QYVImageElement>& element) {
  setElement(element);
  // A null element counts as status 0, which leaves the spinner running.
  onDownloadStatusChange(element ? element->downloadStatus() : 0);
}

void QYVChatImageView::setElement(const std::shared_ptr<QYVImageElement>& element) {
  if (element_) element_->removeObserver(this);
  element_ = element;
  if (!element_) return;
  // Held weakly, so a queued block does not keep a discarded view alive.
  std::weak_ptr<QYVChatImageView> weak = plat::shared(this);
  element_->addObserver(plat::shared(this), "downloadStatus", plat::kObserveOld | plat::kObserveNew,
                        [weak](const plat::KeyValueChange& change) {
                          // The element may change on any thread; the view changes on the main one.
                          plat::DispatchQueue::main()->async([weak, change] {
                            const auto self = weak.lock();
                            if (!self || change.key != "downloadStatus") return;
                            // The element notifies even when the same status is set again: 1 to 1
                            // does nothing here, 1 to 2 hides the spinner.
                            const auto before = change.oldValue.unsignedLongLongValue();
                            const auto after = change.newValue.unsignedLongLongValue();
                            if (before != after) self->onDownloadStatusChange(after);
                          });
                        });
  setNeedsLayout();
}

void QYVChatImageView::onDownloadStatusChange(std::uint64_t status) {
  // Only an empty picture is filled, so later status changes leave a shown one as it is.
  if (imageView_->image().isEmpty() && element_) {
    if (element_->animatedImage && element_->animatedImage->isAnimated()) {
      imageView_->setAnimatedImage(*element_->animatedImage);
      imageView_->startAnimating();
    } else {
      imageView_->setImage(element_->image);
    }
  }
  if (status > 1) {
    indicator_->setHidden(true);
    indicator_->stopAnimating();
  } else {
    indicator_->setHidden(false);
    indicator_->startAnimating();
  }
}

void QYVChatImageView::imageDidClick() {
  if (const auto d = delegate.lock()) d->imageViewDidClick(element_);
}

void QYVChatImageView::layoutSubviews() {
  if (element_ && element_->isShowGifTag) {
    const auto tag = gifTagView_->frame().size;
    const auto box = imageView_->bounds().size;
    // Bottom right corner: a 40 by 20 tag in a 200 by 120 box goes to (160, 100).
    gifTagView_->setFrame({{box.width - tag.width, box.height - tag.height}, tag});
    gifTagView_->setHidden(false);
  } else {
    gifTagView_->setHidden(true);
  }
}
