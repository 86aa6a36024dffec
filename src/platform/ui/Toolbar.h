#pragma once
// A toolbar: a bar of bar button items in order, usually along the bottom of a screen. It holds
// its items and lays out nothing of its own; an item fires through BarButtonItem::trigger.
#include <memory>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace plat {

class Toolbar : public View {
 public:
  enum class BarStyle { Default, Black, BlackTranslucent };
  explicit Toolbar(Rect frame = {}) : View(frame) {}
  std::string className() const override { return "Toolbar"; }

  const std::vector<BarButtonItemPtr>& items() const { return items_; }
  void setItems(std::vector<BarButtonItemPtr> items, bool /*animated*/ = false) { items_ = std::move(items); }
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle style) { barStyle_ = style; }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }

 private:
  std::vector<BarButtonItemPtr> items_;
  BarStyle barStyle_ = BarStyle::Default;
  bool translucent_ = false;
};

}  // namespace plat
