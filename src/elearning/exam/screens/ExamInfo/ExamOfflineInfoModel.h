#pragma once
// The information of an exam taken offline or on a computer
// ("v5/<project>/<target>/exam/getofflineexaminfo", form fields "unitId", "examId",
// "targetExamId"). A success keeps the answer (dataLevel1), the exam built from its Data
// (dataLevel2) and the sub-subject rows (contentArray, refilled at every success).

#include <memory>
#include <string>
#include <vector>

#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoList.h"
#include "elearning/shell/core/BaseModel.h"

class ExamOfflineInfoModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "ExamOfflineInfoList1";

  std::string modelClassName() const override { return "ExamOfflineInfoModel"; }
  void load() override;
  void ApiRoutine(appfw::Message& message) override;

  // Cancels a running call of this kind first.
  void getExamOfflineInfo(const plat::Value& targetId, const plat::Value& unitId, const plat::Value& examId,
                          const plat::Value& targetExamId);

  const std::shared_ptr<ExamOfflineInfoList1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<ExamOfflineInfoList2>& dataLevel2() const { return dataLevel2_; }
  const std::vector<std::shared_ptr<ExamOfflineInfoList3>>& contentArray() const { return contentArray_; }

 private:
  std::shared_ptr<ExamOfflineInfoList1> dataLevel1_;
  std::shared_ptr<ExamOfflineInfoList2> dataLevel2_;
  std::vector<std::shared_ptr<ExamOfflineInfoList3>> contentArray_;
};
