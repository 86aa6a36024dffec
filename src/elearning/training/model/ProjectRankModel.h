#pragma once
// One page of a learners' ranking from the job service (GET): the project's learners over a time
// range ("v1/projects/<project>/ranks", 20 rows, the given rank type: "7ds", "30ds" or "all"), or
// one train's learners ("v1/projects/<project>/trains/<train>/ranks", 10 rows, always "7ds").
// The model keeps only the last page; `offset` tells the caller whether it was the first ("0").
// Project rankings never cancel each other, so several lists load side by side; a train ranking
// cancels every pending ranking call (they share the response class). No cache.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/ProjectRankZem.h"

class ProjectRankModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ProjectRankZem";

  std::string modelClassName() const override { return "ProjectRankModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  void getProjectData(const std::string& rankType, const std::string& offset);
  // `rankType` is not used: train rankings are always over the last seven days.
  void getTrainData(const std::string& rankType, const std::string& offset, const std::string& trainId);

  void ApiRoutine(appfw::Message& message) override;

  const std::string& count() const { return count_; }
  const std::vector<std::shared_ptr<LearnRankItemZem>>& items() const { return items_; }
  const std::string& value_type() const { return value_type_; }
  const std::string& update_time() const { return update_time_; }
  const std::shared_ptr<LearnRankItemZem>& mine() const { return mine_; }
  const std::string& offset() const { return offset_; }

 protected:
  // A page asked from offset 0 starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override {
    return asksFromStart(routine, "$offset");
  }

 private:
  void send(const std::string& path, const std::string& offset, const char* limit,
            const std::string& rankType);

  std::string count_;
  std::vector<std::shared_ptr<LearnRankItemZem>> items_;
  std::string value_type_;
  std::string update_time_;
  std::shared_ptr<LearnRankItemZem> mine_;
  std::string offset_;
};
