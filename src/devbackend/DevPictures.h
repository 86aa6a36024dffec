#pragma once
// The seeded items' pictures (app icons, course and train covers), drawn by the app's picture
// generator's shapes so a screen shows a picture where the real services would give one.

#include <string>

class DevPictures {
 public:
  // PNG bytes of the subject in the role (see tools/pictures/PictureShapes.h: "icon", "art")
  // at twice its size in points (the role's own, or `width` x `height` when given), its tile's
  // colour chosen by `tile`; "" when it cannot be drawn. A `caption` is written on the picture
  // beside its subject, as an advertisement's picture carries its words.
  static std::string png(const std::string& subject, const std::string& role, const std::string& tile,
                         double width = 0, double height = 0, const std::string& caption = {});
};
