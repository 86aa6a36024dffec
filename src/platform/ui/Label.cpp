/*
 * Holds a label's text and style, and works out its lines, its size and where the text sits. Plain
 * and attributed text share layoutIn, with text_ kept as the plain string of either. Measuring in
 * sizeThatFits uses the full font, while displayedLines works from the actual bounds and the
 * possibly shrunken font.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace plat {

Label::Label(Rect frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

Label::Label(Rect frame, std::string text) : Label(frame) {
  // Stored directly, so no change is announced during construction.
  text_ = std::move(text);
}

const KeyTable& Label::classKeys() {
  static const KeyTable table = KeyTable(&View::classKeys())
                                    .add<Label>(
                                        "text", [](const Label& l) { return Value(l.text()); },
                                        [](Label& l, const Value& v) { l.setText(v.stringValue()); });
  return table;
}

void Label::setText(std::string text) {
  // Equal text still goes through when attributed text is set, because setting plain text must
  // drop the attributes.
  if (text == text_ && !attributed_) return;
  changeValueForKey("text", [&] {
    text_ = std::move(text);
    attributed_.reset();
  });
  setNeedsDisplay();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
  changeValueForKey("text", [&] {
    attributed_ = std::move(text);
    // Read back from attributed_, since text has been moved from. Passing nullopt empties the
    // label.
    text_ = attributed_ ? attributed_->string() : std::string();
  });
  setNeedsDisplay();
}

void Label::setFont(Font font) {
  font_ = std::move(font);
  setNeedsDisplay();
}

void Label::setTextColor(Color color) {
  textColor_ = std::move(color);
  setNeedsDisplay();
}

Color Label::currentTextColor() const {
  // Highlighting wins over the disabled grey, but only if a highlighted colour was set.
  if (highlighted_ && highlightedTextColor_) return *highlightedTextColor_;
  if (!enabled_) return Color::grayColor();
  return textColor_;
}

void Label::setNumberOfLines(int lines) {
  // 0 means no limit, and negative counts are treated the same.
  numberOfLines_ = lines < 0 ? 0 : lines;
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  lineBreakMode_ = mode;
  setNeedsDisplay();
}

std::vector<TextLine> Label::layoutIn(double width, int lines, LineBreakMode mode) const {
  return layoutIn(font_, width, lines, mode);
}

std::vector<TextLine> Label::layoutIn(const Font& font, double width, int lines, LineBreakMode mode) const {
  if (attributed_) return TextMetrics::layout(*attributed_, font, width, lines, mode);
  return TextMetrics::layout(text_, font, width, lines, mode);
}

Font Label::displayedFont() const {
  // Attributed runs carry fonts of their own; only a plain line shrinks.
  if (!adjustsFontSize_ || attributed_ || numberOfLines_ != 1 || text_.empty()) return font_;
  if (minimumScaleFactor_ <= 0 || minimumScaleFactor_ >= 1) return font_;
  const double available = bounds().width();
  const double natural = TextMetrics::width(text_, font_);
  if (available <= 0 || natural <= available) return font_;
  // Text 160 points wide in 100 points gives 0.625, so a 16-point font becomes 10. With a minimum
  // of 0.8 it stops at 12.8 points, and the text is still too wide.
  const double scale = std::max(minimumScaleFactor_, available / natural);
  return font_.withSize(font_.pointSize() * scale);
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {0, 0};
  double width = 0;
  // A one-line label ignores the offered width and is laid out with width 0.
  if (numberOfLines_ != 1) {
    width = size.width > 0 ? size.width : preferredMaxLayoutWidth_;
  }
  const auto lines = layoutIn(width, numberOfLines_, LineBreakMode::WordWrap);
  const double spacing =
      attributed_ && !attributed_->runs().empty() ? attributed_->runs().front().attributes.lineSpacing : 0;
  const Size s = TextMetrics::sizeOf(lines, spacing);
  // Rounded up to whole points so that the view is not a fraction smaller than its text.
  return {std::ceil(s.width), std::ceil(s.height)};
}

Size Label::intrinsicContentSize() const {
  return sizeThatFits({preferredMaxLayoutWidth_, 0});
}

std::vector<TextLine> Label::displayedLines() const {
  if (text_.empty()) return {};
  const Rect b = bounds();
  const Font font = displayedFont();
  // As many lines as the height holds (at least one), no more than numberOfLines.
  int fit = 0;
  if (attributed_) {
    // Runs of their own sizes make lines of their own heights: the lines that fit are counted by
    // those heights (and the spacing between them), as sizeThatFits measured them.
    const double spacing =
        attributed_->runs().empty() ? 0 : attributed_->runs().front().attributes.lineSpacing;
    double used = 0;
    for (const auto& line : layoutIn(font, b.width(), numberOfLines_, LineBreakMode::WordWrap)) {
      used += (fit > 0 ? spacing : 0) + line.height;
      if (used > b.height() + 1e-9) break;
      ++fit;
    }
  } else {
    const double lh = TextMetrics::lineHeight(font);
    // The small addition keeps a height that holds exactly 3 lines from being rounded down to 2 by
    // floating-point error. A line height of 0 would divide by zero, so it counts as one line.
    fit = lh > 0 ? static_cast<int>(std::floor(b.height() / lh + 1e-9)) : 1;
  }
  if (fit < 1) fit = 1;
  // If 3 lines fit and numberOfLines is 2, 2 are laid out; with 0, all 3 are.
  int lines = numberOfLines_ == 0 ? fit : std::min(fit, numberOfLines_);
  return layoutIn(font, b.width(), lines, lineBreakMode_);
}

Rect Label::textRect() const {
  return textRect(displayedLines());
}

Rect Label::textRect(const std::vector<TextLine>& lines) const {
  const Size s = TextMetrics::sizeOf(lines);
  const Rect b = bounds();
  // Left is the default, and other alignments than centre and right keep it. In bounds 200 wide
  // starting at 0, text 80 wide starts at 60 when centred and at 120 when right-aligned.
  double x = b.minX();
  if (alignment_ == TextAlignment::Center) x = b.midX() - s.width / 2;
  if (alignment_ == TextAlignment::Right) x = b.maxX() - s.width;
  return {{x, b.midY() - s.height / 2}, s};
}

}  // namespace plat
