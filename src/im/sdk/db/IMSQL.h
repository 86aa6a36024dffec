#pragma once
// The few SQL text helpers the IM databases share. Table and index names carry conversation ids,
// which come from the server: they only ever enter a statement through quoteIdentifier().

#include <cstdint>
#include <string>
#include <string_view>

namespace sqlite {
class Database;
}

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
// 2038 on that pattern is negative as a signed integer. These order and compare a time column as
// the unsigned value it holds, so order holds past 2038.
//
// " ORDER BY" terms, e.g. "(time < 0) DESC, time DESC".
std::string timeOrder(bool descending);
// A condition on the time column with one "?" parameter, to which timeBound(value) is bound:
// the column is below the value, or at least the value.
std::string timeBelow(std::uint64_t value);
std::string timeAtLeast(std::uint64_t value);
long long timeBound(std::uint64_t value);

}  // namespace IMSQL
