#pragma once
// The dashed separator along the bottom of a lottery cell: width 2, 2 on and 2 off from phase 0,
// at one point above the bottom edge, in the skin colour "cell_separate_line".

#include "platform/ui/View.h"

class LTSeparateLineView : public plat::View {
 public:
  static constexpr const char* kColorKey = "cell_separate_line";
  static constexpr double kLineWidth = 2;

  using plat::View::View;
  std::string className() const override { return "LTSeparateLineView"; }
  void drawRect(const plat::Rect& rect) override;
};
