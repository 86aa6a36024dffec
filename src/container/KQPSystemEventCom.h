#pragma once
// The container's own component, under "ID_WENDEL_SYSTEM_EVENT_COM": the door through which the
// application delegate hands every platform callback to the components (each becomes a
// synchronous event named after the callback, carrying the argument list under "application"),
// and the sender of the sign-in and sign-out events.

#include <string>

#include "container/KQPComponentBase.h"
#include "platform/base/Value.h"

class KQPSystemEventCom : public KQPComponentBase {
 public:
  void setApplicationWillResignActive(const plat::Value& application);
  void setApplicationDidBecomeActive(const plat::Value& application);
  void setApplicationWillEnterForeground(const plat::Value& application);
  void setApplicationWillTerminate(const plat::Value& application);
  void setApplicationDidEnterBackground(const plat::Value& application);
  void setApplicationDidRegisterForRemoteNotificationsWithDeviceToken(const plat::Value& application,
                                                                      const plat::Value& deviceToken);
  void setApplicationDidFailToRegisterForRemoteNotificationsWithError(const plat::Value& application,
                                                                      const plat::Value& error);
  void setApplicationDidRegisterUserNotificationSettings(const plat::Value& application,
                                                         const plat::Value& settings);
  void setApplicationDidReceiveRemoteNotification(const plat::Value& application,
                                                  const plat::Value& userInfo);
  void setApplicationDidReceiveLocalNotification(const plat::Value& application,
                                                 const plat::Value& notification);
  void setApplicationDidReceiveMemoryWarning(const plat::Value& application);
  bool setApplicationOpenURL(const plat::Value& application, const plat::Value& url,
                             const plat::Value& sourceApplication, const plat::Value& annotation);
  bool setApplicationHandleOpenURL(const plat::Value& application, const plat::Value& url);

  void sentLoginEvent(const plat::Value& caller, const plat::Value& param);
  void sentLogoutEvent(const plat::Value& caller, const plat::Value& param);

  // The event name of an operation's selector: "setApplication" replaced by "application".
  static std::string realMethodWithSelector(const std::string& selector);
  // The answer to the platform: YES only when some component answered and none answered NO.
  static bool boolReturnFromArray(const plat::Value& answers);

 private:
  plat::Value fire(const std::string& selector, plat::Value::Array arguments);
};
