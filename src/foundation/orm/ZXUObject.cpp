#include "foundation/orm/ZXUObject.h"

#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUPredicate.h"
#include "foundation/orm/ZXUSQLIdentifier.h"
#include "foundation/orm/ZXUSQLiteORM.h"

std::string ZXUObject::className() const {
  return objectClass().name();
}

const std::string& ZXUObject::tableName() const {
  return tableName_.empty() ? objectClass().defaultTableName() : tableName_;
}

bool ZXUObject::setTableName(const std::string& name) {
  if (!ZXUSQLIdentifier::isPlain(name)) return false;
  tableName_ = name;
  objectClass().buildTableForTableName(name);
  return true;
}

std::shared_ptr<ZXUSQLiteORM> ZXUObject::ZXUORM() const {
  if (!ormSet_) return ZXUSQLiteORM::defaultORM();
  return orm_.lock();
}

void ZXUObject::setZXUORM(const std::shared_ptr<ZXUSQLiteORM>& orm) {
  orm_ = orm;
  ormSet_ = true;
}

void ZXUObject::initialize() {
  tableName_ = objectClass().defaultTableName();
  objectClass().buildTableForTableName(tableName_);
  if (auto orm = ZXUSQLiteORM::defaultORM()) setZXUORM(orm);
}

plat::Value ZXUObject::valueForKey(std::string_view key) const {
  const ZXUDeclaredProperty* property = objectClass().findDeclaredProperty(key);
  return property ? property->get(*this) : plat::Value();
}

bool ZXUObject::setValueForKey(std::string_view key, const plat::Value& value) {
  const ZXUDeclaredProperty* property = objectClass().findDeclaredProperty(key);
  if (!property) return false;
  property->set(*this, value);
  return true;
}

plat::Value ZXUObject::valueForKeyPath(std::string_view keyPath) const {
  const auto dot = keyPath.find('.');
  if (dot == std::string_view::npos) return valueForKey(keyPath);
  return ZXUValueForKeyPath(valueForKey(keyPath.substr(0, dot)), keyPath.substr(dot + 1));
}

plat::Value ZXUObject::objectForKeyedSubscript(std::string_view key) const {
  return key.empty() ? plat::Value() : valueForKey(key);
}

std::recursive_mutex& ZXUObject::progressLock() {
  static std::recursive_mutex lock;
  return lock;
}

void ZXUObject::lockProgress() {
  progressLock().lock();
}
void ZXUObject::unlockProgress() {
  progressLock().unlock();
}
