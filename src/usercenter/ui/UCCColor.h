#pragma once
// Colours of the user-centre component's skin: its own skin bundle, else the default skin.

#include <optional>
#include <string>

#include "platform/ui/Color.h"

class UCCColor {
 public:
  static std::optional<plat::Color> colorWithKey(const std::string& key);
};
