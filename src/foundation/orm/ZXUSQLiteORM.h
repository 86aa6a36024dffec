#pragma once
// The mapper's database handle: one per SQLite file, kept for the rest of the process in a
// registry keyed by the file's path, with a default database "default.db" in the folder
// "com.DataBase.ZXUSQLiteORM" of the documents directory. Every statement runs on the handle's
// serial database queue; the caller waits for it.
//
// Statements given to the execute operations run as they are: callers put only program
// constants into SQL text and bind every value. The mapper's own statements quote their table
// and column names, which must be plain identifiers ([A-Za-z0-9_$]).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/orm/sqlite/Rows.h"
#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

namespace sqlite {
class DatabaseQueue;
class Database;
}  // namespace sqlite

class ZXUClass;
class ZXUObject;
struct ZXUPropertyEntry;

// Column name to value, in the order the statement lists them.
using ZXUColumnValues = std::vector<std::pair<std::string, plat::Value>>;

class ZXUSQLiteORM : public std::enable_shared_from_this<ZXUSQLiteORM> {
 public:
  static constexpr const char* kFolderName = "com.DataBase.ZXUSQLiteORM";
  static constexpr const char* kDefaultFileName = "default.db";
  static constexpr const char* kQueueLabel = "com.DataBase.ZXUSQLiteORM";

  // <documents>/com.DataBase.ZXUSQLiteORM/<default file name>, the folder created when missing;
  // nothing when it cannot be created.
  static std::optional<std::string> defaultORMPath();
  // Replaces the default file name (a name inside the default folder); an empty name, or one
  // holding a separator or "..", leaves it unchanged.
  static void setDefaultORMPath(const std::string& fileName);
  // The handle of defaultORMPath(); nullptr when that path or its file cannot be had.
  static std::shared_ptr<ZXUSQLiteORM> defaultORM();
  // The handle registered for the path, opened and registered on first use; nullptr for an empty
  // path or a file that cannot be opened (nothing is registered then).
  static std::shared_ptr<ZXUSQLiteORM> ormWithPath(const std::string& path);
  // Drops every registered handle and the default file name, as at the start of the process.
  static void resetForTesting();

  // A handle outside the registry.
  explicit ZXUSQLiteORM(std::shared_ptr<sqlite::DatabaseQueue> database);
  ~ZXUSQLiteORM();
  ZXUSQLiteORM(const ZXUSQLiteORM&) = delete;
  ZXUSQLiteORM& operator=(const ZXUSQLiteORM&) = delete;

  // The path this handle is registered under; nothing when it is not registered.
  std::optional<std::string> ormPath() const;

  [[nodiscard]] bool executeUpdate(const std::string& sql, const std::vector<plat::Value>& arguments = {});
  // Every row of the query, read on the database queue; nothing on failure.
  std::optional<sqlite::Rows> executeQuery(const std::string& sql,
                                           const std::vector<plat::Value>& arguments = {});
  // Runs `block` inside an exclusive transaction, holding the database queue throughout, so that
  // other threads' statements wait for the end. The block's own statements through this handle
  // run inside the transaction. Committed unless the block sets `rollback`. Answers whether the
  // block's work was committed; when the transaction cannot begin the block is not run.
  [[nodiscard]] bool inTransaction(const std::function<void(ZXUSQLiteORM& orm, bool& rollback)>& block);
  // The connection's last error (its description is SQLite's message).
  plat::Error lastError() const;

  bool isReadOnly() const { return readOnly_; }
  std::shared_ptr<sqlite::DatabaseQueue> database() const;
  void setDatabase(std::shared_ptr<sqlite::DatabaseQueue> database);

