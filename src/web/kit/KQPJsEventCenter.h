#pragma once
// The listeners of one page: event name -> listener scripts in registration order, no two
// equal. Triggering an event evaluates each script with "==param==" replaced by the compact
// JSON text of the parameter. Scripts run on the main thread: a trigger from another thread is
// handed to the main queue. A listener belongs to the document that registered it (the web
// view's document then): it runs only while the web view shows that document, and is dropped
// once that document is gone, never run in the page that came next.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

class KQPWebViewProtocol;
namespace plat {
class ScriptContext;
}

class KQPJsEventCenter : public std::enable_shared_from_this<KQPJsEventCenter> {
 public:
  static constexpr const char* kParamMarker = "==param==";

  static std::shared_ptr<KQPJsEventCenter> jsEventCenterWithWebview(
      const std::shared_ptr<KQPWebViewProtocol>& webView);
  explicit KQPJsEventCenter(const std::shared_ptr<KQPWebViewProtocol>& webView) : webView_(webView) {}

  void registerListener(const std::optional<std::string>& name, const std::optional<std::string>& callback);
  void unRegisterListener(const std::optional<std::string>& name, const std::optional<std::string>& callback);
  void clearAllListener();
  void triggerEvent(const std::optional<std::string>& name, const plat::Value& param);
  // An event of the app: heard only while the page shows a trusted document (see KQPWebTrust),
  // judged when the listeners run.
  void triggerAppEvent(const std::string& name, const plat::Value& param);

  // The listeners of a name; nothing when the name never had a list.
  std::optional<std::vector<std::string>> listeners(const std::string& name) const;
  std::shared_ptr<KQPWebViewProtocol> webView() const { return webView_.lock(); }

 private:
  void evaluate(const std::string& name, const plat::Value& param);
  void evaluateForTrusted(const std::string& name, const plat::Value& param);

  struct Listener {
    std::string script;
    std::weak_ptr<plat::ScriptContext> document;
    bool hasDocument = false;
  };
  // The web view's document now, and whether a listener belongs to it.
  std::shared_ptr<plat::ScriptContext> shownDocument() const;
  static bool belongsTo(const Listener& listener, const std::shared_ptr<plat::ScriptContext>& shown);

  std::weak_ptr<KQPWebViewProtocol> webView_;
  std::map<std::string, std::vector<Listener>> events_;
  mutable std::recursive_mutex lock_;
};

// Every page's event centre, for the app's events. Centres are held weakly: a closed page's
// centre drops out by itself.
class KQPJsEventCenterManager {
 public:
  static KQPJsEventCenterManager& sharedManager();
  void registerEventCenter(const std::shared_ptr<KQPJsEventCenter>& center);
  void unRegisterEventCenter(const std::shared_ptr<KQPJsEventCenter>& center);
  // Passes the event to every live registered centre; pages of untrusted documents hear none.
  void triggerEvent(const std::string& name, const plat::Value& param);
  std::size_t count();
  void reset();  // for tests

 private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<KQPJsEventCenter>> centres_;
};
