/*
 * Builds a menu as a view covering its host: a full-size button behind catches taps beside the
 * panel, and the panel holds one button per item. Both showMenuInView() versions end in the
 * rectangle one, which closes the previous menu, fills the fields, calls build() and records the
 * new menu as current. The record is weak, so the view tree keeps the menu alive. Item taps go
 * through pick(), outside taps straight to dismissMenu().
 */
#include "platform/ui/PopupMenu.h"

#include <algorithm>

#include "platform/base/ResetRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"

namespace plat {

namespace {

std::weak_ptr<PopupMenu>& current() {
  static std::weak_ptr<PopupMenu> menu;
  return menu;
}

void forget() {
  current().reset();
}

}  // namespace

std::shared_ptr<PopupMenu> PopupMenu::showMenuInView(const std::shared_ptr<View>& view, Rect fromRect,
                                                     std::vector<PopupMenuItem> items, Color tintColor) {
  ResetRegistry::addOnce<&forget>();
  // Comes before the check below, so a call with no view or no items still closes the menu on show
  // and then returns null.
  dismissMenu();
  if (!view || items.empty()) return nullptr;
  auto menu = std::make_shared<PopupMenu>(Rect{{0, 0}, view->bounds().size});
  menu->items_ = std::move(items);
  menu->fromRect_ = fromRect;
  menu->tint_ = tintColor;
  // build() reads the items, rectangle and tint, so they are set first. It also uses
  // shared_from_this(), so it cannot run from the constructor.
  menu->build();
  view->addSubview(menu);
  current() = menu;
  return menu;
}

std::shared_ptr<PopupMenu> PopupMenu::showMenuInView(const std::shared_ptr<View>& view,
                                                     const std::shared_ptr<View>& anchor,
                                                     std::vector<PopupMenuItem> items, Color tintColor) {
  // A missing anchor falls back to an empty rectangle, which puts the panel at (5, 5); a missing
  // view yields null.
  if (!view || !anchor) return showMenuInView(view, Rect{}, std::move(items), tintColor);
  // A frame is in its parent's coordinates: a bar's button measured there would put the menu
  // where the bar stands over the page.
  const Rect at = anchor->convertRectTo(anchor->bounds(), view.get());
  // The lower of the anchor's bottom and the enclosing bar's bottom wins. If the button ends at -6
  // in the view's coordinates and the bar at 0, the menu hangs from 0. The walk stops at the
  // nearest bar.
  double bottom = at.maxY();
  for (auto up = anchor->superview(); up; up = up->superview())
    if (std::dynamic_pointer_cast<NavigationBar>(up)) {
      bottom = std::max(bottom, up->convertRectTo(up->bounds(), view.get()).maxY());
      break;
    }
  return showMenuInView(view, {{at.midX(), bottom}, at.size}, std::move(items), tintColor);
}

std::shared_ptr<PopupMenu> PopupMenu::shownMenu() {
  auto menu = current().lock();
  // Something else may still own a menu that has left the screen, so being alive is not enough: it
  // must have a superview.
  return menu && menu->superview() ? menu : nullptr;
}

void PopupMenu::dismissMenu() {
  if (const auto menu = current().lock()) menu->removeFromSuperview();
  current().reset();
}

void PopupMenu::build() {
  setBackgroundColor(Color::clearColor());
  // The whole view catches the taps beside the menu.
  auto outside = std::make_shared<Button>(Rect{{0, 0}, bounds().size});
  outside->addTarget([](Control&) { dismissMenu(); }, kTouchUpInside);
  // Added before the panel so that it lies beneath, leaving taps on the items to their own
  // buttons.
  addSubview(outside);

  const double height = kItemHeight * static_cast<double>(items_.size());
  // Centred on the anchor's x with a 5 point margin: in a 320 wide view an anchor at 300 gives 300
  // - 80 = 220, clamped to 320 - 160 - 5 = 155. In a view narrower than 170 the max keeps the
  // bounds in order and x is 5.
  const double x = std::clamp(fromRect_.origin.x - kMenuWidth / 2, 5.0,
                              std::max(5.0, bounds().size.width - kMenuWidth - 5));
  content_ = std::make_shared<View>(Rect{{x, fromRect_.origin.y + 5}, {kMenuWidth, height}});
  content_->setBackgroundColor(tint_);
  content_->layer().setCornerRadius(4);
  content_->setClipsToBounds(true);
  addSubview(content_);
  // The menu owns the buttons and they own these handlers, so a strong capture would keep the menu
  // alive for good.
  const std::weak_ptr<PopupMenu> weak = std::static_pointer_cast<PopupMenu>(shared_from_this());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& item = items_[i];
    auto button =
        std::make_shared<Button>(Rect{{0, kItemHeight * static_cast<double>(i)}, {kMenuWidth, kItemHeight}});
    button->setTitle(item.title);
    button->setImage(item.image);
    button->setTitleColor(item.foreColor);
    button->titleLabel()->setFont(Font::systemFont(15));
    button->setContentHorizontalAlignment(
        item.alignment == TextAlignment::Center  ? ContentHorizontalAlignment::Center
        : item.alignment == TextAlignment::Right ? ContentHorizontalAlignment::Right
                                                 : ContentHorizontalAlignment::Left);
    button->addTarget(
        [weak, i](Control&) {
          if (const auto menu = weak.lock()) menu->pick(i);
        },
        kTouchUpInside);
    content_->addSubview(button);
    buttons_.push_back(std::move(button));
  }
}

void PopupMenu::pick(std::size_t index) {
  // dismissMenu() takes the menu out of its superview, which may drop the last other reference;
  // this one keeps it alive until the end.
  const auto keep = std::static_pointer_cast<PopupMenu>(shared_from_this());
  const auto action = items_.at(index).action;
  // Closing comes before the action, so an action that shows another menu does not have that new
  // menu closed here.
  dismissMenu();
  if (action) action();
}

}  // namespace plat
