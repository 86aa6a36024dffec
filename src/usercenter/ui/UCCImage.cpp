/*
 * Looks images up in the shared skin under the component's id.
 */
#include "usercenter/ui/UCCImage.h"

#include "container/KQPSkin.h"
#include "usercenter/ui/UCComponentConst.h"

plat::Image UCCImage::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, UCCStringComponentIDKey);
}
