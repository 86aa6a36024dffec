#pragma once
// Cancels the learner's enrolment in an entry ("v1/<project>/trains/<id>/enroll", DELETE on the
// job service). The routine reports success as soon as the server accepts, without reading an
// answer; the model keeps nothing and the observing screen reads the routine's state.
//
// The id goes into a signed DELETE, so only an id of decimal digits is sent: any other text
// sends nothing and answers false, and the screen shows its failure.

#include <string>

#include "elearning/shell/core/BaseModel.h"

class DeleteTrainModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "DeleteTrainModel";

  std::string modelClassName() const override { return "DeleteTrainModel"; }

  void load() override;
  // Whether the request went out.
  bool deleteTrainById(const std::string& trainId);
};
