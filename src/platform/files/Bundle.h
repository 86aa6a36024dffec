#pragma once
// The app bundle: the folder of shipped resources and the bundle's identity. The resources
// folder is CAMPUS_RESOURCES when set, else the folder the build configured. Identifier, version
// and build can be set (the app at start, tests freely); resetMain() returns to the defaults.

#include <string>
#include <string_view>

#include "platform/base/Guarded.h"
#include "platform/base/Value.h"

namespace plat {

class Bundle {
 public:
  static constexpr const char* kDefaultIdentifier = "com.jw.campus";
  static constexpr const char* kDefaultShortVersion = "1.0.0";
  static constexpr const char* kDefaultBuild = "1";
  static constexpr const char* kDefaultExecutable = "campus";

  // Keys of infoDictionary().
  static constexpr const char* kIdentifierKey = "CFBundleIdentifier";
  static constexpr const char* kShortVersionKey = "CFBundleShortVersionString";
  static constexpr const char* kVersionKey = "CFBundleVersion";
  static constexpr const char* kExecutableKey = "CFBundleExecutable";
  static constexpr const char* kNameKey = "CFBundleName";
  static constexpr const char* kDisplayNameKey = "CFBundleDisplayName";
  static constexpr const char* kURLTypesKey = "CFBundleURLTypes";
  static constexpr const char* kURLNameKey = "CFBundleURLName";
  static constexpr const char* kURLSchemesKey = "CFBundleURLSchemes";
  static constexpr const char* kRequiresPhoneOSKey = "LSRequiresIPhoneOS";

  static Bundle& main();
  // Restores the main bundle's defaults (resources folder re-read from the environment).
  static void resetMain();

  // The bundle's own folder; the resources live directly in it.
  std::string bundlePath() const { return resourcePath(); }
  std::string resourcePath() const;
  void setResourcePath(std::string path);

  // The path of an existing file <resources>[/<subdirectory>]/<name>[.<extension>] (or of a
  // resource bundle, a folder named so with the extension "bundle"), or "" when there is none.
  // `name` may carry its extension when `extension` is empty. Names that would lead out of the
  // resources folder ("..", absolute paths) find nothing.
  std::string pathForResource(std::string_view name, std::string_view extension = {},
                              std::string_view subdirectory = {}) const;

  // The folder of the resource bundle "<name>.bundle" inside this bundle's resources, or the
  // resources folder itself when there is no such folder (its resources were merged in).
  std::string subBundlePath(std::string_view name) const;
  // subBundlePath of the main bundle as it was the first time this name was asked for: the
  // components find their resource folder once per process. forgetSubBundlePaths (also run by
  // the reset registry) makes the next call look again.
  static std::string mainSubBundlePathOnce(std::string_view name);
  static void forgetSubBundlePaths();

  std::string bundleIdentifier() const;
  void setBundleIdentifier(std::string identifier);
  std::string shortVersion() const;
  void setShortVersion(std::string version);
  std::string build() const;
  void setBuild(std::string build);
  std::string executableName() const;

  // The bundle's information as the platform's dictionary keys give it.
  Value infoDictionary() const;
  Value objectForInfoDictionaryKey(std::string_view key) const;
  // Further information keys (display name, URL types, ...), or a key above overridden; a null
  // value takes the key out again.
  void setInfoDictionaryValue(const std::string& key, Value value);

  // The text for `key` in the localised strings table `table` ("" is "Localizable"); when the
  // table has none: `value` when it is not empty, else the key itself.
  std::string localizedString(std::string_view key, std::string_view value = {},
                              std::string_view table = {}) const;
  // Replaces one table's texts (a dictionary of text by key).
  void setLocalizedStrings(const std::string& table, Value strings);

 private:
  struct Fields {
    std::string resourcePath;
    std::string identifier;
    std::string shortVersion;
    std::string build;
    Value extraInfo;
    Value localizedTables;
  };

  Bundle();
  // The resource folder of the environment (or the build's) and the default identity.
  static Fields defaults();

  Guarded<Fields> fields_;
};

}  // namespace plat
