#pragma once
// The names the upgrade component shares with its callers, its skin colour and its texts.
// The event names, their parameter keys and the property keys are the main shell's
// (components/main).

#include <memory>
#include <optional>
#include <string>

#include "components/main/KQPMainConstants.h"
#include "platform/ui/Color.h"

class KQPResourceBundle;

inline constexpr const char* KQPAStringComponentIDKey = "com.jw.vqj.updatecom";
inline constexpr const char* KQPAppUpdateStatusKey = "AppUpdateStatus";

// The component's skin colours ("com.jw.vqj.updatecom_skin.bundle", then the default skin).
class KQPAColor {
 public:
  static std::optional<plat::Color> colorWithKey(const std::string& key);
};

// Locates the component's resources: "KQPUpgradeComponentBundle.bundle" when it is shipped,
// else the application's own bundle.
class KQPUpgradeComponentHelper {};

// Chosen once per process (tests start over with the reset registry).
std::shared_ptr<KQPResourceBundle> kqpacomponent_resourceBundle();
// The text of the key in the component's bundle; "" when it has none.
std::string kqpacomponent_localizedString(const std::string& key);
