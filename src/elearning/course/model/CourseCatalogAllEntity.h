#pragma once
// One node of a course's catalogue tree, and the row type the course screens build from it.
// The server fills the node part (UnitId, CatalogId, Title, Children, Resources) for the
// top-level nodes; the nested sub-nodes and resources stay dictionaries. The screens fill the
// row part: cellType ("0" sub-node row, "1" resource row), CatalogIdSub and the resource keys.
// Type: 1 video, 2 document, other values exercise.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class CourseCatalogAllEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& UnitId() const { return value("UnitId"); }
  const plat::Value& CatalogId() const { return value("CatalogId"); }
  const plat::Value& CatalogIdSub() const { return value("CatalogIdSub"); }
  std::string Title() const { return value("Title").stringValue(); }
  // Dictionaries with "CatalogId", "Title" and "Resources".
  const plat::Value& Children() const { return value("Children"); }
  // Dictionaries with the resource keys below.
  const plat::Value& Resources() const { return value("Resources"); }
  std::string cellType() const { return value("cellType").stringValue(); }
  const plat::Value& Duration() const { return value("Duration"); }
  const plat::Value& Id() const { return value("Id"); }
  const plat::Value& RatedSeconds() const { return value("RatedSeconds"); }
  const plat::Value& Size() const { return value("Size"); }
  const plat::Value& Status() const { return value("Status"); }
  const plat::Value& Type() const { return value("Type"); }
};

class CourseCatalogAllResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<CourseCatalogAllEntity>> Data() const;
};
