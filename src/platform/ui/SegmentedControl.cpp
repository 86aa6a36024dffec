/*
 * Keeps a row of segments and at most one selected index, and derives all geometry on demand.
 * Whatever inserts or removes segments must also adjust selected_, which is a position in the
 * vector and not tied to a particular segment. rectForSegment is the one source of layout: hit
 * testing and the selection indicator both build on it. A finished touch goes through segmentAt to
 * endTracking, which sends ValueChanged; a selection set from code changes the index and redraws
 * without sending that event.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextMetrics.h"

namespace plat {

SegmentedControl::SegmentedControl(std::vector<std::string> titles, Rect frame) : Control(frame) {
  for (auto& t : titles)
    segments_.push_back({std::move(t), {}, true, 0});
}

const KeyTable& SegmentedControl::classKeys() {
  static const KeyTable table =
      KeyTable(&Control::classKeys())
          .add<SegmentedControl>(
              "selectedSegmentIndex",
              [](const SegmentedControl& s) { return Value(s.selectedSegmentIndex()); },
              [](SegmentedControl& s, const Value& v) { s.setSelectedSegmentIndex(v.integerValue()); });
  return table;
}

void SegmentedControl::insertSegment(std::string title, std::size_t index) {
  // An index past the end appends: 9 with three segments becomes 3.
  index = std::min(index, segments_.size());
  segments_.insert(segments_.begin() + static_cast<long>(index), Segment{std::move(title), {}, true, 0});
  // Keeps the same segment selected when the new one lands at or before it: with 1 selected,
  // inserting at 1 makes it 2. No selection, -1, is below any index and stays put.
  if (selected_ >= static_cast<long>(index)) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::insertSegment(Image image, std::size_t index) {
  index = std::min(index, segments_.size());
  segments_.insert(segments_.begin() + static_cast<long>(index), Segment{"", std::move(image), true, 0});
  if (selected_ >= static_cast<long>(index)) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::removeSegment(std::size_t index) {
  if (index >= segments_.size()) return;
  segments_.erase(segments_.begin() + static_cast<long>(index));
  // Removing the selected segment clears the selection instead of passing it to a neighbour.
  // Removing an earlier one shifts it: with 2 selected, removing 0 leaves 1.
  if (selected_ == static_cast<long>(index)) {
    selected_ = kNoSegment;
  } else if (selected_ > static_cast<long>(index)) {
    --selected_;
  }
}

void SegmentedControl::removeAllSegments() {
  segments_.clear();
  selected_ = kNoSegment;
}

// The per-segment setters from here on ignore an index past the end, and the getters answer it
// with an empty title or image, false or 0.
void SegmentedControl::setTitle(std::string title, std::size_t index) {
  if (index < segments_.size()) segments_[index].title = std::move(title);
}
std::string SegmentedControl::titleForSegment(std::size_t index) const {
  return index < segments_.size() ? segments_[index].title : std::string();
}
void SegmentedControl::setImage(Image image, std::size_t index) {
  if (index < segments_.size()) segments_[index].image = std::move(image);
}
Image SegmentedControl::imageForSegment(std::size_t index) const {
  return index < segments_.size() ? segments_[index].image : Image();
}
void SegmentedControl::setEnabled(bool enabled, std::size_t index) {
  if (index < segments_.size()) segments_[index].enabled = enabled;
}
bool SegmentedControl::isEnabledForSegment(std::size_t index) const {
  return index < segments_.size() && segments_[index].enabled;
}
void SegmentedControl::setWidth(double width, std::size_t index) {
  if (index < segments_.size()) segments_[index].width = width;
}
double SegmentedControl::widthForSegment(std::size_t index) const {
  return index < segments_.size() ? segments_[index].width : 0;
}

void SegmentedControl::setSelectedSegmentIndex(long index) {
  // Anything out of range means no selection: with three segments, both 3 and -5 become -1.
  if (index < kNoSegment || index >= static_cast<long>(segments_.size())) index = kNoSegment;
  if (index == selected_) return;
  // The assignment runs inside the call so that the change is made under the key's name; an
  // unchanged index has already returned above.
  changeValueForKey("selectedSegmentIndex", [&] { selected_ = index; });
  setNeedsDisplay();
}

void SegmentedControl::setTitleTextAttributes(TitleTextAttributes attributes, unsigned state) {
  // States are compared for equality, so the selected state combined with another flag matches
  // neither look and is dropped.
  if (state == kStateNormal) normalTitle_ = std::move(attributes);
  if (state == kStateSelected) selectedTitle_ = std::move(attributes);
}

SegmentedControl::TitleTextAttributes SegmentedControl::titleTextAttributes(unsigned state) const {
  if (state == kStateSelected) return selectedTitle_;
  return state == kStateNormal ? normalTitle_ : TitleTextAttributes{};
}

SegmentedControl::TitleTextAttributes SegmentedControl::titleTextAttributesForSegment(
    std::size_t index) const {
  if (momentary_ || static_cast<long>(index) != selected_) return normalTitle_;
  // Font and colour fall back separately: a selected look with just a colour is drawn in the
  // normal font.
  return {selectedTitle_.font ? selectedTitle_.font : normalTitle_.font,
          selectedTitle_.color ? selectedTitle_.color : normalTitle_.color};
}

Rect SegmentedControl::selectionIndicatorRect() const {
  if (!indicatorColor_ || indicatorHeight_ <= 0 || selected_ < 0 ||
      static_cast<std::size_t>(selected_) >= segments_.size())
    return {};
  const Rect segment = rectForSegment(static_cast<std::size_t>(selected_));
  // Measured up from the bottom: a height of 3 in a control 44 high puts the bar at y 41.
  return {{segment.minX(), segment.maxY() - indicatorHeight_}, {segment.width(), indicatorHeight_}};
}

Rect SegmentedControl::rectForSegment(std::size_t index) const {
  const Rect b = bounds();
  double fixed = 0;
  std::size_t flexible = 0;
  for (const auto& s : segments_) {
    if (s.width > 0) {
      fixed += s.width;
    } else {
      ++flexible;
    }
  }
  // Segments without a width of their own split what the fixed ones leave: 320 points with one
  // fixed at 80 and two flexible give 120 each. If the fixed widths already exceed the bounds, the
  // share is 0 and later segments run past the right edge.
  const double share = flexible ? std::max(0.0, b.width() - fixed) / static_cast<double>(flexible) : 0;
  double x = b.minX();
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const double w = segments_[i].width > 0 ? segments_[i].width : share;
    if (i == index) return {{x, b.minY()}, {w, b.height()}};
    x += w;
  }
  // The index is past the end; this null rectangle differs from the zero-width one a squeezed
  // segment gets.
  return Rect::null();
}

long SegmentedControl::segmentAt(double x) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Rect r = rectForSegment(i);
    // The right edge is excluded, so a shared border belongs to the segment on its right: with two
    // segments across 200 points, 100 gives 1 and 200 gives none. A segment of zero width can't be
    // hit.
    if (x >= r.minX() && x < r.maxX()) return static_cast<long>(i);
  }
  return kNoSegment;
}

void SegmentedControl::endTracking(const Touch& touch, bool inside) {
  if (!inside) return;
  const long i = segmentAt(touch.locationInView(this).x);
  if (i == kNoSegment || !segments_[static_cast<std::size_t>(i)].enabled) return;
  if (momentary_) {
    sendActionsForControlEvents(kValueChanged);
    return;
  }
  // Tapping the selected segment again neither deselects it nor sends an event.
  if (i == selected_) return;
  // Stored before the event goes out, so targets that read the index get the new one.
  setSelectedSegmentIndex(i);
  sendActionsForControlEvents(kValueChanged);
}

Size SegmentedControl::sizeThatFits(Size) const {
  const Font font = Font::systemFont(13);
  double widest = 0;
  for (const auto& s : segments_)
    widest = std::max(widest, TextMetrics::width(s.title, font) + 16);
  // Room for the widest title, plus 16 points, is given to all segments: title widths of 30 and
  // 50.3 make 2 * 66.3 = 132.6, rounded up to 133. Without segments the width is 0.
  return {std::ceil(widest * static_cast<double>(segments_.size())), 29};
}

std::string SegmentedControl::displayText() const {
  std::string out;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (i) out += " | ";
    // Marks the selection in the text form: three segments with the second selected read "A | *B |
    // C".
    if (static_cast<long>(i) == selected_) out += "*";
    out += segments_[i].title;
  }
  return out;
}

}  // namespace plat
