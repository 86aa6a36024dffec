#pragma once
// The framework's reachability service over the platform's monitor (the one the HTTP layer and
// the log uploader read): the status as 0 (none), 1 (mobile) or 2 (Wi-Fi), and, once the notifier
// is started, "NetworkReachabilityChangedNotification" on the default centre at every change
// (userInfo {"status": 0|1|2}).

#include "platform/notify/Reachability.h"

namespace appfw {

class NetworkStatus {
 public:
  static constexpr const char* kChangedNotification = "NetworkReachabilityChangedNotification";
  enum : int { kNone = 0, kMobile = 1, kWiFi = 2 };

  static int currentStatus();
  // Starts the platform monitor too; a second start does nothing.
  static void startNotifier();
  static void stopNotifier();
  static bool isNotifying();

 private:
  static void reset();
};

}  // namespace appfw
