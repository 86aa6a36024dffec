#pragma once
// A page as the page-script modules see it: its address (which decides whether it is trusted)
// and the answers delivered to it, and asynchronous call contexts on it.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPNativeContext.h"

class AnswerPage : public KQPWebViewProtocol {
 public:
  struct Answer {
    std::string function;  // the bridge script's success, fail or listener callback
    plat::Value value;
  };

  explicit AnswerPage(std::string url) : url_(std::move(url)) {}

  void setDelegateViews(std::weak_ptr<plat::WebViewDelegate>) override {}
  void loadRequestFromString(const std::string&) override {}
  void evaluateJavaScript(const std::string& script,
                          std::function<void(const std::string&, const plat::Error&)>) override {
    record(script);
  }
  std::string evaluateScript(const std::string& script) override {
    record(script);
    return "";
  }
  void registerContext(const std::shared_ptr<plat::Object>&, const std::string&) override {}
  std::shared_ptr<plat::ScriptContext> currentJSContent() override { return nullptr; }
  std::string getCachedUrl() override { return url_; }
  std::shared_ptr<plat::View> view() override { return nullptr; }

  // An asynchronous call's context on this page.
  std::shared_ptr<KQPNativeContext> context(
      const std::shared_ptr<AnswerPage>& self,
      const std::shared_ptr<plat::ViewController>& controller = nullptr) {
    auto context = KQPNativeContext::nativeContextWithWithViewController(controller, "cb_1", self);
    context->setIsAsync(true);
    return context;
  }

  std::vector<Answer> answers;

 private:
  // "<function>('<id>','<escaped JSON>');"
  void record(const std::string& script) {
    const auto open = script.find('(');
    const auto start = script.find("','");
    const auto end = script.rfind("');");
    if (open == std::string::npos || start == std::string::npos || end == std::string::npos) return;
    std::string text;
    const std::string escaped = script.substr(start + 3, end - start - 3);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
      if (escaped[i] == '\\' && i + 1 < escaped.size()) {
        const char next = escaped[++i];
        text += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
      } else {
        text += escaped[i];
      }
    }
    answers.push_back({script.substr(0, open), plat::Value::fromJSON(text)});
  }

  std::string url_;
};
