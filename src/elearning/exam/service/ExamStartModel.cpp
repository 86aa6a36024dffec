/*
 * Requests the start of an exam, completes the returned paper with the request's own inputs and
 * stores it. The inputs must be in place before firstPage() and stay unchanged until the answer
 * arrives, because ApiRoutine() and getCacheKey() read them again.
 */
#include "elearning/exam/service/ExamStartModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void ExamStartModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ExamStartModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(targetExamId, "targetExamId");
  routine->request()->addParam(unitId, "unitId");
  routine->request()->addParam(examId, "examId");
  routine->send_url("v5/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/exam/start",
                    entityClassLevel1());
}

void ExamStartModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  // A foreign or failed answer leaves the previous paper and its stored copy as they were.
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<ExamStartRespone>(routine->respone());
  auto data = response ? response->Data().as<ExamStartData>() : nullptr;
  if (!data) return;
  // These are set before saveCache(), so that a paper read back later by loadCache() carries them
  // too.
  data->setTargetId(targetId);
  data->setExerciseTitle(exerciseTitle);
  data->setUnitId(unitId);
  data->setExamId(examId);
  data->setTargetExamId(targetExamId);
  examStartData_ = std::move(data);
  saveCache();
}

std::string ExamStartModel::getCacheKey() const {
  return cacheKeyOf({lastLoginAccount(), modelClassName(), ZUQServicePath::text(unitId),
                     ZUQServicePath::text(examId), ZUQServicePath::text(targetExamId)});
}

void ExamStartModel::saveCache() {
  // Without a paper nothing is written, and an existing entry stays.
  if (examStartData_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(examStartData_, getCacheKey()));
}

void ExamStartModel::loadCache() {
  examStartData_ = appfw::ObjectStore::readObject<ExamStartData>(getCacheKey());
}
