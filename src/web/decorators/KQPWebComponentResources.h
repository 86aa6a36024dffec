#pragma once
// Where the web page component's screens find their texts, images and colours, and where the
// plain and plug-in web controllers find theirs. Each bundle is found once per process: the
// app's resources folder, or the named inner bundle in it when that exists (the reset registry
// forgets it). Texts are read from the bundle's default table with an empty default value, so
// a missing text shows its key.

#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class KQPWebComponentBundle {
 public:
  static constexpr const char* kBundleName = "KQPWebComponentBundle";
  static constexpr const char* kComponentId = "com.jw.vqj.webviewcomponent";
  static std::string resourceBundle();
  static std::string localizedString(const std::string& key);
};

class KQPWebComponentImage {
 public:
  // Empty for an empty name; else the component skin's image, else
  // "KQPWebComponentBundle.bundle/<name>".
  static plat::Image imageNamed(const std::string& name);
};

class KQPWebComponentColor {
 public:
  static std::optional<plat::Color> colorWithKey(const std::string& key);
};

class QYVWebViewLogic {
 public:
  static constexpr const char* kBundleName = "QYVWebViewControllerBundle";
  static std::string resourceBundle();
  static std::string localizedString(const std::string& key);
};

// The default skin's colours and images.
class QYVWebViewSkinLogic {
 public:
  static std::optional<plat::Color> colorCommonWithKey(const std::string& key);
  static plat::Image imageCommonWithKey(const std::string& key);
};

class QYVPluginDeviceApiLogic {
 public:
  static constexpr const char* kBundleName = "QYVPluginDeviceApiBundle";
  static std::string resourceBundle();
  static std::string localizedString(const std::string& key);
};

class QYVPluginDeviceApiSkinLogic {
 public:
  static std::optional<plat::Color> colorCommonWithKey(const std::string& key);
  static plat::Image imageCommonWithKey(const std::string& key);
};

// A localised format with one text argument: its first "%@" (or "%1$@") becomes `argument`.
std::string kqp_formatWithArgument(const std::string& format, const std::string& argument);
