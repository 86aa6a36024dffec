#pragma once
// A toolbar: a bar of bar button items in order, usually along the bottom of a screen. It lays
// its items out from left to right, 8 points in from its ends and apart, each as wide as its
// title or picture (or its own width), fixed spaces as wide as they are set and the room left
// shared by the flexible spaces, so a person sees and taps them; an item fires through
// BarButtonItem::trigger. Its ground follows its style: a light grey, or black (see-through when
// translucent).
#include <memory>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace plat {

class Toolbar : public View {
 public:
  enum class BarStyle { Default, Black, BlackTranslucent };
  static constexpr double kSpacing = 8;

  explicit Toolbar(Rect frame = {});
  std::string className() const override { return "Toolbar"; }

  const std::vector<BarButtonItemPtr>& items() const { return items_; }
  void setItems(std::vector<BarButtonItemPtr> items, bool animated = false);
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle style);
  void layoutSubviews() override;
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }

 private:
  std::vector<BarButtonItemPtr> items_;
  std::vector<ViewPtr> shown_;  // the items' views this bar added
  BarStyle barStyle_ = BarStyle::Default;
  bool translucent_ = false;
};

}  // namespace plat
