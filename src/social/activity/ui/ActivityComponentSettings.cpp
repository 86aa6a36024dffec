/*
 * Keeps the settings in one guarded struct that getters copy a field out of and setters change a
 * field in. Each access goes through settings(), which also sees to it that reset() is registered.
 */
#include "social/activity/ui/ActivityComponentSettings.h"

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

// These defaults are what readers get before onInit() has run and again after reset().
struct Settings {
  std::int64_t areaCode = 0;
  std::string avatarUrl;
  bool showAreaConfig = true;
  std::optional<std::string> mapKey;
};

plat::Guarded<Settings>& settings() {
  static plat::Guarded<Settings> s;
  // This runs on each access, so it relies on addOnce() not adding the same function twice.
  plat::ResetRegistry::addOnce<&ActivityComponentSettings::reset>();
  return s;
}

}  // namespace

std::int64_t ActivityComponentSettings::actAreaCode() {
  return settings().get(&Settings::areaCode);
}
void ActivityComponentSettings::setActAreaCode(std::int64_t code) {
  settings().with([&](Settings& s) { s.areaCode = code; });
}
// The text is returned by value, so a caller's copy is unaffected by a later setter or reset.
std::string ActivityComponentSettings::avatarUrlString() {
  return settings().get(&Settings::avatarUrl);
}
void ActivityComponentSettings::setAvatarUrlString(std::string address) {
  settings().with([&](Settings& s) { s.avatarUrl = std::move(address); });
}
bool ActivityComponentSettings::showAreaConfig() {
  return settings().get(&Settings::showAreaConfig);
}
void ActivityComponentSettings::setShowAreaConfig(bool show) {
  settings().with([&](Settings& s) { s.showAreaConfig = show; });
}
std::optional<std::string> ActivityComponentSettings::mapKey() {
  return settings().get(&Settings::mapKey);
}
void ActivityComponentSettings::setMapKey(std::optional<std::string> key) {
  settings().with([&](Settings& s) { s.mapKey = std::move(key); });
}
void ActivityComponentSettings::reset() {
  settings().set(Settings{});
}
