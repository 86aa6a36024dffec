#pragma once
// A three-dot busy animation: the dots darken and lighten one after another, and the cycle
// starts again after the third while `animating` is on (turning it off ends the cycle after the
// current pass).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class ActivityView : public plat::View {
 public:
  static constexpr double kLightGrey = 0.7155555555555555;
  static constexpr double kDarkGrey = 0.36;

  explicit ActivityView(plat::Rect frame = {});
  std::string className() const override { return "ActivityView"; }

  void startAnimate();
  // Darkens then lightens one dot after the delay; after the third dot the cycle may start again.
  void animateWithViews(const std::vector<std::shared_ptr<plat::View>>& views, std::size_t index,
                        float delay);

  float interval() const { return interval_; }
  void setInterval(float seconds) { interval_ = seconds; }
  int pointDiameter() const { return pointDiameter_; }
  void setPointDiameter(int diameter) { pointDiameter_ = diameter; }
  bool animating() const { return animating_; }
  void setAnimating(bool on) { animating_ = on; }
  const std::vector<std::shared_ptr<plat::View>>& dots() const { return dots_; }

 private:
  std::vector<std::shared_ptr<plat::View>> dots_;
  float interval_ = 0.25f;
  int pointDiameter_ = 10;
  bool animating_ = true;
};
