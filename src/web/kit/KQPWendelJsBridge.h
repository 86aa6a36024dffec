#pragma once
// The container module "Wendel": open a page, ask whether a component exists, close the
// calling page.

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

// goPage, existComponent, finishCurrentPage
extern const KQPJSProtocol KQPWendelJsInterface;

class KQPWendelJsBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "Wendel";

  std::string className() const override { return "KQPWendelJsBridge"; }
  std::string adoptingClassName() const override { return "KQPWendelJsBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&KQPWendelJsInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  plat::Value goPage(const plat::Value& context, const plat::Value& param);
  plat::Value existComponent(const plat::Value& context, const plat::Value& param);
  plat::Value finishCurrentPage(const plat::Value& context, const plat::Value& param);
};
