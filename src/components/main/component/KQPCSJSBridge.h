#pragma once
// The page-script module "cs": "upLoadFileByUUID" uploads a picture "PhotoSelector" answered
// earlier, found by its UUID, to the content service with the entry and session the page gives.

#include <memory>
#include <string>

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

// upLoadFileByUUID
extern const KQPJSProtocol KQPCSJSInterface;

class KQPCSJSBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "cs";

  std::string className() const override { return "KQPCSJSBridge"; }
  std::string adoptingClassName() const override { return "KQPCSJSBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&KQPCSJSInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  plat::Value upLoadFileByUUID(const plat::Value& context, const plat::Value& param);
};
