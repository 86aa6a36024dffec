#pragma once
// The interaction client's rules for its JSON models, over the field tables (ZXUFieldTable):
// texts are optional and written as null while unset (bodies carry every key of their record),
// numbers of any kind but booleans (fractions cut), a null number or flag leaves 0 or false,
// nested records and arrays of them through their own tables. A read that fails answers the
// mapping's error naming the model and the key.

#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace cmtirt_json {

inline constexpr const char* kErrorDomain = "ModelJSONAdapterErrorDomain";
inline constexpr long long kErrorInvalidJSONDictionary = 3;

inline auto text() {
  return zxu_field::unsetAsNull(zxu_field::Text{});
}
inline auto number() {
  return zxu_field::Number{};
}

plat::Error mappingError(const std::string& model, const plat::Value& json, const ZXUFieldFailure& failure);

template <class M>
bool read(const ZXUFieldTable<M>& table, const plat::Value& json, M& model, plat::Error* error) {
  ZXUFieldFailure failure;
  if (table.read(json, model, &failure)) return true;
  plat::setError(error, mappingError(table.modelName(), json, failure));
  return false;
}

}  // namespace cmtirt_json
