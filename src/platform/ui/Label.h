#pragma once
// A label: read-only text in a font and colour, on one line or many. It takes no touches unless
// told to. Its size to fit follows TextMetrics: one line (numberOfLines 1) is measured without a
// width limit; more lines wrap in the given width (when above 0) up to numberOfLines (0: no
// limit); both sides are rounded up to whole points; empty text is 0 × 0. The text shows
// vertically centred in the bounds, as many lines as fit, the last truncated by the mode. A
// one-line plain text that adjusts its font size to fit its width shows in a smaller font, down
// to the minimum scale factor (0: no shrinking), before it is truncated.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

namespace plat {

class Label : public View {
 public:
  explicit Label(Rect frame = {});
  Label(Rect frame, std::string text);
  std::string className() const override { return "Label"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  // Observable key "text". Setting the text drops the attributed text.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::optional<AttributedString>& attributedText() const { return attributed_; }
  void setAttributedText(std::optional<AttributedString> text);
  const Font& font() const { return font_; }
  void setFont(Font font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color color);
  const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(std::optional<Color> color) { highlightedTextColor_ = std::move(color); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // The colour the text shows in now: highlighted, disabled (grey) or normal.
  Color currentTextColor() const;
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode);
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool on) { adjustsFontSize_ = on; }
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double f) { minimumScaleFactor_ = f; }
  double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void setPreferredMaxLayoutWidth(double w) { preferredMaxLayoutWidth_ = w; }

  // The font the text shows in now: the font, or the smaller one that makes it fit its width.
  Font displayedFont() const;

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  // The lines shown in the current bounds.
  std::vector<TextLine> displayedLines() const;
  // Where the text shows inside the bounds.
  Rect textRect() const;
  // The same for lines displayedLines() gave, so a drawing lays the text out once.
  Rect textRect(const std::vector<TextLine>& lines) const;
  std::string displayText() const override { return text_; }

 private:
  std::vector<TextLine> layoutIn(double width, int lines, LineBreakMode mode) const;
  std::vector<TextLine> layoutIn(const Font& font, double width, int lines, LineBreakMode mode) const;

  std::string text_;
  std::optional<AttributedString> attributed_;
  Font font_ = Font::systemFont(Font::kLabelFontSize);
  Color textColor_ = Color::blackColor();
  std::optional<Color> highlightedTextColor_;
  TextAlignment alignment_ = TextAlignment::Natural;
  LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
  int numberOfLines_ = 1;
  double minimumScaleFactor_ = 0;
  double preferredMaxLayoutWidth_ = 0;
  bool highlighted_ = false;
  bool enabled_ = true;
  bool adjustsFontSize_ = false;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace plat
