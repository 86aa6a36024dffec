/*
 * Builds the user agent from what a blank probe page reports plus the language, package and
 * executable names, and registers it in the standard user-defaults store. load() drives it on the
 * shared manager: the earlier entry is removed first, so the probe reports the platform's text and
 * not one that already carries the suffix.
 */
#include "web/kit/KQPWebConfigManager.h"

#include "datalayer/http/NSDictionary+VXRDataLayer.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/web/WebView.h"

std::shared_ptr<KQPWebConfigManager> KQPWebConfigManager::sharedWebConfigManager() {
  static const auto manager = std::make_shared<KQPWebConfigManager>();
  return manager;
}

void KQPWebConfigManager::load() {
  const auto manager = sharedWebConfigManager();
  manager->resetUserAgent();
  manager->addCustomUserAgent();
}

void KQPWebConfigManager::resetUserAgent() {
  const auto defaults = plat::UserDefaults::standard();
  plat::Value domain = defaults->registrationDomain();
  domain.erase(kUserAgentKey);
  // The whole domain is written back with one key gone, so the other registered defaults stay as
  // they were.
  defaults->setRegistrationDomain(domain);
}

std::string KQPWebConfigManager::customUserAgent() {
  // The platform's own text, read from a blank page as a page would.
  const auto probe = std::make_shared<plat::WebView>();
  // The script below needs a page to run in, so an empty one is loaded first.
  probe->loadHTMLString("<html></html>", "");
  const std::string platformAgent = probe->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
  const std::string base = platformAgent.empty() ? plat::WebView::defaultUserAgent() : platformAgent;
  // Keeps each field filled: without an "Accept-Language" header the text reads "Language/Unkonw".
  auto orUnknown = [](std::string text) { return text.empty() ? std::string(kUnknown) : text; };
  return base + " VarrokWebView/1.0.8 Language/" + orUnknown(getLanguage()) + " PackageName/" +
         orUnknown(getPackageName()) + " AppName/" + orUnknown(plat::Bundle::main().executableName());
}

void KQPWebConfigManager::addCustomUserAgent() {
  plat::UserDefaults::standard()->registerDefaults(
      plat::Value::dictionary({{kUserAgentKey, customUserAgent()}}));
}

std::string KQPWebConfigManager::getPackageName() {
  return plat::Bundle::main().bundleIdentifier();
}

std::string KQPWebConfigManager::getLanguage() {
  const auto headers = vxr_httpRequestHeaderDictionary();
  const auto found = headers.find("Accept-Language");
  return found == headers.end() ? std::string() : found->second;
}
