#pragma once
// The learner's best result of an exercise
// ("v3/<project>/<last study target>/<course>/exercise/getbestrueslt", form fields
// "exerciseType" and "unitResourceId"). The path carries the account's last study target, not
// the target of the screen that asks (0 when none is known), read from the shared study data
// unless a test installs another source with setLastStudyTargetSource.
//
// What is shown never falls below what this device has stored for the account, field by field:
// right and done counts are the greater of the stored and the received ones; the total is the
// received one. The result is kept per account, course and resource (object store of
// BestResultEntity under the MD5 of "BestResultModel&<account>&<course>&<resource>").

#include <functional>
#include <memory>
#include <string>

#include "elearning/questions/service/BestResultEntity.h"
#include "elearning/shell/core/BaseModel.h"

class BestResultModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "BestResultResponse";
  // The account's last study target id (any value; its integer is used), or null.
  using LastStudyTargetSource = std::function<plat::Value()>;

  static void setLastStudyTargetSource(LastStudyTargetSource source);

  std::string modelClassName() const override { return "BestResultModel"; }

  void load() override;
  void firstPage();
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void saveCache() override;
  // Sets `dataArr` from the store, or to nothing.
  void loadCache() override;

  // Inputs, set before firstPage.
  plat::Value courseId;
  plat::Value unitResourceId;
  plat::Value exerciseType;

  // One entity (a new empty one after creation).
  const std::shared_ptr<BestResultEntity>& dataArr() const { return dataArr_; }

 private:
  std::shared_ptr<BestResultEntity> dataArr_;
};
