#include "appframework/ObjectStore.h"

#include <cctype>

#include "platform/files/UserDefaults.h"

namespace appfw {

namespace {

void store(const std::string& key, const std::string& json) {
  const auto defaults = plat::UserDefaults::standard();
  if (json.empty())
    defaults->removeObject(key);
  else
    defaults->setObject(plat::Value(json), key);
  defaults->synchronize();
}

}  // namespace

std::string ObjectStore::storeKey(std::string_view className, std::string_view key) {
  std::string out;
  out.reserve(className.size() + key.size() + 1);
  out.append(className).append(".").append(key);
  for (char& c : out) {
    if (c == '.' || c == '-' || c == '/')
      c = '_';
    else
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

void ObjectStore::saveObject(const ActiveObject* object, std::string_view key) {
  if (!object) return;
  store(storeKey(object->className(), key), object->toJSON());
}

void ObjectStore::saveText(std::string_view className, std::string_view key, const std::string& json) {
  store(storeKey(className, key), json);
}

ActiveObjectPtr ObjectStore::readObject(std::string_view className, std::string_view key) {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(storeKey(className, key));
  const std::string* json = stored.asString();
  if (!json || json->empty()) return nullptr;
  return ActiveObject::fromDictionary(className, plat::Value::fromJSON(*json));
}

void ObjectStore::saveObjects(std::string_view className, std::string_view key,
                              const std::vector<ActiveObjectPtr>& objects) {
  plat::Value list = plat::Value::array();
  for (const auto& object : objects)
    if (object) list.push_back(object->toDictionary());
  store(storeKey(className, key), list.toJSON());
}

std::optional<std::vector<ActiveObjectPtr>> ObjectStore::readObjects(std::string_view className,
                                                                     std::string_view key) {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(storeKey(className, key));
  const std::string* json = stored.asString();
  if (!json || json->empty()) return std::nullopt;
  const plat::Value list = plat::Value::fromJSON(*json);
  if (!list.isArray()) return std::nullopt;
  std::vector<ActiveObjectPtr> out;
  for (const auto& element : list.arrayItems())
    if (auto object = ActiveObject::fromDictionary(className, element)) out.push_back(std::move(object));
  return out;
}

void ObjectStore::removeObject(std::string_view className, std::string_view key) {
  store(storeKey(className, key), "");
}

void ObjectStore::removeAllObjects(std::string_view className) {
  const std::string prefix = storeKey(className, "");
  const auto defaults = plat::UserDefaults::standard();
  for (const auto& key : defaults->dictionaryRepresentation().keys())
    if (key.rfind(prefix, 0) == 0) defaults->removeObject(key);
  defaults->synchronize();
}

}  // namespace appfw
