#pragma once
// The description of one model class, the mapper's stand-in for the platform's run-time class:
// its name, its base, the properties it declares (name, attribute text, accessors), its
// configuration (table name, primary keys, auto-increment, ignored properties, index) and what
// the mapper derives from them: the property map, the tables built, the class-level queries.
//
// Descriptions are made by ZXUModel from a model's describe(); the configuration a class does
// not give is inherited from its base, as class methods are.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

class ZXUObject;
class ZXUPredicate;
class ZXUResultSet;
class ZXUSQLiteORM;
class ZXUClass;

// One property as a class level declares it.
struct ZXUDeclaredProperty {
  std::string name;
  // The platform's attribute text ("Tq", "Td", "T@\"NSString\""); for a model reference it is
  // made from the referenced class's name (declaredClass).
  std::string attributes;
  const ZXUClass& (*declaredClass)() = nullptr;
  std::function<plat::Value(const ZXUObject&)> get;
  std::function<void(ZXUObject&, const plat::Value&)> set;
  // Text members only: the member's text in place (nullptr when an optional is unset), so a save
  // binds it without copying it into a value.
  std::function<const std::string*(const ZXUObject&)> text;
  // Integer members only (those whose every value fits 64 signed bits): the member's value, so a
  // save binds it without going through a value's cell form.
  std::function<std::int64_t(const ZXUObject&)> integer;

  std::string attributeText() const;
};

// What a model's describe() gives.
struct ZXUClassDescription {
  std::string name;
  std::vector<ZXUDeclaredProperty> properties;
  std::optional<std::string> tableName;
  std::optional<std::vector<std::string>> primaryKeys;
  std::optional<bool> autoIncrement;
  std::optional<std::vector<std::string>> ignoredProperties;
  std::optional<std::vector<std::string>> indices;
};

// One stored property of a class: its column.
struct ZXUPropertyEntry {
  std::string propertyName;       // also the column name
  std::string propertyClassName;  // for model references (kind 12) only
  plat::Value propertyDefaultvalue;
  int propertyType = 0;  // the mapped kind code (ZXUPropertyKind)
  // How the value is read and written; nullptr for an entry mapped by hand without a property.
  const ZXUDeclaredProperty* accessor = nullptr;
  // How a save binds the column: the member's text or integer itself, or the cell made from the
  // property's value.
  enum class Binding { Text, Integer, Cell };
  Binding binding = Binding::Cell;
};

// A class's property map: entries in the order they were mapped. Never changed once handed out.
class ZXUPropertyMap {
 public:
  ZXUPropertyMap() = default;
  // Copies the entries; the statements made for tables are made again.
  ZXUPropertyMap(const ZXUPropertyMap& other);
  ZXUPropertyMap& operator=(const ZXUPropertyMap&) = delete;

  const std::vector<ZXUPropertyEntry>& entries() const { return entries_; }
  const ZXUPropertyEntry* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  // The insert statement's column list and placeholders, made once per map.
  const std::string& insertColumns() const { return insertColumns_; }
  const std::string& insertPlaceholders() const { return insertPlaceholders_; }
  // Whether some column holds a model reference or a list (which may hold model objects).
  bool refersToObjects() const { return refersToObjects_; }
  // Whether some column is bound as a cell made from a value (Binding::Cell).
  bool makesCells() const { return makesCells_; }
  // The insert of one row into `table` (the text of assembleInsertSql), followed by
  // " ON CONFLICT (<keys>) DO NOTHING" when `conflictKeys` is given. Made once per table and
  // kept; empty when a name is not a plain identifier.
  const std::string& insertStatement(const std::string& table,
                                     const std::vector<std::string>* conflictKeys) const;

 private:
  friend class ZXUClass;
  std::vector<ZXUPropertyEntry> entries_;
  std::string insertColumns_;
  bool refersToObjects_ = false;
  bool makesCells_ = false;
  std::string insertPlaceholders_;
  mutable std::mutex statementsMutex_;
  // Table name to statement text, plain inserts and inserts that skip a present row apart, so a
  // save finds its text without building a key.
  mutable std::map<std::string, std::string, std::less<>> statements_;
  mutable std::map<std::string, std::string, std::less<>> skippingStatements_;
  // The entry each kind of insert found last: a save of many rows into one table finds its text
  // without the lock. A map's entries stay where they are and none is removed.
  using Statement = std::pair<const std::string, std::string>;
  mutable std::atomic<const Statement*> lastStatement_{nullptr};
  mutable std::atomic<const Statement*> lastSkippingStatement_{nullptr};
};

class ZXUClass {
 public:
  using Creator = std::function<std::shared_ptr<ZXUObject>()>;

  // Registers the class under its name; `superclass` is nullptr for a direct child of ZXUObject.
  ZXUClass(ZXUClassDescription description, const ZXUClass* superclass, Creator creator);
  ~ZXUClass();
  ZXUClass(const ZXUClass&) = delete;
  ZXUClass& operator=(const ZXUClass&) = delete;

  // The registered class of that name (a class registers when its description is first used);
  // nullptr for any other name.
  static const ZXUClass* named(std::string_view name);
  // Forgets every mapping and every table built, as at the start of the process.
  static void resetForTesting();

  const std::string& name() const { return description_.name; }
  const ZXUClass* superclass() const { return superclass_; }
  bool isSubclassOf(const ZXUClass& other) const;
  const std::vector<ZXUDeclaredProperty>& declaredProperties() const { return description_.properties; }
  // The declared property of that name in this class or its bases (the nearest wins).
  const ZXUDeclaredProperty* findDeclaredProperty(std::string_view name) const;
  // A new object of the class, created as the model base creates objects.
  std::shared_ptr<ZXUObject> create() const;

