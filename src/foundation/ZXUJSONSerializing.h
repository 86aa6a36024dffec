#pragma once
// A JSON model that can write itself: its properties as a JSON dictionary under their JSON
// keys. Reading goes the other way through a ModelClass (a static
// `fromJSONDictionary(const plat::Value&, plat::Error*)` on the model). Request bodies that hold
// such a model are sent as its dictionary.

#include "platform/base/Value.h"

class ZXUJSONSerializing {
 public:
  virtual ~ZXUJSONSerializing() = default;
  virtual plat::Value JSONDictionary() const = 0;
};

// The model's dictionary when `value` holds a ZXUJSONSerializing object; `value` itself otherwise.
inline plat::Value zxu_JSONDictionaryOrValue(const plat::Value& value) {
  if (const auto model = value.as<ZXUJSONSerializing>()) return model->JSONDictionary();
  return value;
}
