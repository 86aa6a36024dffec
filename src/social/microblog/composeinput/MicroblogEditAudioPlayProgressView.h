#pragma once
// The ring around the play button of the voice recording view: an arc from 12 o'clock,
// clockwise, for the part of the clip already played.

#include <string>

#include "platform/ui/View.h"

class MicroblogEditAudioPlayProgressView : public plat::View {
 public:
  static constexpr double kLineWidth = 4;

  explicit MicroblogEditAudioPlayProgressView(plat::Rect frame = {}) : plat::View(frame) {}
  std::string className() const override { return "MicroblogEditAudioPlayProgressView"; }

  double percent() const { return percent_; }
  // A fraction: percent becomes fraction × 100, and the ring is drawn again.
  void updatePlayerPercent(double fraction);
  // Nothing at 100 or more; else the arc from −π/2 to percent × 2π / 100 − π/2.
  void drawRect(const plat::Rect& rect) override;

 private:
  double percent_ = 0;
};
