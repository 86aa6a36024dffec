#pragma once
// The base of the mapper's model classes. A model object is stored as one row of its table; its
// stored properties come from its class's description (ZXUClass, written with ZXUModel).
//
//   auto book = Book::create();   // attached to the default database, its table built there
//   book->title = "Dune";
//   book->save();
//   book->patch({{"title", "Dune Messiah"}});   // changes the stored row only

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class ZXUClass;
class ZXUSQLiteORM;

class ZXUObject : public plat::Object {
 public:
  ~ZXUObject() override = default;

  // The description of this object's class.
  virtual const ZXUClass& objectClass() const = 0;
  // The class's name as the mapper stores it.
  std::string className() const override;

  // True from creation on; nothing changes it.
  bool isInvalidated() const { return invalidated_; }

  // The table this object's row lives in: the one set, else the class's table name, else the
  // class name.
  const std::string& tableName() const;
  // Stores the name and builds that table in the default database. An empty name is ignored and
  // a name that is not a plain identifier ([A-Za-z0-9_$]) is refused; both answer false.
  bool setTableName(const std::string& name);

  // The database the object is saved to and deleted from: the one set, else the default one.
  // Held weakly; a database that no longer exists gives nullptr.
  std::shared_ptr<ZXUSQLiteORM> ZXUORM() const;
  void setZXUORM(const std::shared_ptr<ZXUSQLiteORM>& orm);

  // Reading and writing properties by name, through the declared properties of the class and its
  // bases. An unknown name reads null and is not written (false).
  plat::Value valueForKey(std::string_view key) const;
  bool setValueForKey(std::string_view key, const plat::Value& value);
  // Follows "owner.name" through model references and dictionaries.
  plat::Value valueForKeyPath(std::string_view keyPath) const;
  // The property's value; null when no name is given.
  plat::Value objectForKeyedSubscript(std::string_view key) const;
  plat::Value operator[](std::string_view key) const { return objectForKeyedSubscript(key); }

  // The model base's equality (used by result sets to find an object): the same object. Model
  // classes with an identity of their own override it.
  virtual bool isEqual(const ZXUObject& other) const { return this == &other; }

  // Saves through the object's database (insert, or replace when its row exists).
  [[nodiscard]] bool save();
  // Deletes the row and the rows of the model objects it refers to.
  [[nodiscard]] bool remove();
  // Whether the row exists, in the object's table.
  bool exist();
  // Sets the table (building it in the default database), then checks the row's existence.
  bool existInTable(const std::string& table);
  // Updates only the given columns of the stored row; "a.b" keys reach into a dictionary
  // property or a referenced model object. The object in memory keeps its values.
  [[nodiscard]] bool patch(const plat::Value::Dictionary& changes);
  // The single-row update of `columns` (column to new value) by the object's primary keys.
  [[nodiscard]] bool pacthObjectFromDictionary(const plat::Value::Dictionary& columns);

  // The one process-wide lock of the mapper's registries (it can be taken again by its holder).
  static void lockProgress();
  static void unlockProgress();
  static std::recursive_mutex& progressLock();

 protected:
  ZXUObject() = default;
  // What creating a model object does: take the class's table name and build that table in the
  // default database. Called by create(); objects made with make_shared skip the table building
  // (it happens when they are first saved) and get the same defaults.
  void initialize();

 private:
  friend class ZXUClass;

  bool invalidated_ = true;
  std::string tableName_;
  std::weak_ptr<ZXUSQLiteORM> orm_;
  bool ormSet_ = false;
};
