#pragma once
// The per-class object store: a data object's JSON text kept in the standard user defaults under
// "<class name>.<key>" with every ".", "-" and "/" turned into "_" and every letter upper-cased
// ("ProjectVO" and "0b9e-..." give "PROJECTVO_0B9E_..."), written to disk at once.
// Storing nothing changes nothing; storing an empty JSON text removes the entry. Reading maps
// the stored text back into an object of the class (ActiveObject's mapping rules).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appframework/ActiveObject.h"

namespace appfw {

class ObjectStore {
 public:
  static std::string storeKey(std::string_view className, std::string_view key);

  // Stores the object's JSON text under its own class name; a null object does nothing.
  static void saveObject(const ActiveObject* object, std::string_view key);
  static void saveObject(const ActiveObjectPtr& object, std::string_view key) {
    saveObject(object.get(), key);
  }
  // Stores a JSON text as it is; an empty text removes the entry.
  static void saveText(std::string_view className, std::string_view key, const std::string& json);

  // The stored object, or nullptr when there is none, its text is not a JSON dictionary or no
  // class has that name.
  static ActiveObjectPtr readObject(std::string_view className, std::string_view key);
  template <class T>
  static std::shared_ptr<T> readObject(std::string_view key) {
    return std::dynamic_pointer_cast<T>(readObject(T::activeClass().name(), key));
  }

  // A list of objects of the class, stored as one JSON list under the class name and key (an
  // empty list is stored as "[]"). Reading answers nothing when there is no entry or its text is
  // no JSON list; elements that are not dictionaries are dropped.
  static void saveObjects(std::string_view className, std::string_view key,
                          const std::vector<ActiveObjectPtr>& objects);
  static std::optional<std::vector<ActiveObjectPtr>> readObjects(std::string_view className,
                                                                 std::string_view key);

  static void removeObject(std::string_view className, std::string_view key);
  // Every entry of the class.
  static void removeAllObjects(std::string_view className);
};

}  // namespace appfw
