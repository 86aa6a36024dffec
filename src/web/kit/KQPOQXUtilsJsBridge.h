#pragma once
// The utility module "Oqx-Utils": a text store the pages share with their components (the
// user-defaults suite "com.vqj.jw.oqx.utils.js.kvstore", keys "<component>.<key>") and the
// addresses of a host name.

#include <memory>

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

namespace plat {
class UserDefaults;
}

// getLocalValue, setLocalValue, getIpByHost
extern const KQPJSProtocol KQPOQXUtilsJsInterface;

class KQPOQXUtilsJsBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "Oqx-Utils";
  static constexpr const char* kSuiteName = "com.vqj.jw.oqx.utils.js.kvstore";
  static constexpr const char* kExampleHost = "www.example.com";

  KQPOQXUtilsJsBridge();
  std::string className() const override { return "KQPOQXUtilsJsBridge"; }
  std::string adoptingClassName() const override { return "KQPOQXUtilsJsBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&KQPOQXUtilsJsInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::shared_ptr<plat::UserDefaults>& userDefaults() const { return userDefaults_; }

  plat::Value getLocalValue(const plat::Value& context, const plat::Value& param);
  plat::Value setLocalValue(const plat::Value& context, const plat::Value& param);
  plat::Value getIpByHost(const plat::Value& context, const plat::Value& param);

 private:
  std::shared_ptr<plat::UserDefaults> userDefaults_;
};
