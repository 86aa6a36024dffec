/*
 * Serves the settings component's shared interface needs: its red tab badge, texts, images,
 * colours and text sizes. The badge stands for a set of members, each a reason to show it, and
 * every change sends the resulting visibility to the container as an event. One mutex guards that
 * set and the kept bundle path, so both can be used from different threads.
 */
#include "social/appsetting/AppSettingUIHelper.h"

#include <fmt/format.h>
#include <algorithm>
#include <mutex>

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPMainConstants.h"
#include "container/KQPLog.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/TextMetrics.h"
#include "social/appsetting/AppSettingConstants.h"

namespace {

struct State {
  std::mutex mutex;
  std::optional<std::string> bundle;
  std::set<std::string> members;
};
State& state() {
  static State s;
  plat::ResetRegistry::addOnce<&AppSettingUIHelper::reset>();
  return s;
}

}  // namespace

void AppSettingUIHelper::reset() {
  // The fields are cleared one by one under the lock, since a state holding a mutex cannot be
  // assigned as a whole.
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.bundle.reset();
  s.members.clear();
}

std::string AppSettingUIHelper::dictionaryKeyForTabBarBadgeMemberType(int type) {
  return std::to_string(type);
}

std::set<std::string> AppSettingUIHelper::badgeMembers() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Returns a copy, which stays valid after the lock is released.
  return s.members;
}

void AppSettingUIHelper::updateAppTabBarBadge(bool visible, int type) {
  const std::string key = dictionaryKeyForTabBarBadgeMemberType(type);
  bool show = visible;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (visible) {
      s.members.insert(key);
    } else {
      s.members.erase(key);
      // Clearing one member hides the badge only if no other is left: with new version and new tab
      // item both set, clearing the first still shows it, and clearing the second then hides it.
      show = !s.members.empty();
    }
  }
  // Called after the lock's scope ends. The mutex is not recursive, so a handler that came back to
  // this helper on the same thread would otherwise block.
  showRedBadgeOnTab(show);
}

void AppSettingUIHelper::showRedBadgeOnTab(bool visible) {
  auto status = std::make_shared<KQPBadgeStatus>();
  status->setVisible(visible);
  status->setType(1);
  const plat::Value param =
      plat::Value::dictionary({{KQPHandlerBadgeChangeEventParamKey, plat::Value(status)},
                               {KQPHandlerBadgeChangeEventParamPageNameKey, kAppSettingPageName}});
  kqplog::console(fmt::format("showRedBadgeOnTab {}", visible ? "YES" : "NO"));
  kqplog::console(fmt::format("triggerEventAsync  eventName {} param {}", KQPEventHandlerBadgeChange,
                              param.description()));
  KQPWendel::instance()->triggerEvent(plat::Value(), KQPEventHandlerBadgeChange, param);
}

std::string AppSettingUIHelper::resourceBundle() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Looked up on first use and then kept, an empty path included, until reset.
  if (!s.bundle) s.bundle = plat::Bundle::main().subBundlePath(kBundleName);
  return *s.bundle;
}

std::string AppSettingUIHelper::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

plat::Image AppSettingUIHelper::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kAppSettingComponentId);
}

std::optional<plat::Color> AppSettingUIHelper::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kAppSettingComponentId);
}

plat::Size AppSettingUIHelper::sizeOfText(const std::string& text, const plat::Font& font,
                                          const std::optional<plat::Color>&, plat::Size containerSize) {
  plat::Size size = plat::TextMetrics::boundingSize(text, font, containerSize.width);
  // Only the height is capped here; the width is given to the measurement as its limit. Text
  // measuring 120 by 60 in a 200 by 40 container gives 120 by 40. The colour has no influence on
  // the size.
  size.height = std::min(size.height, containerSize.height);
  return size;
}
