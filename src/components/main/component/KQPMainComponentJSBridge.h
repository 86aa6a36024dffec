#pragma once
// The page-script module "PhotoSelector": "select" lets the user take a photo or pick photos of
// the album, answers each picture as Base64 text under a new UUID and keeps it in the image
// cache under that UUID for "cs" to upload.

#include <memory>
#include <string>

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

// select
extern const KQPJSProtocol KQPMainComponentJSInterface;

class KQPMainComponentJSBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "PhotoSelector";

  std::string className() const override { return "KQPMainComponentJSBridge"; }
  std::string adoptingClassName() const override { return "KQPMainComponentJSBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override {
    return {&KQPMainComponentJSInterface};
  }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  plat::Value select(const plat::Value& context, const plat::Value& param);
};
