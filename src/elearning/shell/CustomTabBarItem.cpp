/*
 * Writes the same five properties of the caller's tab item on each call, so applying it again
 * simply replaces the earlier values.
 */
#include "elearning/shell/CustomTabBarItem.h"

#include "elearning/shell/ui/ElearningResources.h"

void CustomTabBarItem::apply(plat::TabBarItem& item, const std::string& title, const std::string& imageName,
                             const std::string& selectedImageName) {
  item.setSelectedTitleColor(selectedTitleColor());
  item.setTitle(title);
  item.setTag(0);
  item.setImage(imageFrombundle(imageName));
  item.setSelectedImage(imageFrombundle(selectedImageName));
}
