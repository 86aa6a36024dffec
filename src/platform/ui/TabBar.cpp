/*
 * Lays out a row of equally wide buttons, one for each tab item, and marks one as selected.
 * setItems rebuilds the row and ties each item's change handler to its button's refresh, which
 * copies the item's texts, colours and images into the subviews. A tap only reports its index
 * through onTap; the selection moves when setSelectedIndex is called. Items are held as raw
 * pointers, so they must outlive their use here.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>

#include "platform/ui/Layer.h"

namespace plat {

TabBarButton::TabBarButton(TabBarItem* item)
    : item_(item),
      title_(std::make_shared<Label>()),
      image_(std::make_shared<ImageView>()),
      badge_(std::make_shared<Label>()) {
  title_->setFont(Font::systemFont(10));
  title_->setTextAlignment(TextAlignment::Center);
  badge_->setFont(Font::systemFont(13));
  badge_->setTextColor(Color::whiteColor());
  badge_->setBackgroundColor(Color::redColor());
  badge_->setTextAlignment(TextAlignment::Center);
  // Half the badge's height of 18, which makes its ends round.
  badge_->layer().setCornerRadius(9);
  addSubview(image_);
  addSubview(title_);
  // Added last so that it draws over the image it overlaps.
  addSubview(badge_);
  refresh();
}

void TabBarButton::refresh() {
  if (!item_) return;
  title_->setText(item_->title());
  const Color normal = item_->titleColor().value_or(Color::grayColor());
  const Color chosen = item_->selectedTitleColor().value_or(tintColor());
  title_->setTextColor(isSelected() ? chosen : normal);
  // A selected tab without a selected image keeps showing its normal one.
  image_->setImage(isSelected() && !item_->selectedImage().isEmpty() ? item_->selectedImage()
                                                                     : item_->image());
  badge_->setText(item_->badgeValue());
  badge_->setHidden(item_->badgeValue().empty());
  if (item_->badgeColor()) badge_->setBackgroundColor(item_->badgeColor());
  setEnabled(item_->isEnabled());
  // The frames depend on the text and image sizes just set.
  setNeedsLayout();
}

void TabBarButton::layoutSubviews() {
  const Rect b = bounds();
  const Image& img = image_->image();
  const double iw = img.isEmpty() ? 0 : img.width(), ih = img.isEmpty() ? 0 : img.height();
  image_->setFrame({{b.midX() - iw / 2, 4}, {iw, ih}});
  const Size ts = title_->sizeThatFits({});
  title_->setFrame({{0, b.maxY() - ts.height - 2}, {b.width(), ts.height}});
  const Size bs = badge_->sizeThatFits({});
  // At least as wide as high, so a short text gives a circle: a text 4 wide gets 18, one 20 wide
  // gets 30.
  const double bw = std::max(18.0, bs.width + 10);
  // Overlaps the image's right edge by 6 points: in a button 80 wide with a 24-point image, x = 40
  // + 12 - 6 = 46.
  badge_->setFrame({{b.midX() + iw / 2 - 6, 2}, {bw, 18}});
}

std::string TabBarButton::displayText() const {
  std::string t = item_ ? item_->title() : "";
  if (item_ && !item_->badgeValue().empty()) t += " (" + item_->badgeValue() + ")";
  return t;
}

void TabBar::setItems(std::vector<TabBarItem*> items, std::function<void(std::size_t)> onTap) {
  for (auto& b : buttons_)
    b->removeFromSuperview();
  buttons_.clear();
  items_ = std::move(items);
  onTap_ = std::move(onTap);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto button = std::make_shared<TabBarButton>(items_[i]);
    button->addTarget(
        [this, i](Control&) {
          if (onTap_) {
            // The handler may call setItems, which replaces onTap_; the copy keeps the running
            // function alive.
            auto tap = onTap_;
            tap(i);
          }
        },
        kTouchUpInside);
    // The item can outlast this button, which a later setItems drops; its handler then finds
    // nothing to refresh.
    std::weak_ptr<TabBarButton> weakButton = button;
    items_[i]->setChangeHandler([weakButton] {
      if (auto b = weakButton.lock()) b->refresh();
    });
    buttons_.push_back(button);
    addSubview(button);
  }
  // Applies the earlier selection to the new buttons, which start unselected.
  setSelectedIndex(selected_);
  setNeedsLayout();
}

// An index that matches no button, such as -1, leaves all of them unselected. Each is refreshed
// because its colour and image depend on the selection.
void TabBar::setSelectedIndex(long index) {
  selected_ = index;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setSelected(static_cast<long>(i) == index);
    buttons_[i]->refresh();
  }
}

std::shared_ptr<TabBarButton> TabBar::buttonAt(std::size_t index) const {
  return index < buttons_.size() ? buttons_[index] : nullptr;
}

void TabBar::layoutSubviews() {
  const Rect b = bounds();
  const double n = static_cast<double>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // With no buttons the loop never runs, so there is no division by zero. Four buttons over 320
    // points are 80 wide, at 0, 80, 160 and 240.
    const double w = b.width() / n;
    buttons_[i]->setFrame({{w * static_cast<double>(i), 0}, {w, b.height()}});
  }
}

}  // namespace plat
