// Saving, replacing, deleting and finding model objects' rows.
#include <algorithm>
#include <optional>

#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/ZXUCellForm.h"
#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUPorperty.h"
#include "foundation/orm/ZXUSQLIdentifier.h"
#include "foundation/orm/ZXUSQLiteORM.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "foundation/orm/sqlite/Transaction.h"

namespace {

// The objects whose save (or delete) is under way on this thread. A model graph may refer back
// to an object being saved; that reference is written by key and not followed again.
class InProgress {
 public:
  InProgress(std::vector<const ZXUObject*>& set, const ZXUObject& object) : set_(set) {
    reentered_ = std::find(set_.begin(), set_.end(), &object) != set_.end();
    if (!reentered_) set_.push_back(&object);
  }
  ~InProgress() {
    if (!reentered_) set_.pop_back();
  }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;
  bool reentered() const { return reentered_; }

 private:
  std::vector<const ZXUObject*>& set_;
  bool reentered_ = false;
};

thread_local std::vector<const ZXUObject*> savesUnderWay;

// A row's cells, kept between inserts on this thread: a save of many rows would otherwise take
// two buffers from the heap for every row. A save nested inside a row's cells (a referenced
// object) takes buffers of its own from the spares.
template <class Buffer>
class RowBuffer {
 public:
  RowBuffer() {
    if (!spares().empty()) {
      buffer_ = std::move(spares().back());
      spares().pop_back();
    }
  }
  ~RowBuffer() {
    buffer_.clear();
    // A few spares cover every nesting a model graph makes in practice; an outsized row's
    // buffer is not kept.
    if (spares().size() < 4 && buffer_.capacity() <= 256) spares().push_back(std::move(buffer_));
  }
  RowBuffer(const RowBuffer&) = delete;
  RowBuffer& operator=(const RowBuffer&) = delete;
  Buffer& operator*() { return buffer_; }
  Buffer* operator->() { return &buffer_; }

 private:
  static std::vector<Buffer>& spares() {
    thread_local std::vector<Buffer> kept;
    return kept;
  }
  Buffer buffer_;
};
thread_local std::vector<const ZXUObject*> deletesUnderWay;

bool missingTable(const sqlite::Database& db) {
  return db.lastErrorMessage().find("no such table") != std::string::npos;
}

// The primary-key values of an object, as stored.
ZXUColumnValues keyValues(const ZXUObject& object, bool skipMissing) {
  ZXUColumnValues keys;
  for (const auto& key : object.objectClass().primaryKeys()) {
    plat::Value value = ZXUCellForm::plainCell(object.valueForKey(key));
    if (skipMissing && value.isNull()) continue;
    keys.emplace_back(key, std::move(value));
  }
  return keys;
}

// The JSON object a cell keeps for a referenced model object.
plat::Value referenceKeys(const ZXUObject& object, const std::string& className) {
  plat::Value::Dictionary keys;
  for (auto& [name, value] : keyValues(object, true))
    keys.emplace(name, std::move(value));
  keys.emplace(ZXUCellForm::kTableNameKey, object.tableName());
  keys.emplace(ZXUCellForm::kClassNameKey, className);
  return plat::Value(std::move(keys));
}

// Runs one unit of work on the handle's database queue; false when the handle has no database.
template <class F>
bool unitOfWork(const ZXUSQLiteORM& orm, F&& work) {
  const auto queue = orm.database();
  if (!queue) return false;
  return queue->inDatabase([&](sqlite::Database& db) -> bool { return work(db); });
}

// Binds every column of the object's row, its members in place; `cells` holds the cells made
// for the columns bound as cells, in order (nullptr when the map makes none).
bool bindColumns(sqlite::Statement& statement, const ZXUPropertyMap& map, const ZXUObject& object,
                 const std::vector<plat::Value>* cells) {
  auto cell = cells ? cells->cbegin() : std::vector<plat::Value>::const_iterator();
  int index = 0;
  for (const auto& entry : map) {
    ++index;
    bool bound = false;
    switch (entry.binding) {
      case ZXUPropertyEntry::Binding::Text: {
        const std::string* member = entry.accessor->text(object);
        bound = member ? statement.bindText(index, *member, sqlite::Statement::Holding::Borrowed)
                       : statement.bindNull(index);
        break;
      }
      case ZXUPropertyEntry::Binding::Integer:
        bound = statement.bindInt64(index, entry.accessor->integer(object));
        break;
      case ZXUPropertyEntry::Binding::Cell:
        bound = statement.bind(index, *cell++, sqlite::Statement::Holding::Borrowed);
        break;
    }
    if (!bound) return false;
  }
  return true;
}

}  // namespace

