/*
 * Quotes names for SQL text, adds missing columns, and turns ranges of unsigned 64-bit times into
 * ranges that SQLite's signed integers can walk. timeSpans() cuts a range at 2^63 and newestRow()
 * queries the pieces in that order, stopping at the first row found.
 */
#include "im/sdk/db/IMSQL.h"

#include <algorithm>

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
  // A missing table also counts as lacking the column, so the ALTER then runs and its failure is
  // what the caller gets.
  if (hasColumn(db, table, column)) return true;
  return db.executeUpdate("ALTER TABLE " + quoteIdentifier(table) + " ADD COLUMN " + quoteIdentifier(column) +
                          " " + std::string(type));
}

std::vector<TimeSpan> timeSpans(std::uint64_t lowest, std::uint64_t highest, bool descending) {
  constexpr std::uint64_t kNegative = std::uint64_t{1} << 63;
  struct Half {
    std::uint64_t first;
    std::uint64_t last;
  };
  // In unsigned order the patterns that are not negative come first.
  const Half halves[] = {{0, kNegative - 1}, {kNegative, UINT64_MAX}};
  std::vector<TimeSpan> spans;
  for (const auto& half : halves) {
    // Clips the request to this half. For [10, 20] the upper half gives low = 2^63 and high = 20,
    // so it is dropped and one span {10, 20} remains.
    const std::uint64_t low = std::max(lowest, half.first);
    const std::uint64_t high = std::min(highest, half.last);
    if (low <= high) spans.push_back({timeBound(low), timeBound(high)});
  }
  if (descending) std::reverse(spans.begin(), spans.end());
  return spans;
}

std::string spanOrder(bool descending) {
  return descending ? "time DESC, dbId DESC" : "time ASC, dbId ASC";
}

long long timeBound(std::uint64_t value) {
  // UINT64_MAX becomes -1 and 2^63 becomes the lowest signed value.
  return static_cast<long long>(value);
}

std::optional<sqlite::Rows> newestRow(sqlite::Database& db, const std::string& quotedTable) {
  const std::string sql =
      "select * from " + quotedTable + " where time BETWEEN ? AND ? order by " + spanOrder(true) + " limit 1";
  for (const auto& span : timeSpans(0, UINT64_MAX, true)) {
    auto rows = db.executeQuery(sql, {span.low, span.high});
    // A failed read ends the search at once; going on could pass off an older row as the newest.
    if (!rows || !rows->empty()) return rows;
  }
  return sqlite::Rows{};
}

}  // namespace IMSQL
