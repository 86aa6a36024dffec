#pragma once
// The learner's state of one catalogue node or resource: what was studied (HasLearn) against
// what is required (NeedLearn).

#include <memory>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class CourseUserCataloglistEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  const plat::Value& Type() const { return value("Type"); }
  const plat::Value& Status() const { return value("Status"); }
  const plat::Value& HasLearn() const { return value("HasLearn"); }
  const plat::Value& NeedLearn() const { return value("NeedLearn"); }
};

class CourseUserCataloglistResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<CourseUserCataloglistEntity>> Data() const;
};
