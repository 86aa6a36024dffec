#pragma once
// Look-ups of the web kit: the module protocols of an object, the methods a protocol declares,
// the web kit's resource bundle with its scripts, and JSON text of values.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "web/kit/KQPJSExport.h"

class KQPWebKitHelper {
 public:
  static constexpr const char* kInnerBundleName = "KQPWebKitBundle";
  static constexpr const char* kNativeInterfaceFile = "NativeInterface.js";
  static constexpr const char* kFaviconsFile = "Favicons.js";

  // The module protocols adopted by the object's own class (empty for a non-module, and for a
  // class that only inherits its adoptions).
  static std::vector<const KQPJSProtocol*> kqpw_protocols(const plat::Object& object);
  // The native method names a protocol declares itself, filtered by the flags (only instance
  // methods exist here: instance false answers nothing).
  static std::vector<std::string> methodsList(const KQPJSProtocol& protocol, bool required, bool instance);

  // The folder of the web kit's resources: the inner bundle "KQPWebKitBundle.bundle" in the
  // main bundle's resources when it exists, else the resources folder itself (found once).
  static std::string webkitBundle();
  // The path of "NativeInterface.js" in that folder; "" when absent.
  static std::string injectNativeInterfacePath();
  // The text of "Favicons.js", kept once read; nothing when it cannot be read (retried next time).
  static std::optional<std::string> injectFaviconString();
  // Forgets the bundle and the kept texts (tests that change the resources).
  static void resetCaches();

  // A parameter's text for the modules' checks: a text, or a number's text; nothing for an
  // absent, null, blank (only white space and line breaks) or other value.
  static std::optional<std::string> nonEmptyText(const plat::Value& param, const std::string& key);

  // JSON text of a value written with the options (0 compact, 1 pretty); nothing, with the error
  // set when asked, when the value is not a JSON container.
  static std::optional<std::string> jsonRepresentationWithObjec(const plat::Value& object, int options,
                                                                plat::Error* error = nullptr);
};
