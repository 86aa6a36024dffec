#pragma once
// One page of one my-learning group from the job service ("v1/<project>/learning/search?
// page_size=10&<after>&group=<n>", GET). The group is the model's markType (100 learning, 101
// waiting for approval, 102 waiting for payment, 103 finished: group 1 to 4), which the routine
// carries back so the screen can tell its four models apart; <after> names the last row shown by
// its channel ("last_job_id=", "last_single_course_id=" or "last_train_id=" and the id; empty for
// any other channel, an empty part keeping its "&"). The model keeps the last page only; lastId
// -1 marks the first. All instances share one response class, so a page of one group cancels a
// pending page of another. The first page of each group is kept (per account, project and group),
// so a learner offline sees what he last saw.

#include <cstdint>
#include <optional>
#include <string>

#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "elearning/shell/core/BaseModel.h"

class MyStudyCourseModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "MyStudyCourseListZem";

  std::string modelClassName() const override { return "MyStudyCourseModel"; }

  void load() override;
  void firstPage() override;
  void getData(std::int64_t lastId, const std::string& channel);

  void ApiRoutine(appfw::Message& message) override;
  // The kept first page of the group; saved when a first page comes.
  void loadCache() override;
  void saveCache() override;
  void clearCache() override;
  std::string getCacheKey() const;

  unsigned long long markType() const { return markType_; }
  void setMarkType(unsigned long long type) { markType_ = type; }
  std::int64_t lastId() const { return lastId_; }
  const std::optional<EntityList<MyStudyMainInfoZem>>& learnings() const { return learnings_; }

 protected:
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return lastId_ == -1; }

 private:
  unsigned long long markType_ = 0;
  std::int64_t lastId_ = -1;
  std::optional<EntityList<MyStudyMainInfoZem>> learnings_;
};
