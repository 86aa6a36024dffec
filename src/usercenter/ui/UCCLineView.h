#pragma once
// A horizontal rule across the middle of the view (at half its height, rounded up), in the skin's
// line colour. The rule is made once, at the first layout, and keeps that size.

#include <memory>
#include <string>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

class UCCLineView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "UCCLineView"; }

  const std::shared_ptr<plat::Layer>& bottomLineLayer();
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Layer> bottomLineLayer_;
};
