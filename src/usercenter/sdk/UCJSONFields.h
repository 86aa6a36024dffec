#pragma once
// The user centre's rules for its JSON models, over the field tables (ZXUFieldTable): numbers of
// any kind but booleans (zxu_field::Number), flags from any number (zxu_field::NumberFlag),
// dictionaries (zxu_field::Dictionary) and dates as ISO 8601 text (ISODate). A read that fails
// answers the mapping's error naming the key; writing gives every field, absent dates and
// dictionaries as null. Private to the module.

#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace uc_json {

// A text that is no date of the format leaves the date absent; dates compare to the
// millisecond, the precision they are written with.
struct ISODate {
  const char* read(const plat::Value& member, std::optional<plat::Date>& out) const;
  plat::Value write(const std::optional<plat::Date>& date) const;
  bool same(const std::optional<plat::Date>& a, const std::optional<plat::Date>& b) const;
};

plat::Error typeError(const std::string& key);

// Reads the table's members into `model`; false (with the error) at the first of the wrong type.
template <class M>
bool read(const ZXUFieldTable<M>& table, const plat::Value& json, M& model, plat::Error* error) {
  ZXUFieldFailure failure;
  if (table.read(json, model, &failure)) return true;
  plat::setError(error, typeError(failure.key));
  return false;
}

}  // namespace uc_json
