#pragma once
// The chevron that hints at a further page: a grey one-point line from the top-left corner to
// the middle of the right edge and on to the bottom-left corner, on white.

#include <string>

#include "platform/ui/View.h"

class UCCArrowView : public plat::View {
 public:
  explicit UCCArrowView(plat::Rect frame = {});
  std::string className() const override { return "UCCArrowView"; }
  void drawRect(const plat::Rect& rect) override;
};
