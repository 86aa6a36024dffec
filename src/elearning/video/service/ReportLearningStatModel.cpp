/*
 * Sends the progress report and handles its end: a failed call goes into the same offline queue as
 * the watched-span reports, a successful one leaves its result in reportStat_.
 */
#include "elearning/video/service/ReportLearningStatModel.h"

#include "elearning/video/service/SaveVideoStatModel.h"

#include "elearning/downloads/OfflineDataManage/StudyReportKeeper.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"

void ReportLearningStatModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ReportLearningStatModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v6/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/" + ZUQServicePath::segment(courseId) +
                        "/course/ReportLearningStat",
                    entityClassLevel1());
  // Nobody else may hold the model once the player is gone, so the keeper receives it together
  // with its call.
  StudyReportKeeper::keep(std::static_pointer_cast<appfw::Model>(shared_from_this()), routine);
}

void ReportLearningStatModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine) return;
  // Comes before the checks on the outcome, so that a failed call releases the model as well.
  if (!routine->sending()) StudyReportKeeper::releaseFinishedLater();
  if (routine->failed()) SaveVideoStatModel::queueOffline(*routine);
  if (!routine->succeed()) return;
  if (const auto response = std::dynamic_pointer_cast<ReportLearningStatResponse>(routine->respone()))
    reportStat_ = response->Data();
}
