/*
 * Keeps objects, lists and plain texts as JSON strings in the platform's user defaults. Each
 * entry's name comes from storeKey, so saving and reading agree as long as both pass the same
 * class name and key. Saves and single removals end in store(), while the reads answer nothing
 * when the entry is not a string.
 */
#include "appframework/ObjectStore.h"

#include <cctype>

#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"

namespace appfw {

namespace {

bool store(const std::string& key, const std::string& json) {
  const auto defaults = plat::UserDefaults::standard();
  // Empty text removes the entry, which is how removeObject works; saving an empty text therefore
  // reads back as nullopt. A failed write skips synchronize() and answers false.
  const bool written =
      json.empty() ? defaults->removeObject(key) : defaults->setObject(plat::Value(json), key);
  return written && defaults->synchronize();
}

}  // namespace

// Class "Course" with key "list-1/a" gives "COURSE_LIST_1_A". Case and the three separators are
// folded, so keys that differ only in these, such as "a.b" and "A_B", name the same entry.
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

bool ObjectStore::saveObject(const ActiveObject* object, std::string_view key) {
  // A null object counts as nothing to save: the answer is true and an entry stored earlier stays.
  if (!object) return true;
  return store(storeKey(object->className(), key), object->toJSON());
}

bool ObjectStore::saveText(std::string_view className, std::string_view key, const std::string& json) {
  return store(storeKey(className, key), json);
}

bool ObjectStore::saveList(std::string_view className, std::string_view key,
                           const std::vector<ActiveObjectPtr>& list) {
  plat::Value array = plat::Value::array();
  // Null elements are skipped, so the stored list can be shorter than the one passed in.
  for (const auto& object : list)
    if (object) array.push_back(object->toDictionary());
  return store(storeKey(className, key), array.toJSON());
}

std::optional<std::string> ObjectStore::readText(std::string_view className, std::string_view key) {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(storeKey(className, key));
  const std::string* text = stored.asString();
  if (!text) return std::nullopt;
  return *text;
}

std::optional<std::vector<ActiveObjectPtr>> ObjectStore::readList(std::string_view className,
                                                                  std::string_view key) {
  const auto text = readText(className, key);
  if (!text) return std::nullopt;
  plat::Error error;
  const plat::Value parsed = plat::Value::fromJSON(*text, &error);
  // nullopt means that there was no readable array. An array whose elements all fail to become
  // objects answers an empty list instead.
  if (error || !parsed.isArray()) return std::nullopt;
  std::vector<ActiveObjectPtr> list;
  for (const auto& element : parsed.arrayItems())
    if (auto object = ActiveObject::fromDictionary(className, element)) list.push_back(std::move(object));
  return list;
}

ActiveObjectPtr ObjectStore::readObject(std::string_view className, std::string_view key) {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(storeKey(className, key));
  const std::string* json = stored.asString();
  if (!json || json->empty()) return nullptr;
  return ActiveObject::fromDictionary(className, plat::Value::fromJSON(*json));
}

bool ObjectStore::removeObject(std::string_view className, std::string_view key) {
  return store(storeKey(className, key), "");
}

bool ObjectStore::removeAllObjects(std::string_view className) {
  // The empty key leaves the class name with its separator: "Course" gives "COURSE_", which does
  // not match "COURSES_1".
  const std::string prefix = storeKey(className, "");
  const auto defaults = plat::UserDefaults::standard();
  for (const auto& key : defaults->dictionaryRepresentation().keys())
    if (key.rfind(prefix, 0) == 0) ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(key));
  // The answer is that of synchronize() alone; the result of each removal goes to the macro above.
  return defaults->synchronize();
}

}  // namespace appfw