struct ZXUSQLiteORM::RowRun {
  const ZXUClass* cls = nullptr;
  const std::string* table = nullptr;
  const ZXUPropertyMap* map = nullptr;
  // The insert that skips a present row; nullptr when the run's rows take saveRow's way.
  sqlite::Statement* statement = nullptr;
  bool lookedAgain = false;
};

plat::Value ZXUSQLiteORM::cellFor(sqlite::Database& db, const ZXUPropertyEntry& entry, plat::Value value) {
  if (value.isNull()) return value;
  switch (entry.propertyType) {
    case ZXUPropertyKindDate:
      return ZXUCellForm::plainCell(plat::Value(value.dateValue()));
    case ZXUPropertyKindDictionary:
      return plat::Value(value.toJSON(true));
    case ZXUPropertyKindObject: {
      const auto referenced = value.as<ZXUObject>();
      if (!referenced) return {};
      plat::Value cell(referenceKeys(*referenced, entry.propertyClassName).toJSON(true));
      ZXU_LOG_IF_NOT_WRITTEN(
          saveRow(db, *referenced),
          "the row refers to a row that is not stored");  // its own outcome is not the parent's
      return cell;
    }
    case ZXUPropertyKindArray: {
      const auto& items = value.arrayItems();
      plat::Value::Dictionary cell;
      if (!items.empty() && items.front().as<ZXUObject>()) {
        plat::Value::Array keys;
        std::vector<std::shared_ptr<ZXUObject>> elements;
        for (const auto& item : items) {
          auto element = item.as<ZXUObject>();
          if (!element) continue;
          keys.push_back(referenceKeys(*element, element->className()));
          elements.push_back(std::move(element));
        }
        cell.emplace(ZXUCellForm::kTypeNameKey, ZXUCellForm::kModelArray);
        cell.emplace(ZXUCellForm::kTypeDataKey, plat::Value(keys).toJSON(true));
        for (const auto& element : elements)
          ZXU_LOG_IF_NOT_WRITTEN(saveRow(db, *element), "the row refers to a row that is not stored");
      } else {
        cell.emplace(ZXUCellForm::kTypeNameKey, ZXUCellForm::kPlainArray);
        cell.emplace(ZXUCellForm::kTypeDataKey, value.toJSON(true));
      }
      return plat::Value(plat::Value(std::move(cell)).toJSON(true));
    }
    default:
      return value;
  }
}

bool ZXUSQLiteORM::existRow(sqlite::Database& db, const ZXUObject& object) {
  const ZXUClass& cls = object.objectClass();
  if (cls.primaryKeys().empty()) return false;
  const std::string& table = object.tableName();
  std::vector<plat::Value> values;
  const std::string sql = assembleExistSqlWithDictionary(keyValues(object, false), table, values);
  if (sql.empty()) return false;
  // The one cell of the query is "numrows".
  auto count = db.executeScalar(sql, values);
  if (!count && missingTable(db)) {
    cls.rebuildTableForTableName(table, *this);
    count = db.executeScalar(sql, values);
  }
  return count && count->unsignedLongLongValue() != 0;
}

