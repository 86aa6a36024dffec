#pragma once
// Which documents may reach native modules: the app's own pages (files under the bundle's
// resources folder) and pages served over https by a trusted host. The trusted hosts are a
// setting: the configuration's "web_trusted_hosts" (a list of host names) unless set here.
//
// KQPTrustedAccessControl applies it to page calls: "sys" answers every page; every other module
// answers trusted documents only. A refusal is logged with the module and the method, never the
// parameters.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/ScriptCaller.h"
#include "web/kit/KQPBridge.h"

class KQPWebTrust {
 public:
  static constexpr const char* kTrustedHostsConfigKey = "web_trusted_hosts";

  static bool isTrustedURL(const std::string& url);
  static std::vector<std::string> trustedHosts();
  static void setTrustedHosts(std::optional<std::vector<std::string>> hosts);

  // The origin of an address: "<scheme>://<host>[:<port>]" in lower case, "file://<path>" for a
  // file (its resolved path, without query or fragment), "" for anything without a host.
  static std::string originOfURL(const std::string& url);
  // The caller a page at that address is, for a plug-in's page with its id.
  static plat::ScriptCaller callerForURL(const std::string& url, const std::string& pluginId = {});
};

class KQPTrustedAccessControl : public KQPJSAccessControlProtocol {
 public:
  bool allowAccessWithEntry(const std::string& entry, const std::string& method,
                            const std::string& srcUrl) override;
};
