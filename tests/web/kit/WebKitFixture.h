#pragma once
// Bridge web views over a temporary sandbox whose bundle holds the shipped web kit scripts and
// the test's own pages; trusted hosts are "trusted.example"; every process-wide registry of the
// web kit starts empty and is emptied again at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/ZXULog.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/Bundle.h"
#include "platform/web/ScriptContext.h"
#include "support/LogCapture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "web/kit/KQPDefJsBridge.h"
#include "web/kit/KQPJSExport.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPJsInterfaceWrapper.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPUIWebView.h"
#include "web/kit/KQPWebKitHelper.h"
#include "web/kit/KQPWebKitURLProtocol.h"
#include "web/kit/KQPWebTrust.h"
#include "web/kit/KQPWebViewContainer.h"

// A module for the tests: "echo" answers at once; the others answer through the context.
inline const KQPJSProtocol EchoProtocol{
    "EchoProtocol",
    {"echo:param:", "later:param:", "twice:param:", "stream:param:", "declaredOnly:param:"},
    {},
    {}};

class EchoModule : public KQPJSExport {
 public:
  std::string className() const override { return "EchoModule"; }
  std::string adoptingClassName() const override { return "EchoModule"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&EchoProtocol}; }
  static const plat::SelectorTable& classSelectors() {
    static const auto table =
        plat::SelectorTable::of<EchoModule>(nullptr, {
                                                         {"echo:param:", &EchoModule::echo},
                                                         {"later:param:", &EchoModule::later},
                                                         {"twice:param:", &EchoModule::twice},
                                                         {"stream:param:", &EchoModule::stream},
                                                     });
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  plat::Value echo(const plat::Value& caller, const plat::Value& param) {
    plat::Value answer = plat::Value::dictionary({{"echo", param}});
    if (tag) answer.set("tag", tag);
    return caller.as<KQPNativeContext>()->handleSuccessResult(answer);
  }
  plat::Value later(const plat::Value& caller, const plat::Value& param) {
    caller.as<KQPNativeContext>()->success(param);
    return {};
  }
  plat::Value twice(const plat::Value& caller, const plat::Value&) {
    const auto context = caller.as<KQPNativeContext>();
    secondCompletionAccepted = context->success(plat::Value::dictionary({{"n", 1}}));
    secondCompletionAccepted = context->success(plat::Value::dictionary({{"n", 2}}));
    context->callListener(plat::Value::dictionary({{"after", true}}));
    return {};
  }
  plat::Value stream(const plat::Value& caller, const plat::Value&) {
    const auto context = caller.as<KQPNativeContext>();
    for (int i = 1; i <= 3; ++i)
      context->callListener(plat::Value::dictionary({{"i", i}}));
    context->success(std::string("done"));
    return {};
  }
  bool secondCompletionAccepted = true;
  int tag = 0;  // answered by echo when set, to tell modules apart
};

inline std::shared_ptr<EchoModule> taggedEcho(int tag) {
  auto module = std::make_shared<EchoModule>();
  module->tag = tag;
  return module;
}

// Inherits the adoption of its base only.
class InheritingModule : public EchoModule {
 public:
  std::string className() const override { return "InheritingModule"; }
};

class RefusingAccess : public KQPJSAccessControlProtocol {
 public:
  bool allowAccessWithEntry(const std::string& entry, const std::string& method,
                            const std::string&) override {
    asked.push_back(entry + "." + method);
    return false;
  }
  std::vector<std::string> asked;
};

class WebKitTest : public ::testing::Test {
 protected:
  WebKitTest() {
    const std::filesystem::path shipped = plat::Bundle::main().resourcePath();
    plat::Bundle::main().setResourcePath(bundle());
    std::filesystem::create_directories(bundle());
    std::filesystem::copy(shipped / "KQPWebKitBundle.bundle",
                          std::filesystem::path(bundle()) / "KQPWebKitBundle.bundle",
                          std::filesystem::copy_options::recursive);
    resetWebKit();
    KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.example"});
  }
  ~WebKitTest() override {
    plat::RunLoop::runUntilIdle();
    if (loggingEverything_) ZXULog::stop();
    resetWebKit();
    KQPWebTrust::setTrustedHosts(std::nullopt);
  }
  static void resetWebKit() {
    KQPWebKitHelper::resetCaches();
    KQPWebKitURLProtocol::resetScriptData();
    KQPWebViewContainer::resetInjectionBridges();
    KQPUIWebView::resetClassContexts();
    KQPJsEventCenterManager::sharedManager().reset();
  }

  // Lets debug and verbose lines through for the rest of the test.
  void logEverything() {
    ZXULog::stop();
    std::ofstream(ZXULog::logPath()) << R"({"log_level": 7})";
    ZXULog::parseLogLevel();
    loggingEverything_ = true;
  }

  std::string bundle() const { return sandbox.path("bundle"); }
  // A page of the app's own, under the bundle.
  std::string bundledPage(const std::string& name, const std::string& html) const {
    const auto path = std::filesystem::path(bundle()) / name;
    std::ofstream(path) << html;
    return "file://" + path.string();
  }

  template <class Condition>
  void waitFor(Condition done) {
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      return done();
    }));
  }

  static std::shared_ptr<KQPUIWebView> webViewOf(const std::shared_ptr<KQPWebViewContainer>& container) {
    return std::dynamic_pointer_cast<KQPUIWebView>(container->getWebview());
  }
  // Loads the page (a file address, or a text shown at `url`) and waits for its finish.
  void show(const std::shared_ptr<KQPUIWebView>& webView, const std::string& url,
            const std::string& html = {}) {
    if (html.empty()) {
      webView->loadRequest(plat::URLRequest(url));
    } else {
      webView->loadHTMLString(html, url);
    }
    waitFor([&] { return !webView->isLoading(); });
  }
  static std::string eval(const std::shared_ptr<plat::WebView>& webView, const std::string& script) {
    return webView->stringByEvaluatingJavaScriptFromString(script);
  }

  TempSandbox sandbox;
  LogCapture logs;
  bool loggingEverything_ = false;
};
