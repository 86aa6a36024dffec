#pragma once
// Ends an exam ("v5/<project>/<target>/exam/end", form fields "unitId", "examId",
// "targetExamId"). The end waits until the exam's pending answer save has gone out
// (ZUQSaveGate), so the server never scores a paper before its answers arrive.
//
// The best result of each exam is kept per account (object store of ExamFinishData under the MD5
// of "ExamBestScore&<account>&<examId>"): a new result replaces it only with a higher score;
// ties keep the older one.

#include <memory>
#include <string>

#include "elearning/exam/service/ExamFinishData.h"
#include "elearning/questions/service/ZUQSaveGate.h"
#include "elearning/shell/core/BaseModel.h"

class ExamFinishModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ExamFinishRespone";

  std::string modelClassName() const override { return "ExamFinishModel"; }
  bool reportsStudy() const override { return true; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getSaveBestScoreKey() const;
  std::shared_ptr<ExamFinishData> getBestScore() const;
  void saveBestScore();

  bool waitingForSaves() const { return saveGate_.waiting(); }

  // Inputs, set before firstPage.
  plat::Value targetId;
  plat::Value targetExamId;
  plat::Value unitId;
  plat::Value examId;

  const std::shared_ptr<ExamFinishData>& examFinishData() const { return examFinishData_; }

 private:
  void send();

  ZUQSaveGate saveGate_;
  std::shared_ptr<ExamFinishData> examFinishData_;
};
