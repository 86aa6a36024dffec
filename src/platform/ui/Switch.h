#pragma once
// An on/off switch (51 × 31 points): a tap toggles it and sends ValueChanged; setting it in code
// sends nothing. Observable key "on".

#include "platform/ui/Control.h"

namespace plat {

class Switch : public Control {
 public:
  static constexpr Size kSize{51, 31};
  explicit Switch(Rect frame = {});
  std::string className() const override { return "Switch"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);
  const std::optional<Color>& onTintColor() const { return onTint_; }
  void setOnTintColor(std::optional<Color> c) { onTint_ = std::move(c); }
  const std::optional<Color>& thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(std::optional<Color> c) { thumbTint_ = std::move(c); }

  Size sizeThatFits(Size) const override { return kSize; }
  std::string displayText() const override { return on_ ? "on" : "off"; }

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  std::optional<Color> onTint_;
  std::optional<Color> thumbTint_;
  bool on_ = false;
};

}  // namespace plat
