#pragma once
// Expansion of the data layer's SQL query templates. A template is a program constant or comes
// from a shipped definition; bound arguments only ever become parameter values, never SQL text.
//
// - "${name}" stands where one SQL value goes (never inside quotes). A placeholder whose full
//   text is a key of the bound map becomes a "?" marker and its value's text joins the value
//   list; one without a value stays as literal text.
// - "<delif:left=right fragment/>" is a conditional fragment: the condition (no blank, no "/")
//   is compared as text after the bound values are put into it; equal sides replace the whole
//   fragment by " 1=1 ", different sides by the fragment part. A condition without "=" is
//   logged and the fragment stays.
// - Without a bound map the template is answered unchanged, with no values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

struct VXRSqlExpansion {
  std::string sql;
  std::vector<plat::Value> values;   // one per marker, in marker order
  std::vector<std::size_t> markers;  // offsets of the markers in `sql`

  // `params`: a dictionary keyed by full placeholder texts ("${name}"); null means nothing bound.
  static VXRSqlExpansion expand(std::string_view sqlTemplate, const plat::Value& params);

  // The statement of one page: " limit offset, count" appended when the page size is above 0.
  VXRSqlExpansion page(std::int32_t page, std::int32_t pageSize) const;
  // "select count(*) " with the text from the first " from " up to the last "order by", and the
  // values of the markers inside it; nothing without " from ".
  std::optional<VXRSqlExpansion> countStatement() const;
};
