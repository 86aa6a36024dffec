/*
 * Builds typed records from the received department tree and describes their properties to the
 * object framework. Each activeClass() makes its property table once, on first use, and nested
 * lists name their element class there. The from() methods share one template that copies a fixed
 * set of keys as they are, so a record's Children and Departments still hold dictionaries, and the
 * caller turns each of those into a record with the from() of the matching class.
 */
#include "elearning/training/model/DepartmentClassEntity.h"

using appfw::PropertyKind;

namespace {

// Each field is taken as received: the tree's lists stay dictionaries at every depth. The classes'
// kinds are the shape the answer must have before it is taken (ids numbers, names texts, lists
// of records of their own kind).
template <class T>
std::shared_ptr<T> fromFields(const plat::Value& dictionary, std::initializer_list<const char*> keys) {
  if (!dictionary.isDictionary()) return nullptr;
  // The class's own factory returns a base pointer. The cast gives null when the created object is
  // not a T, and the caller then gets null too, so the result of from() has to be tested before
  // use.
  auto object = std::dynamic_pointer_cast<T>(T::activeClass().create());
  if (!object) return nullptr;
  for (const char* key : keys) {
    // A null field is never set, so {"Id": 7, "Title": null} sets Id alone. Keys of the dictionary
    // that are not in the list are ignored.
    const plat::Value& field = dictionary[key];
    if (!field.isNull()) object->setValue(key, field);
  }
  return object;
}

}  // namespace

const appfw::ActiveClass& DepartmentClassDepartments::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<DepartmentClassDepartments>(
      "DepartmentClassDepartments", &ActiveObject::activeClass(),
      {{"Id", PropertyKind::NumberText}, {"Name", PropertyKind::Text}});
  return cls;
}

std::shared_ptr<DepartmentClassDepartments> DepartmentClassDepartments::from(const plat::Value& dictionary) {
  return fromFields<DepartmentClassDepartments>(dictionary, {"Id", "Name"});
}

const appfw::ActiveClass& DepartmentClassChildren::activeClass() {
  // Children names its element class by text. A call to activeClass() at this point would re-enter
  // the static that is still being initialised, so the recursive type can only refer to itself by
  // name.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<DepartmentClassChildren>(
      "DepartmentClassChildren", &ActiveObject::activeClass(),
      {{"Id", PropertyKind::NumberText},
       {"Title", PropertyKind::Text},
       {"Children", PropertyKind::Records, "DepartmentClassChildren"}});
  return cls;
}

std::shared_ptr<DepartmentClassChildren> DepartmentClassChildren::from(const plat::Value& dictionary) {
  return fromFields<DepartmentClassChildren>(dictionary, {"Id", "Title", "Children"});
}

const appfw::ActiveClass& DepartmentClassEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<DepartmentClassEntity>(
      "DepartmentClassEntity", &ActiveObject::activeClass(),
      {{"Id", PropertyKind::NumberText},
       {"Title", PropertyKind::Text},
       {"Children", PropertyKind::Records, "DepartmentClassChildren"},
       {"Departments", PropertyKind::Records, "DepartmentClassDepartments"}});
  return cls;
}

std::shared_ptr<DepartmentClassEntity> DepartmentClassEntity::from(const plat::Value& dictionary) {
  // This list goes with the property table above: a key declared there but left out here is never
  // copied, and its getter finds nothing set.
  return fromFields<DepartmentClassEntity>(dictionary, {"Id", "Title", "Children", "Departments"});
}

const appfw::ActiveClass& DepartmentClassList::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<DepartmentClassList>("DepartmentClassList", &ResponeActiveObject::activeClass(),
                                                  {{"Data", PropertyKind::Records, "DepartmentClassEntity"}});
  return cls;
}
