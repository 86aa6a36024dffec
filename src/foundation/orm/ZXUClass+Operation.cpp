// Class-level queries and turning rows back into model objects.
#include <algorithm>
#include <set>

#include "foundation/orm/ZXUCellForm.h"
#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUPorperty.h"
#include "foundation/orm/ZXUPredicate.h"
#include "foundation/orm/ZXUResultSet.h"
#include "foundation/orm/ZXUSQLIdentifier.h"
#include "foundation/orm/ZXUSQLiteORM.h"

namespace {

// The references being read on this thread (class, table and keys). A stored graph may lead back
// to a row already being read; that reference is left empty instead of being read forever.
thread_local std::set<std::string> lookupsUnderWay;

// The first object (or every object) the keys of a stored reference name; empty when the class
// is unknown or the row is gone.
std::vector<std::shared_ptr<ZXUObject>> lookUpReference(const plat::Value& keys) {
  // A stored reference is a dictionary holding the class name and the table name next to the key
  // columns and their values. Without both names there is nowhere to look, and the reference
  // counts as empty.
  const std::string* className = keys[ZXUCellForm::kClassNameKey].asString();
  const std::string* table = keys[ZXUCellForm::kTableNameKey].asString();
  if (!className || !table) return {};
  const ZXUClass* target = ZXUClass::named(*className);
  if (!target) return {};
  plat::Value::Dictionary condition = keys.dictionaryItems();
  // What remains after removing the two names is purely column conditions. Left in, they would be
  // taken for columns the class does not store, and findAllObjectsIntable would return nothing.
  condition.erase(ZXUCellForm::kClassNameKey);
  condition.erase(ZXUCellForm::kTableNameKey);
  const std::string lookup = *className + "\n" + *table + "\n" + plat::Value(condition).toJSON();
  // The insert fails when the same lookup is already running on this thread. If A refers to B and
  // B back to A, reading A looks up B, B looks up A, and A's reference to B inside that second
  // copy is left empty, which ends the recursion.
  if (!lookupsUnderWay.insert(lookup).second) return {};
  const ZXUResultSet found = target->findAllObjectsIntable(*table, condition);
  // The entry lasts only while the lookup runs, so a second reference to the same row elsewhere in
  // the graph is read normally. Each such read makes a new object; nothing is shared between
  // references.
  lookupsUnderWay.erase(lookup);
  return found.dataArray();
}

plat::Value parsedJSON(const plat::Value& cell) {
  const std::string* text = cell.asString();
  return text ? plat::Value::fromJSON(*text) : plat::Value();
}

// A query that gave no rows value and a query that matched nothing both end as an empty set, so
// callers cannot tell a failure from an empty table.
ZXUResultSet objectsFromRows(const ZXUClass& cls, const std::optional<sqlite::Rows>& rows) {
  std::vector<std::shared_ptr<ZXUObject>> objects;
  if (!rows) return ZXUResultSet();
  objects.reserve(rows->size());
  for (const auto row : *rows)
    objects.push_back(cls.objectFromDictionary(row.dictionary()));
  return ZXUResultSet(std::move(objects));
}

}  // namespace

ZXUResultSet ZXUClass::allObjects() const {
  return findAllObjectsIntable(defaultTableName());
}

ZXUResultSet ZXUClass::allObjectsInTable(const std::string& table) const {
  return findAllObjectsIntable(table);
}

ZXUResultSet ZXUClass::allObjectsInORM(const std::shared_ptr<ZXUSQLiteORM>& orm) const {
  return findAllObjectsInOrm(orm, defaultTableName());
}

ZXUResultSet ZXUClass::allObjectsInORM(const std::shared_ptr<ZXUSQLiteORM>& orm,
                                       const std::string& table) const {
  return findAllObjectsInOrm(orm, table);
}

ZXUResultSet ZXUClass::allObjectsWithPredicate(const ZXUPredicate& predicate) const {
  return findAllObjectsIntable(defaultTableName(), ZXUORM(), predicate);
}

ZXUResultSet ZXUClass::allObjectsInTableWithPredicate(const std::string& table,
                                                      const ZXUPredicate& predicate) const {
  return findAllObjectsIntable(table, ZXUORM(), predicate);
}

