#pragma once
// A spinning image: while animating, the image turns once a second without end (the layer
// animation "rotation" on "transform"); stopping removes it and hides the view when
// hidesWhenStopped (on at creation).

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class CMActivityIndicatorView : public plat::View {
 public:
  static constexpr const char* kAnimationKey = "rotation";

  explicit CMActivityIndicatorView(plat::Rect frame = {});
  // initWithActivityIndicatorStyle: the view takes the image's size and shows it.
  explicit CMActivityIndicatorView(const plat::Image& activityImg);
  std::string className() const override { return "CMActivityIndicatorView"; }

  void startAnimating();
  // Only while animating.
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // One turn from angleStart to angleEnd degrees over the milliseconds (ignored while animating;
  // the view counts as animating until stopAnimating).
  void animating_angleStart(int angleStart, int angleEnd, int milliSecond);

  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides) { hidesWhenStopped_ = hides; }
  const plat::Image& activityImg() const { return activityImg_; }
  const std::shared_ptr<plat::ImageView>& activityView() const { return activityView_; }

 private:
  plat::Image activityImg_;
  std::shared_ptr<plat::ImageView> activityView_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};
