/*
 * Stores how a tab looks and reports each change of that look through one callback, so that
 * whoever shows the item can refresh.
 */
#pragma once
// What a tab bar shows for one controller: title, image, selected image, badge text and tag.

#include <functional>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"

namespace plat {

class TabBarItem {
 public:
  TabBarItem() = default;
  TabBarItem(std::string title, Image image, Image selectedImage = {})
      : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

  const std::string& title() const { return title_; }
  void setTitle(std::string title) {
    title_ = std::move(title);
    changed();
  }
  const Image& image() const { return image_; }
  void setImage(Image image) {
    image_ = std::move(image);
    changed();
  }
  const Image& selectedImage() const { return selectedImage_; }
  void setSelectedImage(Image image) {
    selectedImage_ = std::move(image);
    changed();
  }
  // Empty: no badge.
  const std::string& badgeValue() const { return badge_; }
  // Calls the handler even if the text is the same as before; an empty string takes the badge
  // away.
  void setBadgeValue(std::string badge) {
    badge_ = std::move(badge);
    changed();
  }
  // Empty means the item names no badge colour of its own.
  const std::optional<Color>& badgeColor() const { return badgeColor_; }
  void setBadgeColor(std::optional<Color> color) {
    badgeColor_ = std::move(color);
    changed();
  }
  long tag() const { return tag_; }
  // Unlike the other property setters, this one does not call the change handler.
  void setTag(long tag) { tag_ = tag; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
  }
  // Per-state title colours (normal and selected).
  const std::optional<Color>& titleColor() const { return titleColor_; }
  void setTitleColor(std::optional<Color> color) {
    titleColor_ = std::move(color);
    changed();
  }
  const std::optional<Color>& selectedTitleColor() const { return selectedTitleColor_; }
  void setSelectedTitleColor(std::optional<Color> color) {
    selectedTitleColor_ = std::move(color);
    changed();
  }

  // There is one handler: setting another replaces it, and an empty function ends the
  // notifications.
  void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  // Runs after the new value is stored, so the handler can read it through the getters; without a
  // handler it does nothing.
  void changed() {
    if (onChange_) onChange_();
  }

  std::string title_;
  Image image_;
  Image selectedImage_;
  std::string badge_;
  std::optional<Color> badgeColor_;
  std::optional<Color> titleColor_;
  std::optional<Color> selectedTitleColor_;
  long tag_ = 0;
  bool enabled_ = true;
  std::function<void()> onChange_;
};

}  // namespace plat
