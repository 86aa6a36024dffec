#pragma once
// Starts an exam ("v5/<project>/<target>/exam/start", form fields "targetExamId", "unitId",
// "examId"). The started paper, with the request's ids and title, becomes `examStartData` and is
// kept per account and exam (object store of ExamStartData under the MD5 of
// "<account>&ExamStartModel&<unitId>&<examId>&<targetExamId>").

#include <memory>
#include <string>

#include "elearning/exam/service/ExamStartData.h"
#include "elearning/shell/core/BaseModel.h"

class ExamStartModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ExamStartRespone";

  std::string modelClassName() const override { return "ExamStartModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void saveCache() override;
  // Sets `examStartData` from the store, or to nothing.
  void loadCache() override;

  // Inputs, set before firstPage.
  plat::Value targetId;
  plat::Value targetExamId;
  plat::Value unitId;
  plat::Value examId;
  plat::Value exerciseTitle;

  const std::shared_ptr<ExamStartData>& examStartData() const { return examStartData_; }

 private:
  std::shared_ptr<ExamStartData> examStartData_;
};
