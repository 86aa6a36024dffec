#pragma once
// Today's study task (POST "v6/<project>/dailystudytask/getmydailystudytask"), kept as
// dailyStudyTask and in the local copy of the account and the day (keyed by model class,
// "lastLoginAccount" and today as "yyyy-MM-dd"), so yesterday's task or another account's is
// never taken for today's. A failed call changes neither.

#include <memory>
#include <string>

#include "elearning/course/model/CDailyStudyTask.h"
#include "elearning/shell/core/BaseModel.h"

class GetMyDailyStudyTaskModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetMyDailyStudyTaskRespone";

  std::string modelClassName() const override { return "GetMyDailyStudyTaskModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override;

  // None before a success or cache read, and after a success without a task.
  const std::shared_ptr<CDailyStudyTask>& dailyStudyTask() const { return dailyStudyTask_; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 private:
  std::shared_ptr<CDailyStudyTask> dailyStudyTask_;
};
