#pragma once
// The people album's skin look-ups: images from the skin of "rar.od.irodov.album" (falling back
// as the container's skin does), colours and images of the default skin.

#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class PEASkinLogic {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.album";

  static plat::Image imageNamed(const std::string& name);
  static std::optional<plat::Color> colorCommonWithKey(const std::string& key);
  static plat::Image imageCommonWithKey(const std::string& key);
};
