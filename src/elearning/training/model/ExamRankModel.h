#pragma once
// One page of 20 rows of an exam's ranking (job service, GET
// "v1/projects/<project>/trains/<train>/exams/<exam>/ranks" with "$offset" and "$limit"). A newer
// call cancels a pending one. The model keeps the last page, the total and the learner's own row;
// `offset` is the one last asked for, so the caller can tell a first page ("0"). No cache.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/ExamRankEntity.h"

class ExamRankModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "ExamRankEntity";
  static constexpr const char* kPageSize = "20";

  std::string modelClassName() const override { return "ExamRankModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  void getExamRank(const std::string& trainId, const std::string& examId, const std::string& offset);

  void ApiRoutine(appfw::Message& message) override;

  const std::string& count() const { return count_; }
  const std::vector<std::shared_ptr<ExamRankItemEntity>>& items() const { return items_; }
  const std::shared_ptr<ExamRankItemEntity>& mine() const { return mine_; }
  const std::string& offset() const { return offset_; }

 protected:
  // A page asked from offset 0 starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override {
    return asksFromStart(routine, "$offset");
  }

 private:
  std::string count_;
  std::vector<std::shared_ptr<ExamRankItemEntity>> items_;
  std::shared_ptr<ExamRankItemEntity> mine_;
  std::string offset_;
};
