#pragma once
// The browser module's resource bundle, top window and short toast, and its skin lookups.
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Window.h"

class QYVMultiPhotoLogic {
 public:
  static constexpr const char* kBundleName = "QYVMultiPhotoControllerBundle";
  static constexpr double kHUDDelay = 1.5;
  static constexpr double kHUDMargin = 10;
  // The resources folder, or its "QYVMultiPhotoControllerBundle.bundle"; found once.
  static std::string resourceBundle();
  // The text of the key in the bundle's default table.
  static std::string localizedString(const std::string& key);
  // "QYVMultiPhotoControllerBundle.bundle/<name>".
  static plat::Image imageNamed(const std::string& name);
  // The key window when its level is normal, else the first normal-level window, else the key window.
  static std::shared_ptr<plat::Window> topWindow();
  // A text toast over the top window for 1.5 s, made on the main queue; nothing for empty text.
  static void showHUD(bool animated, const std::string& text);
};

class QYVMultiPhotoLogicSkinLogic {
 public:
  static std::optional<plat::Color> colorCommonWithKey(const std::string& key);
  static plat::Image imageCommonWithKey(const std::string& key);
};
