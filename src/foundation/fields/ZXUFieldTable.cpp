/*
 * Renders one field's written value for `describe`, unset ones included.
 */
#include "foundation/fields/ZXUFieldTable.h"

namespace zxu_field::detail {

std::string describeValue(const std::optional<plat::Value>& value) {
  return value ? value->toJSON() : "<unset>";
}

}  // namespace zxu_field::detail
