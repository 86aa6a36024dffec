#include "components/main/component/KQPCSJSBridge.h"

const KQPJSProtocol KQPCSJSInterface{"KQPCSJSInterface", {"upLoadFileByUUID:param:"}, {}, {}};

const plat::SelectorTable& KQPCSJSBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPCSJSBridge>(
      nullptr, {{"upLoadFileByUUID:param:", &KQPCSJSBridge::upLoadFileByUUID}});
  return table;
}

plat::Value KQPCSJSBridge::upLoadFileByUUID(const plat::Value&, const plat::Value&) {
  return {};
}
