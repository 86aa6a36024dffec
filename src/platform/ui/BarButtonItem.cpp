/*
 * Turns an item's title, image or custom view into the view a bar shows, and routes a tap on the
 * button to the item's action. The button is built from the stored fields when barView() is first
 * asked for it. From then on the title, image and enabled setters write both the field and the
 * button, so the two agree. The button's handler goes through trigger(), which callers may also
 * use directly.
 */
#include "platform/ui/BarButtonItem.h"

#include <algorithm>

#include "platform/ui/Appearance.h"
#include "platform/ui/Button.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

namespace {
std::string systemTitle(BarButtonItem::SystemItem item) {
  switch (item) {
    case BarButtonItem::SystemItem::Done:
      return SystemStrings::text("Done");
    case BarButtonItem::SystemItem::Cancel:
      return SystemStrings::text("Cancel");
    case BarButtonItem::SystemItem::Edit:
      return SystemStrings::text("Edit");
    case BarButtonItem::SystemItem::Save:
      return SystemStrings::text("Save");
    case BarButtonItem::SystemItem::Add:
      return "+";
    case BarButtonItem::SystemItem::Search:
      return SystemStrings::text("Search");
    case BarButtonItem::SystemItem::Refresh:
      return SystemStrings::text("Refresh");
    case BarButtonItem::SystemItem::Trash:
      return SystemStrings::text("Trash");
    // Kinds without a text here, such as FlexibleSpace or Camera, get an empty title.
    default:
      return "";
  }
}
}  // namespace

BarButtonItem::BarButtonItem(std::string title, Style style, Action action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(Image image, Style style, Action action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(SystemItem item, Action action)
    : title_(systemTitle(item)), systemItem_(item), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

BarButtonItem::~BarButtonItem() = default;

void BarButtonItem::setTitle(std::string title) {
  title_ = std::move(title);
  if (button_) button_->setTitle(title_);
}

void BarButtonItem::setImage(Image image) {
  image_ = std::move(image);
  if (button_) button_->setImage(image_);
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  customView_ = std::move(view);
}

void BarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (button_) button_->setEnabled(enabled);
  // The cast gives null for a view that is not a Control, and for no view at all.
  if (auto c = std::dynamic_pointer_cast<Control>(customView_)) c->setEnabled(enabled);
}

void BarButtonItem::trigger() {
  if (!enabled_ || !action_) return;
  // The action may drop the last outside reference to this item, so one is held until it returns.
  auto keep = shared_from_this();
  action_(*this);
}

std::shared_ptr<View> BarButtonItem::barView() {
  if (customView_) return customView_;
  if (!button_) {
    button_ = std::make_shared<Button>(Rect{}, Button::Type::System);
    button_->setTitle(title_);
    if (!image_.isEmpty()) button_->setImage(image_);
    button_->setEnabled(enabled_);
    // Applied before the check below, so that a disabled look given here is seen and kept.
    Appearance::applyTo(*button_, Appearance::barButtonItem());
    // A title that cannot be used yet is greyed, as the platform greys it, and read as any text
    // of the bar: the tint faded into the bar could not be.
    if (image_.isEmpty() && !button_->hasLookForState(kStateDisabled))
      button_->setTitleColor(Color::rgb255(0x6D, 0x6D, 0x72), kStateDisabled);
    // The item owns the button and the button its handler; a strong capture would close a cycle
    // and free neither.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    button_->addTarget(
        [weakSelf](Control&) {
          if (auto self = std::static_pointer_cast<BarButtonItem>(weakSelf.lock())) self->trigger();
        },
        kTouchUpInside);
    button_->sizeToFit();
    Rect f = button_->frame();
    // With width_ 0, a title that fits in 30 gives a button 44 wide; with width_ 60 it gives 60.
    f.size.width = std::max({f.size.width, width_, 44.0});
    f.size.height = 44;
    button_->setFrame(f);
  }
  return button_;
}

}  // namespace plat
