#pragma once
// The form field of the user-centre pages: text inset by 15 points on both sides, skin colours,
// the skin's clear button, and thin rules: one under every field, one above the first field of
// a form. Each rule is made once, at the first layout, from the field's frame at that moment,
// and keeps that size.

#include <memory>
#include <string>

#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"

class UCCTextField : public plat::TextField {
 public:
  static constexpr double kTextInset = 15;
  static constexpr double kFontSize = 15;

  explicit UCCTextField(plat::Rect frame = {});
  std::string className() const override { return "UCCTextField"; }

  // Set before the first layout: the first field of a form draws its top rule as well.
  bool isFirstField() const { return isFirstField_; }
  void setIsFirstField(bool first) { isFirstField_ = first; }
  const std::shared_ptr<plat::Layer>& topLineLayer();
  const std::shared_ptr<plat::Layer>& bottomLineLayer();

  // In the skin's placeholder colour when the skin has one.
  void setPlaceholder(std::string placeholder);

  plat::Rect textRectForBounds(const plat::Rect& bounds) const override;
  plat::Rect editingRectForBounds(const plat::Rect& bounds) const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Layer> lineLayer(double y) const;

  bool isFirstField_ = false;
  std::shared_ptr<plat::Layer> topLineLayer_;
  std::shared_ptr<plat::Layer> bottomLineLayer_;
};
