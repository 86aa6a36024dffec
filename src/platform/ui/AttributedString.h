#pragma once
// Text with attributes over ranges of UTF-16 units: font, colours, underline, strike-through,
// kerning, line spacing and links. Attributes left unset fall back to the view's own (a label's
// font and colour). Runs cover the whole text in order.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> foregroundColor;
  std::optional<Color> backgroundColor;
  int underlineStyle = 0;      // 0 none, 1 single
  int strikethroughStyle = 0;  // 0 none, 1 single
  double kern = 0;             // points added after every unit
  double lineSpacing = 0;      // points between lines of the paragraph
  Value link;                  // an address (text) or any value; null for none

  // These attributes with the set ones of `over` laid on top.
  TextAttributes merged(const TextAttributes& over) const;
  friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

class AttributedString {
 public:
  struct Run {
    Range range;
    TextAttributes attributes;
    friend bool operator==(const Run&, const Run&) = default;
  };

  AttributedString() = default;
  explicit AttributedString(std::string text, TextAttributes attributes = {});

  const std::string& string() const { return text_; }
  // In UTF-16 units.
  std::size_t length() const { return units_.size(); }
  const std::u16string& units() const { return units_; }
  const std::vector<Run>& runs() const { return runs_; }

  // Ranges are clamped to the text.
  void setAttributes(Range range, const TextAttributes& attributes);
  // Lays the set attributes over the range's own.
  void addAttributes(Range range, const TextAttributes& attributes);
  void addFont(Range range, const Font& font);
  void addColor(Range range, const Color& color);
  void append(const AttributedString& other);
  void append(const std::string& text, const TextAttributes& attributes = {});

  // The attributes at a unit (those of the last unit past the end); `effective` gets the run.
  TextAttributes attributesAt(std::size_t index, Range* effective = nullptr) const;
  AttributedString substring(Range range) const;

  friend bool operator==(const AttributedString& a, const AttributedString& b) {
    return a.units_ == b.units_ && a.runs_ == b.runs_;
  }

 private:
  void splitAt(std::size_t index);
  Range clamp(Range range) const;
  void coalesce();

  std::string text_;
  std::u16string units_;
  std::vector<Run> runs_;
};

}  // namespace plat
