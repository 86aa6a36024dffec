#pragma once
// Segments of equal width across the bounds, each with a title or an image. A tap on a segment
// selects it (unless disabled) and sends ValueChanged when the selection changed (always when
// momentary, which keeps no selection). -1 stands for no selection.
//
// Styling: the titles' font and colour per state (normal, selected; the selected look takes what
// it leaves unset from the normal one), and a selection indicator, a bar of its own colour and
// height along the bottom edge of the selected segment (none until both are set).

#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace plat {

class SegmentedControl : public Control {
 public:
  static constexpr long kNoSegment = -1;

  explicit SegmentedControl(std::vector<std::string> titles = {}, Rect frame = {});
  std::string className() const override { return "SegmentedControl"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  std::size_t numberOfSegments() const { return segments_.size(); }
  void insertSegment(std::string title, std::size_t index);
  void insertSegment(Image image, std::size_t index);
  void removeSegment(std::size_t index);
  void removeAllSegments();
  void setTitle(std::string title, std::size_t index);
  std::string titleForSegment(std::size_t index) const;
  void setImage(Image image, std::size_t index);
  Image imageForSegment(std::size_t index) const;
  // The whole control's switch stays callable with one argument next to the segment's own.
  using Control::setEnabled;
  void setEnabled(bool enabled, std::size_t index);
  bool isEnabledForSegment(std::size_t index) const;
  void setWidth(double width, std::size_t index);
  double widthForSegment(std::size_t index) const;
  long selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(long index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool on) { momentary_ = on; }
  // The segment under an x position of the bounds (kNoSegment outside).
  long segmentAt(double x) const;
  // A segment's rectangle in the bounds.
  Rect rectForSegment(std::size_t index) const;

  struct TitleTextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
  };
  // kStateNormal or kStateSelected; other states are not kept.
  void setTitleTextAttributes(TitleTextAttributes attributes, unsigned state);
  TitleTextAttributes titleTextAttributes(unsigned state) const;
  // The look the segment's title has now.
  TitleTextAttributes titleTextAttributesForSegment(std::size_t index) const;

  const std::optional<Color>& selectionIndicatorColor() const { return indicatorColor_; }
  void setSelectionIndicatorColor(std::optional<Color> color) { indicatorColor_ = std::move(color); }
  double selectionIndicatorHeight() const { return indicatorHeight_; }
  void setSelectionIndicatorHeight(double height) { indicatorHeight_ = height; }
  // The indicator in the bounds; an empty rectangle without a selection, a colour or a height.
  Rect selectionIndicatorRect() const;

  Size sizeThatFits(Size size) const override;
  std::string displayText() const override;

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  struct Segment {
    std::string title;
    Image image;
    bool enabled = true;
    double width = 0;  // 0: an equal share
  };
  std::vector<Segment> segments_;
  long selected_ = kNoSegment;
  bool momentary_ = false;
  TitleTextAttributes normalTitle_;
  TitleTextAttributes selectedTitle_;
  std::optional<Color> indicatorColor_;
  double indicatorHeight_ = 0;
};

}  // namespace plat
