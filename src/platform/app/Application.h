#pragma once
// The application object of the stand-in platform: its state, the icon badge, the addresses it
// was asked to open (nothing is opened for real: the log is what tests and the shell read) and
// which schemes it can open, and the remote-notification registration record.

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace plat {

class Application {
 public:
  enum class State { Active, Inactive, Background };

  // Posted on the default notification centre by the application delegate.
  static constexpr const char* kDidReceiveMemoryWarningNotification =
      "UIApplicationDidReceiveMemoryWarningNotification";
  static constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";
  static constexpr const char* kDidEnterBackgroundNotification =
      "UIApplicationDidEnterBackgroundNotification";
  static constexpr const char* kWillEnterForegroundNotification =
      "UIApplicationWillEnterForegroundNotification";

  static Application& shared();
  // A fresh application object (tests).
  static void resetShared();

  State state() const;
  void setState(State state);

  long long applicationIconBadgeNumber() const;
  void setApplicationIconBadgeNumber(long long n);

  // Whether an address of the scheme can be opened: "http", "https", "tel", "sms" and "mailto"
  // by default; more can be allowed (other apps' schemes).
  bool canOpenURL(const std::string& url) const;
  void setCanOpenScheme(const std::string& scheme, bool canOpen);
  // Records the address and answers whether it could be opened.
  bool openURL(const std::string& url);
  std::vector<std::string> openedURLs() const;

  // Remote notifications: the types asked for (badge 1, sound 2, alert 4) and whether registered.
  void registerForRemoteNotifications(int types);
  bool isRegisteredForRemoteNotifications() const;
  int remoteNotificationTypes() const;

  bool idleTimerDisabled() const;
  void setIdleTimerDisabled(bool disabled);

 private:
  mutable std::mutex mutex_;
  State state_ = State::Active;
  long long badge_ = 0;
  std::set<std::string> schemes_{"http", "https", "tel", "sms", "mailto"};
  std::vector<std::string> opened_;
  bool registered_ = false;
  int remoteTypes_ = 0;
  bool idleTimerDisabled_ = false;
};

}  // namespace plat
