#pragma once
// The video pages' resources: the "QYVVideoControllerBundle" resource bundle (found once per
// process), its localised texts and images, the minute text and the text for a failed load.

#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"

class QYVVideoUtil {
 public:
  static constexpr const char* kBundleName = "QYVVideoControllerBundle";

  // The resources folder, or its "QYVVideoControllerBundle.bundle" when there is one; found once.
  static std::string resourceBundle();
  // The text of the key in the bundle's default table (empty default value: a missing text
  // shows its key).
  static std::string localizedString(const std::string& key);
  // "QYVVideoControllerBundle.bundle/<name>", the name with or without ".png".
  static plat::Image imageNamed(const std::string& name);
  // The no-network text for the connection errors -1009, -1005, -1004 and -1003 (any domain),
  // the load-failure text for every other code.
  static std::string parseError(const plat::Error& error);
  // "%d:%02d": whole minutes and the remaining whole seconds (125.9 gives "2:05").
  static std::string minuteStringWithSecond(double seconds);
};
