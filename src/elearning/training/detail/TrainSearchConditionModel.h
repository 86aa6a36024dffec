#pragma once
// The train filter groups from the job service ("v1/<project>/trains/searchcondition", GET),
// prepared as the open-course ones are: every group gets its all option first. Nothing is
// cached; a failed or cancelled call leaves `searchItems` as it was (nothing before a success).
// A new load cancels a running one of any instance, but not an open-course condition load.

#include <optional>

#include "elearning/catalogue/model/CatalogEntity.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class TrainSearchConditionResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<CatalogEntity>> items() const { return entityList<CatalogEntity>(value("items")); }
};

class TrainSearchConditionModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "TrainSearchConditionResponse";

  std::string modelClassName() const override { return "TrainSearchConditionModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();

  void ApiRoutine(appfw::Message& message) override;

  const std::optional<EntityList<CatalogEntity>>& searchItems() const { return searchItems_; }

 private:
  std::optional<EntityList<CatalogEntity>> searchItems_;
};
