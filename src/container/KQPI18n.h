#pragma once
// Localised texts by key: from "<componentId>_i18n.bundle", falling back to
// "default_i18n.bundle"; a key no bundle knows comes back as the key itself.

#include <memory>
#include <optional>
#include <string>

class KQPComponentBase;
class KQPResourceBundle;

class KQPI18n {
 public:
  // The default bundle's text; the key when it lacks it; nothing when that bundle is missing.
  static std::optional<std::string> localizedStringWithKey(const std::string& key);
  static std::optional<std::string> localizedStringWithKeyInComponent(const std::string& key,
                                                                      const KQPComponentBase& component);
  static std::optional<std::string> localizedStringWithKeyComponentID(const std::string& key,
                                                                      const std::string& componentId);
  static std::optional<std::string> localizedStringWithKeyInBundle(
      const std::string& key, const std::shared_ptr<KQPResourceBundle>& bundle);
};
