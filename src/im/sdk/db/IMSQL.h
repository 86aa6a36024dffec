#pragma once
// The few SQL text helpers the IM databases share. Table and index names carry conversation ids,
// which come from the server: they only ever enter a statement through quoteIdentifier().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/orm/sqlite/Rows.h"

namespace sqlite {
class Database;
}  // namespace sqlite

namespace IMSQL {

// The name as one double-quoted SQL identifier, inner double quotes doubled. Whatever the name
// holds ("]", "'", ";", blanks), it stays one name.
std::string quoteIdentifier(std::string_view name);

// Whether the table has the column (false also when the table is missing).
bool hasColumn(sqlite::Database& db, std::string_view table, std::string_view column);

// "ALTER TABLE <table> ADD COLUMN <column> <type>" unless the column is already there, so a step
// that adds columns can run again harmlessly. `type` is a program constant.
[[nodiscard]] bool addColumnIfMissing(sqlite::Database& db, std::string_view table, std::string_view column,
                                      std::string_view type);

// Message times are unsigned 64-bit values (seconds since 1970 in the upper 32 bits) kept in
// integer columns with the same bit pattern, so that every stored row reads back unchanged; from
// 2038 on that pattern is negative as a signed integer. A walk in unsigned order is therefore two
// ranges of the time index, each in signed order: the patterns that are not negative (before
// 2038) and the negative ones (after). A page read that way walks the index from where it starts;
// a single ORDER BY over a computed sign term would sort the whole table for every page.

// One range of a walk: time BETWEEN low AND high, both of one sign.
struct TimeSpan {
  long long low;
  long long high;
};

// The ranges of the unsigned times in [lowest, highest], in walk order: newest first when
// descending. Empty when no time can be in it.
std::vector<TimeSpan> timeSpans(std::uint64_t lowest, std::uint64_t highest, bool descending);

// The " ORDER BY" terms within one range, ties of one time taken by row id in the same direction,
// which the time index (its keys end in the row id) gives without a sort.
std::string spanOrder(bool descending);

// The stored pattern of a time, to bind to a statement.
long long timeBound(std::uint64_t value);

// The newest row of a message table (quoted name), found through the time index: no row when the
// table is empty; nullopt when the read failed.
std::optional<sqlite::Rows> newestRow(sqlite::Database& db, const std::string& quotedTable);

}  // namespace IMSQL
