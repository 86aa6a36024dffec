#pragma once
// The version of the area data (main service, POST "v5/area/GetAreaInfoVersion"), stored per
// account (object store, class "AreaInfoVersion2", key "<account>,AreaInfoVersionModel") as soon
// as an answer arrives.
//
// When the answered version differs from the one stored before, the stored area lists are
// removed at once: they belong to the old version, and keeping them would let a failed list
// download be followed by the old lists counting as current.

#include <memory>
#include <optional>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/AreaInfo.h"

class AreaInfoVersionModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "AreaInfoVersion1";

  std::string modelClassName() const override { return "AreaInfoVersionModel"; }
  void load() override;

  void getAreaInfoVersion();

  // "<lastLoginAccount>,AreaInfoVersionModel"
  std::string getCacheKey() const;
  // `version` becomes the stored version (nothing when none is stored).
  void loadCache() override;
  // Stores dataLevel2's Version; nothing to store leaves the entry as it is.
  void saveCache() override;
  void clearCache() override {}

  void ApiRoutine(appfw::Message& message) override;

  const std::optional<std::string>& version() const { return version_; }
  const std::shared_ptr<AreaInfoVersion1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<AreaInfoVersion2>& dataLevel2() const { return dataLevel2_; }

 private:
  std::optional<std::string> storedVersion() const;

  std::optional<std::string> version_;
  std::shared_ptr<AreaInfoVersion1> dataLevel1_;
  std::shared_ptr<AreaInfoVersion2> dataLevel2_;
};
