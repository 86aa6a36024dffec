#pragma once
// The per-class object store: a data object's JSON text kept in the standard user defaults under
// "<class name>.<key>" with every ".", "-" and "/" turned into "_" and every letter upper-cased
// ("ProjectVO" and "0b9e-..." give "PROJECTVO_0B9E_..."), written to disk at once.
// Storing nothing changes nothing; storing an empty JSON text removes the entry. Every change
// answers whether it reached the disk; one that did not is held by the user defaults, which write
// it again later. Reading maps
// the stored text back into an object of the class (ActiveObject's mapping rules). Lists of
// objects are kept the same way, as the JSON text of an array, under their element class's name.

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
  [[nodiscard]] static bool saveObject(const ActiveObject* object, std::string_view key);
  [[nodiscard]] static bool saveObject(const ActiveObjectPtr& object, std::string_view key) {
    return saveObject(object.get(), key);
  }
  // Stores a JSON text as it is; an empty text removes the entry.
  [[nodiscard]] static bool saveText(std::string_view className, std::string_view key,
                                     const std::string& json);
  // Stores a list as the JSON text of an array of its objects' dictionaries under the element
  // class's name (an empty list is stored as "[]"; null elements are left out).
  [[nodiscard]] static bool saveList(std::string_view className, std::string_view key,
                                     const std::vector<ActiveObjectPtr>& list);
  template <class T>
  [[nodiscard]] static bool saveList(std::string_view key, const std::vector<std::shared_ptr<T>>& list) {
    return saveList(T::activeClass().name(), key, std::vector<ActiveObjectPtr>(list.begin(), list.end()));
  }

  // The stored object, or nullptr when there is none, its text is not a JSON dictionary or no
  // class has that name.
  static ActiveObjectPtr readObject(std::string_view className, std::string_view key);
  template <class T>
  static std::shared_ptr<T> readObject(std::string_view key) {
    return std::dynamic_pointer_cast<T>(readObject(T::activeClass().name(), key));
  }

  // The stored text as it is, or nothing when there is no entry.
  static std::optional<std::string> readText(std::string_view className, std::string_view key);
  // The stored list, each dictionary element an object of the class (other elements dropped);
  // nothing when there is no entry or its text is no JSON array.
  static std::optional<std::vector<ActiveObjectPtr>> readList(std::string_view className,
                                                              std::string_view key);
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> readList(std::string_view key) {
    auto stored = readList(T::activeClass().name(), key);
    if (!stored) return std::nullopt;
    std::vector<std::shared_ptr<T>> list;
    for (auto& object : *stored)
      if (auto typed = std::dynamic_pointer_cast<T>(object)) list.push_back(std::move(typed));
    return list;
  }

  [[nodiscard]] static bool removeObject(std::string_view className, std::string_view key);
  // Every entry of the class.
  [[nodiscard]] static bool removeAllObjects(std::string_view className);
};

}  // namespace appfw
