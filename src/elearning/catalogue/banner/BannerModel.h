#pragma once
// The banners of the job service ("v1/<project>/banners", GET), cached per account and project
// (key: MD5 of "BannerModel&<lastLoginAccount>&<project id>", class BannerEntity). A success
// replaces the banners and stores them; a failure keeps what was there; a new call cancels a
// running one.

#include <optional>
#include <string>

#include "elearning/catalogue/banner/BannerResponse.h"
#include "elearning/shell/core/BaseModel.h"

class BannerModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "BannerResponse";

  std::string modelClassName() const override { return "BannerModel"; }

  void load() override;
  void firstPage() override;

  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const { return projectCacheKey(); }
  void saveCache() override;
  void loadCache() override;
  void clearCache() override;

  const std::optional<EntityList<BannerEntity>>& items() const { return items_; }

 private:
  std::optional<EntityList<BannerEntity>> items_;
};
