#pragma once
// The application delegate: prepares the process at launch (status bar, reachability, icon
// badge, uncaught-exception logging), starts the container, shows the launch page in the window
// and registers for push notifications; afterwards it hands every platform callback to the
// system-event component, which makes it an "application" event for the components. Every
// callback runs on the main thread.

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ZXUNotificationController.h"
#include "platform/base/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Window.h"

class KQPSystemEventCom;

class AppDelegate : public plat::Responder,
                    public plat::ApplicationDelegate,
                    public ZXUNotificationObserving {
 public:
  static constexpr const char* kApnsTokenKey = "GLOBAL_APNS_TOKEN";
  static constexpr const char* kRemoteNotificationEvent = "app_register_remote_notification";
  static constexpr int kNotificationTypes = 7;  // badge, sound and alert

  AppDelegate() = default;
  ~AppDelegate() override;

  // Platform callbacks; `application` is the application object.
  bool applicationDidFinishLaunchingWithOptions(const plat::Value& application,
                                                const plat::Value& launchOptions);
  void applicationWillResignActive(const plat::Value& application);
  void applicationDidBecomeActive(const plat::Value& application);
  void applicationWillEnterForeground(const plat::Value& application);
  void applicationWillTerminate(const plat::Value& application);
  void applicationDidEnterBackground(const plat::Value& application);
  // `deviceToken` holds the token's bytes.
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const plat::Value& application,
                                                                   const plat::Value& deviceToken);
  void applicationDidFailToRegisterForRemoteNotificationsWithError(const plat::Value& application,
                                                                   const plat::Value& error);
  void applicationDidRegisterUserNotificationSettings(const plat::Value& application,
                                                      const plat::Value& settings);
  void applicationDidReceiveRemoteNotification(const plat::Value& application, const plat::Value& userInfo);
  void applicationDidReceiveLocalNotification(const plat::Value& application,
                                              const plat::Value& notification);
  void applicationDidReceiveMemoryWarning(const plat::Value& application);
  bool applicationHandleOpenURL(const plat::Value& application, const plat::Value& url);
  bool applicationOpenURL(const plat::Value& application, const plat::Value& url,
                          const plat::Value& sourceApplication, const plat::Value& annotation);

  // The second half of launch: container, window, launch page, notification registration.
  void initSingletonObjsAndShowLoginView();
  std::shared_ptr<plat::Window> getCurrentWindow() const { return window_; }
  std::shared_ptr<plat::Window> window() const override { return window_; }
  void setWindow(std::shared_ptr<plat::Window> window) { window_ = std::move(window); }
  bool isBackground() const { return isBackground_; }
  void setIsBackground(bool background) { isBackground_ = background; }
  unsigned long long iBadgeNumber() const { return iBadgeNumber_; }
  std::shared_ptr<KQPSystemEventCom> systemEventComponent() const { return systemEventComponent_.lock(); }
  // The handler that was installed before launch.
  std::terminate_handler uncaughtExceptionHandler() const { return uncaughtExceptionHandler_; }

  // The platform's description of data ("<0a1b2c3d 4e5f>": groups of four bytes in hex).
  static std::string dataDescription(const plat::Data& data);
  // The logged text of an uncaught exception.
  static std::string uncaughtExceptionText(const std::string& name, const std::string& reason,
                                           const std::vector<std::string>& callStack);
  // The process-wide handler: logs the exception that ends the process, then aborts.
  static void UncaughtExceptionHandler();

 private:
  std::terminate_handler uncaughtExceptionHandler_ = nullptr;
  std::atomic<unsigned long long> iBadgeNumber_{0};
  std::weak_ptr<KQPSystemEventCom> systemEventComponent_;
  std::atomic<bool> isBackground_{false};
  std::shared_ptr<plat::Window> window_;
};
