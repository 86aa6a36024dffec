#pragma once
// Enrols the signed-in learner in a train (main service, POST
// "v5/<project>/<target>/target/saveuserenrollinfo"), with the personal details of an
// EnrollInfoLast2 or bare, and keeps the enrolment state the server answers. Each detail that has
// a value goes under its "EnrollModel.*" key (an empty text as an empty value; DepartmentId as its
// decimal text); custom-field values are never sent. A newer call replaces a running one; a
// failed or cancelled call changes nothing. Nothing is cached.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/EnrollInfoLast.h"
#include "elearning/training/model/EnrollTrainSave.h"

class EnrollTrainSaveModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EnrollTrainSave";

  std::string modelClassName() const override { return "EnrollTrainSaveModel"; }
  void load() override;

  void saveEnrollTrain(const std::string& targetId, const std::shared_ptr<EnrollInfoLast2>& EnrollModel);

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<EnrollTrainSave>& dataLevel() const { return dataLevel_; }
  const std::shared_ptr<EnrollTrainSaveEntity>& entity() const { return entity_; }

 private:
  std::shared_ptr<EnrollTrainSave> dataLevel_;
  std::shared_ptr<EnrollTrainSaveEntity> entity_;
};
