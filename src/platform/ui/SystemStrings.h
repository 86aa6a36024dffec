#pragma once
// The texts the headless UI draws on its own: system bar button titles, the back button, the
// search bar's and the sheets' cancel, the cropper's and the camera's buttons, the keyboard's
// return key. They come from the "Localizable" table of "PlatformUI.bundle" in the shipped
// resources, in the device's languages like the app's own texts; the keys are the English
// titles, so a text no table holds shows in English ("Done").

#include <string>

namespace plat {

class SystemStrings {
 public:
  static constexpr const char* kBundleName = "PlatformUI";

  static std::string text(const std::string& key);
};

}  // namespace plat