bool ZXUSQLiteORM::insertRow(sqlite::Database& db, const ZXUClass& cls, const ZXUObject& object,
                             bool* present) {
  const ZXUPropertyMap* map = cls.mappedProperties();
  const std::string& table = object.tableName();
  // With `present`, a row with the same keys is skipped (and reported) instead of failing.
  const std::string& sql = map->insertStatement(table, present ? &cls.primaryKeys() : nullptr);
  if (sql.empty() || map->size() == 0) return false;

  // The cells made from values are made before anything is bound: making one may save a
  // referenced object, and that save may run this very statement. Members are bound in place.
  std::optional<RowBuffer<std::vector<plat::Value>>> cells;
  if (map->makesCells()) {
    cells.emplace();
    for (const auto& entry : *map) {
      if (entry.binding == ZXUPropertyEntry::Binding::Cell)
        (*cells)->push_back(cellFor(db, entry, entry.accessor ? entry.accessor->get(object) : plat::Value()));
    }
  }
  const auto bindRow = [&](sqlite::Statement& statement) {
    return bindColumns(statement, *map, object, cells ? &**cells : nullptr);
  };
  const auto run = [&] {
    if (!db.executeUpdateBinding(sql, static_cast<int>(map->size()), bindRow)) return false;
    if (present) *present = db.changes() == 0;
    return true;
  };
  if (run()) return true;
  // An object made without create(), or saved to another database, may meet its table here first.
  if (!missingTable(db)) return false;
  cls.rebuildTableForTableName(table, *this);
  return run();
}

bool ZXUSQLiteORM::deleteRow(sqlite::Database& db, const ZXUObject& object) {
  InProgress guard(deletesUnderWay, object);
  if (guard.reentered()) return true;
  const ZXUClass& cls = object.objectClass();
  // Without a key nothing can name the row: nothing is deleted, the cascade included.
  if (cls.primaryKeys().empty()) return false;
  sqlite::Savepoint savepoint(db, "zxu_delete");
  if (!savepoint.began()) return false;
  for (const auto& entry : *cls.mappedProperties()) {
    if (!entry.accessor) continue;
    if (entry.propertyType == ZXUPropertyKindArray) {
      const plat::Value list = entry.accessor->get(object);
      const auto& items = list.arrayItems();
      if (items.empty() || !items.front().as<ZXUObject>()) continue;
      for (const auto& item : items) {
        if (const auto element = item.as<ZXUObject>())
          ZXU_LOG_IF_NOT_WRITTEN(deleteRow(db, *element), "the referred row is left in its table");
      }
    } else if (entry.propertyType == ZXUPropertyKindObject) {
      if (const auto referenced = entry.accessor->get(object).as<ZXUObject>())
        ZXU_LOG_IF_NOT_WRITTEN(deleteRow(db, *referenced), "the referred row is left in its table");
    }
  }
  std::vector<plat::Value> values;
  const std::string sql =
      assembelDeleteSqlWithDictionary(keyValues(object, false), object.tableName(), values);
  if (sql.empty() || !db.executeUpdate(sql, values)) {
    savepoint.rollback();
    return false;
  }
  return savepoint.release();
}

bool ZXUSQLiteORM::replaceRow(sqlite::Database& db, const ZXUObject& object) {
  sqlite::Savepoint savepoint(db, "zxu_replace");
  if (!savepoint.began()) return false;
  if (deleteRow(db, object) && insertRow(db, object.objectClass(), object)) return savepoint.release();
  savepoint.rollback();
  return false;
}

bool ZXUSQLiteORM::saveRow(sqlite::Database& db, const ZXUObject& object) {
  const ZXUClass& cls = object.objectClass();
  if (!cls.primaryKeys().empty() && !cls.mappedProperties()->refersToObjects()) {
    // Nothing to save before the row: the insert itself finds out whether a row with these keys
    // exists, through the table's primary key. A table without that key (made elsewhere) makes
    // the statement fail, and the save asks the usual way. An object that refers to none can
    // neither be reached again from its own save nor be under way already, so it is not kept
    // among the saves under way.
    bool present = false;
    if (insertRow(db, cls, object, &present)) return !present || replaceRow(db, object);
    if (db.lastErrorMessage().find("ON CONFLICT clause does not match") == std::string::npos) return false;
  }
  InProgress guard(savesUnderWay, object);
  if (guard.reentered()) return true;
  return existRow(db, object) ? replaceRow(db, object) : insertRow(db, cls, object);
}

