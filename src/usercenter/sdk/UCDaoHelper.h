#pragma once
// The user centre's resource bundle and the access-object definitions it ships.
//
// The bundle is the folder of the app's resources, or its "UCSDKBundle.bundle" sub-folder when
// the app ships one; found once per process (plat::Bundle::mainSubBundlePathOnce).

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/Value.h"

// A definition file the app should have shipped is missing: a packaging fault. The access objects
// read their definitions through uc_definitionOrNull, which turns it into a failed lookup.
class UCDaoDefinitionMissingException : public std::runtime_error {
 public:
  static constexpr const char* kReasonFormat = "数据文件不存在:";
  explicit UCDaoDefinitionMissingException(const std::string& name)
      : std::runtime_error(kReasonFormat + name), name_(name) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class UCDaoHelper {
 public:
  static constexpr const char* kBundleName = "UCSDKBundle";

  // The parsed JSON of <bundle>/<name>.json (any top-level value); null when the text does not
  // parse. Throws UCDaoDefinitionMissingException when the file cannot be read (also for a name
  // that is not a plain file name).
  static plat::Value fillToJsonDic(const std::string& name);
  // The same from another bundle folder.
  static plat::Value fillToJsonDic(const std::string& bundle, const std::string& name);
  // The definition with a leading "${BaseUrl}" of its "api" address (a text, or the "url" of a
  // dictionary) replaced by `base`; a placeholder anywhere else is left for the request to refuse.
  // Without a base the definition stays as it is.
  static plat::Value placeBaseURL(plat::Value define, const std::optional<std::string>& base);
  // The folder of the user centre's resources.
  static std::string bundle();
};

// The bundle of UCDaoHelper (its folder), resolved once.
std::string uc_resourceBundle();
