#pragma once
// Data objects ("active objects"): a class declares its properties once (name, kind and, for
// lists, maps and nested objects, an element class) and gets mapping from a dictionary, writing
// back to a dictionary or JSON, copying, equality and archiving from that declaration.
//
// Mapping from a dictionary, property by property through the class and all its bases:
// - the key is exactly the property name (case matters); an absent key leaves the property empty;
// - Number, Text, NumberText and Date properties take the value converted to that type (numeric
//   text gives a number, a number gives its text, a number gives seconds since 1970); other values
//   leave it empty;
// - a List takes a JSON array: with an element class every dictionary element becomes an instance
//   and every other element is dropped; without one the array is kept; a non-array leaves it empty;
// - a Map takes a dictionary as it is, or an instance of its element class when one is named;
// - a Record takes a dictionary as it is, Records an array as it is;
// - an Object property (element class required) maps a dictionary into that class, keeps a value
//   that already is of that class, and otherwise stays empty;
// - Any keeps whatever arrived.
// Objects are created by class name through ActiveClassRegistry; an unknown name gives nothing.
//
//   class CUser : public appfw::ActiveObject {
//    public:
//     static const appfw::ActiveClass& activeClass() {
//       static const appfw::ActiveClass cls = appfw::ActiveClass::of<CUser>(
//           "CUser", &ActiveObject::activeClass(), {{"Name", appfw::PropertyKind::Text}});
//       return cls;
//     }
//     const appfw::ActiveClass& objectClass() const override { return activeClass(); }
//   };
//   appfw::ActiveClassRegistry::shared().add<CUser>();     // at start-up

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

namespace appfw {

// NumberText is a number the service sends as a number or as numeric text, kept as its text;
// Record a dictionary kept as it came, of its element class's shape (read into that class later);
// Records a list kept as it came whose every element is such a dictionary.
enum class PropertyKind { Number, Text, Date, List, Map, Object, Any, NumberText, Record, Records };

struct PropertyDecl {
  PropertyDecl(std::string name, PropertyKind kind = PropertyKind::Any, std::string elementClass = "")
      : name(std::move(name)), kind(kind), elementClass(std::move(elementClass)) {}
  PropertyDecl(const char* name, PropertyKind kind = PropertyKind::Any, std::string elementClass = "")
      : PropertyDecl(std::string(name), kind, std::move(elementClass)) {}

  std::string name;
  PropertyKind kind = PropertyKind::Any;
  std::string elementClass;  // List, Map and Record: optional; Object: required
};

class ActiveObject;
using ActiveObjectPtr = std::shared_ptr<ActiveObject>;

class ActiveClass {
 public:
  using Factory = std::function<ActiveObjectPtr()>;

  ActiveClass(std::string name, const ActiveClass* base, std::vector<PropertyDecl> properties,
              Factory factory);
  template <class T>
  static ActiveClass of(std::string name, const ActiveClass* base, std::vector<PropertyDecl> properties) {
    return ActiveClass(std::move(name), base, std::move(properties),
                       [] { return std::static_pointer_cast<ActiveObject>(std::make_shared<T>()); });
  }

  const std::string& name() const { return name_; }
  const ActiveClass* base() const { return base_; }
  const std::vector<PropertyDecl>& ownProperties() const { return properties_; }
  // Every property of the class and its bases, the root's first.
  std::vector<PropertyDecl> allProperties() const;
  // The property of that exact name here or in a base, or nullptr.
  const PropertyDecl* property(std::string_view name) const;
  // Whether this class is `other` or derives from it.
  bool isKindOf(const ActiveClass& other) const;
  // Whether a dictionary is of this class's shape, as an answer must be before it is taken: every
  // member it declares is absent, null, an empty text, or of its kind (a number or numeric text
  // within 64 bits for Number, NumberText and Date, text for Text, an array for a List, a
  // dictionary for a Map, a Record or an Object), the nested objects and records are of their
  // class's shape, and a list of an element
  // class holds only dictionaries of that class's shape. Undeclared members are not looked at.
  // `where` receives the path of the first member that is not ("Data.0.Id").
  bool conforms(const plat::Value& dictionary, std::string* where = nullptr) const;
  ActiveObjectPtr create() const { return factory_(); }

 private:
  std::string name_;
  const ActiveClass* base_;
  std::vector<PropertyDecl> properties_;
  Factory factory_;
};

class ActiveClassRegistry {
 public:
  static ActiveClassRegistry& shared();

  void add(const ActiveClass& cls);
  template <class T>
  void add() {
    add(T::activeClass());
  }
  const ActiveClass* find(std::string_view name) const;
  // A new, empty instance, or nullptr for a name no class was registered under.
  ActiveObjectPtr create(std::string_view name) const;

 private:
  std::map<std::string, const ActiveClass*, std::less<>> classes_;
};

class ActiveObject : public plat::Object {
 public:
  // The root class: no properties.
  static const ActiveClass& activeClass();
  virtual const ActiveClass& objectClass() const { return activeClass(); }
  std::string className() const override { return objectClass().name(); }

  // A property's value; null while it is empty.
  const plat::Value& value(std::string_view property) const;
  // Stores a value as it is (null empties the property).
  void setValue(const std::string& property, plat::Value value);
  // Fills the declared properties from a dictionary by the rules above (others are untouched).
  void fill(const plat::Value& dictionary);

  // An instance of the named class filled from the dictionary; nullptr when no class has that
  // name or the value is not a dictionary.
  static ActiveObjectPtr fromDictionary(std::string_view className, const plat::Value& dictionary);
  template <class T>
  static std::shared_ptr<T> fromDictionaryAs(const plat::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto object = std::dynamic_pointer_cast<T>(T::activeClass().create());
    if (object) object->fill(dictionary);
    return object;
  }

  // The set properties, nested objects as their dictionaries.
  plat::Value toDictionary() const;
  std::string toJSON() const;
  // A deep copy of the same class.
  ActiveObjectPtr copy() const;
  bool equals(const ActiveObject& other) const;

  // An archive of the object and its class, read back by unarchive (a class of its own format:
  // JSON with the class name, nested objects with theirs).
  plat::Data archive() const;
  static ActiveObjectPtr unarchive(const plat::Data& data, plat::Error* error = nullptr);

  // Maps one value by a property's rules (what fill does per key).
  static plat::Value mapValue(const PropertyDecl& decl, const plat::Value& value);

 private:
  plat::Value properties_ = plat::Value::dictionary();
};

}  // namespace appfw
