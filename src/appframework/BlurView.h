#pragma once
// A blur view: a view that blurs what lies behind it under a white tint of a given alpha (0.1
// and 0.8 are the e-learning screens' two). Headless: it keeps the tint it would draw.

#include "platform/ui/View.h"

namespace appfw {

class BlurView : public plat::View {
 public:
  explicit BlurView(plat::Rect frame = {}, double tintAlpha = 0.1);
  std::string className() const override { return "BlurView"; }

  double tintAlpha() const { return tintAlpha_; }
  void setTintAlpha(double alpha);

 private:
  double tintAlpha_;
};

}  // namespace appfw
