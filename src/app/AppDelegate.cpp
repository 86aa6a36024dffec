/*
 * Runs the app's launch sequence and then passes platform callbacks on to the system-event
 * component. Launch installs a terminate handler, brings up the container, keeps a weak reference
 * to that component, puts a window on screen and starts notification registration, which on newer
 * systems finishes in a later callback. A callback that finds the component gone skips the
 * hand-over, and the two URL callbacks then answer false. The badge count, the background flag and
 * the earlier terminate handler live here and change as the callbacks arrive. The helpers at the
 * top build log text that leaves out full tokens and payload values.
 */
#include "app/AppDelegate.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/KQPApplication.h"
#include "app/KQPSessionBridge.h"
#include "container/KQPLog.h"
#include "container/KQPPerformance.h"
#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/base/Shortage.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"

namespace {

// Enough of a token to tell tokens apart in a log, not enough to use it.
std::string shortened(const std::string& token) {
  // A token of eight characters or fewer is masked whole, since a prefix would give all of it
  // away: "abc" becomes "***". For a token made by dataDescription the eight characters kept are
  // its first four bytes.
  return token.size() <= 8 ? std::string(token.size(), '*') : token.substr(0, 8) + "…";
}

// Gives "(a, b)" for the keys a and b, and "()" for an empty dictionary. The text starts as "(",
// so a length above 1 means a key is already in it and a comma is due.
std::string keysOf(const plat::Value& dictionary) {
  std::string keys = "(";
  for (const auto& key : dictionary.keys())
    keys += (keys.size() > 1 ? ", " : "") + key;
  return keys + ")";
}

// Returns at most 64 frames, this function's own among them, or an empty list when the names can't
// be allocated.
std::vector<std::string> callStackSymbols() {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  std::vector<std::string> symbols;
  char** names = ::backtrace_symbols(frames, count);
  if (!names) return symbols;
  for (int i = 0; i < count; ++i)
    symbols.emplace_back(names[i]);
  // backtrace_symbols puts the pointers and their strings in one malloc block, so only the outer
  // pointer is freed, and only after the strings have been copied.
  std::free(names);
  return symbols;
}

}  // namespace

AppDelegate::~AppDelegate() = default;

std::string AppDelegate::dataDescription(const plat::Data& data) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "<";
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The space goes before bytes 4, 8, 12 and so on, never after the last one, so 32 bytes give
    // 64 digits and 7 spaces between the brackets. Empty data gives "<>".
    if (i > 0 && i % 4 == 0) text += ' ';
    text += digits[data[i] >> 4];
    text += digits[data[i] & 0xf];
  }
  return text + ">";
}

std::string AppDelegate::uncaughtExceptionText(const std::string& name, const std::string& reason,
                                               const std::vector<std::string>& callStack) {
  std::string stack;
  // The newline goes before each frame but the first, so the text doesn't end in a blank line.
  for (const auto& frame : callStack)
    stack += (stack.empty() ? "" : "\n") + frame;
  return "\n异常名称：" + name + "\n异常原因：" + reason + "\n异常堆栈信息：\n" + stack;
}

