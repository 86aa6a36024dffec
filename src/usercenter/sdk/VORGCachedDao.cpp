/*
 * Reads definitions from the bundle folder or the main resources, fills in the current API
 * address, and builds the user search address in code.
 */
#include "usercenter/sdk/VORGCachedDao.h"

#include <filesystem>

#include "platform/files/Bundle.h"
#include "usercenter/sdk/UCDaoDefinition.h"
#include "usercenter/sdk/UCDaoHelper.h"
#include "usercenter/sdk/VORGEnvironment.h"

std::string VORGCachedDao::vorg_resourceBundle() {
  const std::string main = plat::Bundle::main().resourcePath();
  const auto sub = std::filesystem::path(main) / (std::string(kBundleName) + ".bundle");
  std::error_code ec;
  // The error code makes a missing folder answer false instead of throwing.
  return std::filesystem::is_directory(sub, ec) ? sub.string() : main;
}

plat::Value VORGCachedDao::definitionNamed(const std::string& name) {
  if (name.empty()) return {};
  return UCDaoHelper::placeBaseURL(uc_definitionOrNull(vorg_resourceBundle(), name),
                                   VORGEnvironment::currentAPIURL());
}

std::string VORGOrganizationSearchUserDao::resourceURI() const {
  const auto api = VORGEnvironment::currentAPIURL();
  if (!api) return {};
  std::string path = kPath;
  // A base ending in a slash drops the path's own, leaving one.
  if (api->ends_with('/')) path.erase(0, 1);
  return *api + path;
}
