/*
 * Gives the video pages their texts and images from one named bundle and turns errors and playing
 * times into text to show.
 */
#include "uikit/media/video/QYVVideoUtil.h"

#include <cmath>

#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

std::string QYVVideoUtil::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string QYVVideoUtil::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

plat::Image QYVVideoUtil::imageNamed(const std::string& name) {
  return plat::Image::named(std::string(kBundleName) + ".bundle/" + name);
}

std::string QYVVideoUtil::parseError(const plat::Error& error) {
  switch (error.code) {
    case -1009:  // not connected to the internet
    case -1005:  // network connection lost
    case -1004:  // cannot connect to host
    case -1003:  // cannot find host
      return localizedString("QYVVideo_NoNetwork");
    default:
      return localizedString("QYVVideo_LoadFail");
  }
}

// Truncates and does not round: 185.7 has 185 whole seconds and 3 minutes, leaving 185 - 180 = 5,
// so "3:05". There is no hour part, so 3600 gives "60:00".
std::string QYVVideoUtil::minuteStringWithSecond(double seconds) {
  const long long whole = static_cast<long long>(std::trunc(seconds));
  const long long minutes = static_cast<long long>(std::trunc(seconds / 60));
  const long long rest = whole - minutes * 60;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
  return text;
}