// Runs as the std::terminate handler, so it must not return: it ends in abort. It also runs when
// no exception is active, for example after a direct std::terminate call, and then reports
// "std::terminate" with no reason.
void AppDelegate::UncaughtExceptionHandler() {
  const std::exception_ptr current = std::current_exception();
  const std::exception* error = nullptr;  // kept alive by `current`
  bool unknown = false;
  if (current) {
    // An exception_ptr can't be inspected directly. Rethrowing it is the way to reach the object,
    // and an object not derived from std::exception only sets the unknown flag.
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      error = &e;
    } catch (...) {
      unknown = true;
    }
  }
  // The type's readable name ("std::system_error"), where the platform gives its mangled one.
  int status = -1;
  // The demangled name is a malloc buffer, freed below once both the stderr line and the log text
  // have used it. If demangling fails, the raw type name is printed instead.
  char* const readable =
      error ? abi::__cxa_demangle(typeid(*error).name(), nullptr, nullptr, &status) : nullptr;
  const char* const name = error     ? (status == 0 && readable ? readable : typeid(*error).name())
                           : unknown ? "unknown exception"
                                     : "std::terminate";
  const char* const reason = error ? error->what() : "";
  // Said first, where the person who started the app looks, and before anything that takes
  // memory: an app out of memory ends here too. The debug log is off in a release build.
  const char* const shortage = error ? plat::shortageOf(*error) : nullptr;
  // The separators are printed only with the part they introduce. A std::runtime_error("disk
  // full") without a shortage text gives "std::runtime_error: disk full", and an empty reason
  // leaves the name alone.
  std::fprintf(stderr, "campus: ended by an uncaught exception: %s%s%s%s%s%s\n", name, *reason ? ": " : "",
               reason, shortage ? " (" : "", shortage ? shortage : "", shortage ? ")" : "");
  std::fflush(stderr);
  // Building the log text allocates and may throw again. Catching it here lets the handler still
  // reach free and abort.
  try {
    kqplog::debug(uncaughtExceptionText(name, reason, callStackSymbols()));
  } catch (...) {
    // Nothing more can be said.
  }
  std::free(readable);
  std::abort();
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(const plat::Value&,
                                                           const plat::Value& launchOptions) {
  // Queued on the main queue, so this measurement ends after the launch work already running
  // there, not at this line.
  plat::dispatchMainAsync([] { kqpperf::stopAndRecord("/launch"); });
  kqpperf::start("/finishlaunching");
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::Portrait);

  // The block runs on the main queue and ends with this object.
  notificationController()->observeNotification(
      plat::Reachability::kDidChangeNotification, plat::Value(), [](const plat::Notification& notification) {
        switch (notification.userInfo[plat::Reachability::kStatusKey].integerValue()) {
          case 2:
            kqplog::debug("reachabilityChanged:ReachableViaWiFi");
            break;
          case 1:
            kqplog::debug("reachabilityChanged:kReachableViaWWAN");
            break;
          case 0:
            kqplog::debug("reachabilityChanged:kNotReachable");
            break;
          default:
            kqplog::console("Unkown network status");
        }
      });
  // Started after the observer is in place, so a change reported right at the start of monitoring
  // still reaches it.
  plat::Reachability::shared()->startMonitoring();

  iBadgeNumber_ = 0;
  plat::Application::shared().setApplicationIconBadgeNumber(0);
  // The launch options may carry a push payload or an opened address: only their keys are logged.
  kqplog::debug("启动参数:" + keysOf(launchOptions));

  // The handler returned here is the one to put back in applicationWillTerminate. Installing ours
  // before the next stage means an exception escaping from container or window set-up is reported
  // by it.
  uncaughtExceptionHandler_ = std::set_terminate(&AppDelegate::UncaughtExceptionHandler);
  if (plat::Application::shared().isStatusBarHidden()) plat::Application::shared().setStatusBarHidden(false);

  initSingletonObjsAndShowLoginView();
  return true;
}

