#pragma once
// The activity screens' shared state: the photo-upload grant, kept for the process once the
// photo screen fetched it, and whether the map features are off (no map key configured). Its
// fields belong to the main thread.

#include <memory>
#include <optional>
#include <string>

#include "social/activity/sdk/ActivityModels.h"

class ACSingleton {
 public:
  static constexpr const char* kNoNetworkKey = "Activity_Msg_NoNetwork";
  static constexpr double kNoNetworkTipSeconds = 1.5;

  static std::shared_ptr<ACSingleton> shareInstance();
  static void resetShared();

  // Whether the network is reachable; when it is not and `showTip`, the no-network text shows
  // as a HUD for 1.5 s.
  static bool isNetworkAvaible(bool showTip);
  // The configured map key; none when there is none (callers test isCloseMap first).
  static std::optional<std::string> getMapAppkey();

  std::optional<ActivitySession> actSession;
  bool isCloseMap = false;
};
