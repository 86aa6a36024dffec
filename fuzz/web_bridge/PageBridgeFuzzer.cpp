// Messages a page sends to native code, from a trusted and from an untrusted page. The first byte
// picks the page and the call; the rest, cut at line ends, are the call's texts:
//  - the bridge web views' "iOSInterface": invokeMethod(entry, method, param), triggerEvent,
//    registerListener and unRegisterListener (name, callback), printLog and require, under the
//    access control the app installs (only "sys" for untrusted pages);
//  - the plain web controller's message bridge: the page's data (a text, or the JSON value the
//    text is) handed to the content decorator with the page's address and a reply.
// Asynchronous module calls are left out: they run on the bridge's own threads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"
#include "web/decorators/QYVWebViewContentDecorator.h"
#include "web/kit/KQPDefJsBridge.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPSysModule.h"
#include "web/kit/KQPWebTrust.h"

namespace {

constexpr const char* kTrustedPage = "https://trusted.campus.test/page.html";
constexpr const char* kUntrustedPage = "https://elsewhere.test/page.html";

// The web view a bridge answers for: its address and nothing else (scripts run nowhere).
class PageStandIn : public KQPWebViewProtocol {
 public:
  explicit PageStandIn(std::string url) : url_(std::move(url)) {}
  void setDelegateViews(std::weak_ptr<plat::WebViewDelegate>) override {}
  void loadRequestFromString(const std::string&) override {}
  void evaluateJavaScript(const std::string&,
                          std::function<void(const std::string&, const plat::Error&)> handler) override {
    if (handler) handler("", plat::Error());
  }
  std::string evaluateScript(const std::string&) override { return ""; }
  void registerContext(const std::shared_ptr<plat::Object>&, const std::string&) override {}
  std::shared_ptr<plat::ScriptContext> currentJSContent() override { return nullptr; }
  std::string getCachedUrl() override { return url_; }
  std::shared_ptr<plat::View> view() override { return nullptr; }

 private:
  std::string url_;
};

class ContainerStandIn : public KQPWebViewContainerProtocol {
 public:
  explicit ContainerStandIn(const std::string& url)
      : webView_(std::make_shared<PageStandIn>(url)), events_(std::make_shared<KQPJsEventCenter>(webView_)) {}
  std::shared_ptr<KQPBaseDispatcher> getDispatcher() override { return nullptr; }
  std::shared_ptr<KQPWebViewProtocol> getWebview() override { return webView_; }
  std::shared_ptr<plat::View> getView() override { return nullptr; }
  std::shared_ptr<KQPJsEventCenter> getEventCenter() override { return events_; }
  std::shared_ptr<plat::ViewController> getWebviewController() override { return nullptr; }

 private:
  std::shared_ptr<KQPWebViewProtocol> webView_;
  std::shared_ptr<KQPJsEventCenter> events_;
};

std::vector<std::optional<std::string>> texts(std::string_view rest) {
  std::vector<std::optional<std::string>> out;
  while (out.size() < 4) {
    const std::size_t end = rest.find('\n');
    const std::string_view field = rest.substr(0, end);
    // A lone "~" stands for what the page passed as undefined or null.
    out.push_back(field == "~" ? std::nullopt : std::optional<std::string>(field));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  while (out.size() < 4)
    out.push_back(std::nullopt);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool trustSet = [] {
    KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.campus.test"});
    return true;
  }();
  (void)trustSet;
  const std::uint8_t choice = data[0];
  const std::string url = (choice & 1) ? kTrustedPage : kUntrustedPage;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((choice >> 1) % 8 == 7) {
    const auto decorator = std::make_shared<QYVWebViewContentDecorator>();
    decorator->setJavascript2NativeHandler(
        [](const std::string&, long, const plat::Value& params, long) { (void)params.toJSON(); });
    decorator->setJavascript2NativeCallbackHandler([] { return plat::Value::dictionary({{"ok", true}}); });
    plat::Error error;
    plat::Value message = plat::Value::fromJSON(rest, &error);
    if (error) message = plat::Value(std::string(rest));
    decorator->handleMessage(message, url, [](const plat::Value& reply) { (void)reply.toJSON(); });
    return 0;
  }
  const auto container = std::make_shared<ContainerStandIn>(url);
  const auto bridge =
      KQPDefJsBridge::bridgeWithContainer(container, std::make_shared<KQPTrustedAccessControl>());
  const auto args = texts(rest);
  switch ((choice >> 1) % 8) {
    case 0:
    case 1:
      (void)bridge->invokeMethod(args[0], args[1], args[2]);
      break;
    case 2:
      bridge->registerListener(args[0], args[1]);
      bridge->triggerEvent(args[0], args[2]);
      bridge->unRegisterListener(args[0], args[1]);
      break;
    case 3:
      bridge->triggerEvent(args[0], args[1]);
      break;
    case 4:
      bridge->printLog(args[0]);
      break;
    case 5:
      (void)bridge->require(args[0]);
      break;
    default:
      (void)bridge->invokeMethod(std::string(KQPSysModule::kName), args[0], args[1]);
      break;
  }
  // What the modules left for the main thread (a toast's banner) runs before the next message.
  plat::RunLoop::runUntilIdle();
  return 0;
}
