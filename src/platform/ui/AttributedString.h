#pragma once
// Text with attributes over ranges of UTF-16 units: font, colours, underline, strike-through,
// kerning, line spacing and links; for the typesetter (TextFramesetter.h) also a paragraph style,
// an inline object's run delegate and attributes of the program's own by name. Attributes left
// unset fall back to the view's own (a label's font and colour). Runs cover the whole text in
// order, and no two neighbouring runs have the same attributes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class WritingDirection { Natural, LeftToRight, RightToLeft };

// The paragraph settings of the typesetter. The typesetter honours the alignment and the line
// spacing (see TextFramesetter.h); the others are kept for those who read them back.
struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  double firstLineHeadIndent = 0;
  double defaultTabInterval = 0;
  std::vector<double> tabStops;
  double paragraphSpacing = 0;
  double paragraphSpacingBefore = 0;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  double headIndent = 0;
  double tailIndent = 0;
  WritingDirection baseWritingDirection = WritingDirection::Natural;
  double lineHeightMultiple = 0;
  double minimumLineHeight = 0;
  double maximumLineHeight = 0;
  double minimumLineSpacing = 0;
  double maximumLineSpacing = 0;
  double lineSpacingAdjustment = 0;
  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

// The sizes of an inline object standing in the text as one unit (usually U+FFFC). The
// typesetter asks them at every layout, so an object that changes size lays out anew without a
// new string.
class RunDelegate {
 public:
  virtual ~RunDelegate() = default;
  virtual double ascent() const = 0;
  virtual double descent() const = 0;
  virtual double width() const = 0;
};

// Attributes of the program's own, by name. Runs are copied far more often than these change (every
// split, substring and typeset line copies its attributes), so copies share one table until one of
// them is written to.
class CustomAttributes {
 public:
  using Map = std::map<std::string, Value, std::less<>>;
  using const_iterator = Map::const_iterator;

  // The value of `name`, made if absent; the table is this copy's own from then on.
  Value& operator[](const std::string& name) { return own()[name]; }
  // Throws std::out_of_range for a name not set, as a map does.
  const Value& at(std::string_view name) const;
  const_iterator find(std::string_view name) const { return map().find(name); }
  const_iterator begin() const { return map().begin(); }
  const_iterator end() const { return map().end(); }
  bool empty() const { return !map_ || map_->empty(); }
  std::size_t size() const { return map_ ? map_->size() : 0; }

  friend bool operator==(const CustomAttributes& a, const CustomAttributes& b) {
    return a.map_ == b.map_ || a.map() == b.map();
  }

 private:
  const Map& map() const;
  Map& own();
  std::shared_ptr<Map> map_;
};

struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> foregroundColor;
  std::optional<Color> backgroundColor;
  int underlineStyle = 0;      // 0 none, 1 single
  int strikethroughStyle = 0;  // 0 none, 1 single
  double kern = 0;             // points added after every unit
  double lineSpacing = 0;      // points between lines of the paragraph
  Value link;                  // an address (text) or any value; null for none
  std::optional<ParagraphStyle> paragraphStyle;
  // Set: the units are an inline object of these sizes, drawn by its owner, not as text.
  std::shared_ptr<const RunDelegate> runDelegate;
  // Attributes of the program's own, by name (objects compare by identity).
  CustomAttributes custom;

  // These attributes with the set ones of `over` laid on top (custom ones name by name).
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
