/*
 * Forwards static calls to the object store. Saving, deleting and raw SQL fetch the default store
 * anew on each call, while predicate queries go through the model class and property changes
 * through the object itself.
 */
#include "rest/VXRORMDao.h"

#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUPredicate.h"
#include "foundation/orm/ZXUSQLiteORM.h"

bool VXRORMDao::insert(const std::shared_ptr<ZXUObject>& object) {
  const auto orm = ZXUSQLiteORM::defaultORM();
  // The && chain guards each dereference: a null object or an absent store gives false.
  return object && orm && orm->addOrUpdateObject(*object);
}

bool VXRORMDao::remove(const std::shared_ptr<ZXUObject>& object) {
  const auto orm = ZXUSQLiteORM::defaultORM();
  return object && orm && orm->deleteObject(*object);
}

bool VXRORMDao::update(const std::shared_ptr<ZXUObject>& object) {
  return insert(object);
}

bool VXRORMDao::update(const std::shared_ptr<ZXUObject>& object, const plat::Value::Dictionary& changes) {
  return object && object->patch(changes);
}

ZXUResultSet VXRORMDao::query(const ZXUClass& modelClass, const ZXUPredicate& predicate) {
  return modelClass.allObjectsWithPredicate(predicate);
}

ZXUResultSet VXRORMDao::queryForAll(const ZXUClass& modelClass) {
  return modelClass.allObjects();
}

std::optional<sqlite::Rows> VXRORMDao::query(const std::string& sql,
                                             const std::vector<plat::Value>& arguments) {
  const auto orm = ZXUSQLiteORM::defaultORM();
  // Without a store there is nothing, which differs from a query that matched no rows.
  if (!orm) return std::nullopt;
  return orm->executeQuery(sql, arguments);
}
