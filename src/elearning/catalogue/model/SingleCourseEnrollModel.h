#pragma once
// Enrols the learner in one open course ("v1/<project>/single_courses/<id>/enroll", PUT on the
// job service) and keeps the answer of the latest successful enrolment. Nothing is cached; an
// answer whose Code is not 0 is a failure and keeps the previous response.

#include <cstdint>
#include <memory>

#include "elearning/catalogue/model/SingleCourseEnrollResponse.h"
#include "elearning/shell/core/BaseModel.h"

class SingleCourseEnrollModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SingleCourseEnrollResponse";

  std::string modelClassName() const override { return "SingleCourseEnrollModel"; }

  void load() override;
  void getDataBydSingleCourseId(std::int64_t courseId);

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<SingleCourseEnrollResponse>& response() const { return response_; }

 private:
  std::shared_ptr<SingleCourseEnrollResponse> response_;
};
