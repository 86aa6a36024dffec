// Creating the tables and indexes of model classes, once per table and database in a process.
#include <algorithm>
#include <cmath>

#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/ZXUCellForm.h"
#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUPorperty.h"
#include "foundation/orm/ZXUSQLIdentifier.h"
#include "foundation/orm/ZXUSQLiteORM.h"

namespace {

// A single quote inside the text is doubled, as SQL requires: it's becomes 'it''s'. Without that
// the literal would end early and break the CREATE TABLE statement.
std::string quotedText(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// The clause is written into the statement text because CREATE TABLE takes no bound parameters for
// defaults. The literal has to suit the type sqlColumnType gives the column, so a date default of
// 0 becomes DEFAULT 0, and lists and dictionaries become quoted JSON.
std::string defaultClause(const plat::Value& value) {
  using T = plat::Value::Type;
  switch (value.type()) {
    case T::Bool:
    case T::Int:
    case T::UInt:
    case T::Double:
      return " DEFAULT " + value.stringValue();
    case T::Date:
      // Dates are kept as whole seconds.
      return " DEFAULT " + std::to_string(ZXUCellForm::wholeSeconds(value.dateValue().secondsSince1970));
    case T::String:
      return " DEFAULT " + quotedText(*value.asString());
    case T::Array:
    case T::Dictionary:
      return " DEFAULT " + quotedText(value.toJSON());
    default:
      return " DEFAULT NULL";
  }
}

}  // namespace

std::map<std::string, std::vector<std::string>, std::less<>>& ZXUClass::tablesBuilt() {
  // Callers hold ZXUObject::progressLock() for as long as they use the returned reference, since
  // the map is shared by all classes and threads.
  static std::map<std::string, std::vector<std::string>, std::less<>> built;
  return built;
}

std::string ZXUClass::sqlColumnType(int mappedType) {
  switch (mappedType) {
    case ZXUPropertyKindReal:
      return "REAL";
    case ZXUPropertyKindString:
    case ZXUPropertyKindObject:
    case ZXUPropertyKindArray:
    case ZXUPropertyKindDictionary:
    case ZXUPropertyKindText:
      return "TEXT";
    default:
      return "INTEGER";  // dates too: whole seconds compare as numbers
  }
}

std::shared_ptr<ZXUSQLiteORM> ZXUClass::ZXUORM() {
  return ZXUSQLiteORM::defaultORM();
}

bool ZXUClass::isTableBuiltForTableName(const std::string& table) const {
  const auto orm = ZXUORM();
  return orm && isTableBuiltForTableName(table, *orm);
}

// The record is kept per database path. A database without a path is reported as not built, so its
// CREATE TABLE runs on each request, which IF NOT EXISTS makes harmless for a table already there.
bool ZXUClass::isTableBuiltForTableName(const std::string& table, const ZXUSQLiteORM& orm) const {
  const auto path = orm.ormPath();
  if (!path) return false;
  std::lock_guard lock(ZXUObject::progressLock());
  const auto it = tablesBuilt().find(table);
  return it != tablesBuilt().end() &&
         std::find(it->second.begin(), it->second.end(), *path) != it->second.end();
}

bool ZXUClass::buildTableForTableName(const std::string& table) const {
  const auto orm = ZXUORM();
  return orm && buildTableForTableName(table, *orm);
}

bool ZXUClass::buildTableForTableName(const std::string& table, ZXUSQLiteORM& orm) const {
  if (isTableBuiltForTableName(table, orm)) return true;
  mapRelation();
  const std::string create = assembleCreateTable(table);
  // A failed creation is not recorded: the next request tries again.
  if (create.empty() || !orm.executeUpdate(create)) return false;
  // The table is recorded before the index is tried, so a failed index is not tried again until
  // the record is dropped, for example by rebuildTableForTableName.
  if (const auto path = orm.ormPath()) {
    std::lock_guard lock(ZXUObject::progressLock());
    auto& paths = tablesBuilt()[table];
    // The lock is not held between the check at the top and this point, so two threads can both
    // create the table; the search keeps the path from being listed twice.
    if (std::find(paths.begin(), paths.end(), *path) == paths.end()) paths.push_back(*path);
  }
  if (const auto columns = indices(); columns && !columns->empty()) {
    const std::string index = assembleCreateIndex(table, *columns);
    if (!index.empty())
      ZXU_LOG_IF_NOT_WRITTEN(orm.executeUpdate(index), "the table goes on without the index");
  }
  return true;
}

// Dropping the record first is what makes the build run again, since buildTableForTableName
// returns early for a recorded table. The lock is released before that call, which takes it again
// itself.
bool ZXUClass::rebuildTableForTableName(const std::string& table, ZXUSQLiteORM& orm) const {
  if (const auto path = orm.ormPath()) {
    std::lock_guard lock(ZXUObject::progressLock());
    const auto it = tablesBuilt().find(table);
    if (it != tablesBuilt().end()) std::erase(it->second, *path);
  }
  return buildTableForTableName(table, orm);
}

// Columns follow the order of the property map. One refused name gives an empty text, which
// buildTableForTableName treats as a failure, so no table is created with a column left out.
std::string ZXUClass::assembleCreateTable(const std::string& table) const {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!name) return {};
  const auto map = mappedProperties();
  const auto keys = primaryKeys();
  const bool increment = autoIncrement();
  std::string sql = "CREATE TABLE IF NOT EXISTS " + *name + " ( ";
  bool first = true;
  for (const auto& entry : *map) {
    const auto column = ZXUSQLIdentifier::quoted(entry.propertyName);
    if (!column) return {};
    if (!first) sql += ", ";
    first = false;
    sql += "\n" + *column + " " + sqlColumnType(entry.propertyType);
    // A single key is declared on its column because SQLite accepts AUTOINCREMENT only directly
    // after PRIMARY KEY on an INTEGER column. A key name that is not a mapped property matches no
    // entry here, and the table then gets no primary key.
    if (keys.size() == 1 && keys.front() == entry.propertyName) {
      sql += " PRIMARY KEY";
      if (increment) sql += " AUTOINCREMENT";
    }
    sql += defaultClause(entry.propertyDefaultvalue);
  }
  // Two or more keys need a table constraint after the columns: keys a and b end the statement
  // with primary key(a,b). Auto-increment has no effect in this case.
  if (keys.size() >= 2) {
    sql += " ,primary key(";
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto key = ZXUSQLIdentifier::quoted(keys[i]);
      if (!key) return {};
      if (i) sql += ",";
      sql += *key;
    }
    sql += ")";
  }
  sql += ")";
  return sql;
}

std::string ZXUClass::assembleCreateIndex(const std::string& table,
                                          const std::vector<std::string>& columns) const {
  const auto name = ZXUSQLIdentifier::quoted(table);
  // Index names share one namespace per database, so the table name is built in: table users gets
  // idx_users. With IF NOT EXISTS, an index already present under that name stays as it is, even
  // if the list of columns has changed since.
  const auto index = ZXUSQLIdentifier::quoted("idx_" + table);
  if (!name || !index || columns.empty()) return {};
  std::string sql = "CREATE INDEX IF NOT EXISTS " + *index + " ON " + *name + " ( ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto column = ZXUSQLIdentifier::quoted(columns[i]);
    if (!column) return {};
    if (i) sql += ", ";
    sql += *column;
  }
  sql += " )";
  return sql;
}
