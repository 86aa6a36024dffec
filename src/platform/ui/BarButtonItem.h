#pragma once
// An item of a navigation bar: a title, an image or a custom view, with an action. A bar shows
// a custom view as it is, and makes a button for the other items, so a test taps either.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

namespace plat {

class View;
class Button;

class BarButtonItem : public Object {
 public:
  enum class Style { Plain, Bordered, Done };
  enum class SystemItem {
    None,
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Compose,
    Reply,
    Action,
    Organize,
    Bookmarks,
    Search,
    Refresh,
    Stop,
    Camera,
    Trash,
    Play,
    Pause,
    Rewind,
    FastForward
  };
  using Action = std::function<void(BarButtonItem&)>;

  BarButtonItem() = default;
  BarButtonItem(std::string title, Style style, Action action = nullptr);
  BarButtonItem(Image image, Style style, Action action = nullptr);
  BarButtonItem(SystemItem item, Action action = nullptr);
  explicit BarButtonItem(std::shared_ptr<View> customView);
  ~BarButtonItem() override;
  std::string className() const override { return "BarButtonItem"; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const Image& image() const { return image_; }
  void setImage(Image image);
  Style style() const { return style_; }
  void setStyle(Style style) { style_ = style; }
  SystemItem systemItem() const { return systemItem_; }
  std::shared_ptr<View> customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  void setAction(Action action) { action_ = std::move(action); }
  bool hasAction() const { return static_cast<bool>(action_); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const std::optional<Color>& tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> color) { tint_ = std::move(color); }
  double width() const { return width_; }
  void setWidth(double width) { width_ = width; }
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }

  // Runs the action (what a tap on the item's button does).
  void trigger();
  // The view a bar shows for this item: the custom view, else a button made on first use.
  std::shared_ptr<View> barView();

 private:
  std::string title_;
  Image image_;
  Style style_ = Style::Plain;
  SystemItem systemItem_ = SystemItem::None;
  std::shared_ptr<View> customView_;
  std::shared_ptr<Button> button_;
  Action action_;
  std::optional<Color> tint_;
  double width_ = 0;
  long tag_ = 0;
  bool enabled_ = true;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace plat
