/*
 * Carries commands from a web page to native plug-ins and their results back. A script put into
 * each new script context numbers the callbacks and calls a native export, which queues the
 * command on the main queue. The runtime then finds or builds the service's plug-in and executes
 * the command; the plug-in answers through the command delegate, which calls the page's callback
 * function with the same id. The runtime owns the web view, the delegate and the plug-ins, while
 * the links back to it are weak. Factories must be registered before a command names their
 * service, and webView must run before loadStartPage has any effect.
 */
#include "platform/web/PluginRuntime.h"

#include <cstdio>
#include <filesystem>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Bundle.h"
#include "platform/files/FileNames.h"
#include "platform/net/URL.h"
#include "platform/web/ScriptContext.h"

namespace plat {

namespace {

// The page side of the runtime. Callback ids are made here; the native side only ever hands
// them back.
constexpr const char* kRuntimeScript = R"JS(
(function (g) {
  var callbacks = {};
  var seq = 0;
  g.PluginRuntime = {
    exec: function (success, failure, service, action, args) {
      var id = 'cb' + (++seq);
      if (typeof success === 'function' || typeof failure === 'function')
        callbacks[id] = { success: success, failure: failure };
      if (Object.prototype.toString.call(args) !== '[object Array]') args = [];
      __PluginRuntimeNative.exec(String(service), String(action), args, id);
    },
    callback: function (id, status, message, keep) {
      var entry = callbacks[id];
      if (!entry) return;
      if (!keep) delete callbacks[id];
      if (status === 1 && typeof entry.success === 'function') entry.success(message);
      else if (status === 9 && typeof entry.failure === 'function') entry.failure(message);
    }
  };
})(this);
)JS";

// Checks the form only, "cb" and 1 to 22 digits: "cb7" passes, "cb" and "cb7x" do not. An id of
// the right form that is no longer pending is ignored by the page's own table.
bool isRuntimeCallbackId(const std::string& id) {
  if (id.size() < 3 || id.size() > 24 || id.compare(0, 2, "cb") != 0) return false;
  for (std::size_t i = 2; i < id.size(); ++i)
    if (id[i] < '0' || id[i] > '9') return false;
  return true;
}

// Turns the protected context hook into a function the runtime can set from outside.
class RuntimeWebView : public WebView {
 public:
  std::function<void(ScriptContext&)> onContext;

 protected:
  void didCreateScriptContext(ScriptContext& context) override {
    if (onContext) onContext(context);
  }
};

// The native object behind the page global; holds the runtime weakly.
class RuntimeExport : public ScriptExport {
 public:
  explicit RuntimeExport(std::weak_ptr<PluginRuntime> runtime) : runtime_(std::move(runtime)) {}
  std::vector<std::string> scriptMethodNames() const override { return {"exec"}; }
  Value callScriptMethod(ScriptContext&, const std::string& method, const std::vector<Value>& args) override {
    // The empty value reaches the page as undefined; results travel only through the callback id.
    if (method != "exec" || args.size() < 4) return {};
    // Copied for the queued task, which must not depend on this export still existing when it
    // runs.
    const std::weak_ptr<PluginRuntime> weak = runtime_;
    const std::string service = args[0].stringValue();
    const std::string action = args[1].stringValue();
    // The page can also call the native global directly, so the rule that arguments are an array
    // is kept here too.
    const Value arguments = args[2].isArray() ? args[2] : Value(Value::Array{});
    const std::string callbackId = args[3].stringValue();
    // The command runs after the page's call has returned, as the runtime's command queue does.
    DispatchQueue::main()->async([weak, service, action, arguments, callbackId] {
      // A command still queued when the runtime goes away is dropped here.
      if (auto runtime = weak.lock()) runtime->executePageCommand(service, action, arguments, callbackId);
    });
    return {};
  }

 private:
  std::weak_ptr<PluginRuntime> runtime_;
};

}  // namespace

class PluginRuntime::Delegate : public PluginCommandDelegate {
 public:
  explicit Delegate(std::weak_ptr<WebView> webView) : webView_(std::move(webView)) {}
  std::string evalJs(const std::string& script) override {
    const auto web = webView_.lock();
    return web ? web->stringByEvaluatingJavaScriptFromString(script) : std::string();
  }
  void sendPluginResult(const PluginResult& result, const std::string& callbackId) override {
    const auto web = webView_.lock();
    if (!web || !isRuntimeCallbackId(callbackId)) return;
    // The page script compares the status with 1 and 9, so the enum's numbers and the script must
    // change together. Status 0 calls neither function, but with keepCallback false it still
    // removes the entry.
    web->scriptContext()->callFunction(
        "PluginRuntime.callback", {Value(callbackId), Value(static_cast<int>(result.status)), result.message,
                                   Value(result.keepCallback)});
  }

 private:
  std::weak_ptr<WebView> webView_;
};

void Plugin::execute(const InvokedPluginCommand& command) {
  const auto found = commands_.find(command.methodName);
  if (found == commands_.end()) {
    std::fprintf(stderr, "PluginRuntime: %s has no command \"%s\"\n", command.className.c_str(),
                 command.methodName.c_str());
    return;
  }
  // Runs synchronously and returns nothing; a command answers by sending a result to
  // command.callbackId.
  found->second(command);
}

