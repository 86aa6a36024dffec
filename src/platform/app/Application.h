#pragma once
// The application object of the stand-in platform: its state, the icon badge, the addresses it
// was asked to open (nothing is opened for real: the log is what tests and the shell read) and
// which schemes it can open, and the remote-notification registration record.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Guarded.h"
#include "platform/base/Value.h"

namespace plat {

// The application's state notifications (posted by moveToState on the default centre).
inline constexpr const char* kApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";
// The clock notifications: a significant change of the time (a new day, a change of zone or of the
// clock) and a change of the system clock by the user.
inline constexpr const char* kApplicationSignificantTimeChangeNotification =
    "UIApplicationSignificantTimeChangeNotification";
inline constexpr const char* kSystemClockDidChangeNotification = "NSSystemClockDidChangeNotification";
// Posted when the status bar shows or hides: what lies under it (a navigation bar) moves with it.
inline constexpr const char* kApplicationDidChangeStatusBarFrameNotification =
    "UIApplicationDidChangeStatusBarFrameNotification";

// A local notification: scheduled for a date or presented at once; the application keeps both
// lists for the shell and tests to read.
struct LocalNotification {
  Date fireDate;
  std::string alertBody;
  std::string alertAction;
  std::string alertTitle;
  std::string soundName;
  long long applicationIconBadgeNumber = 0;
  Value userInfo;
  std::string repeatInterval;  // "" none, else "day", "week", ...
};

enum class StatusBarOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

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
  // Records the address as it leaves (plat::shareableLink) and answers whether it could be opened.
  bool openURL(const std::string& url);
  // The one way out that keeps what an address carries: a session handed on purpose to another
  // app the trusted catalogue names (the app box's partner app), whose payload is its job. Any
  // other address leaves through openURL.
  bool openURLHandingOverSession(const std::string& url);
  std::vector<std::string> openedURLs() const;

  // The other apps installed on the device, by bundle identifier, with their short version text
  // (what the system's application workspace answers); none by default.
  std::optional<std::string> installedApplicationVersion(const std::string& bundleIdentifier) const;
  // Installs the app (or changes its version) / removes it.
  void setInstalledApplication(const std::string& bundleIdentifier, std::string shortVersion);
  void removeInstalledApplication(const std::string& bundleIdentifier);

  // Remote notifications: the types asked for (badge 1, sound 2, alert 4) and whether registered.
  void registerForRemoteNotifications(int types);
  bool isRegisteredForRemoteNotifications() const;
  int remoteNotificationTypes() const;

  bool idleTimerDisabled() const;
  void setIdleTimerDisabled(bool disabled);

  // Moves to the state and posts the notifications of the way there: leaving active posts
  // will-resign-active, reaching the background did-enter-background, leaving the background
  // will-enter-foreground, reaching active did-become-active.
  void moveToState(State state);
  // Posts the memory-warning notification.
  void simulateMemoryWarning();
  // Posts the will-terminate notification: the app is about to end after a clean exit. Only the
  // first call of a process (or since resetShared) posts.
  void willTerminate();
  // Posts the significant-time-change and the clock-change notifications: the wall clock jumped.
  void clockDidJump();

  // Local notifications.
  void scheduleLocalNotification(LocalNotification notification);
  void presentLocalNotificationNow(LocalNotification notification);
  std::vector<LocalNotification> scheduledLocalNotifications() const;
  std::vector<LocalNotification> presentedLocalNotifications() const;
  void cancelAllLocalNotifications();
  // Cancels the scheduled ones whose user information equals `userInfo`; answers how many.
  std::size_t cancelLocalNotifications(const Value& userInfo);
  // The user-notification types asked for (badge 1, sound 2, alert 4).
  void registerUserNotificationSettings(int types);
  int userNotificationTypes() const;

  // The status bar: 20 points high at the top unless hidden.
  static constexpr double kStatusBarHeight = 20;
  bool isStatusBarHidden() const;
  // Posts the status-bar frame notification when the bar shows or hides (main thread).
  void setStatusBarHidden(bool hidden, bool animated = false);
  // 0 default (dark text), 1 light content.
  int statusBarStyle() const;
  void setStatusBarStyle(int style, bool animated = false);
  StatusBarOrientation statusBarOrientation() const;
  void setStatusBarOrientation(StatusBarOrientation orientation);
  bool isNetworkActivityIndicatorVisible() const;
  void setNetworkActivityIndicatorVisible(bool visible);

 private:
  struct Fields {
    State state = State::Active;
    long long badge = 0;
    std::set<std::string> schemes{"http", "https", "tel", "sms", "mailto"};
    std::vector<std::string> opened;
    std::map<std::string, std::string> installed;
    bool registered = false;
    int remoteTypes = 0;
    bool idleTimerDisabled = false;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> presented;
    int userNotificationTypes = 0;
    bool statusBarHidden = false;
    int statusBarStyle = 0;
    StatusBarOrientation orientation = StatusBarOrientation::Portrait;
    bool networkActivity = false;
    bool terminated = false;
  };
  Guarded<Fields> fields_;
};

}  // namespace plat
