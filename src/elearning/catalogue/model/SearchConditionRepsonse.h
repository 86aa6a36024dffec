#pragma once
// The answer of the open-course search conditions: the filter groups under "items".

#include <optional>

#include "elearning/catalogue/model/CatalogEntity.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class SearchConditionRepsonse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<CatalogEntity>> items() const { return entityList<CatalogEntity>(value("items")); }
};
