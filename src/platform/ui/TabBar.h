#pragma once
// The bar of a tab bar controller (49 points high at the bottom): one button per item, of equal
// width, in order; the selected one shows selected. A tap on a button asks the controller to
// select that tab (through its delegate).

#include <functional>
#include <memory>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"

namespace plat {

// One tab's button: image, title and badge.
class TabBarButton : public Control {
 public:
  explicit TabBarButton(TabBarItem* item);
  std::string className() const override { return "TabBarButton"; }
  TabBarItem* item() const { return item_; }
  std::shared_ptr<Label> titleLabel() const { return title_; }
  std::shared_ptr<ImageView> imageView() const { return image_; }
  std::shared_ptr<Label> badgeLabel() const { return badge_; }
  void refresh();
  void layoutSubviews() override;
  std::string displayText() const override;

 private:
  TabBarItem* item_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<ImageView> image_;
  std::shared_ptr<Label> badge_;
};

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  explicit TabBar(Rect frame = {}) : View(frame) {}
  std::string className() const override { return "TabBar"; }

  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> c) { barTint_ = std::move(c); }
  const Image& backgroundImage() const { return background_; }
  void setBackgroundImage(Image image) { background_ = std::move(image); }
  const Image& shadowImage() const { return shadow_; }
  void setShadowImage(Image image) { shadow_ = std::move(image); }
  // The hairline along the bar's top edge.
  bool isShadowHidden() const { return shadowHidden_; }
  void setShadowHidden(bool hidden) { shadowHidden_ = hidden; }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }
  const std::optional<Color>& selectedImageTintColor() const { return selectedTint_; }
  void setSelectedImageTintColor(std::optional<Color> c) { selectedTint_ = std::move(c); }

  // The controller sets the items and what a tap does.
  void setItems(std::vector<TabBarItem*> items, std::function<void(std::size_t)> onTap);
  const std::vector<TabBarItem*>& items() const { return items_; }
  void setSelectedIndex(long index);
  long selectedIndex() const { return selected_; }
  std::shared_ptr<TabBarButton> buttonAt(std::size_t index) const;

  void layoutSubviews() override;

 private:
  std::vector<TabBarItem*> items_;
  std::vector<std::shared_ptr<TabBarButton>> buttons_;
  std::function<void(std::size_t)> onTap_;
  std::optional<Color> barTint_;
  std::optional<Color> selectedTint_;
  Image background_;
  Image shadow_;
  long selected_ = -1;
  bool translucent_ = true;
  bool shadowHidden_ = false;
};

}  // namespace plat
