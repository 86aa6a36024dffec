#include "im/sdk/conversation/service/IMSOnlineInfo.h"

std::int32_t IMSOnlineInfo::mutlPointPlatformType() {
  for (const auto type : platFormTypeArray) {
    switch (type) {
      case 1:
        platformType |= 1;
        break;
      case 2:
        if (!isIOSPushing) platformType |= 2;
        break;
      case 3:
        platformType |= 4;
        break;
      case 4:
        platformType |= 8;
        break;
      default:
        break;
    }
  }
  return platformType;
}
