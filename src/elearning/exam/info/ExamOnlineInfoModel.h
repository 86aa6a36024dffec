#pragma once
// Asks for the information of one online exam ("v5/<project>/<target>/exam/getonlineexaminfo",
// form fields "unitId", "examId" and "targetExamId"); a new call cancels a running one. A
// successful answer becomes `dataLevel`, and its "Data" the `entity`. Failures are the
// observers' business.

#include <memory>
#include <string>

#include "elearning/exam/info/ExamOnlineEntity.h"
#include "elearning/shell/core/BaseModel.h"

class ExamOnlineInfoModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "ExamOnlineData";

  std::string modelClassName() const override { return "ExamOnlineInfoModel"; }

  void load() override;
  void getExamOnlineInfo(const plat::Value& targetId, const plat::Value& unitId, const plat::Value& examId,
                         const plat::Value& targetExamId);
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<ExamOnlineData>& dataLevel() const { return dataLevel_; }
  const std::shared_ptr<ExamOnlineEntity>& entity() const { return entity_; }

 private:
  std::shared_ptr<ExamOnlineData> dataLevel_;
  std::shared_ptr<ExamOnlineEntity> entity_;
};
