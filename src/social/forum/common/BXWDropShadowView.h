#pragma once
// The container of a drawer's centre page: a soft shadow (opacity 0.7, no offset) cast from the
// rectangle of its bounds, set whenever it is drawn or laid out.

#include <string>

#include "platform/ui/View.h"

class BXWDropShadowView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "BXWDropShadowView"; }

  void drawRect(const plat::Rect& rect) override;
  void layoutSubviews() override;

 private:
  void updateShadow();
};
