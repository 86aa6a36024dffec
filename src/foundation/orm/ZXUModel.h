#pragma once
// Writing a model class: derive from ZXUModel<Self> (or ZXUModel<Self, Base> below another
// model) and describe the class once in a static describe():
//
//   struct Book : ZXUModel<Book> {
//     std::int64_t ident = 0;
//     std::optional<std::string> title;
//     std::shared_ptr<Person> owner;          // a reference, saved in Person's own table
//     bool selected = false;                  // not storable: no column
//     static ZXUClassBuilder<Book> describe() {
//       return ZXUClassBuilder<Book>("Book")
//           .property("ident", &Book::ident)
//           .property("title", &Book::title)
//           .property("owner", &Book::owner)
//           .property("selected", &Book::selected)
//           .primaryKeys({"ident"});
//     }
//   };
//
// The description lists the properties declared at this class level only, in declaration
// order; the base's properties come from the base's own description.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUPropertyTraits.h"
#include "foundation/orm/ZXUResultSet.h"

template <class D>
class ZXUClassBuilder {
 public:
  explicit ZXUClassBuilder(std::string className) { description_.name = std::move(className); }

  // A property whose member type ZXUPropertyTraits knows.
  template <class C, class T>
  ZXUClassBuilder& property(std::string name, T C::*member) {
    static_assert(std::is_base_of_v<C, D>, "the member must belong to the described class");
    using Traits = ZXUPropertyTraits<T>;
    ZXUDeclaredProperty p;
    p.name = std::move(name);
    if constexpr (requires { Traits::declaredClass(); }) {
      p.declaredClass = &Traits::declaredClass;
    } else {
      p.attributes = Traits::attributes;
    }
    p.get = [member](const ZXUObject& o) { return Traits::get(static_cast<const D&>(o).*member); };
    p.set = [member](ZXUObject& o, const plat::Value& v) { Traits::set(static_cast<D&>(o).*member, v); };
    if constexpr (requires(const T& v) { Traits::text(v); }) {
      p.text = [member](const ZXUObject& o) { return Traits::text(static_cast<const D&>(o).*member); };
    }
    if constexpr (requires(const T& v) { Traits::integer(v); }) {
      p.integer = [member](const ZXUObject& o) { return Traits::integer(static_cast<const D&>(o).*member); };
    }
    description_.properties.push_back(std::move(p));
    return *this;
  }

  // A plat::Value property declared with a class name: "NSNumber", "NSString", "NSDate",
  // "NSArray", "NSDictionary", or any other class (stored only when that class is a model).
  template <class C>
  ZXUClassBuilder& property(std::string name, plat::Value C::*member, const std::string& declaredClassName) {
    return valueProperty(std::move(name), member, "T@\"" + declaredClassName + "\"");
  }
  // A plat::Value property without a class: an untyped object, readable by key but not stored.
  template <class C>
  ZXUClassBuilder& property(std::string name, plat::Value C::*member) {
    return valueProperty(std::move(name), member, "T@");
  }

  ZXUClassBuilder& tableName(std::string table) {
    description_.tableName = std::move(table);
    return *this;
  }
  ZXUClassBuilder& primaryKeys(std::vector<std::string> keys) {
    description_.primaryKeys = std::move(keys);
    return *this;
  }
  ZXUClassBuilder& autoIncrement(bool on = true) {
    description_.autoIncrement = on;
    return *this;
  }
  ZXUClassBuilder& ignoredProperties(std::vector<std::string> names) {
    description_.ignoredProperties = std::move(names);
    return *this;
  }
  ZXUClassBuilder& indices(std::vector<std::string> columns) {
    description_.indices = std::move(columns);
    return *this;
  }

  ZXUClassDescription take() && { return std::move(description_); }

 private:
  template <class C>
  ZXUClassBuilder& valueProperty(std::string name, plat::Value C::*member, std::string attributes) {
    static_assert(std::is_base_of_v<C, D>, "the member must belong to the described class");
    ZXUDeclaredProperty p;
    p.name = std::move(name);
    p.attributes = std::move(attributes);
    p.get = [member](const ZXUObject& o) { return static_cast<const D&>(o).*member; };
    p.set = [member](ZXUObject& o, const plat::Value& v) { static_cast<D&>(o).*member = v; };
    description_.properties.push_back(std::move(p));
    return *this;
  }

  ZXUClassDescription description_;
};

template <class D, class Base = ZXUObject>
class ZXUModel : public Base {
  static_assert(std::is_base_of_v<ZXUObject, Base>, "a model derives from ZXUObject or another model");

 public:
  // The class's description, made on first use. Every save asks for it; what makes it stays in
  // a function of its own, so a call after the first costs only the check that it was made.
  static const ZXUClass& zxuClass() {
    static const ZXUClass description = makeDescription();
    return description;
  }
  const ZXUClass& objectClass() const override { return zxuClass(); }

  // A new object, created as the model base creates objects (table built, default database).
  static std::shared_ptr<D> create() { return std::static_pointer_cast<D>(zxuClass().create()); }

  static ZXUResultSet allObjects() { return zxuClass().allObjects(); }
  static ZXUResultSet allObjectsInTable(const std::string& table) {
    return zxuClass().allObjectsInTable(table);
  }
  static ZXUResultSet allObjectsInORM(const std::shared_ptr<ZXUSQLiteORM>& orm) {
    return zxuClass().allObjectsInORM(orm);
  }
  static ZXUResultSet allObjectsInORM(const std::shared_ptr<ZXUSQLiteORM>& orm, const std::string& table) {
    return zxuClass().allObjectsInORM(orm, table);
  }
  static ZXUResultSet allObjectsWithPredicate(const ZXUPredicate& predicate) {
    return zxuClass().allObjectsWithPredicate(predicate);
  }
  static ZXUResultSet allObjectsInTableWithPredicate(const std::string& table,
                                                     const ZXUPredicate& predicate) {
    return zxuClass().allObjectsInTableWithPredicate(table, predicate);
  }
  static ZXUResultSet allObjectsWhere(std::string_view format) { return zxuClass().allObjectsWhere(format); }
  static ZXUResultSet allObjectsInTableWhere(const std::string& table, std::string_view format) {
    return zxuClass().allObjectsInTableWhere(table, format);
  }
  static ZXUResultSet findAllObjectsIntable(const std::string& table,
                                            const plat::Value::Dictionary& condition) {
    return zxuClass().findAllObjectsIntable(table, condition);
  }

 private:
  [[gnu::noinline]] static ZXUClass makeDescription() {
    return ZXUClass(D::describe().take(), superclassDescription(),
                    [] { return std::static_pointer_cast<ZXUObject>(std::make_shared<D>()); });
  }
  static const ZXUClass* superclassDescription() {
    if constexpr (std::is_same_v<Base, ZXUObject>) {
      return nullptr;
    } else {
      return &Base::zxuClass();
    }
  }
};
