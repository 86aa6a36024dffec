#pragma once
// Class operations over the foundation's object store (the default mapper database). Each
// answers what the store answers; SQL runs on the store's database queue and blocks the caller.
//
// Queries take SQL text written by the program with "?" placeholders and the values to bind:
// values never become SQL text.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/orm/ZXUResultSet.h"
#include "foundation/orm/sqlite/Rows.h"
#include "platform/base/Value.h"

class ZXUClass;
class ZXUObject;
class ZXUPredicate;

class VXRORMDao {
 public:
  // Updates the object's row when it exists, else inserts it.
  [[nodiscard]] static bool insert(const std::shared_ptr<ZXUObject>& object);
  [[nodiscard]] static bool remove(const std::shared_ptr<ZXUObject>& object);
  // The same as insert.
  [[nodiscard]] static bool update(const std::shared_ptr<ZXUObject>& object);
  // Updates the given stored properties of the object (property name to value).
  [[nodiscard]] static bool update(const std::shared_ptr<ZXUObject>& object,
                                   const plat::Value::Dictionary& changes);
  // The class's stored objects matching the predicate, or all of them.
  static ZXUResultSet query(const ZXUClass& modelClass, const ZXUPredicate& predicate);
  static ZXUResultSet queryForAll(const ZXUClass& modelClass);
  // The rows of a query with its "?" placeholders bound to `arguments`; nothing on failure.
  static std::optional<sqlite::Rows> query(const std::string& sql,
                                           const std::vector<plat::Value>& arguments = {});
};
