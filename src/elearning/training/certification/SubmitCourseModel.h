#pragma once
// Sends a train's course choice to the job service: PUT "v1/<project>/trains/<train>/choose"
// with the JSON body {"courses": [{"id": ...}, ...]}. The answer is not read; the outcome is only
// succeeded or failed. A newer submission replaces a running one. Nothing is kept or cached.

#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class SubmitCourseModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SubmitCourseModel";

  std::string modelClassName() const override { return "SubmitCourseModel"; }
  void load() override;

  // `course`: the chosen courses as {"id": number} dictionaries, in order.
  void getData(const std::string& trainId, const plat::Value& course);

  // The body as sent: compact JSON.
  static std::string bodyOf(const plat::Value& course);
};
