#pragma once
// Images of the user-centre component's skin: its own skin bundle, else the default skin, else
// the app bundle. A missing image is empty and keeps its name.

#include <string>

#include "platform/image/Image.h"

class UCCImage {
 public:
  static plat::Image imageNamed(const std::string& name);
};
