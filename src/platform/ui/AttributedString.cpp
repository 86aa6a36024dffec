/*
 * Stores text twice, as a string and as UTF-16 units, with attribute runs whose ranges count
 * units. Range edits clamp the range, split the runs at its two ends, change the runs inside it
 * and then join equal neighbours, which keeps the runs in order and without gaps. Appending joins
 * only where the two texts meet, and substring cuts the runs to the range. Custom attributes sit
 * in a table that copies share until one is written.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Text.h"

namespace plat {

const CustomAttributes::Map& CustomAttributes::map() const {
  // Stands in for a missing table, so that begin and end of an empty set come from the same map.
  static const Map none;
  return map_ ? *map_ : none;
}

CustomAttributes::Map& CustomAttributes::own() {
  // Written only through this copy from now on: a table another copy shares is copied first.
  if (!map_ || map_.use_count() > 1) map_ = std::make_shared<Map>(map_ ? *map_ : Map{});
  return *map_;
}

const Value& CustomAttributes::at(std::string_view name) const {
  const auto it = find(name);
  if (it == end()) throw std::out_of_range("no custom text attribute \"" + std::string(name) + "\"");
  return it->second;
}

namespace {

// Lays the set attributes of `over` on `r`, in place: a run's attributes are laid over without
// copying what stays.
void layOver(TextAttributes& r, const TextAttributes& over) {
  // Zero, null and an empty optional mean not set, so nothing can be cleared this way: laying
  // underlineStyle 0 over 1 leaves 1. setAttributes replaces instead.
  if (over.font) r.font = over.font;
  if (over.foregroundColor) r.foregroundColor = over.foregroundColor;
  if (over.backgroundColor) r.backgroundColor = over.backgroundColor;
  if (over.underlineStyle) r.underlineStyle = over.underlineStyle;
  if (over.strikethroughStyle) r.strikethroughStyle = over.strikethroughStyle;
  if (over.kern != 0) r.kern = over.kern;
  if (over.lineSpacing != 0) r.lineSpacing = over.lineSpacing;
  if (!over.link.isNull()) r.link = over.link;
  if (over.paragraphStyle) r.paragraphStyle = over.paragraphStyle;
  if (over.runDelegate) r.runDelegate = over.runDelegate;
  for (const auto& [name, value] : over.custom)
    r.custom[name] = value;
}

}  // namespace

TextAttributes TextAttributes::merged(const TextAttributes& over) const {
  TextAttributes r = *this;
  layOver(r, over);
  return r;
}

AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)), units_(text::toUTF16(text_)) {
  // Empty text gets no run, and its attributes are dropped.
  if (!units_.empty()) runs_.push_back({{0, units_.size()}, std::move(attributes)});
}

Range AttributedString::clamp(Range range) const {
  // The length is compared with what is left after start, so a huge length cannot overflow a sum.
  // With 10 units, {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}.
  const std::size_t start = std::min(range.location, units_.size());
  const std::size_t len = std::min(range.length, units_.size() - start);
  return {start, len};
}

void AttributedString::splitAt(std::size_t index) {
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    Run& run = runs_[i];
    // An index on a run's edge or past the text splits nothing. Splitting {0, 10} at 4 gives {0,
    // 4} and {4, 6}.
    if (index > run.range.location && index < run.range.end()) {
      Run tail{{index, run.range.end() - index}, run.attributes};
      // Shortened before the insert, which may move the vector's storage and leave the reference
      // dangling.
      run.range.length = index - run.range.location;
      runs_.insert(runs_.begin() + static_cast<long>(i) + 1, std::move(tail));
      return;
    }
  }
}

void AttributedString::coalesce() {
  // In place: the runs kept move forward over the ones joined to their neighbour.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    Run& run = runs_[i];
    if (run.range.length == 0) continue;
    if (kept > 0 && runs_[kept - 1].attributes == run.attributes) {
      runs_[kept - 1].range.length += run.range.length;
      continue;
    }
    if (kept != i) runs_[kept] = std::move(run);
    ++kept;
  }
  runs_.erase(runs_.begin() + static_cast<long>(kept), runs_.end());
}

void AttributedString::setAttributes(Range range, const TextAttributes& attributes) {
  range = clamp(range);
  if (range.length == 0) return;
  splitAt(range.location);
  splitAt(range.end());
  for (auto& run : runs_) {
    // After the splits a run lies wholly inside or outside the range: setting {3, 4} on a single
    // run of 10 gives {0, 3}, {3, 4} and {7, 3}, if the attributes differ.
    if (run.range.location >= range.location && run.range.end() <= range.end()) run.attributes = attributes;
  }
  coalesce();
}

void AttributedString::addAttributes(Range range, const TextAttributes& attributes) {
  range = clamp(range);
  if (range.length == 0) return;
  splitAt(range.location);
  splitAt(range.end());
  for (auto& run : runs_) {
    if (run.range.location >= range.location && run.range.end() <= range.end())
      layOver(run.attributes, attributes);
  }
  coalesce();
}

void AttributedString::addFont(Range range, const Font& font) {
  TextAttributes a;
  a.font = font;
  addAttributes(range, a);
}

void AttributedString::addColor(Range range, const Color& color) {
  TextAttributes a;
  a.foregroundColor = color;
  addAttributes(range, a);
}

void AttributedString::append(const AttributedString& other) {
  // Taken before the units grow. The other string's runs count from its own start, so a run {0, 3}
  // appended to 5 units becomes {5, 3}.
  const std::size_t offset = units_.size();
  text_ += other.text_;
  units_ += other.units_;
  // Both strings hold their runs joined already, so only the two runs that meet may join.
  auto next = other.runs_.begin();
  if (next != other.runs_.end() && !runs_.empty() && runs_.back().attributes == next->attributes) {
    runs_.back().range.length += next->range.length;
    ++next;
  }
  // The runs grow by the vector's own doubling: reserving exactly what each append needs would
  // move every run at each piece of a text built a piece at a time (a page's paragraphs).
  for (; next != other.runs_.end(); ++next) {
    runs_.push_back(*next);
    runs_.back().range.location += offset;
  }
}

void AttributedString::append(const std::string& text, const TextAttributes& attributes) {
  append(AttributedString(text, attributes));
}

TextAttributes AttributedString::attributesAt(std::size_t index, Range* effective) const {
  if (runs_.empty()) {
    if (effective) *effective = {0, 0};
    return {};
  }
  // The empty case has returned already, so the size minus one cannot wrap.
  index = std::min(index, units_.size() - 1);
  for (const auto& run : runs_) {
    if (run.range.contains(index)) {
      if (effective) *effective = run.range;
      return run.attributes;
    }
  }
  if (effective) *effective = runs_.back().range;
  return runs_.back().attributes;
}

AttributedString AttributedString::substring(Range range) const {
  range = clamp(range);
  AttributedString out;
  out.units_ = units_.substr(range.location, range.length);
  // text_ is indexed in bytes, not units, so the string is made again from the units cut out.
  out.text_ = text::fromUTF16(out.units_);
  for (const auto& run : runs_) {
    const std::size_t s = std::max(run.range.location, range.location);
    const std::size_t e = std::min(run.range.end(), range.end());
    // A run outside the range has e at or before s and is skipped before the unsigned subtraction.
    // Cutting {2, 5} from runs {0, 4} and {4, 6} gives {0, 2} and {2, 3}.
    if (e > s) out.runs_.push_back({{s - range.location, e - s}, run.attributes});
  }
  return out;
}

}  // namespace plat
