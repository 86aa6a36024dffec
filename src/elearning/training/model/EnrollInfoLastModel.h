#pragma once
// Fetches the personal details the signed-in learner gave at the last enrolment (main service,
// POST "v5/<project>/<target>/target/getuserlastenrollinfo"). A newer call replaces a running
// one; a failed or cancelled call changes nothing. Nothing is cached.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/EnrollInfoLast.h"
#include "platform/base/Value.h"

class EnrollInfoLastModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EnrollInfoLast1";

  std::string modelClassName() const override { return "EnrollInfoLastModel"; }
  void load() override;

  // `targetId`: the train's id as decimal text (bound as one path segment).
  void getUserLastEnrollInfo(const std::string& targetId);

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<EnrollInfoLast1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EnrollInfoLast2>& dataLevel2() const { return dataLevel2_; }
  // The enrolment form puts what it is about to save here.
  void setDataLevel2(std::shared_ptr<EnrollInfoLast2> data) { dataLevel2_ = std::move(data); }
  const plat::Value& contentArray() const { return contentArray_; }

 private:
  std::shared_ptr<EnrollInfoLast1> dataLevel1_;
  std::shared_ptr<EnrollInfoLast2> dataLevel2_;
  plat::Value contentArray_;
};
