#include "im/sdk/db/IMSQL.h"

#include "foundation/orm/sqlite/Database.h"

namespace IMSQL {

std::string quoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

bool hasColumn(sqlite::Database& db, std::string_view table, std::string_view column) {
  const auto rows = db.executeQuery("PRAGMA table_info(" + quoteIdentifier(table) + ")");
  if (!rows) return false;
  for (const auto row : *rows) {
    if (row["name"].stringValue() == column) return true;
  }
  return false;
}

bool addColumnIfMissing(sqlite::Database& db, std::string_view table, std::string_view column,
                        std::string_view type) {
  if (hasColumn(db, table, column)) return true;
  return db.executeUpdate("ALTER TABLE " + quoteIdentifier(table) + " ADD COLUMN " + quoteIdentifier(column) +
                          " " + std::string(type));
}

std::string timeOrder(bool descending) {
  return descending ? "(time < 0) DESC, time DESC" : "(time < 0) ASC, time ASC";
}

// Unsigned t < v, with t and v read as signed s(t), s(v): when v is below 2^63, t must be too and
// smaller; when v is at or above it, every t below 2^63 is smaller, and of the others those that
// are smaller as signed values.
std::string timeBelow(std::uint64_t value) {
  return timeBound(value) >= 0 ? "(time >= 0 AND time < ?)" : "(time >= 0 OR time < ?)";
}

std::string timeAtLeast(std::uint64_t value) {
  return "NOT " + timeBelow(value);
}

long long timeBound(std::uint64_t value) {
  return static_cast<long long>(value);
}

}  // namespace IMSQL
