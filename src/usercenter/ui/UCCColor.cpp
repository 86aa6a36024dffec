/*
 * Looks colours up in the shared skin under the user-centre component's own id.
 */
#include "usercenter/ui/UCCColor.h"

#include "container/KQPSkin.h"
#include "usercenter/ui/UCComponentConst.h"

std::optional<plat::Color> UCCColor::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, UCCStringComponentIDKey);
}
