#pragma once
// The project's department tree (main service, keys recased). A category is {Id, Title,
// Children, Departments}: Children are sub-categories of the same shape to any depth, and
// Departments the departments filed directly under it, each {Id, Name}. DepartmentClassList
// carries the top-level categories under "Data". Lists below the first level stay dictionaries
// as received.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class DepartmentClassDepartments : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  // From a dictionary {"Id", "Name"}; nullptr for anything else.
  static std::shared_ptr<DepartmentClassDepartments> from(const plat::Value& dictionary);

  const plat::Value& Id() const { return value("Id"); }
  std::string Name() const { return value("Name").stringValue(); }
};

// What every category level shows: a title and the sub-categories below it.
class DepartmentCategory : public appfw::ActiveObject {
 public:
  std::string Title() const { return value("Title").stringValue(); }
  const plat::Value& Id() const { return value("Id"); }
  // The sub-categories as dictionaries {"Id", "Title", "Children"}.
  const plat::Value& Children() const { return value("Children"); }
};

class DepartmentClassChildren : public DepartmentCategory {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  static std::shared_ptr<DepartmentClassChildren> from(const plat::Value& dictionary);
};

class DepartmentClassEntity : public DepartmentCategory {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  static std::shared_ptr<DepartmentClassEntity> from(const plat::Value& dictionary);

  // The departments directly under this category, as dictionaries {"Id", "Name"}.
  const plat::Value& Departments() const { return value("Departments"); }
};

class DepartmentClassList : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