ZXUResultSet ZXUClass::allObjectsWhere(std::string_view format) const {
  return allObjectsInTableWhere(defaultTableName(), format);
}

ZXUResultSet ZXUClass::allObjectsInTableWhere(const std::string& table, std::string_view format) const {
  const auto predicate = ZXUPredicate::predicateWithFormat(format);
  if (!predicate) return ZXUResultSet();
  return allObjectsInTableWithPredicate(table, *predicate);
}

ZXUResultSet ZXUClass::findAllObjectsIntable(const std::string& table) const {
  return findAllObjectsInOrm(ZXUORM(), table);
}

ZXUResultSet ZXUClass::findAllObjectsInOrm(const std::shared_ptr<ZXUSQLiteORM>& orm,
                                           const std::string& table) const {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!orm || !name) return ZXUResultSet();
  return objectsFromRows(*this, orm->executeQuery("select * from " + *name));
}

// Runs in two stages: the database narrows the rows with the part of the predicate that can be put
// into SQL, then the predicate itself is applied in memory where the SQL alone may not be exact.
ZXUResultSet ZXUClass::findAllObjectsIntable(const std::string& table,
                                             const std::shared_ptr<ZXUSQLiteORM>& orm,
                                             const ZXUPredicate& predicate) const {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!orm || !name) return ZXUResultSet();
  const auto map = mappedProperties();
  // Only the class's own columns reach the SQL text; any other key path is left to the filter.
  const auto condition =
      predicate.translateToSQL([&](std::string_view column) { return map->contains(column); });
  // No translation means no query at all, rather than a read of the whole table.
  if (!condition) return ZXUResultSet();
  const ZXUResultSet all = objectsFromRows(
      *this, orm->executeQuery("select * from " + *name + " where " + condition->text, condition->values));
  // The SQL result is final only for a predicate that is not compound and whose translation was
  // not relaxed. Otherwise the rows may include some that do not match, so the predicate is
  // checked again on the finished objects.
  if (predicate.kind() != ZXUPredicate::Kind::Compound && !condition->relaxed) return all;
  return all.objectsWithPredicate(predicate);
}

ZXUResultSet ZXUClass::findAllObjectsIntable(const std::string& table,
                                             const plat::Value::Dictionary& condition) const {
  if (condition.empty()) return ZXUResultSet();
  const auto map = mappedProperties();
  // One unknown column empties the whole result. Skipping it instead would loosen the condition
  // and return rows the caller did not ask for.
  for (const auto& [column, value] : condition) {
    if (!map->contains(column)) return ZXUResultSet();
  }
  std::vector<plat::Value> values;
  const std::string sql = assembleSelectSqlFromTable(table, &condition, values);
  const auto orm = ZXUORM();
  if (sql.empty() || !orm) return ZXUResultSet();
  ZXUResultSet found = objectsFromRows(*this, orm->executeQuery(sql, values));
  // The condition may have been run against a table other than the class default, so the objects
  // are told where they came from. The whole-table and predicate queries above do not do this.
  for (const auto& object : found.dataArray())
    object->setTableName(table);
  return found;
}

