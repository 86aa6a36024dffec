#pragma once
// The learning types of the project, from which the study home builds its tabs.

#include <optional>
#include <string>

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class TypeEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // "recommend", "job", "train", "other" (the ones the study home knows) or another key.
  std::string type() const { return value("type").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
};

class LearningTypes : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<TypeEntity>> items() const { return entityList<TypeEntity>(value("items")); }
};
