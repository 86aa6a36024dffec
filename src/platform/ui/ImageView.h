#pragma once
// An image view: shows an image (the highlighted one while highlighted) by its content mode, and
// can cycle through animation images. Its size to fit is the image's size in points. It takes no
// touches unless told to.

#include <chrono>
#include <vector>

#include "platform/image/AnimatedImage.h"
#include "platform/image/Image.h"
#include "platform/ui/View.h"

namespace plat {

class ImageView : public View {
 public:
  explicit ImageView(Rect frame = {});
  explicit ImageView(Image image);
  std::string className() const override { return "ImageView"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  // Observable key "image" (its name).
  const Image& image() const { return image_; }
  void setImage(Image image);
  const Image& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(Image image) { highlightedImage_ = std::move(image); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool on) { highlighted_ = on; }
  // The image shown now: while animating, the animation's frame of the moment.
  const Image& currentImage() const;

  const std::vector<Image>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<Image> images) { animationImages_ = std::move(images); }
  // Seconds for one cycle (0: a thirtieth of a second per image).
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  // 0 repeats until stopped.
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int n) { animationRepeatCount_ = n; }
  // Shows a picture with frames: the first as the image, all of them cycling over their delays.
  void setAnimatedImage(const AnimatedImage& animated);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  std::string displayText() const override;

 private:
  Image image_;
  Image highlightedImage_;
  std::vector<Image> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  std::uint64_t animation_ = 0;
  std::chrono::nanoseconds animationStart_{0};  // on the monotonic clock
  bool highlighted_ = false;
  bool animating_ = false;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace plat
