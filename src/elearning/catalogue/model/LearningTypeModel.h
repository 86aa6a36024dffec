#pragma once
// The project's learning types (job service, GET "v1/<project>/types"), stored as TypeEntity
// objects (key: MD5 of "LearningTypeModel&<account>&<project>"). A success replaces the types;
// an empty list is stored too, while an answer without "items" leaves nothing in the model and
// the stored types as they were. Anything but a success changes nothing.

#include <optional>
#include <string>

#include "elearning/catalogue/model/LearningTypes.h"
#include "elearning/shell/core/BaseModel.h"

class LearningTypeModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "LearningTypes";

  std::string modelClassName() const override { return "LearningTypeModel"; }
  void load() override;
  void firstPage() override { getData(); }
  void getData();

  std::string getCacheKey() const { return projectCacheKey(); }
  void saveCache() override;
  void loadCache() override;
  // Drops the TypeEntity entry kept under the class alone; the keyed entry stays.
  void clearCache() override;

  void ApiRoutine(appfw::Message& message) override;

  const std::optional<EntityList<TypeEntity>>& typesArr() const { return typesArr_; }

 private:
  std::optional<EntityList<TypeEntity>> typesArr_;
};
