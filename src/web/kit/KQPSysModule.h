#pragma once
// The system module "sys", built into every bridge: toast shows the message as a banner in the
// calling page's controller.

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

// toast
extern const KQPJSProtocol KQPSysModuleJsInterface;

class KQPSysModule : public KQPJSExport {
 public:
  static constexpr const char* kName = "sys";  // KQPSysModuleName
  static constexpr double kBannerSeconds = 2;

  std::string className() const override { return "KQPSysModule"; }
  std::string adoptingClassName() const override { return "KQPSysModule"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&KQPSysModuleJsInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  plat::Value toast(const plat::Value& context, const plat::Value& param);
};
