/*
 * Keeps the application's state in one guarded record and announces certain changes on the default
 * notification centre. Getters copy a field out under the lock, and setters or small lambdas
 * change it there, so no caller holds a reference into the record. Methods that both change the
 * record and post do so after the locked step has returned, which leaves observers free to call
 * back into this object. Opening an address only logs it and tests its scheme against the allowed
 * set. The shared instance sits behind its own mutex and can be replaced by resetShared.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/base/ResetRegistry.h"
#include "platform/base/ShareableLink.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

namespace {

std::mutex sharedMutex;
// Callers hold sharedMutex, because resetShared replaces the pointer; static initialisation alone
// would protect only the first creation.
std::unique_ptr<Application>& sharedSlot() {
  static std::unique_ptr<Application> app = std::make_unique<Application>();
  return app;
}

std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  const bool valid = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
  if (!valid) return {};
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

}  // namespace

Application& Application::shared() {
  std::lock_guard lock(sharedMutex);
  plat::ResetRegistry::addOnce<&plat::Application::resetShared>();
  return *sharedSlot();
}

// Destroys the previous object, so a reference from an earlier shared() must not be used
// afterwards; fetch it again.
void Application::resetShared() {
  std::lock_guard lock(sharedMutex);
  sharedSlot() = std::make_unique<Application>();
}

Application::State Application::state() const {
  return fields_.get(&Fields::state);
}

// Stores the state silently; moveToState is the one that also posts the transition.
void Application::setState(State state) {
  fields_.set(&Fields::state, state);
}

long long Application::applicationIconBadgeNumber() const {
  return fields_.get(&Fields::badge);
}

void Application::setApplicationIconBadgeNumber(long long n) {
  fields_.set(&Fields::badge, n);
}

bool Application::canOpenURL(const std::string& url) const {
  const std::string scheme = schemeOf(url);
  return !scheme.empty() && fields_.with([&](const Fields& f) { return f.schemes.count(scheme) > 0; });
}

void Application::setCanOpenScheme(const std::string& scheme, bool canOpen) {
  std::string lower = scheme;
  // Lower-cased to match schemeOf: a scheme stored as "MyApp" would never equal the looked-up
  // "myapp".
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  fields_.with([&](Fields& f) {
    if (canOpen) {
      f.schemes.insert(lower);
    } else {
      f.schemes.erase(lower);
    }
  });
}

bool Application::openURL(const std::string& url) {
  // The address leaves for another app (the browser, a mail or message app, another app's
  // scheme): it goes without what signs someone in, whoever asks.
  std::string leaving = shareableLink(url);
  // Tested before the string is moved into the log below. The test sees the address as it leaves,
  // not as it was passed in, and a false answer does not keep it out of the log.
  const bool ok = canOpenURL(leaving);
  fields_.with([&](Fields& f) { f.opened.push_back(std::move(leaving)); });
  return ok;
}

// Logs the address exactly as given, without passing it through shareableLink.
bool Application::openURLHandingOverSession(const std::string& url) {
  const bool ok = canOpenURL(url);
  fields_.with([&](Fields& f) { f.opened.push_back(url); });
  return ok;
}

std::vector<std::string> Application::openedURLs() const {
  return fields_.get(&Fields::opened);
}

std::optional<std::string> Application::installedApplicationVersion(
    const std::string& bundleIdentifier) const {
  return fields_.with([&](const Fields& f) -> std::optional<std::string> {
    const auto found = f.installed.find(bundleIdentifier);
    if (found == f.installed.end()) return std::nullopt;
    return found->second;
  });
}

void Application::setInstalledApplication(const std::string& bundleIdentifier, std::string shortVersion) {
  // insert_or_assign replaces the version of an app already present; a plain insert would keep the
  // old one.
  fields_.with([&](Fields& f) { f.installed.insert_or_assign(bundleIdentifier, std::move(shortVersion)); });
}

void Application::removeInstalledApplication(const std::string& bundleIdentifier) {
  fields_.with([&](Fields& f) { f.installed.erase(bundleIdentifier); });
}

void Application::registerForRemoteNotifications(int types) {
  // A later call replaces the types instead of adding to them: 1 followed by 2 leaves 2.
  fields_.with([&](Fields& f) {
    f.registered = true;
    f.remoteTypes = types;
  });
}

bool Application::isRegisteredForRemoteNotifications() const {
  return fields_.get(&Fields::registered);
}

int Application::remoteNotificationTypes() const {
  return fields_.get(&Fields::remoteTypes);
}

bool Application::idleTimerDisabled() const {
  return fields_.get(&Fields::idleTimerDisabled);
}

void Application::setIdleTimerDisabled(bool disabled) {
  fields_.set(&Fields::idleTimerDisabled, disabled);
}

}  // namespace plat

// ---- state, local notifications, status bar

namespace plat {

void Application::moveToState(State next) {
  // Reading the old state and storing the new one in a single locked step means two concurrent
  // moves cannot both start from the same old state and post its departure twice.
  const State from = fields_.with([&](Fields& f) { return std::exchange(f.state, next); });
  if (from == next) return;
  auto center = NotificationCenter::defaultCenter();
  // Departures are posted before arrivals. Active to Background posts will-resign-active, then
  // did-enter-background; Background to Active posts will-enter-foreground, then
  // did-become-active; Background to Inactive posts only will-enter-foreground.
  if (from == State::Active) center->post(kApplicationWillResignActiveNotification);
  if (from == State::Background) center->post(kApplicationWillEnterForegroundNotification);
  if (next == State::Background) center->post(kApplicationDidEnterBackgroundNotification);
  if (next == State::Active) center->post(kApplicationDidBecomeActiveNotification);
}

void Application::simulateMemoryWarning() {
  NotificationCenter::defaultCenter()->post(kApplicationDidReceiveMemoryWarningNotification);
}

void Application::willTerminate() {
  // exchange returns the old flag, so just the first of several callers, even on different
  // threads, finds it false and posts.
  const bool first = fields_.with([](Fields& f) { return !std::exchange(f.terminated, true); });
  if (first) NotificationCenter::defaultCenter()->post(kApplicationWillTerminateNotification);
}

void Application::clockDidJump() {
  const auto center = NotificationCenter::defaultCenter();
  center->post(kApplicationSignificantTimeChangeNotification);
  center->post(kSystemClockDidChangeNotification);
}

void Application::scheduleLocalNotification(LocalNotification notification) {
  fields_.with([&](Fields& f) { f.scheduled.push_back(std::move(notification)); });
}

void Application::presentLocalNotificationNow(LocalNotification notification) {
  fields_.with([&](Fields& f) { f.presented.push_back(std::move(notification)); });
}

std::vector<LocalNotification> Application::scheduledLocalNotifications() const {
  return fields_.get(&Fields::scheduled);
}

std::vector<LocalNotification> Application::presentedLocalNotifications() const {
  return fields_.get(&Fields::presented);
}

void Application::cancelAllLocalNotifications() {
  fields_.with([](Fields& f) { f.scheduled.clear(); });
}

// Removes every scheduled match, duplicates included, and returns 0 when there is none.
// Notifications already presented stay in their own list.
std::size_t Application::cancelLocalNotifications(const Value& userInfo) {
  return fields_.with([&](Fields& f) {
    return std::erase_if(f.scheduled, [&](const LocalNotification& n) { return n.userInfo == userInfo; });
  });
}

void Application::registerUserNotificationSettings(int types) {
  fields_.set(&Fields::userNotificationTypes, types);
}

int Application::userNotificationTypes() const {
  return fields_.get(&Fields::userNotificationTypes);
}

bool Application::isStatusBarHidden() const {
  return fields_.get(&Fields::statusBarHidden);
}

void Application::setStatusBarHidden(bool hidden, bool) {
  // The old value is read before the write so that setting the same value again posts nothing.
  // Read and write are separate locked steps, so this comparison relies on the main-thread rule.
  const bool was = fields_.get(&Fields::statusBarHidden);
  fields_.set(&Fields::statusBarHidden, hidden);
  if (was != hidden)
    NotificationCenter::defaultCenter()->post(kApplicationDidChangeStatusBarFrameNotification);
}

int Application::statusBarStyle() const {
  return fields_.get(&Fields::statusBarStyle);
}

void Application::setStatusBarStyle(int style, bool) {
  fields_.set(&Fields::statusBarStyle, style);
}

StatusBarOrientation Application::statusBarOrientation() const {
  return fields_.get(&Fields::orientation);
}

void Application::setStatusBarOrientation(StatusBarOrientation orientation) {
  fields_.set(&Fields::orientation, orientation);
}

bool Application::isNetworkActivityIndicatorVisible() const {
  return fields_.get(&Fields::networkActivity);
}

void Application::setNetworkActivityIndicatorVisible(bool visible) {
  fields_.set(&Fields::networkActivity, visible);
}

}  // namespace plat
