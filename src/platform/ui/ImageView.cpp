/*
 * Chooses the picture an image view shows and measures the view by it. Sizing and display text all
 * go through currentImage, which prefers the animation's frame, then the highlighted image, then
 * the plain one. No frame counter is kept: startAnimating notes a start time on the monotonic
 * clock, and the frame is worked out from the time elapsed whenever it is asked for.
 */
#include "platform/ui/ImageView.h"

#include <cmath>

#include "platform/dispatch/Clock.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/FrameMoment.h"

namespace plat {

ImageView::ImageView(Rect frame) : View(frame) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(Image image) : ImageView(Rect{{0, 0}, {image.width(), image.height()}}) {
  image_ = std::move(image);
}

const KeyTable& ImageView::classKeys() {
  // Added without a setter, so setValueForKey refuses this key; observers hear the image's name,
  // not the picture.
  static const KeyTable table = KeyTable(&View::classKeys()).add<ImageView>("image", [](const ImageView& v) {
    return Value(v.image().name());
  });
  return table;
}

void ImageView::setImage(Image image) {
  changeValueForKey("image", [&] { image_ = std::move(image); });
  setNeedsDisplay();
}

const Image& ImageView::currentImage() const {
  if (animating_ && !animationImages_.empty()) {
    // The frame the cycle has reached at the moment of the frame being drawn (or now).
    const auto count = animationImages_.size();
    // With 15 images and no duration a cycle lasts 0.5 s; 0.71 s after the start fmod leaves 0.21
    // s, and 0.21 / 0.5 * 15 = 6.3 gives index 6.
    const double cycle = animationDuration_ > 0 ? animationDuration_ : static_cast<double>(count) / 30.0;
    const double elapsed = std::chrono::duration<double>(FrameMoment::now() - animationStart_).count();
    // A frame moment earlier than the start gives a negative elapsed time, which counts as 0.
    const auto index = static_cast<std::size_t>(std::fmod(std::max(elapsed, 0.0), cycle) / cycle *
                                                static_cast<double>(count));
    return animationImages_[std::min(index, count - 1)];
  }
  return highlighted_ && !highlightedImage_.isEmpty() ? highlightedImage_ : image_;
}

void ImageView::setAnimatedImage(const AnimatedImage& animated) {
  stopAnimating();
  setImage(animated.isEmpty() ? Image() : animated.frames.front());
  // A single frame stays a still image. The images must be in place before startAnimating, which
  // returns at once when there are none.
  setAnimationImages(animated.frames.size() > 1 ? animated.frames : std::vector<Image>{});
  setAnimationDuration(animated.duration());
  setAnimationRepeatCount(0);
  if (animated.frames.size() > 1) startAnimating();
}

void ImageView::startAnimating() {
  if (animationImages_.empty()) return;
  animating_ = true;
  animationStart_ = Clock::current().monotonic();
  setNeedsDisplay();
  // The earlier countdown would otherwise end the new run too soon.
  if (animation_) AnimationCenter::shared().cancel(animation_);
  animation_ = 0;
  if (animationRepeatCount_ > 0) {
    const double cycle =
        animationDuration_ > 0 ? animationDuration_ : static_cast<double>(animationImages_.size()) / 30.0;
    // Held weakly so that the countdown does not keep the view alive. shared_from_this needs a
    // view owned by a shared_ptr. A 2 s cycle repeated 3 times ends after 6 s.
    std::weak_ptr<ImageView> weakSelf = std::static_pointer_cast<ImageView>(shared_from_this());
    animation_ = AnimationCenter::shared().start(cycle * animationRepeatCount_, [weakSelf] {
      if (auto self = weakSelf.lock()) {
        self->animating_ = false;
        self->animation_ = 0;
      }
    });
  }
}

void ImageView::stopAnimating() {
  if (animating_) setNeedsDisplay();
  animating_ = false;
  if (animation_) AnimationCenter::shared().cancel(animation_);
  animation_ = 0;
}

Size ImageView::sizeThatFits(Size) const {
  const Image& img = currentImage();
  return {img.width(), img.height()};
}

Size ImageView::intrinsicContentSize() const {
  const Image& img = currentImage();
  if (img.isEmpty()) return {-1, -1};
  return {img.width(), img.height()};
}

std::string ImageView::displayText() const {
  const Image& img = currentImage();
  if (img.name().empty()) return img.isEmpty() ? "" : "image";
  return "image " + img.name();
}

}  // namespace plat
