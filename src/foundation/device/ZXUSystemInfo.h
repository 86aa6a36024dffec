#pragma once
// Facts about the system, the application and the screen. All queries are class functions over
// the device facts and the main bundle; the one instance exists for the package registry.

#include <memory>
#include <optional>
#include <string>

class ZXUSystemInfo {
 public:
  // The one instance of the process.
  static std::shared_ptr<ZXUSystemInfo> singleton();

  ZXUSystemInfo(const ZXUSystemInfo&) = delete;
  ZXUSystemInfo& operator=(const ZXUSystemInfo&) = delete;

  // "<system name> <system version>", e.g. "iOS 10.3.1".
  static std::string OSVersion();
  static std::string appVersion();       // "CFBundleVersion"
  static std::string appShortVersion();  // "CFBundleShortVersionString"
  // "CFBundleIdentifier", read once and kept for the process.
  static std::string appIdentifier();
  // Forgets the kept identifier (tests).
  static void resetAppIdentifierCache();
  static std::string deviceModel();

  // The first non-empty first scheme of the "CFBundleURLTypes" entries (only those whose
  // "CFBundleURLName" is `name`, when one is given).
  static std::optional<std::string> appSchema(const std::optional<std::string>& name = std::nullopt);

  // The model name holds "iPhone", "iPod" or "iTouch" (any case); "iPad".
  static bool isDevicePhone();
  static bool isDevicePad();
  // "LSRequiresIPhoneOS" of the bundle (false when absent).
  static bool requiresPhoneOS();

  // The main screen's current mode is width x height pixels, in either orientation; false when
  // the screen reports no mode.
  static bool isScreenSize(double width, double height);
  // 320x480 and 640x960; on a pad, a phone-only application on a 768x1024 or 1536x2048 screen
  // (it runs scaled) counts as these.
  static bool isPhone35();
  static bool isPhoneRetina35();
  static bool isPhoneRetina4();  // 640x1136, never on a pad
  static bool isPhone();         // any of the three
  static bool isPad();           // 768x1024
  static bool isPadRetina();     // 1536x2048

 private:
  ZXUSystemInfo() = default;
};
