#include "components/main/component/KQPMainComponentJSBridge.h"

const KQPJSProtocol KQPMainComponentJSInterface{"KQPMainComponentJSInterface", {"select:param:"}, {}, {}};

const plat::SelectorTable& KQPMainComponentJSBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPMainComponentJSBridge>(
      nullptr, {{"select:param:", &KQPMainComponentJSBridge::select}});
  return table;
}

plat::Value KQPMainComponentJSBridge::select(const plat::Value&, const plat::Value&) {
  return {};
}
