#pragma once
// The recommendation rows from the job service ("v1/<project>/recommends", GET; one answer holds
// every row), cached per account and project (key: MD5 of "RecommendationModel&
// <lastLoginAccount>&<project id>", class RecommendationModelItemsEntity). An answer without
// "items" leaves the cache as it was; an empty list is stored as empty. A failed call changes
// nothing; a new call cancels a running one.

#include <optional>

#include "elearning/catalogue/model/RecommendationResponse.h"
#include "elearning/shell/core/BaseModel.h"

class RecommendationModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "RecommendationResponse";

  std::string modelClassName() const override { return "RecommendationModel"; }

  void load() override;
  void firstPage() override;

  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const { return projectCacheKey(); }
  void saveCache() override;
  void loadCache() override;
  // Removes this account's and project's stored rows.
  void clearCache() override;

  const std::optional<EntityList<RecommendationModelItemsEntity>>& items() const { return items_; }

 protected:
  // The rows come whole: each of their answers is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::optional<EntityList<RecommendationModelItemsEntity>> items_;
};
