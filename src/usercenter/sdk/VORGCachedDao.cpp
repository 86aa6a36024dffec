#include "usercenter/sdk/VORGCachedDao.h"

#include <filesystem>

#include "platform/files/Bundle.h"
#include "usercenter/sdk/UCDaoHelper.h"
#include "usercenter/sdk/VORGEnvironment.h"

namespace {

// Only a leading placeholder is the base: anywhere else it is left for the request to refuse.
void placeBase(plat::Value& url, const std::string& base) {
  static const std::string placeholder = "${BaseUrl}";
  if (!url.isString()) return;
  const std::string text = url.stringValue();
  if (!text.starts_with(placeholder)) return;
  std::string rest = text.substr(placeholder.size());
  if (base.ends_with('/') && rest.starts_with('/')) rest.erase(0, 1);
  url = base + rest;
}

}  // namespace

std::string VORGCachedDao::vorg_resourceBundle() {
  const std::string main = plat::Bundle::main().resourcePath();
  const auto sub = std::filesystem::path(main) / (std::string(kBundleName) + ".bundle");
  std::error_code ec;
  return std::filesystem::is_directory(sub, ec) ? sub.string() : main;
}

plat::Value VORGCachedDao::definitionNamed(const std::string& name) {
  if (name.empty()) return {};
  plat::Value define = UCDaoHelper::fillToJsonDic(vorg_resourceBundle(), name);
  const auto base = VORGEnvironment::currentAPIURL();
  if (!base || !define.isDictionary() || !define.contains("api")) return define;
  plat::Value& api = define["api"];
  if (api.isDictionary()) {
    if (api.contains("url")) placeBase(api["url"], *base);
  } else {
    placeBase(api, *base);
  }
  return define;
}

std::string VORGOrganizationSearchUserDao::resourceURI() const {
  const auto api = VORGEnvironment::currentAPIURL();
  if (!api) return {};
  std::string path = kPath;
  if (api->ends_with('/')) path.erase(0, 1);
  return *api + path;
}
