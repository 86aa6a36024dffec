#pragma once
// A module registration as components send it with the synchronous container event
// "event_register_wendel_jsbridge": the entry name and the module object are required, the
// identity is optional. Parameters lacking either required value register nothing.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

struct KQPJSBridgeItem {
  static constexpr const char* kRegisterEvent = "event_register_wendel_jsbridge";
  static constexpr const char* kNameKey = "key_js_name";
  static constexpr const char* kObjectKey = "key_js_object";
  static constexpr const char* kIdentityKey = "key_js_id";

  std::optional<std::string> identity;
  std::string name;
  std::shared_ptr<plat::Object> object;

  // The record of the event's parameters; nothing without a non-empty name or an object.
  static std::optional<KQPJSBridgeItem> itemWithParams(const plat::Value& params) {
    const plat::Value& name = params[kNameKey];
    auto object = params[kObjectKey].asObject();
    if (!name.isString() || name.asString()->empty() || !object) return std::nullopt;
    KQPJSBridgeItem item{std::nullopt, *name.asString(), std::move(object)};
    if (params[kIdentityKey].isString()) item.identity = *params[kIdentityKey].asString();
    return item;
  }
};