  // --- Configuration ---
  std::optional<std::string> tableName() const;
  const std::vector<std::string>& primaryKeys() const;
  bool autoIncrement() const;
  const std::vector<std::string>& ignoredProperties() const;
  std::optional<std::vector<std::string>> indices() const;
  // The table objects of the class live in: tableName(), else the class name.
  const std::string& defaultTableName() const { return defaultTableName_; }

  // --- Property mapping ---
  // Builds the property map once.
  void mapRelation() const;
  // The map, or nullptr when the class has not been mapped.
  std::shared_ptr<const ZXUPropertyMap> properties() const;
  // The map, mapping the class first when needed. It lives as long as the class (read on every
  // save and every row read, without a lock).
  const ZXUPropertyMap* mappedProperties() const;
  bool isRelationMapped() const;
  // Adds an entry unless the class has one of that name; a null default is stored as null.
  void mapProperty(const std::string& name, int type, const std::optional<std::string>& className,
                   const plat::Value& defaultValue) const;
  void mapProperty(const std::string& name, int type, const plat::Value& defaultValue) const;
  void mapProperty(const std::string& name, const std::string& className,
                   const plat::Value& defaultValue) const;

  // --- Tables ---
  bool isTableBuiltForTableName(const std::string& table) const;
  bool isTableBuiltForTableName(const std::string& table, const ZXUSQLiteORM& orm) const;
  // Creates the table and its index, once per process and database; answers whether the table
  // is there. A failed CREATE TABLE is not recorded and is tried again next time.
  bool buildTableForTableName(const std::string& table) const;
  bool buildTableForTableName(const std::string& table, ZXUSQLiteORM& orm) const;
  // Forgets that the table was built in `orm` (it was found missing) and builds it again.
  bool rebuildTableForTableName(const std::string& table, ZXUSQLiteORM& orm) const;
  // The statement texts; empty when the table or a column is not a plain identifier.
  std::string assembleCreateTable(const std::string& table) const;
  std::string assembleCreateIndex(const std::string& table, const std::vector<std::string>& columns) const;
  // The column type of a mapped kind code.
  static std::string sqlColumnType(int mappedType);
  // The default database.
  static std::shared_ptr<ZXUSQLiteORM> ZXUORM();

  // --- Queries ---
  // Every row of the class's table (default database).
  ZXUResultSet allObjects() const;
  ZXUResultSet allObjectsInTable(const std::string& table) const;
  ZXUResultSet allObjectsInORM(const std::shared_ptr<ZXUSQLiteORM>& orm) const;
  ZXUResultSet allObjectsInORM(const std::shared_ptr<ZXUSQLiteORM>& orm, const std::string& table) const;
  // Rows matching a predicate (default database).
  ZXUResultSet allObjectsWithPredicate(const ZXUPredicate& predicate) const;
  ZXUResultSet allObjectsInTableWithPredicate(const std::string& table, const ZXUPredicate& predicate) const;
  // The same with a predicate format ("age > 5 AND owner.name == 'x'"); a format that does not
  // parse gives an empty set.
  ZXUResultSet allObjectsWhere(std::string_view format) const;
  ZXUResultSet allObjectsInTableWhere(const std::string& table, std::string_view format) const;
  // The workers of the above.
  ZXUResultSet findAllObjectsIntable(const std::string& table, const std::shared_ptr<ZXUSQLiteORM>& orm,
                                     const ZXUPredicate& predicate) const;
  ZXUResultSet findAllObjectsIntable(const std::string& table) const;
  ZXUResultSet findAllObjectsInOrm(const std::shared_ptr<ZXUSQLiteORM>& orm, const std::string& table) const;
  // Rows whose columns equal every given value (default database); each object carries the table
  // it was read from. An empty condition, or a column the class does not store, gives an empty set.
  ZXUResultSet findAllObjectsIntable(const std::string& table,
                                     const plat::Value::Dictionary& condition) const;
  // A new object of the class filled from a row (column name to cell).
  std::shared_ptr<ZXUObject> objectFromDictionary(const plat::Value& row) const;

  // "select * from <table>" with " where \n" and one "<column> = (?)" per condition entry.
  // Empty when an identifier is refused.
  std::string assembleSelectSqlFromTable(const std::string& table, const plat::Value::Dictionary* condition,
                                         std::vector<plat::Value>& allValues) const;
  // "update <table> set \n" with the new values, then the condition; arguments in that order.
  std::string assembleUpdateSqlForTable(const std::string& table, const plat::Value::Dictionary& values,
                                        const plat::Value::Dictionary* condition,
                                        std::vector<plat::Value>& allValues) const;

 private:
  // Table name to the paths of the databases it was built in, during this process. Guarded by
  // ZXUObject::progressLock().
  static std::map<std::string, std::vector<std::string>, std::less<>>& tablesBuilt();

  ZXUClassDescription description_;
  const ZXUClass* superclass_;
  Creator creator_;
  std::string defaultTableName_;
  // Guarded by ZXUObject::progressLock().
  mutable std::shared_ptr<const ZXUPropertyMap> map_;
  mutable bool mapped_ = false;
  // Every map made stays alive, so that the one published here can be read without the lock.
  mutable std::vector<std::shared_ptr<const ZXUPropertyMap>> maps_;
  mutable std::atomic<const ZXUPropertyMap*> published_{nullptr};
};
