// The instance operations of model objects: save, remove, exist and partial updates.
#include <map>

#include "foundation/orm/ZXUCellForm.h"
#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUSQLiteORM.h"
#include "foundation/orm/sqlite/Transaction.h"

bool ZXUObject::save() {
  const auto orm = ZXUORM();
  return orm && orm->addOrUpdateObject(*this);
}

bool ZXUObject::remove() {
  const auto orm = ZXUORM();
  return orm && orm->deleteObject(*this);
}

bool ZXUObject::exist() {
  return existInTable(tableName());
}

bool ZXUObject::existInTable(const std::string& table) {
  if (!setTableName(table)) return false;
  const auto orm = ZXUORM();
  return orm && orm->existObject(*this);
}

bool ZXUObject::patch(const plat::Value::Dictionary& changes) {
  const auto map = objectClass().mappedProperties();
  plat::Value::Dictionary columns;
  // Dictionary properties reached by "head.key": one merged copy per head, so that several keys
  // into the same dictionary all land.
  std::map<std::string, plat::Value> mergedDictionaries;
  std::map<std::string, plat::Value::Dictionary> nested;
  for (const auto& [key, value] : changes) {
    const auto dot = key.find('.');
    if (dot == std::string::npos) {
      if (!map->contains(key)) return false;  // only the class's own columns are ever named
      columns[key] = value;
      continue;
    }
    const std::string head = key.substr(0, dot);
    const std::string tail = key.substr(dot + 1);
    auto merged = mergedDictionaries.find(head);
    if (merged == mergedDictionaries.end()) {
      const plat::Value current = valueForKey(head);
      if (current.isDictionary()) merged = mergedDictionaries.emplace(head, current).first;
    }
    if (merged != mergedDictionaries.end()) {
      if (!map->contains(head)) return false;
      merged->second.set(tail, value);
    } else {
      nested[head][tail] = value;
    }
  }
  for (const auto& [head, dictionary] : mergedDictionaries)
    columns[head] = plat::Value(dictionary.toJSON(true));

  const auto orm = ZXUORM();
  if (!orm) return false;
  bool ok = false;
  // One unit of work: the referenced rows and this row change together or not at all.
  orm->inDatabase([&](sqlite::Database& db) {
    sqlite::Savepoint savepoint(db, "zxu_patch");
    if (!savepoint.began()) return;
    bool updated = false;
    for (const auto& [head, pairs] : nested) {
      const auto target = valueForKey(head).as<ZXUObject>();
      if (!target) continue;  // nothing to reach through
      if (!target->patch(pairs)) return;
      updated = true;
    }
    // A patch made only of referenced objects' keys has no update of its own row to run.
    if (!columns.empty()) {
      if (!pacthObjectFromDictionary(columns)) return;
      updated = true;
    }
    ok = updated && savepoint.release();
  });
  return ok;
}

bool ZXUObject::pacthObjectFromDictionary(const plat::Value::Dictionary& columns) {
  const ZXUClass& cls = objectClass();
  const auto keys = cls.primaryKeys();
  // An update never runs without a condition or without a column to set.
  if (keys.empty() || columns.empty()) return false;
  const auto map = cls.mappedProperties();
  for (const auto& [column, value] : columns) {
    if (!map->contains(column)) return false;
  }
  plat::Value::Dictionary condition;
  for (const auto& key : keys)
    condition[key] = ZXUCellForm::plainCell(valueForKey(key));
  std::vector<plat::Value> arguments;
  const std::string sql = cls.assembleUpdateSqlForTable(tableName(), columns, &condition, arguments);
  if (sql.empty()) return false;
  const auto orm = ZXUORM();
  return orm && orm->executeUpdate(sql, arguments);
}
