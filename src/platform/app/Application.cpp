#include "platform/app/Application.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/notify/NotificationCenter.h"

namespace plat {

namespace {

std::mutex sharedMutex;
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
  return *sharedSlot();
}

void Application::resetShared() {
  std::lock_guard lock(sharedMutex);
  sharedSlot() = std::make_unique<Application>();
}

Application::State Application::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void Application::setState(State state) {
  std::lock_guard lock(mutex_);
  state_ = state;
}

long long Application::applicationIconBadgeNumber() const {
  std::lock_guard lock(mutex_);
  return badge_;
}

void Application::setApplicationIconBadgeNumber(long long n) {
  std::lock_guard lock(mutex_);
  badge_ = n;
}

bool Application::canOpenURL(const std::string& url) const {
  const std::string scheme = schemeOf(url);
  std::lock_guard lock(mutex_);
  return !scheme.empty() && schemes_.count(scheme) > 0;
}

void Application::setCanOpenScheme(const std::string& scheme, bool canOpen) {
  std::string lower = scheme;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::lock_guard lock(mutex_);
  if (canOpen) {
    schemes_.insert(lower);
  } else {
    schemes_.erase(lower);
  }
}

bool Application::openURL(const std::string& url) {
  const bool ok = canOpenURL(url);
  std::lock_guard lock(mutex_);
  opened_.push_back(url);
  return ok;
}

std::vector<std::string> Application::openedURLs() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

void Application::registerForRemoteNotifications(int types) {
  std::lock_guard lock(mutex_);
  registered_ = true;
  remoteTypes_ = types;
}

bool Application::isRegisteredForRemoteNotifications() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

int Application::remoteNotificationTypes() const {
  std::lock_guard lock(mutex_);
  return remoteTypes_;
}

bool Application::idleTimerDisabled() const {
  std::lock_guard lock(mutex_);
  return idleTimerDisabled_;
}

void Application::setIdleTimerDisabled(bool disabled) {
  std::lock_guard lock(mutex_);
  idleTimerDisabled_ = disabled;
}

}  // namespace plat

// ---- state, local notifications, status bar

namespace plat {

void Application::moveToState(State next) {
  State from;
  {
    std::lock_guard lock(mutex_);
    from = state_;
    state_ = next;
  }
  if (from == next) return;
  auto center = NotificationCenter::defaultCenter();
  if (from == State::Active) center->post(kApplicationWillResignActiveNotification);
  if (from == State::Background) center->post(kApplicationWillEnterForegroundNotification);
  if (next == State::Background) center->post(kApplicationDidEnterBackgroundNotification);
  if (next == State::Active) center->post(kApplicationDidBecomeActiveNotification);
}

void Application::simulateMemoryWarning() {
  NotificationCenter::defaultCenter()->post(kApplicationDidReceiveMemoryWarningNotification);
}

void Application::scheduleLocalNotification(LocalNotification notification) {
  std::lock_guard lock(mutex_);
  scheduled_.push_back(std::move(notification));
}

void Application::presentLocalNotificationNow(LocalNotification notification) {
  std::lock_guard lock(mutex_);
  presented_.push_back(std::move(notification));
}

std::vector<LocalNotification> Application::scheduledLocalNotifications() const {
  std::lock_guard lock(mutex_);
  return scheduled_;
}

std::vector<LocalNotification> Application::presentedLocalNotifications() const {
  std::lock_guard lock(mutex_);
  return presented_;
}

void Application::cancelAllLocalNotifications() {
  std::lock_guard lock(mutex_);
  scheduled_.clear();
}

std::size_t Application::cancelLocalNotifications(const Value& userInfo) {
  std::lock_guard lock(mutex_);
  const auto before = scheduled_.size();
  scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                  [&](const LocalNotification& n) { return n.userInfo == userInfo; }),
                   scheduled_.end());
  return before - scheduled_.size();
}

void Application::registerUserNotificationSettings(int types) {
  std::lock_guard lock(mutex_);
  userNotificationTypes_ = types;
}

int Application::userNotificationTypes() const {
  std::lock_guard lock(mutex_);
  return userNotificationTypes_;
}

bool Application::isStatusBarHidden() const {
  std::lock_guard lock(mutex_);
  return statusBarHidden_;
}

void Application::setStatusBarHidden(bool hidden, bool) {
  std::lock_guard lock(mutex_);
  statusBarHidden_ = hidden;
}

int Application::statusBarStyle() const {
  std::lock_guard lock(mutex_);
  return statusBarStyle_;
}

void Application::setStatusBarStyle(int style, bool) {
  std::lock_guard lock(mutex_);
  statusBarStyle_ = style;
}

StatusBarOrientation Application::statusBarOrientation() const {
  std::lock_guard lock(mutex_);
  return orientation_;
}

void Application::setStatusBarOrientation(StatusBarOrientation orientation) {
  std::lock_guard lock(mutex_);
  orientation_ = orientation;
}

bool Application::isNetworkActivityIndicatorVisible() const {
  std::lock_guard lock(mutex_);
  return networkActivity_;
}

void Application::setNetworkActivityIndicatorVisible(bool visible) {
  std::lock_guard lock(mutex_);
  networkActivity_ = visible;
}

}  // namespace plat