std::shared_ptr<PluginRuntime> PluginRuntime::create(std::weak_ptr<ViewController> controller) {
  // The constructor is private, which rules out make_shared. The object must be held by a shared
  // pointer because webView calls shared_from_this.
  std::shared_ptr<PluginRuntime> runtime(new PluginRuntime());
  runtime->controller_ = std::move(controller);
  return runtime;
}

PluginRuntime::~PluginRuntime() {
  if (webView_) {
    // Others may still hold the web view, so it can outlive the runtime. The delegate is cleared
    // first so that stopping the load does not report to it.
    webView_->setDelegate({});
    webView_->stopLoading();
  }
}

std::string PluginRuntime::startPageURL() const {
  if (startPage_.empty()) return {};
  if (const auto url = URL::parse(startPage_); url && !url->scheme().empty()) return startPage_;
  // A page name may carry a query or a fragment after the file name.
  const auto cut = startPage_.find_first_of("?#");
  // For "index.html?a=1#top" the cut is 10: the name is "index.html" and the rest "?a=1#top". The
  // lookup needs the bare file name; the rest is put back on the address afterwards.
  const std::string name = startPage_.substr(0, cut);
  const std::string rest = cut == std::string::npos ? "" : startPage_.substr(cut);
  const std::string path = Bundle::main().pathForResource(name, {}, wwwFolderName_);
  if (path.empty()) return {};
  return "file://" + path + rest;
}

bool PluginRuntime::isStartFolderURL(const std::string& url) const {
  // An empty name would make the folder the resource root itself, and every resource would count
  // as a start page.
  if (wwwFolderName_.empty()) return false;
  const auto parsed = URL::parse(url);
  if (!parsed || parsed->scheme() != "file") return false;
  return isInsideFolder(parsed->path(),
                        (std::filesystem::path(Bundle::main().resourcePath()) / wwwFolderName_).string());
}

void PluginRuntime::registerPlugin(const std::string& service, PluginFactory factory) {
  factories_[service] = std::move(factory);
  // Drops the object built by an earlier factory, so the next command for the service builds one
  // from the new factory.
  plugins_.erase(service);
}

std::shared_ptr<Plugin> PluginRuntime::getCommandInstance(const std::string& service) {
  if (const auto found = plugins_.find(service); found != plugins_.end()) return found->second;
  const auto factory = factories_.find(service);
  // An empty std::function would throw when called, so it counts as an unknown service.
  if (factory == factories_.end() || !factory->second) return nullptr;
  auto plugin = factory->second();
  // A null result is not stored, so the factory is asked again at the next command.
  if (!plugin) return nullptr;
  plugin->viewController_ = controller_;
  plugin->webView_ = webView_;
  plugin->commandDelegate_ = delegate_;
  // Stored before pluginInitialize runs, so a lookup of the same service from inside it finds this
  // object instead of building a second. The links above are set first so that it can use them.
  plugins_[service] = plugin;
  plugin->pluginInitialize();
  return plugin;
}

std::shared_ptr<WebView> PluginRuntime::webView(const std::weak_ptr<WebViewDelegate>& delegate) {
  if (!webView_) {
    auto web = std::make_shared<RuntimeWebView>();
    // The web view stores this callback and the runtime owns the web view, so a strong pointer
    // would keep both alive for good.
    const std::weak_ptr<PluginRuntime> weak = shared_from_this();
    web->onContext = [weak](ScriptContext& context) {
      if (auto self = weak.lock()) self->attachRuntime(context);
    };
    // Only the call that makes the view uses the delegate argument; later calls return the
    // existing view unchanged.
    web->setDelegate(delegate);
    web->setAutoresizingMask(kFlexibleSize);
    webView_ = web;
    // Plug-ins hold the delegate weakly; this member keeps it alive.
    delegate_ = std::make_shared<Delegate>(webView_);
  }
  return webView_;
}

void PluginRuntime::attachRuntime(ScriptContext& context) {
  context.setGlobal("__PluginRuntimeNative", std::make_shared<RuntimeExport>(weak_from_this()));
  // Each evaluation starts with an empty callback table and numbers again from "cb1", so ids have
  // meaning only within one document.
  context.evaluate(kRuntimeScript);
}

void PluginRuntime::loadStartPage() {
  const std::string address = startPageURL();
  // With no address, or before webView has made the view, this does nothing.
  if (!address.empty() && webView_) webView_->loadRequest(URLRequest(address));
}

void PluginRuntime::executePageCommand(const std::string& service, const std::string& action,
                                       const Value& arguments, const std::string& callbackId) {
  const auto plugin = getCommandInstance(service);
  if (!plugin) {
    std::fprintf(stderr, "PluginRuntime: no plug-in for the service \"%s\"\n", service.c_str());
    return;
  }
  // The fields are filled by position: the service becomes className and the action methodName,
  // which execute looks up.
  plugin->execute(InvokedPluginCommand{callbackId, service, action, arguments});
}

}  // namespace plat
