#pragma once
// One page of 20 of a train's learners (job service, GET
// "v1/projects/<project>/trains/<train>/learners" with "$offset" and "$limit", 30 s time-out). A
// newer call cancels a pending one. The model keeps the last page and the total; `offset` is the
// one last asked for. No cache.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/TrainLearnerEntity.h"

class TrainLearnerModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "TrainLearnerEntity";
  static constexpr const char* kPageSize = "20";
  static constexpr double kTimeoutSeconds = 30;

  std::string modelClassName() const override { return "TrainLearnerModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  void getTrainLearner(const std::string& trainId, const std::string& offset);

  void ApiRoutine(appfw::Message& message) override;

  const std::string& count() const { return count_; }
  const std::vector<std::shared_ptr<TrainLearnerDetailEntity>>& items() const { return items_; }
  const std::string& offset() const { return offset_; }

 protected:
  // A page asked from offset 0 starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override {
    return asksFromStart(routine, "$offset");
  }

 private:
  std::string count_;
  std::vector<std::shared_ptr<TrainLearnerDetailEntity>> items_;
  std::string offset_;
};
