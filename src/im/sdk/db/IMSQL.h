#pragma once
// The few SQL text helpers the IM databases share. Table and index names carry conversation ids,
// which come from the server: they only ever enter a statement through quoteIdentifier().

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
bool addColumnIfMissing(sqlite::Database& db, std::string_view table, std::string_view column,
                        std::string_view type);

}  // namespace IMSQL
