#pragma once
// The hybrid plug-in runtime, headless: a web controller whose page sends plug-in commands to
// native plug-ins and gets their results back through callback ids.
//
// The page side is the global "PluginRuntime" (present in every document the controller's web
// view shows, before the page's own scripts run):
//
//   PluginRuntime.exec(success, failure, service, action, args)
//
// sends the command `action` to the plug-in registered under `service` with `args` (an array;
// anything else is sent as an empty array). The command runs on the main queue after the page's
// call has returned. A result sent to its callback id calls `success` (status OK) or `failure`
// (status Error) with the result's message; a no-result answer calls neither. Callbacks are
// forgotten after their answer unless the result asks to keep them.
//
// The native side: a web controller owns a PluginRuntime, which makes the web view, loads the
// start page (a page name inside the start-page folder of the app's resources, or a full
// address), makes one plug-in object per service on the first command for it, and offers the
// command delegate (evaluating script text in the page and sending results). Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

namespace plat {

class ScriptContext;

enum class PluginCommandStatus : int { NoResult = 0, OK = 1, Error = 9 };

struct PluginResult {
  PluginCommandStatus status = PluginCommandStatus::NoResult;
  Value message;
  bool keepCallback = false;
  static PluginResult resultWithStatus(PluginCommandStatus status, Value message = {}) {
    return PluginResult{status, std::move(message), false};
  }
};

struct InvokedPluginCommand {
  std::string callbackId;
  std::string className;   // the service name the page addressed
  std::string methodName;  // the action
  Value arguments;         // always an array
  // The argument at the index, null when there is none.
  const Value& argumentAtIndex(std::size_t index) const { return arguments[index]; }
};

class PluginCommandDelegate {
 public:
  virtual ~PluginCommandDelegate() = default;
  // Evaluates the text in the page; its text result.
  virtual std::string evalJs(const std::string& script) = 0;
  // Delivers the result to the page's callbacks of that id. Ids the runtime did not make are
  // dropped.
  virtual void sendPluginResult(const PluginResult& result, const std::string& callbackId) = 0;
};

class PluginRuntime;

class Plugin : public Object {
 public:
  using Command = std::function<void(const InvokedPluginCommand&)>;
  std::string className() const override { return "CDVPlugin"; }

  // The controller that shows the page (nothing once it is gone).
  std::shared_ptr<ViewController> viewController() const { return viewController_.lock(); }
  std::shared_ptr<WebView> webView() const { return webView_.lock(); }
  // Nothing once the runtime is gone.
  std::shared_ptr<PluginCommandDelegate> commandDelegate() const { return commandDelegate_.lock(); }

  // The plug-in's commands by name; a command the plug-in does not have is dropped (logged).
  void registerCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }
  bool hasCommand(const std::string& name) const { return commands_.count(name) > 0; }
  void execute(const InvokedPluginCommand& command);

  // Called once, when the runtime makes the plug-in.
  virtual void pluginInitialize() {}

 private:
  friend class PluginRuntime;
  std::weak_ptr<ViewController> viewController_;
  std::weak_ptr<WebView> webView_;
  std::weak_ptr<PluginCommandDelegate> commandDelegate_;
  std::map<std::string, Command> commands_;
};

// What the runtime's web controller is made of; a controller owns one and forwards to it.
class PluginRuntime : public std::enable_shared_from_this<PluginRuntime> {
 public:
  using PluginFactory = std::function<std::shared_ptr<Plugin>()>;
  static constexpr const char* kPageGlobal = "PluginRuntime";

  // `controller` is the screen that shows the page (held weakly).
  static std::shared_ptr<PluginRuntime> create(std::weak_ptr<ViewController> controller);
  ~PluginRuntime();
  PluginRuntime(const PluginRuntime&) = delete;
  PluginRuntime& operator=(const PluginRuntime&) = delete;

  // The folder of the app's resources the start page is found in, and the start page: a page
  // name inside that folder or a full address.
  const std::string& wwwFolderName() const { return wwwFolderName_; }
  void setWwwFolderName(std::string folder) { wwwFolderName_ = std::move(folder); }
  const std::string& startPage() const { return startPage_; }
  void setStartPage(std::string page) { startPage_ = std::move(page); }
  // The address the start page stands for: a full address as it is, a page name as the file
  // address inside the folder; "" for none (also for a page the folder does not hold).
  std::string startPageURL() const;
  // Whether the address is a page inside the start-page folder of the app's resources.
  bool isStartFolderURL(const std::string& url) const;

  // The configuration's map of service names to plug-ins.
  void registerPlugin(const std::string& service, PluginFactory factory);
  // The object of the service (made on first use); nothing for an unknown service.
  std::shared_ptr<Plugin> getCommandInstance(const std::string& service);

  // The web view, made on first use with `delegate` as its delegate; every document it shows
  // carries the page global.
  std::shared_ptr<WebView> webView(const std::weak_ptr<WebViewDelegate>& delegate);
  std::shared_ptr<WebView> existingWebView() const { return webView_; }
  std::shared_ptr<PluginCommandDelegate> commandDelegate() { return delegate_; }
  // Loads the start page when there is one.
  void loadStartPage();

  // What the page side calls (through the page global).
  void executePageCommand(const std::string& service, const std::string& action, const Value& arguments,
                          const std::string& callbackId);

 private:
  class Delegate;
  PluginRuntime() = default;
  void attachRuntime(ScriptContext& context);

  std::weak_ptr<ViewController> controller_;
  std::string wwwFolderName_ = "www";
  std::string startPage_ = "index.html";
  std::shared_ptr<WebView> webView_;
  std::shared_ptr<PluginCommandDelegate> delegate_;
  std::map<std::string, PluginFactory> factories_;
  std::map<std::string, std::shared_ptr<Plugin>> plugins_;
};

}  // namespace plat
