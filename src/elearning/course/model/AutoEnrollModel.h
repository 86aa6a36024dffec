#pragma once
// Enrols the learner in a study target without a form ("v6/enroll/autoenroll" with the
// parameter "targetId"). A new enrolment cancels every running one. The model keeps nothing:
// the observing screen reads the routine's response.

#include <string>

#include "elearning/course/model/EntityAutoEnroll.h"
#include "elearning/shell/core/BaseModel.h"

class AutoEnrollModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "AutoEnrollRespone";

  std::string modelClassName() const override { return "AutoEnrollModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  void autoEnroll();

  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value targetId) { targetId_ = std::move(targetId); }

 private:
  plat::Value targetId_;
};