bool ZXUSQLiteORM::saveInRun(sqlite::Database& db, RowRun& run, const ZXUObject& object) {
  const ZXUClass& cls = object.objectClass();
  const std::string& table = object.tableName();
  // Only rows whose every column is a member bound in place and that refer to no other object
  // take the run's statement: saveRow's first way for them is this very insert.
  const auto findStatement = [&] {
    const std::string& sql = run.map->insertStatement(table, &cls.primaryKeys());
    run.statement = sql.empty() ? nullptr : db.cachedStatement(sql);
  };
  if (&cls != run.cls || (&table != run.table && table != *run.table)) {
    run = RowRun{&cls, &table, cls.mappedProperties()};
    if (!cls.primaryKeys().empty() && run.map->size() != 0 && !run.map->refersToObjects() &&
        !run.map->makesCells())
      findStatement();
    else
      run.lookedAgain = true;  // never this run's way
  }
  if (!run.statement) {
    // The statement did not prepare (its table may be missing yet): saveRow finds out why and
    // mends what it can; the run then looks once more.
    const bool saved = saveRow(db, object);
    if (saved && !run.lookedAgain) {
      run.lookedAgain = true;
      findStatement();
    }
    return saved;
  }
  const bool inserted = db.executeUpdateBinding(
      *run.statement, static_cast<int>(run.map->size()),
      [&](sqlite::Statement& statement) { return bindColumns(statement, *run.map, object, nullptr); });
  if (inserted) return db.changes() != 0 || replaceRow(db, object);
  return saveRow(db, object);
}

bool ZXUSQLiteORM::objectExist(const ZXUObject& object) {
  return unitOfWork(*this, [&](sqlite::Database& db) { return existRow(db, object); });
}

bool ZXUSQLiteORM::insertObject(const ZXUObject& object) {
  return unitOfWork(*this, [&](sqlite::Database& db) {
    InProgress guard(savesUnderWay, object);
    return insertRow(db, object.objectClass(), object);
  });
}

bool ZXUSQLiteORM::updateObject(const ZXUObject& object) {
  return unitOfWork(*this, [&](sqlite::Database& db) {
    InProgress guard(savesUnderWay, object);
    return replaceRow(db, object);
  });
}

bool ZXUSQLiteORM::deleteWithObject(const ZXUObject& object) {
  return unitOfWork(*this, [&](sqlite::Database& db) { return deleteRow(db, object); });
}

bool ZXUSQLiteORM::addOrUpdateObject(const ZXUObject& object) {
  return unitOfWork(*this, [&](sqlite::Database& db) { return saveRow(db, object); });
}

bool ZXUSQLiteORM::addOrUpdateObject(const std::shared_ptr<plat::Object>& object) {
  const auto model = std::dynamic_pointer_cast<ZXUObject>(object);
  return model && addOrUpdateObject(*model);
}

bool ZXUSQLiteORM::deleteObject(const ZXUObject& object) {
  return deleteWithObject(object);
}

bool ZXUSQLiteORM::deleteObject(const std::shared_ptr<plat::Object>& object) {
  const auto model = std::dynamic_pointer_cast<ZXUObject>(object);
  return model && deleteWithObject(*model);
}

bool ZXUSQLiteORM::addOrUpdateObjects(const std::vector<std::shared_ptr<plat::Object>>& objects) {
  std::vector<const ZXUObject*> models;
  models.reserve(objects.size());
  for (const auto& object : objects)
    models.push_back(dynamic_cast<const ZXUObject*>(object.get()));
  return saveObjects(models);
}

bool ZXUSQLiteORM::saveObjects(const std::vector<const ZXUObject*>& models) {
  if (models.empty() || !models.front()) return false;
  const auto queue = database();
  if (!queue) return false;
  bool last = false;
  const bool committed = queue->inTransaction([&](sqlite::Database& db, bool& rollback) {
    RowRun run;
    for (const ZXUObject* model : models) {
      last = model && saveInRun(db, run, *model);
      if (!last) {
        rollback = true;
        return;
      }
    }
  });
  return committed && last;
}

bool ZXUSQLiteORM::deleteObjects(const std::vector<std::shared_ptr<plat::Object>>& objects) {
  if (objects.empty()) return false;
  const auto queue = database();
  if (!queue) return false;
  bool last = false;
  const bool committed = queue->inTransaction([&](sqlite::Database& db, bool& rollback) {
    for (const auto& object : objects) {
      const auto model = std::dynamic_pointer_cast<ZXUObject>(object);
      last = model && deleteRow(db, *model);
      if (!last) {
        rollback = true;
        return;
      }
    }
  });
  return committed && last;
}
