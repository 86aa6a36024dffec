#pragma once
// A pop-up menu of picture-and-title items, shown over a view and pointing at a rectangle of it
// (the rectangle's origin is the anchor: the menu hangs below it, kept inside the view). One
// menu shows at a time; showing another closes the first. A tap on an item closes the menu and
// then runs the item's action; a tap anywhere else on the view closes it. Main thread only.
//
//   PopupMenu::showMenuInView(view, {{midX, bottom}, size}, {{"Share", image, share}}, white);
//   PopupMenu::showMenuInView(view, barButton, {{"Share", image, share}}, white);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace plat {

struct PopupMenuItem {
  std::string title;
  Image image;
  std::function<void()> action;
  Color foreColor = Color::blackColor();
  TextAlignment alignment = TextAlignment::Left;
};

class PopupMenu : public View {
 public:
  static constexpr double kItemHeight = 44;
  static constexpr double kMenuWidth = 160;

  static std::shared_ptr<PopupMenu> showMenuInView(const std::shared_ptr<View>& view, Rect fromRect,
                                                   std::vector<PopupMenuItem> items, Color tintColor);
  // The same, pointing at a view wherever it lies (a bar's button): the rectangle is the anchor's
  // (mid x, bottom y, width, height) in `view`'s coordinates, and the menu hangs below the
  // navigation bar that holds the anchor, never under it.
  static std::shared_ptr<PopupMenu> showMenuInView(const std::shared_ptr<View>& view,
                                                   const std::shared_ptr<View>& anchor,
                                                   std::vector<PopupMenuItem> items, Color tintColor);
  // The menu on screen, if any.
  static std::shared_ptr<PopupMenu> shownMenu();
  static void dismissMenu();

  explicit PopupMenu(Rect frame) : View(frame) {}
  std::string className() const override { return "PopupMenu"; }

  const std::vector<PopupMenuItem>& menuItems() const { return items_; }
  Rect fromRect() const { return fromRect_; }
  const Color& tintColor() const { return tint_; }
  // The panel holding the item buttons, and the buttons in item order.
  const std::shared_ptr<View>& contentView() const { return content_; }
  const std::vector<std::shared_ptr<Button>>& itemButtons() const { return buttons_; }

 private:
  void build();
  void pick(std::size_t index);

  std::vector<PopupMenuItem> items_;
  Rect fromRect_;
  Color tint_ = Color::whiteColor();
  std::shared_ptr<View> content_;
  std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace plat
