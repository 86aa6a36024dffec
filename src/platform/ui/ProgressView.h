/*
 * Holds what describes a bar: its style, its progress, and a tint and an image each for the
 * progress part and the track. The progress setter limits its value and asks for a redraw; the
 * tint and image setters only store what they are given.
 */
#pragma once
// A progress bar: progress 0..1 (clamped); an animated change still takes its value at once.

#include "platform/image/Image.h"
#include "platform/ui/View.h"

namespace plat {

class ProgressView : public View {
 public:
  enum class Style { Default, Bar };
  explicit ProgressView(Style style = Style::Default) : View(Rect{{0, 0}, {150, 2}}), style_(style) {}
  std::string className() const override { return "ProgressView"; }

  Style style() const { return style_; }
  double progress() const { return progress_; }
  void setProgress(double progress, bool animated = false);
  // Empty until a tint is set, and empty again when std::nullopt is passed.
  const std::optional<Color>& progressTintColor() const { return progressTint_; }
  void setProgressTintColor(std::optional<Color> c) { progressTint_ = std::move(c); }
  const std::optional<Color>& trackTintColor() const { return trackTint_; }
  void setTrackTintColor(std::optional<Color> c) { trackTint_ = std::move(c); }
  const Image& progressImage() const { return progressImage_; }
  void setProgressImage(Image i) { progressImage_ = std::move(i); }
  const Image& trackImage() const { return trackImage_; }
  void setTrackImage(Image i) { trackImage_ = std::move(i); }

  // Keeps a positive width and otherwise falls back to the starting 150; the height offered is
  // ignored. {80, 40} gives {80, 2}, and {0, 40} gives {150, 2}.
  Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : 150, 2}; }
  std::string displayText() const override;

 private:
  Style style_;
  double progress_ = 0;
  std::optional<Color> progressTint_;
  std::optional<Color> trackTint_;
  Image progressImage_;
  Image trackImage_;
};

}  // namespace plat