// The walk follows the property map, not the row, so columns in the table that the class does not
// map are ignored. Reading a reference or a list of model objects runs further queries through
// lookUpReference, which come back to this method for the rows they find.
std::shared_ptr<ZXUObject> ZXUClass::objectFromDictionary(const plat::Value& row) const {
  auto object = create();
  for (const auto& entry : *mappedProperties()) {
    // An entry mapped by hand may have no declared property behind it, and then there is no setter
    // to call.
    if (!entry.accessor) continue;
    const plat::Value& cell = row[entry.propertyName];
    if (cell.isNull()) continue;  // no value: objects stay empty, scalars keep their initial value
    switch (entry.propertyType) {
      case ZXUPropertyKindObject: {
        const auto found = lookUpReference(parsedJSON(cell));
        // When several rows match the keys, the first one is used. A row that is gone sets an
        // explicit null instead of leaving the initial value.
        entry.accessor->set(*object, found.empty() ? plat::Value() : plat::Value(found.front()));
        break;
      }
      case ZXUPropertyKindArray: {
        // A list is JSON within JSON: the outer dictionary names the kind of list and carries the
        // items as text. An outer text value of "[1,2]" is parsed a second time into the list 1,
        // 2. If either layer has the wrong shape, the property keeps its initial value.
        const plat::Value stored = parsedJSON(cell);
        const std::string* inner = stored[ZXUCellForm::kTypeDataKey].asString();
        if (!inner) break;
        const plat::Value items = plat::Value::fromJSON(*inner);
        if (!items.isArray()) break;
        if (stored[ZXUCellForm::kTypeNameKey] == plat::Value(ZXUCellForm::kPlainArray)) {
          entry.accessor->set(*object, items);
          break;
        }
        plat::Value::Array elements;
        // Items of a model list are key dictionaries, looked up one by one in stored order. A
        // reference whose row is gone adds nothing, so the list can come back shorter than it was
        // saved, and one that matches several rows adds them all.
        for (const auto& keys : items.arrayItems()) {
          for (auto& element : lookUpReference(keys))
            elements.emplace_back(std::move(element));
        }
        entry.accessor->set(*object, plat::Value(std::move(elements)));
        break;
      }
      case ZXUPropertyKindDictionary: {
        const plat::Value dictionary = parsedJSON(cell);
        // Text that does not parse to a dictionary is skipped, so the setter is never given
        // another type.
        if (dictionary.isDictionary()) entry.accessor->set(*object, dictionary);
        break;
      }
      case ZXUPropertyKindDate:
        if (const auto date = ZXUCellForm::dateFromCell(cell))
          entry.accessor->set(*object, plat::Value(*date));
        break;
      default:
        entry.accessor->set(*object, cell);
        break;
    }
  }
  return object;
}

// Arguments are appended to allValues in the order of the placeholders. A condition passed here
// needs at least one entry, or the text would end after "where"; findAllObjectsIntable returns
// early for an empty one. After a refused name the text is empty, but allValues may already hold
// earlier arguments.
std::string ZXUClass::assembleSelectSqlFromTable(const std::string& table,
                                                 const plat::Value::Dictionary* condition,
                                                 std::vector<plat::Value>& allValues) const {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!name) return {};
  std::string sql = "select * from " + *name;
  if (!condition) return sql;
  sql += " where \n";
  bool first = true;
  for (const auto& [column, value] : *condition) {
    const auto quoted = ZXUSQLIdentifier::quoted(column);
    if (!quoted) return {};
    if (!first) sql += " AND ";
    first = false;
    sql += *quoted + " = (?)";
    // Date columns hold whole seconds, so a date is bound in that form: 12.7 seconds is compared
    // as 12. A null value matches no row, because in SQL a comparison with NULL using = is not
    // true.
    allValues.push_back(ZXUCellForm::plainCell(value));
  }
  return sql;
}

// New values and condition values are bound exactly as given, without the plainCell step of the
// select, so dates are not turned into whole seconds here.
std::string ZXUClass::assembleUpdateSqlForTable(const std::string& table,
                                                const plat::Value::Dictionary& values,
                                                const plat::Value::Dictionary* condition,
                                                std::vector<plat::Value>& allValues) const {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!name) return {};
  std::string sql = "update " + *name + " set \n";
  bool first = true;
  for (const auto& [column, value] : values) {
    const auto quoted = ZXUSQLIdentifier::quoted(column);
    if (!quoted) return {};
    if (!first) sql += ", ";
    first = false;
    sql += *quoted + " = (?)";
    allValues.push_back(value);
  }
  // A null condition leaves out the where clause, and the statement then updates all rows of the
  // table.
  if (!condition) return sql;
  sql += " where \n";
  // The flag is reset because the condition starts a new list; otherwise its first entry would
  // begin with AND. Setting age to 6 where id is 1 yields the arguments 6, 1, and swapping the two
  // loops would bind them to the wrong placeholders.
  first = true;
  for (const auto& [column, value] : *condition) {
    const auto quoted = ZXUSQLIdentifier::quoted(column);
    if (!quoted) return {};
    if (!first) sql += " AND ";
    first = false;
    sql += *quoted + " = (?)";
    allValues.push_back(value);
  }
  return sql;
}
