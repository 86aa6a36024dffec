#pragma once
// One page of the evaluations of a course (kinds 0 and 1), train (2) or job (3) from the job
// service (GET "v1/<project>/<kind word>/<id>/evaluations" with "offset" and "limit"). The last
// page is kept as response and in the per-account local copy, keyed by the kind word, account,
// project and id; disableCache keeps a model from reading that copy (the full list wants fresh
// pages only). A new request cancels every running evaluations call.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "elearning/course/model/EvaluateItemEntity.h"
#include "elearning/shell/core/BaseModel.h"

class EvaluationsModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "EvaluateItemsEntityResponse";

  std::string modelClassName() const override { return "EvaluationsModel"; }
  // "courses" for 0 and 1, "trains" for 2, "jobs" for 3, "" for any other kind.
  static std::string pathWord(std::int64_t type);

  void load() override { setEntityClassLevel1(kResponseClass); }
  void getEvaluationsWithEvaluationType(std::int64_t type, const plat::Value& idNum,
                                        std::optional<std::int64_t> offset,
                                        std::optional<std::int64_t> limit);

  const std::shared_ptr<EvaluateItemsEntityResponse>& response() const { return response_; }
  bool disableCache() const { return disableCache_; }
  void setDisableCache(bool disable) { disableCache_ = disable; }
  std::int64_t type() const { return type_; }
  const plat::Value& IdNum() const { return IdNum_; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 private:
  std::shared_ptr<EvaluateItemsEntityResponse> response_;
  bool disableCache_ = false;
  std::int64_t type_ = 0;
  plat::Value IdNum_;
};
