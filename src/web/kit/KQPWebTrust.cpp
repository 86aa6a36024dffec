/*
 * Decides from a page's address whether its calls reach a native module, and derives the origin
 * that identifies the page as a caller. The access control lets "sys" through and asks
 * isTrustedURL about the rest, which sends file addresses to the resources-folder test and https
 * ones to the host list. That list is the one set in code, or else is read from the configuration
 * on each call.
 */
#include "web/kit/KQPWebTrust.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/files/Bundle.h"
#include "platform/files/FileNames.h"
#include "platform/net/URL.h"
#include "web/kit/KQPSysModule.h"

namespace {

// Unset hosts mean "use the configuration"; a set but empty list is an override that matches no
// host.
struct Setting {
  std::mutex mutex;
  std::optional<std::vector<std::string>> hosts;
};

Setting& setting() {
  static Setting s;
  return s;
}

std::string lower(std::string text) {
  for (auto& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The lower-cased text before the first colon, so "HTTPS" and "https" compare equal; empty without
// a colon.
std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  return colon == std::string::npos ? std::string() : lower(url.substr(0, colon));
}

bool insideResources(const std::string& url) {
  const std::string prefix = "file://";
  if (url.size() <= prefix.size() || lower(url.substr(0, prefix.size())) != prefix) return false;
  std::string path = url.substr(prefix.size());
  // Query and fragment are not part of the file path; with neither present, npos keeps the whole
  // text.
  path = path.substr(0, path.find_first_of("?#"));
  if (path.find('%') != std::string::npos) return false;  // no escaped separators or dots
  const std::string root = plat::Bundle::main().resourcePath();
  // An empty root is refused first, as it names no folder to be inside of.
  return !root.empty() && plat::isInsideFolder(path, root, true);
}

}  // namespace

std::vector<std::string> KQPWebTrust::trustedHosts() {
  {
    // The lock covers only the override; the configuration is read after it is released.
    auto& s = setting();
    std::lock_guard lock(s.mutex);
    if (s.hosts) return *s.hosts;
  }
  std::vector<std::string> hosts;
  // Entries that are not texts, or are empty, are skipped.
  for (const auto& h : KQPWendel::getConfigWithKey(kTrustedHostsConfigKey).arrayItems())
    if (h.isString() && !h.asString()->empty()) hosts.push_back(lower(*h.asString()));
  return hosts;
}

void KQPWebTrust::setTrustedHosts(std::optional<std::vector<std::string>> hosts) {
  auto& s = setting();
  std::lock_guard lock(s.mutex);
  if (hosts)
    for (auto& h : *hosts)
      h = lower(h);
  s.hosts = std::move(hosts);
}

bool KQPWebTrust::isTrustedURL(const std::string& url) {
  const std::string scheme = schemeOf(url);
  if (scheme == "file") return insideResources(url);
  if (scheme != "https") return false;
  const auto parsed = plat::URL::parse(url);
  if (!parsed) return false;
  const std::string host = lower(parsed->host());
  const auto hosts = trustedHosts();
  // Whole names are compared, so listing a domain does not admit its subdomains.
  return !host.empty() && std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

std::string KQPWebTrust::originOfURL(const std::string& url) {
  const std::string scheme = schemeOf(url);
  // Every bundled page is a file: its path keeps one page's stores from another's.
  if (scheme == "file") {
    const std::string path = url.substr(std::string("file://").size());
    const auto resolved = plat::resolvedPath(path.substr(0, path.find_first_of("?#")));
    // A path that cannot be resolved gives an empty origin.
    return resolved ? "file://" + resolved->string() : std::string();
  }
  const auto parsed = plat::URL::parse(url);
  if (!parsed || parsed->host().empty()) return {};
  std::string origin = scheme + "://" + lower(parsed->host());
  // A negative port means the address names none. Scheme HTTPS with host Shop and port 8443 yields
  // all three in lower case; without a port the origin ends at the host.
  if (parsed->port() >= 0) origin += ":" + std::to_string(parsed->port());
  return origin;
}

plat::ScriptCaller KQPWebTrust::callerForURL(const std::string& url, const std::string& pluginId) {
  return plat::ScriptCaller{originOfURL(url), pluginId};
}

bool KQPTrustedAccessControl::allowAccessWithEntry(const std::string& entry, const std::string& method,
                                                   const std::string& srcUrl) {
  // "sys" is tested first, so its calls pass without looking at the address.
  if (entry == KQPSysModule::kName || KQPWebTrust::isTrustedURL(srcUrl)) return true;
  ZXU_LOG_ERROR("page call refused: module {} method {} from an untrusted page", entry, method);
  return false;
}
