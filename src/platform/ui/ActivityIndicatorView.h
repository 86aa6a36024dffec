#pragma once
// A spinner: animating or not, hidden while stopped when hidesWhenStopped (the default).

#include "platform/ui/View.h"

namespace plat {

class ActivityIndicatorView : public View {
 public:
  enum class Style { WhiteLarge, White, Gray };
  explicit ActivityIndicatorView(Style style = Style::White);
  std::string className() const override { return "ActivityIndicatorView"; }

  Style style() const { return style_; }
  void setStyle(Style style) { style_ = style; }
  const std::optional<Color>& color() const { return color_; }
  void setColor(std::optional<Color> c) { color_ = std::move(c); }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool on);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  // 37 points for the large style, 20 otherwise.
  Size sizeThatFits(Size) const override;
  std::string displayText() const override { return animating_ ? "spinning" : ""; }

 private:
  Style style_;
  std::optional<Color> color_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};

}  // namespace plat
