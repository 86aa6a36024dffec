#pragma once
// The exams of a learning target ("v5/<project>/<target>/exam/getuserexamlist"); a new call
// cancels a running one. The list is kept per account and target (object store of ExamEntity
// under the MD5 of "ExamListModel&<account>&<targetId>").

#include <memory>
#include <string>
#include <vector>

#include "elearning/exam/service/ExamEntity.h"
#include "elearning/shell/core/BaseModel.h"

class ExamListModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ExamListRespone";

  std::string modelClassName() const override { return "ExamListModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void saveCache() override;
  // Sets `examArr` from the store (empty when there is no entry).
  void loadCache() override;

  // The exams that count as valid, in list order.
  std::vector<std::shared_ptr<ExamEntity>> getValidExamArray() const;

  // Input, set before firstPage.
  plat::Value targetId;

  const std::vector<std::shared_ptr<ExamEntity>>& examArr() const { return examArr_; }

 protected:
  // The exams come whole: each of their answers is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::vector<std::shared_ptr<ExamEntity>> examArr_;
};
