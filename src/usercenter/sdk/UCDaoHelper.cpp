/*
 * Finds the user centre's bundle, reads access-object definitions from its JSON files and puts the
 * API address in front of their paths. A definition comes from fillToJsonDic, or from
 * uc_definitionOrNull where a missing file must not throw, and then goes through placeBaseURL.
 */
#include "usercenter/sdk/UCDaoHelper.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "foundation/ZXULog.h"
#include "platform/files/Bundle.h"
#include "platform/files/FileNames.h"
#include "usercenter/sdk/UCDaoDefinition.h"

namespace {

// Only a leading placeholder is the base: anywhere else it is left for the request to refuse.
void placeBase(plat::Value& url, const std::string& base) {
  static const std::string placeholder = "${BaseUrl}";
  if (!url.isString()) return;
  const std::string text = url.stringValue();
  if (!text.starts_with(placeholder)) return;
  std::string rest = text.substr(placeholder.size());
  // The API address ends with its version; a definition's path starts with "/".
  if (base.ends_with('/') && rest.starts_with('/')) rest.erase(0, 1);
  // With the base "B/v1/" and the text "${BaseUrl}/users", rest has lost its slash and the result
  // is "B/v1/users", not "B/v1//users".
  url = base + rest;
}

}  // namespace

plat::Value UCDaoHelper::placeBaseURL(plat::Value define, const std::optional<std::string>& base) {
  // The key is tested before the non-const lookup, here and for "url" below, so a definition
  // without it does not gain an empty entry.
  if (!base || !define.isDictionary() || !define.contains("api")) return define;
  plat::Value& api = define["api"];
  if (api.isDictionary()) {
    if (api.contains("url")) placeBase(api["url"], *base);
  } else {
    placeBase(api, *base);
  }
  return define;
}

std::string uc_resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(UCDaoHelper::kBundleName);
}

std::string UCDaoHelper::bundle() {
  return uc_resourceBundle();
}

plat::Value UCDaoHelper::fillToJsonDic(const std::string& name) {
  return fillToJsonDic(bundle(), name);
}

plat::Value UCDaoHelper::fillToJsonDic(const std::string& bundle, const std::string& name) {
  if (!plat::isPlainFileName(name)) throw UCDaoDefinitionMissingException(name);
  const std::filesystem::path path = std::filesystem::path(bundle) / (name + ".json");
  // Given an error code, is_regular_file does not throw its own exception, so a path that cannot
  // be examined also ends in the missing-definition exception that uc_definitionOrNull catches.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw UCDaoDefinitionMissingException(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UCDaoDefinitionMissingException(name);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw UCDaoDefinitionMissingException(name);
  return plat::Value::fromJSON(text.str());
}

plat::Value uc_definitionOrNull(const std::string& bundle, const std::string& name) {
  try {
    return UCDaoHelper::fillToJsonDic(bundle, name);
  } catch (const UCDaoDefinitionMissingException& missing) {
    ZXU_LOG_ERROR("{}", missing.what());
    return {};
  }
}
