#pragma once
// The daily-study calls a host app asks for besides today's task: the history of one month
// (POST "v6/<project>/dailystudytask/getmydailyhistory" with "year" and "month") and the report
// that a daily task was done (POST "v6/<project>/dailystudytask/reportdailytask" with
// "dailyTaskiD" and "unitId", each left out when unset). A new call of a model replaces its
// running one; a failed call leaves the last answer as it was. Nothing is kept on the device.

#include <memory>
#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class CDailyStudyHistory : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& FinishCount() const { return value("FinishCount"); }
  const plat::Value& TodayFinshed() const { return value("TodayFinshed"); }
  const plat::Value& TaskHistory() const { return value("TaskHistory"); }
  // The fields that are present, under their names; the totals of money and experience as
  // "ALLFinishMoney" and "ALLFinishExp", the names hosts read (the service's "all_finish_money"
  // arrives recased as "AllFinishMoney").
  plat::Value objectToDictionary() const;
};

class GetMyDailyStudyTaskHistoryRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  std::shared_ptr<CDailyStudyHistory> Data() const { return value("Data").as<CDailyStudyHistory>(); }
};

class GetMyDailyStudyTaskHistoryModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetMyDailyStudyTaskHistoryRespone";

  std::string modelClassName() const override { return "GetMyDailyStudyTaskHistoryModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  int year = 0;
  int month = 0;
  const std::shared_ptr<CDailyStudyHistory>& dailyStudyHistory() const { return dailyStudyHistory_; }

 private:
  std::shared_ptr<CDailyStudyHistory> dailyStudyHistory_;
};

class CReportDailyTask : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  const plat::Value& TaskIsFinshed() const { return value("TaskIsFinshed"); }
};

class ReportDailyTaskRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  std::shared_ptr<CReportDailyTask> Data() const { return value("Data").as<CReportDailyTask>(); }
};

class ReportDailyTaskModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ReportDailyTaskRespone";

  std::string modelClassName() const override { return "ReportDailyTaskModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::optional<std::string> dailyTaskiD;
  std::optional<std::string> unitId;
  // The answer's Data of the last success; none when it had none.
  const std::shared_ptr<CReportDailyTask>& dailyStudyTask() const { return dailyStudyTask_; }

 private:
  std::shared_ptr<CReportDailyTask> dailyStudyTask_;
};