// The order matters: the container is initialized before its component is looked up, and the
// window exists before the launch page is requested. The "/finishlaunching" measurement begun by
// the caller ends here.
void AppDelegate::initSingletonObjsAndShowLoginView() {
  qyv_initialUIScreenParam();
  kqpperf::stopAndRecord("/finishlaunching");
  const auto container = KQPWendel::instance();
  container->initialize();
  // A sign-in restored from the last run starts the signed-in features as a new one does.
  KQPSessionBridge::announceSignIn();
  kqpperf::start("/showfirstlaunch");
  // Held weakly, so this object doesn't keep the component alive. If the lookup gives nothing or
  // another type, the pointer stays empty and the callbacks forward nothing.
  systemEventComponent_ = std::dynamic_pointer_cast<KQPSystemEventCom>(
      container->getComponent(KQPWendel::kSystemEventComponentId));

  window_ = std::make_shared<plat::Window>(plat::Screen::main().bounds());
  window_->setBackgroundColor(plat::Color::clearColor());
  container->goLaunchPage();
  window_->makeKeyAndVisible();

  // strtod stops at the second dot, so "10.3.1" reads as 10.3. Text that doesn't start with a
  // number gives 0 and takes the older registration path.
  const double systemVersion =
      std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr);
  const auto application = KQPApplication::sharedApplication();
  // From version 8 on, only the settings are registered here;
  // applicationDidRegisterUserNotificationSettings then asks for remote notifications. Below 8
  // that request is made directly.
  if (systemVersion >= 8) {
    if (application->offersUserNotificationSettings())
      application->registerUserNotificationSettings(kNotificationTypes);
  } else {
    plat::Application::shared().registerForRemoteNotifications(kNotificationTypes);
  }
  kqpperf::stopAndRecord("/showfirstlaunch");
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const plat::Value& application, const plat::Value& deviceToken) {
  std::string token;
  if (const auto* bytes = deviceToken.asData()) {
    token = dataDescription(*bytes);
  } else {
    token = deviceToken.stringValue();
  }
  // Only the brackets go; the spaces between the four-byte groups stay in the stored and announced
  // token.
  std::erase(token, '<');
  std::erase(token, '>');
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(token, kApnsTokenKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  // An empty token is still written to the defaults, replacing an earlier one, but raises no
  // event.
  if (!token.empty()) {
    KQPWendel::instance()->triggerEventAsync(plat::Value(), kRemoteNotificationEvent,
                                             plat::Value::dictionary({{"token", token}}));
  }
  kqplog::debug("Device Token OK:" + shortened(token));
  if (auto component = systemEventComponent())
    component->setApplicationDidRegisterForRemoteNotificationsWithDeviceToken(application, deviceToken);
}

// The token stored by an earlier successful registration is left as it was.
void AppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(const plat::Value& application,
                                                                              const plat::Value& error) {
  kqplog::console("Device Token Error:" + error.description() + " ");
  kqplog::debug("Device Token Error:" + error.description());
  if (auto component = systemEventComponent())
    component->setApplicationDidFailToRegisterForRemoteNotificationsWithError(application, error);
}

void AppDelegate::applicationDidReceiveRemoteNotification(const plat::Value& application,
                                                          const plat::Value& userInfo) {
  // Payload values can be personal (message texts, names): only the keys are logged.
  for (const auto& key : userInfo.keys())
    kqplog::debug("Push消息-key:" + key);
  auto& platform = plat::Application::shared();
  // Any state other than Active counts as background here. Two pushes in that state show 1 and
  // then 2 on the icon; one arriving while active sets both the counter and the icon back to 0.
  if (platform.state() != plat::Application::State::Active) {
    platform.setApplicationIconBadgeNumber(static_cast<long long>(++iBadgeNumber_));
    kqplog::debug("在后台的时候收到通知");
  } else {
    kqplog::debug("在前台的时候收到通知");
    iBadgeNumber_ = 0;
    platform.setApplicationIconBadgeNumber(0);
  }
  if (auto component = systemEventComponent())
    component->setApplicationDidReceiveRemoteNotification(application, userInfo);
}

void AppDelegate::applicationWillResignActive(const plat::Value& application) {
  if (auto component = systemEventComponent()) component->setApplicationWillResignActive(application);
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
}

void AppDelegate::applicationDidBecomeActive(const plat::Value& application) {
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
  if (auto component = systemEventComponent()) component->setApplicationDidBecomeActive(application);
}

void AppDelegate::applicationWillEnterForeground(const plat::Value& application) {
  kqplog::info("进入前台");
  // Cleared before the component is called, while applicationDidEnterBackground sets it after.
  // Unless setIsBackground intervenes, the component therefore reads false from isBackground()
  // during both callbacks.
  isBackground_ = false;
  if (auto component = systemEventComponent()) component->setApplicationWillEnterForeground(application);
}

void AppDelegate::applicationDidEnterBackground(const plat::Value& application) {
  if (auto component = systemEventComponent()) component->setApplicationDidEnterBackground(application);
  isBackground_ = true;
}

void AppDelegate::applicationWillTerminate(const plat::Value& application) {
  if (auto component = systemEventComponent()) component->setApplicationWillTerminate(application);
  kqplog::info("applicationWillTerminate");
  // Put back last, so an exception escaping from the component's own termination work still goes
  // through UncaughtExceptionHandler.
  std::set_terminate(uncaughtExceptionHandler_);
}

void AppDelegate::applicationDidReceiveMemoryWarning(const plat::Value& application) {
  kqplog::debug("applicationDidReceiveMemoryWarning");
  if (auto component = systemEventComponent()) component->setApplicationDidReceiveMemoryWarning(application);
}

void AppDelegate::applicationDidRegisterUserNotificationSettings(const plat::Value& application,
                                                                 const plat::Value& settings) {
  if (auto component = systemEventComponent())
    component->setApplicationDidRegisterUserNotificationSettings(application, settings);
  // The second step of registration on version 8 and later. It runs whatever the settings say and
  // whether or not the component exists.
  plat::Application::shared().registerForRemoteNotifications(kNotificationTypes);
}

void AppDelegate::applicationDidReceiveLocalNotification(const plat::Value& application,
                                                         const plat::Value& notification) {
  if (auto component = systemEventComponent())
    component->setApplicationDidReceiveLocalNotification(application, notification);
}

bool AppDelegate::applicationHandleOpenURL(const plat::Value& application, const plat::Value& url) {
  auto component = systemEventComponent();
  return component ? component->setApplicationHandleOpenURL(application, url) : false;
}

bool AppDelegate::applicationOpenURL(const plat::Value& application, const plat::Value& url,
                                     const plat::Value& sourceApplication, const plat::Value& annotation) {
  auto component = systemEventComponent();
  return component ? component->setApplicationOpenURL(application, url, sourceApplication, annotation)
                   : false;
}
