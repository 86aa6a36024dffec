#pragma once
// The container's resource bundle and the places inside it: the language folder "wendel/<lang>"
// with "app", "components", "images" and "pages", the skin bundles "default_skin.bundle" and
// "<componentId>_skin.bundle", and the text bundles "default_i18n.bundle" and
// "<componentId>_i18n.bundle". The container's bundle is the application bundle
// (plat::Bundle::main()).

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

// An opened bundle folder.
class KQPResourceBundle : public plat::Object {
 public:
  // The bundle at the path, or nothing when there is no such folder.
  static std::shared_ptr<KQPResourceBundle> bundleWithPath(const std::string& path);
  explicit KQPResourceBundle(std::string path) : path_(std::move(path)) {}

  const std::string& bundlePath() const { return path_; }
  // <bundle>/<name> when that file exists; "" otherwise (names leading out of the bundle find
  // nothing).
  std::string pathForResource(const std::string& name) const;
  // The value of a property-list file of the bundle (null when missing or unreadable); read at
  // every call.
  plat::Value propertyList(const std::string& name) const;
  // The text of the key in the bundle's strings table "Localizable.strings", chosen by the
  // preferred languages from the bundle's "<language>.lproj" folders (then "Base", "en", the
  // bundle itself); the key itself when no table has it.
  std::string localizedString(const std::string& key) const;

 private:
  std::string path_;
};

class KQPKitHelper {
 public:
  // The language folder name: "zh-CN", "id", "th" by the first preferred localisation, else "en".
  static std::string getLocalConfig();
};

class KQPBundle {
 public:
  // The container's resource bundle folder.
  static std::string kqp_bundlePath();
  // "wendel/<lang>", else "wendel/en", else "wendel/zh-CN"; "" when none exists. Computed once.
  static std::string kqp_mainDirectory();
  static std::string kqp_appDirectory();
  static std::string kqp_componentsDirectory();
  static std::string kqp_imagesDirectory();
  static std::string kqp_pagesDirectory();
  // The folder joined with the file name; "" for an empty name or when there is no folder.
  static std::string kqp_pathForResource(const std::string& name);
  static std::string kqp_appPathForResource(const std::string& name);
  static std::string kqp_componentsPathForResource(const std::string& name);
  static std::string kqp_imagesPathForResource(const std::string& name);
  static std::string kqp_pagesPathForResource(const std::string& name);

  // Opened once each.
  static std::shared_ptr<KQPResourceBundle> kqp_defaultSkinBundle();
  static std::shared_ptr<KQPResourceBundle> kqp_defaultI18nBundle();
  // Through the process-wide cache of existing bundles; nothing for an empty id or a missing
  // bundle (searched again at the next call).
  static std::shared_ptr<KQPResourceBundle> kqp_skinBundleWithComponentId(const std::string& componentId);
  static std::shared_ptr<KQPResourceBundle> kqp_i18nBundleWithComponentId(const std::string& componentId);
  // The named bundle's "<first preferred localisation>.lproj"; nothing when the named bundle is
  // missing.
  static std::shared_ptr<KQPResourceBundle> kqp_localizationBundleWithBundleName(
      const std::string& bundleName);
  // The language folder opened as a bundle (property images are loaded from it).
  static std::shared_ptr<KQPResourceBundle> kqp_mainDirectoryBundle();

  // Forgets every cached path and bundle (tests, after changing the resources or the language).
  static void reset();
};
