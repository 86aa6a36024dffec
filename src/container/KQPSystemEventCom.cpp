/*
 * Turns application callbacks and login changes into events that are sent synchronously to the
 * registered handlers. Each setApplication method hands its selector text and arguments to fire(),
 * which derives the event name, packs the arguments into one array and triggers the event. The two
 * URL methods reduce the handlers' answers to one bool, and the other methods discard them. Login
 * and logout bypass fire() and pass the caller and parameters through unchanged.
 */
#include "container/KQPSystemEventCom.h"

#include "container/KQPComponentManager.h"

std::string KQPSystemEventCom::realMethodWithSelector(const std::string& selector) {
  static const std::string from = "setApplication";
  static const std::string to = "application";
  std::string name = selector;
  // Replaces every occurrence and resumes behind the inserted text: "setApplicationWillTerminate:"
  // becomes "applicationWillTerminate:". The colons stay, so a handler must be registered with
  // them.
  for (auto at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
    name.replace(at, from.size(), to);
  return name;
}

bool KQPSystemEventCom::boolReturnFromArray(const plat::Value& answers) {
  // Null means that no handler answered. Without this test the loop below would leave true for an
  // empty array, and an unhandled URL would count as handled.
  if (!answers.isArray() || answers.empty()) return false;
  bool result = true;
  for (const auto& answer : answers.arrayItems())
    result = result && answer.boolValue();
  return result;
}

plat::Value KQPSystemEventCom::fire(const std::string& selector, plat::Value::Array arguments) {
  const std::string eventName = realMethodWithSelector(selector);
  if (eventName.empty()) return {};
  plat::Value param = plat::Value::dictionary();
  // Handlers find the arguments by position, so the order in each call below is part of the
  // event's contract.
  param.set(KQPUIApplicationParamKey, plat::Value(std::move(arguments)));
  return triggerEventSync(plat::Value(), eventName, param);
}

void KQPSystemEventCom::setApplicationWillResignActive(const plat::Value& application) {
  // The selector text alone decides the event name, here "applicationWillResignActive:"; renaming
  // the method changes nothing for handlers, but editing the text does.
  fire("setApplicationWillResignActive:", {application});
}
void KQPSystemEventCom::setApplicationDidBecomeActive(const plat::Value& application) {
  fire("setApplicationDidBecomeActive:", {application});
}
void KQPSystemEventCom::setApplicationWillEnterForeground(const plat::Value& application) {
  fire("setApplicationWillEnterForeground:", {application});
}
void KQPSystemEventCom::setApplicationWillTerminate(const plat::Value& application) {
  fire("setApplicationWillTerminate:", {application});
}
void KQPSystemEventCom::setApplicationDidEnterBackground(const plat::Value& application) {
  fire("setApplicationDidEnterBackground:", {application});
}
void KQPSystemEventCom::setApplicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const plat::Value& application, const plat::Value& deviceToken) {
  // The array follows the selector's parts: the application at index 0, the device token at index
  // 1.
  fire("setApplication:didRegisterForRemoteNotificationsWithDeviceToken:", {application, deviceToken});
}
void KQPSystemEventCom::setApplicationDidFailToRegisterForRemoteNotificationsWithError(
    const plat::Value& application, const plat::Value& error) {
  fire("setApplication:didFailToRegisterForRemoteNotificationsWithError:", {application, error});
}
void KQPSystemEventCom::setApplicationDidRegisterUserNotificationSettings(const plat::Value& application,
                                                                          const plat::Value& settings) {
  fire("setApplication:didRegisterUserNotificationSettings:", {application, settings});
}
void KQPSystemEventCom::setApplicationDidReceiveRemoteNotification(const plat::Value& application,
                                                                   const plat::Value& userInfo) {
  fire("setApplication:didReceiveRemoteNotification:", {application, userInfo});
}
void KQPSystemEventCom::setApplicationDidReceiveLocalNotification(const plat::Value& application,
                                                                  const plat::Value& notification) {
  fire("setApplication:didReceiveLocalNotification:", {application, notification});
}
void KQPSystemEventCom::setApplicationDidReceiveMemoryWarning(const plat::Value& application) {
  fire("setApplicationDidReceiveMemoryWarning:", {application});
}
bool KQPSystemEventCom::setApplicationOpenURL(const plat::Value& application, const plat::Value& url,
                                              const plat::Value& sourceApplication,
                                              const plat::Value& annotation) {
  // True needs at least one handler, and a single refusal among several makes the result false.
  return boolReturnFromArray(fire("setApplication:openURL:sourceApplication:annotation:",
                                  {application, url, sourceApplication, annotation}));
}
bool KQPSystemEventCom::setApplicationHandleOpenURL(const plat::Value& application, const plat::Value& url) {
  return boolReturnFromArray(fire("setApplication:handleOpenURL:", {application, url}));
}

void KQPSystemEventCom::sentLoginEvent(const plat::Value& caller, const plat::Value& param) {
  // The parameters are not wrapped under KQPUIApplicationParamKey as in fire(), so handlers read
  // them directly, and they also get the real caller instead of null.
  triggerEventSync(caller, KEY_ADAPTER_LONIN_EVENT, param);
}

void KQPSystemEventCom::sentLogoutEvent(const plat::Value& caller, const plat::Value& param) {
  triggerEventSync(caller, KEY_ADAPTER_LONIN_OUT_EVENT, param);
}
