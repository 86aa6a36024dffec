#pragma once
// The content service's models read through their field tables (ZXUFieldTable): an absent or
// null member leaves the field as it is; a member of another kind fails the record with the
// mapping error naming the model, the key and what the member should have been.

#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace cs_model {

inline constexpr const char* kErrorDomain = "ModelJSONAdapterErrorDomain";
inline constexpr long long kErrorInvalidMember = 3;

plat::Error mappingError(const std::string& model, const plat::Value& json, const ZXUFieldFailure& failure);
// An answer of another shape than the call maps (no body, null, a list where one record is
// due, a record or a scalar where a list is due).
plat::Error shapeError(const std::string& model, const std::string& expected);

template <class M>
bool read(const ZXUFieldTable<M>& table, const plat::Value& json, M& model, plat::Error* error) {
  ZXUFieldFailure failure;
  if (table.read(json, model, &failure)) return true;
  plat::setError(error, mappingError(table.modelName(), json, failure));
  return false;
}

}  // namespace cs_model
