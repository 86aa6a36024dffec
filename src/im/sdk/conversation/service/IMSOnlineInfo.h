#pragma once
// One user's online state as the server reports it: the platforms the user is connected on and
// whether the iOS client is reachable only through push notifications.

#include <cstdint>
#include <string>
#include <vector>

class IMSOnlineInfo {
 public:
  std::string uid;
  std::vector<std::int64_t> platFormTypeArray;
  bool isIOSPushing = false;
  std::int32_t platformType = 0;

  // ORs the bits of the listed platforms into platformType (1 desktop -> 1, 2 iOS -> 2 unless
  // only reachable by push, 3 -> 4, 4 -> 8, others nothing) and answers it. Not cleared first.
  std::int32_t mutlPointPlatformType();
};
