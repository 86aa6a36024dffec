#include "elearning/course/model/DailyStudyModels.h"

#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/RequestActiveObject.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CDailyStudyHistory::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CDailyStudyHistory>("CDailyStudyHistory", &ActiveObject::activeClass(),
                                                 {{"FinishCount", PropertyKind::Number},
                                                  {"TodayFinshed", PropertyKind::Number},
                                                  {"AllFinishNeed", PropertyKind::Number},
                                                  {"AllFinishRemain", PropertyKind::Number},
                                                  {"AllFinishMoney", PropertyKind::Number},
                                                  {"AllFinishExp", PropertyKind::Number},
                                                  {"TaskHistory", PropertyKind::List}});
  return cls;
}

plat::Value CDailyStudyHistory::objectToDictionary() const {
  plat::Value fields = toDictionary();
  plat::Value out = plat::Value::dictionary();
  for (const auto& [key, field] : fields.dictionaryItems()) {
    if (field.isNull()) continue;
    if (key == "AllFinishMoney")
      out.set("ALLFinishMoney", field);
    else if (key == "AllFinishExp")
      out.set("ALLFinishExp", field);
    else
      out.set(key, field);
  }
  return out;
}

const appfw::ActiveClass& GetMyDailyStudyTaskHistoryRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetMyDailyStudyTaskHistoryRespone>(
      "GetMyDailyStudyTaskHistoryRespone", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "CDailyStudyHistory"}});
  return cls;
}

const appfw::ActiveClass& CReportDailyTask::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CReportDailyTask>(
      "CReportDailyTask", &ActiveObject::activeClass(), {{"TaskIsFinshed", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& ReportDailyTaskRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ReportDailyTaskRespone>(
      "ReportDailyTaskRespone", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "CReportDailyTask"}});
  return cls;
}

void GetMyDailyStudyTaskHistoryModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(plat::Value(year), "year");
  routine->request()->addParam(plat::Value(month), "month");
  routine->send_url("v6/" + course_model::projectSegment() + "/dailystudytask/getmydailyhistory",
                    std::string(kResponseClass));
}

void GetMyDailyStudyTaskHistoryModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetMyDailyStudyTaskHistoryRespone>(routine->respone());
  auto history = response ? response->Data() : nullptr;
  // An answer without a history ({} from the service) holds no record, not an empty one.
  if (history) {
    bool holdsAny = false;
    const plat::Value fields = history->toDictionary();
    for (const auto& [key, field] : fields.dictionaryItems())
      holdsAny = holdsAny || !field.isNull();
    if (!holdsAny) history = nullptr;
  }
  dailyStudyHistory_ = std::move(history);
}

void ReportDailyTaskModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  if (dailyTaskiD) routine->request()->addParam(plat::Value(*dailyTaskiD), "dailyTaskiD");
  if (unitId) routine->request()->addParam(plat::Value(*unitId), "unitId");
  routine->send_url("v6/" + course_model::projectSegment() + "/dailystudytask/reportdailytask",
                    std::string(kResponseClass));
}

void ReportDailyTaskModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<ReportDailyTaskRespone>(routine->respone());
  dailyStudyTask_ = response ? response->Data() : nullptr;
}
