#pragma once
// The download ring: a 3-point round-capped arc in "4e63ff" from twelve o'clock, clockwise on
// screen, over 2π × progress plus 0.05 radians (so a progress of 0 still shows a short arc).

#include <string>

#include "platform/ui/View.h"

class IMDownloadingProgressView : public plat::View {
 public:
  static constexpr const char* kRingColor = "4e63ff";
  static constexpr double kLineWidth = 3;

  using plat::View::View;
  std::string className() const override { return "IMDownloadingProgressView"; }

  double progress() const { return progress_; }
  // Stores the value and asks for a redraw.
  void setProgress(double progress);
  void drawRect(const plat::Rect& rect) override;

 private:
  double progress_ = 0;
};