  // --- Model objects ---
  // Whether a row with the object's primary-key values exists in its table. A missing table is
  // built and the check made again; a class without primary keys never has an existing row.
  bool objectExist(const ZXUObject& object);
  bool existObject(const ZXUObject& object) { return objectExist(object); }
  // Saves the objects it refers to, then inserts its row.
  [[nodiscard]] bool insertObject(const ZXUObject& object);
  // Replaces the row (delete, then insert), all or nothing.
  [[nodiscard]] bool updateObject(const ZXUObject& object);
  // Deletes the row and the rows of the model objects it refers to, all or nothing. A class
  // without primary keys deletes nothing and answers false.
  [[nodiscard]] bool deleteWithObject(const ZXUObject& object);
  // False unless the object is a model object; then update when it exists, else insert.
  [[nodiscard]] bool addOrUpdateObject(const std::shared_ptr<plat::Object>& object);
  [[nodiscard]] bool addOrUpdateObject(const ZXUObject& object);
  // False unless the object is a model object; then deleteWithObject.
  [[nodiscard]] bool deleteObject(const std::shared_ptr<plat::Object>& object);
  [[nodiscard]] bool deleteObject(const ZXUObject& object);
  // The same for each element, in order, inside one transaction; the first failure rolls every
  // element back. An empty list, or one whose first element is not a model object, answers false.
  [[nodiscard]] bool addOrUpdateObjects(const std::vector<std::shared_ptr<plat::Object>>& objects);
  [[nodiscard]] bool deleteObjects(const std::vector<std::shared_ptr<plat::Object>>& objects);
  template <class T>
  [[nodiscard]] bool addOrUpdateObjects(const std::vector<std::shared_ptr<T>>& objects) {
    if constexpr (std::is_base_of_v<ZXUObject, T>) {
      // Model objects need no cast: a list of plain pointers is all the transaction reads.
      std::vector<const ZXUObject*> models;
      models.reserve(objects.size());
      for (const auto& object : objects)
        models.push_back(object.get());
      return saveObjects(models);
    } else {
      return addOrUpdateObjects(std::vector<std::shared_ptr<plat::Object>>(objects.begin(), objects.end()));
    }
  }
  template <class T>
  [[nodiscard]] bool deleteObjects(const std::vector<std::shared_ptr<T>>& objects) {
    return deleteObjects(std::vector<std::shared_ptr<plat::Object>>(objects.begin(), objects.end()));
  }

  // Statement builders: each answers the text and fills `values` in the order of its "?"; the
  // text is empty when a name is not a plain identifier.
  static std::string assembleInsertSql(const ZXUColumnValues& row, const std::string& table,
                                       std::vector<plat::Value>& values);
  static std::string assembleExistSqlWithDictionary(const ZXUColumnValues& keys, const std::string& table,
                                                    std::vector<plat::Value>& allValues);
  static std::string assembelDeleteSqlWithDictionary(const ZXUColumnValues& keys, const std::string& table,
                                                     std::vector<plat::Value>& allValues);
  static std::string assembleUpdateSqlWithDictionary(const ZXUColumnValues& values,
                                                     const ZXUColumnValues& where, const std::string& table,
                                                     std::vector<plat::Value>& allValues);

  // Runs `work` as one unit of work on the database queue (in place when already on it).
  void inDatabase(const std::function<void(sqlite::Database&)>& work);

 private:
  // With `present`, inserts only when no row has the object's key values, and tells which.
  [[nodiscard]] bool insertRow(sqlite::Database& db, const ZXUClass& cls, const ZXUObject& object,
                               bool* present = nullptr);
  [[nodiscard]] bool deleteRow(sqlite::Database& db, const ZXUObject& object);
  bool existRow(sqlite::Database& db, const ZXUObject& object);
  [[nodiscard]] bool replaceRow(sqlite::Database& db, const ZXUObject& object);
  [[nodiscard]] bool saveRow(sqlite::Database& db, const ZXUObject& object);
  // addOrUpdateObjects over objects already known to be models (a null one fails the list).
  [[nodiscard]] bool saveObjects(const std::vector<const ZXUObject*>& models);
  // A run of objects of one class saved into one table: what saveRow looks up for each row
  // (the map, the statement text, the prepared statement) is looked up once for the run.
  struct RowRun;
  [[nodiscard]] bool saveInRun(sqlite::Database& db, RowRun& run, const ZXUObject& object);
  plat::Value cellFor(sqlite::Database& db, const ZXUPropertyEntry& entry, plat::Value value);

  const bool readOnly_ = false;
  plat::Guarded<std::shared_ptr<sqlite::DatabaseQueue>> database_;
};
