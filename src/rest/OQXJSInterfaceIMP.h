#pragma once
// The native object pages of the first-generation web view get from this framework: a
// key/value store of their own that survives restarts (the user-defaults suite
// "OQXJSInterfaceIMP", separate from the app's standard store), and the IPv4 address of a host
// name asked of a public DNS resolver directly. It offers nothing else: no signing, no tokens.
//
// Script view (selector table): "setValueWithKey" [value, key], "valueForKey" [key] and
// "getIPWithHost" [host], each taking its arguments as an array and answering null for nothing.
// The caller is the calling page (plat::ScriptCaller): a page's keys are kept under its plug-in
// or its origin ("<scope>/<key>"), so no page reads or writes another's; a call without a page
// caller reaches no value. Native callers name their keys themselves.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

namespace plat {
class SelectorTable;
class UserDefaults;
}  // namespace plat

class OQXJSInterfaceIMP : public plat::Object {
 public:
  static constexpr const char* kSuiteName = "OQXJSInterfaceIMP";
  // The resolver pages ask: a setting, the same public resolver the HTTP layer asks first.
  static constexpr const char* kDefaultDNSServerAddress = "114.114.114.114";

  std::string className() const override { return "OQXJSInterfaceIMP"; }

  // Stores a property-list value under the key; null removes the key; an empty key does
  // nothing. A value a property list cannot hold is not stored.
  static void setValue(const plat::Value& value, const std::string& key);
  // The stored value, or null (also for an empty key).
  static plat::Value valueForKey(const std::string& key);
  // The suite's store for the current sandbox.
  static std::shared_ptr<plat::UserDefaults> store();

  // One IPv4 address of the host (the better one of the answer), asked of dnsServerAddress
  // when it is not blank, else of the built-in resolver; nothing when the lookup gives none.
  // Blocks the calling thread for the query.
  std::optional<std::string> getIPWithHost(const std::string& host) const;

  std::string dnsServerAddress() const;
  void setDnsServerAddress(std::string address);

  // The built-in resolver (tests point it at a loopback server).
  static std::string builtInDNSServerAddress();
  static void setBuiltInDNSServerAddress(std::string address);

  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override;

 private:
  static std::optional<std::string> scriptKey(const plat::Value& caller, const plat::Value& key);
  plat::Value scriptSetValueWithKey(const plat::Value& caller, const plat::Value& arguments);
  plat::Value scriptValueForKey(const plat::Value& caller, const plat::Value& arguments);
  plat::Value scriptGetIPWithHost(const plat::Value& caller, const plat::Value& arguments);

  plat::Guarded<std::string> dnsServerAddress_;
};
