#pragma once
// The bar of a navigation controller (44 points high, below the status bar): the top item's
// title (or title view) centred, its left items after the back button (shown when there is a
// controller to go back to, the item does not hide it, and it has no left items or they
// supplement it), its right items from the right edge, 8 points from each edge. The back button
// shows the previous item's back item title, else its title, else "Back" in the device's language
// (SystemStrings).

#include <functional>
#include <optional>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace plat {

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kMargin = 8;

  explicit NavigationBar(Rect frame = {});
  std::string className() const override { return "NavigationBar"; }

  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> c) { barTint_ = std::move(c); }
  // The height the navigation controller lays the bar out with (kHeight unless a screen asks
  // for a taller bar).
  double barHeight() const { return barHeight_; }
  void setBarHeight(double height) { barHeight_ = height; }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }
  const Image& backgroundImage() const { return background_; }
  void setBackgroundImage(Image image) { background_ = std::move(image); }
  const Image& shadowImage() const { return shadow_; }
  void setShadowImage(Image image) { shadow_ = std::move(image); }
  // Title font and colour (unset: bold 17, black).
  const std::optional<Font>& titleFont() const { return titleFont_; }
  void setTitleFont(std::optional<Font> f) {
    titleFont_ = std::move(f);
    setNeedsLayout();
  }
  const std::optional<Color>& titleColor() const { return titleColor_; }
  void setTitleColor(std::optional<Color> c) {
    titleColor_ = std::move(c);
    setNeedsLayout();
  }

  // What the bar shows (the navigation controller sets it).
  void show(NavigationItem* top, NavigationItem* previous, std::function<void()> back);
  NavigationItem* topItem() const { return top_; }
  NavigationItem* backItem() const { return previous_; }
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  // Null when not shown.
  std::shared_ptr<Button> backButton() const;

  void layoutSubviews() override;
  std::string displayText() const override;

 private:
  std::optional<Color> barTint_;
  std::optional<Font> titleFont_;
  std::optional<Color> titleColor_;
  std::optional<Color> chevronTint_;  // the colour of the chevron the back button shows, if any
  Image background_;
  Image shadow_;
  bool translucent_ = true;
  double barHeight_ = kHeight;
  NavigationItem* top_ = nullptr;
  NavigationItem* previous_ = nullptr;
  std::function<void()> back_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Button> backButton_;
  bool showsBack_ = false;
};

}  // namespace plat
