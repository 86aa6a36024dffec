#pragma once
// A row (or item) in a section of a table or collection.

#include <compare>
#include <iosfwd>

namespace plat {

struct IndexPath {
  long section = 0;
  long row = 0;

  static IndexPath forRow(long row, long section) { return {section, row}; }
  static IndexPath forItem(long item, long section) { return {section, item}; }
  long item() const { return row; }
  friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

std::ostream& operator<<(std::ostream& os, const IndexPath& p);

}  // namespace plat
