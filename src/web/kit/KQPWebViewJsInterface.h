#pragma once
// A module that adds plain views to a parent view at the frame a page gives. Defined for pages
// that lay native views over themselves; no entry registers it.

#include <memory>

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

namespace plat {
class View;
}

// openFrame, openWebFrame
extern const KQPJSProtocol KQPWebViewJsBridge;

class KQPWebViewJsInterface : public KQPJSExport {
 public:
  std::string className() const override { return "KQPWebViewJsInterface"; }
  std::string adoptingClassName() const override { return "KQPWebViewJsInterface"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&KQPWebViewJsBridge}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void setParentView(const std::shared_ptr<plat::View>& view) { parentView_ = view; }
  std::shared_ptr<plat::View> parentView() const { return parentView_.lock(); }

  plat::Value openFrame(const plat::Value& context, const plat::Value& param);
  plat::Value openWebFrame(const plat::Value& context, const plat::Value& param);

 private:
  std::weak_ptr<plat::View> parentView_;
};
