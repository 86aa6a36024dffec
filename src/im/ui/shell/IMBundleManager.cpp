/*
 * Serves texts, images, colours and fonts to the IM screens through static calls over one shared
 * instance. The instance holds the text bundle's folder and the font size table, both filled on
 * first use under a mutex and forgotten by reset(). Text lookups go to the localised strings in
 * that folder, skin lookups to KQPSkin with the IM component's id, and the chat font size adds the
 * user's setting to a skin font.
 */
#include "im/ui/shell/IMBundleManager.h"

#include <fstream>
#include <sstream>

#include "container/KQPSkin.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/ResourceMisses.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/LocalizedStrings.h"

IMBundleManager& IMBundleManager::instance() {
  static IMBundleManager manager;
  plat::ResetRegistry::addOnce<&IMBundleManager::reset>();
  return manager;
}

// Returns a copy, so the caller's path survives a later reset(). The mutex is not recursive: code
// that already holds it must not call this or the text lookups built on it.
std::string IMBundleManager::getIMBundle() {
  std::lock_guard lock(mutex_);
  if (!bundlePath_) bundlePath_ = plat::Bundle::main().bundlePath() + "/" + kBundleName;
  return *bundlePath_;
}

std::uint64_t IMBundleManager::fontSizeWithKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (!fontDictionary_) {
    const std::string path = plat::Bundle::main().bundlePath() + "/" + kSkinBundleName + "/font.plist";
    plat::Value table = plat::Value::fromPropertyList(plat::AtomicFile::read(path).value_or(""));
    // A missing or malformed file is cached as an empty table, so sizes stay 0 and the file is not
    // read again until reset().
    fontDictionary_ = table.isDictionary() ? table : plat::Value::dictionary();
  }
  const plat::Value& size = (*fontDictionary_)[key];
  return size.isNumber() ? size.unsignedLongLongValue() : 0;
}

std::string IMBundleManager::localizedText(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", instance().getIMBundle(), "");
}

bool IMBundleManager::hasText(const std::string& key) {
  // A sentinel default tells "no text" apart from a text equal to its key.
  static const std::string kMissing = "\x01missing\x01";
  return plat::LocalizedStrings::lookup(key, "Localizable", instance().getIMBundle(), kMissing) != kMissing;
}

plat::Image IMBundleManager::imageNamed(const std::string& name) {
  // The chat's own backgrounds are a skin's option: the screens ask whether a skin gives them
  // and keep their plain look when none does.
  if (name == "config_chat_bg.png" || name == "config_recent_bg.png" || name == "config_searchtext_bg.png") {
    // Lives until the return, so it covers just this lookup.
    const plat::ResourceMisses::Optional optional;
    return KQPSkin::imageNamedComponentID(name, kComponentId);
  }
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

std::optional<plat::Color> IMBundleManager::skinColor(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kComponentId);
}

plat::Color IMBundleManager::colorWithKey(const std::string& key) {
  return skinColor(key).value_or(plat::Color::blackColor());
}

plat::Font IMBundleManager::fontWithKey(const std::string& key) {
  // Matches "thick" anywhere in the key. These fonts are always the bold system font, with the
  // size from font.plist, and never ask KQPSkin.
  if (key.find("thick") != std::string::npos) {
    return plat::Font::boldSystemFont(static_cast<double>(instance().fontSizeWithKey(key))).withKey(key);
  }
  if (auto font = KQPSkin::fontWithKeyComponentID(key, kComponentId)) return *font;
  // Keys the skin does not know get the plain 14-point system font.
  return plat::Font::systemFont(14);
}

double IMBundleManager::getChatFontSize() {
  // The stored setting is an offset in points, not a size: a 14-point base with a setting of 2
  // gives 16.
  return fontWithKey("character_14").pointSize() + getSettingFontIndex();
}

double IMBundleManager::getSettingFontIndex() {
  return static_cast<double>(plat::UserDefaults::standard()->integerForKey(kFontSizeDefaultsKey));
}

void IMBundleManager::reset() {
  IMBundleManager& manager = instance();
  // Locked only after instance() has returned, and held while both cached values go, so no reader
  // finds one cleared and the other stale.
  std::lock_guard lock(manager.mutex_);
  manager.bundlePath_.reset();
  manager.fontDictionary_.reset();
  // Cached texts may come from the old folder, so they must go too.
  plat::LocalizedStrings::clearCache();
}
