/*
 * Forwards look-ups to KQPSkin, passing the album's component id for its own images and none for
 * shared colours and images.
 */
#include "social/album/ui/PEASkinLogic.h"

#include "container/KQPSkin.h"

plat::Image PEASkinLogic::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

std::optional<plat::Color> PEASkinLogic::colorCommonWithKey(const std::string& key) {
  return KQPSkin::colorWithKey(key);
}

plat::Image PEASkinLogic::imageCommonWithKey(const std::string& key) {
  return KQPSkin::imageNamed(key);
}
