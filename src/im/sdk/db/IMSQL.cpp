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

}  // namespace IMSQL
