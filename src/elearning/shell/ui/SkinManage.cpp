/*
 * Builds the shared colour scheme in two layers, built-in defaults first and then the colours a
 * bundle's property list overrides. Each configured text passes through getColor, and one it
 * rejects leaves the default standing. The bundle is looked up on disk again at each request, but
 * the scheme is filled only when the shared instance is made or a loader is called again.
 */
#include "elearning/shell/ui/SkinManage.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "elearning/shell/ui/ColorSchemeTable.h"
#include "foundation/orm/ZXUSystemLog.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/Text.h"
#include "platform/files/Bundle.h"

namespace {

// Takes upper case only, so callers must uppercase first; -1 marks any other character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string skinBundleFolder(const std::string& name) {
  return plat::Bundle::main().resourcePath() + "/" + name + ".bundle";
}

}  // namespace

std::shared_ptr<SkinManage> SkinManage::shareInstance() {
  return plat::SharedInstance<SkinManage>::get([] {
    auto skin = std::make_shared<SkinManage>();
    skin->initMyColorScheme();
    skin->loadConfigColor();
    return skin;
  });
}

std::string SkinManage::bundleName() const {
  // With the error code, a failed lookup does not throw and falls through to the component bundle.
  std::error_code error;
  if (std::filesystem::is_directory(skinBundleFolder(kSkinBundleName), error)) return kSkinBundleName;
  return kComponentBundleName;
}

std::optional<plat::Color> SkinManage::getColor(std::string_view text) {
  // The trimmed length decides whether an alpha pair is there, so blanks around a colour never
  // change what it reads as.
  const std::string hex = plat::text::uppercase(plat::text::trimWhitespaceAndNewlines(text));
  // The even length also keeps hex[i + 1] in range below. "FF800080" gives 255, 128, 0 and alpha
  // 128, each divided by 255; six digits keep the preset alpha of 255.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  int components[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]);
    const int low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    components[i / 2] = high * 16 + low;
  }
  return plat::Color(components[0] / 255.0, components[1] / 255.0, components[2] / 255.0,
                     components[3] / 255.0);
}

// For example, "12345678" becomes "#78", while "123456" comes back unchanged.
std::string SkinManage::getColor_str(const std::string& text) {
  if (plat::text::utf16Length(text) <= 6) return text;
  std::string result = "#" + plat::text::substringFrom(text, 6);
  ZXUSystemLog::write(result + "****");
  return result;
}

// Replaces the whole scheme, so configured colours are lost until loadConfigColor runs again.
void SkinManage::initMyColorScheme() {
  colorScheme_ = defaultColorScheme();
}

void SkinManage::loadConfigColor() {
  const std::string path = skinBundleFolder(bundleName()) + "/" + kColorFileName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  const plat::Value config = plat::Value::fromPropertyList(readText(path));
  for (const auto& entry : colorSchemeEntries()) {
    const std::string* text = config[entry.name].asString();
    if (!text || text->empty()) continue;
    const auto color = getColor(*text);
    if (!color) continue;
    // An entry points to either a colour member or a text member of the scheme; the text form is
    // stored without the first character of hexString.
    if (entry.color) {
      colorScheme_.*entry.color = color->withKey(entry.name);
    } else {
      const std::string hex = color->hexString();
      colorScheme_.*entry.text = hex.substr(1);
    }
  }
}
