#include "components/upgrade/KQPUpgradeComponent.h"

#include <atomic>

#include "components/upgrade/KQPAppUpdate.h"
#include "components/upgrade/KQPUpgradeConstants.h"
#include "container/KQPWendel.h"
#include "platform/base/ResetRegistry.h"

using plat::Value;

namespace {
std::atomic<bool> allowedByEndpoints{false};
}  // namespace

const plat::SelectorTable& KQPUpgradeComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPUpgradeComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_event_handler_app_update:param:", &KQPUpgradeComponent::receive_event_handler_app_update},
          {"receive_event_handler_app_check_update:param:",
           &KQPUpgradeComponent::receive_event_handler_app_check_update},
      });
  return table;
}

void KQPUpgradeComponent::afterInit() {
  if (!allowCheckUpdate()) return;
  auto wendel = KQPWendel::instance();
  const std::string id = getId();
  wendel->registerEvent(KQPEventHandlerAppUpdate, id, "receive_event_handler_app_update:param:", true);
  wendel->registerEvent(KQPEventHandlerAppCheckUpdate, id,
                        "receive_event_handler_app_check_update:param:", true);
}

Value KQPUpgradeComponent::receive_event_handler_app_update(const Value&, const Value& param) {
  const bool given = param.isDictionary();
  const bool show = given ? param[KQPEventHandlerAppUpdateShowStatusParamKey].boolValue() : true;
  const bool automatic = given && param[KQPEventHandlerAppUpdateAutoParamKey].boolValue();
  KQPAppUpdate::instance()->detectNewVersion(show, !automatic);
  return Value();
}

Value KQPUpgradeComponent::receive_event_handler_app_check_update(const Value&, const Value&) {
  return Value::dictionary({{KQPAppUpdateStatusKey, Value(KQPAppUpdate::instance()->isNeedUpdate())}});
}

bool KQPUpgradeComponent::allowCheckUpdate() const {
  return allowedByEndpoints.load() || getPropertyBool(KQPPropertyAllowCheckUpdateKey, true);
}

void KQPUpgradeComponent::allowChecksByEndpoints(bool allowed) {
  allowedByEndpoints.store(allowed);
  plat::ResetRegistry::addOnce<&KQPUpgradeComponent::resetForTesting>();
}

void KQPUpgradeComponent::resetForTesting() {
  allowedByEndpoints.store(false);
}
