#pragma once
// What every page of the user centre shares: the component and its organisation, the full login
// name, the text a page shows for an error, the component's texts, and the search for the
// controller on top of the screen.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"

namespace plat {
class ViewController;
}
class UCComponent;

class UCComponentHelper {
 public:
  // The component the container made; nullptr before it exists.
  static std::shared_ptr<UCComponent> uccomponent();
  // The declared "org"; nothing without a component or a text.
  static std::optional<std::string> orgName();
  // A typed login name completed with the organisation: a blank name or one holding "@" stays
  // as it is; otherwise "<name>@<org>" while "org" is not blank.
  static std::string fullLoginName(const std::optional<std::string>& name);
  // No network for -1009, -1005, -1004 and -1003 (any domain); the bundle's text for a server
  // code (the unknown-error text with the code when the bundle has none); else the error's own
  // description.
  static std::string parseError(const plat::Error& error);
};

// The folder of the component's texts: "UCComponentBundle.bundle" inside the app bundle when it
// exists, else the app bundle itself; resolved once per process.
std::string uccomponent_resourceBundle();
// The text of a key in the component's default table; the key itself when it has none.
std::string UCCLocalizedString(const std::string& key);
// "YES" or "NO".
std::string ucc_NSStringFromBool(bool value);

// The controller on top of the normal-level window: the key window, or the first window of
// normal level when the key window is above it (an alert); nullptr when there is none.
std::shared_ptr<plat::ViewController> ucc_getTopMostViewController();
// Follows what each controller presents, from `controller` on, to the last one.
std::shared_ptr<plat::ViewController> ucc_topViewController(std::shared_ptr<plat::ViewController> controller);
