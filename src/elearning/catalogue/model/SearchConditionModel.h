#pragma once
// Loads the open-course filter groups from the job service ("v1/<project>/single_courses/
// searchcondition", GET) and prepares them: every group gets an "all" option at the head of its
// options, titled by the localised "ls_filter_all" followed by the group's title. Nothing is
// cached; a failed or cancelled call leaves `items` as it was (nothing before a success). A new
// load cancels a running one of any instance.

#include <optional>

#include "elearning/catalogue/model/CatalogEntity.h"
#include "elearning/shell/core/BaseModel.h"

class SearchConditionModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SearchConditionRepsonse";

  std::string modelClassName() const override { return "SearchConditionModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();

  void ApiRoutine(appfw::Message& message) override;

  const std::optional<EntityList<CatalogEntity>>& items() const { return items_; }

 private:
  std::optional<EntityList<CatalogEntity>> items_;
};
