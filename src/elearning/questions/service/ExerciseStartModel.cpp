/*
 * Asks the server for an attempt at one exercise and keeps the returned paper in memory and in the
 * object store. firstPage sends the request, ApiRoutine completes the paper with the model's
 * inputs, and saveCache writes it under a key of account and resource. loadCache reads the same
 * key, so the unit resource id must be set before it too.
 */
#include "elearning/questions/service/ExerciseStartModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void ExerciseStartModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ExerciseStartModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(ids.exerciseType, "exerciseType");
  routine->request()->addParam(ids.unitResourceId, "unitResourceId");
  // Sent as a word, not as the number the field holds.
  routine->request()->addParam(isStart.boolValue() ? "true" : "false", "isStart");
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(ids.targetId) + "/" + ZUQServicePath::segment(ids.courseId) +
                        "/exercise/start",
                    entityClassLevel1());
}

void ExerciseStartModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  // Added once the answer is in, so it isn't among the form fields sent. It comes before the data
  // check, so it is recorded even when a success carries no paper.
  routine->request()->addParam(isDownloadTaskRequest, kDownloadFlagKey);
  const auto response = std::dynamic_pointer_cast<ExerciseStartRespone>(routine->respone());
  auto data = response ? response->Data().as<ExerciseStartData>() : nullptr;
  if (!data) return;
  // These values come from the model's fields as they stand when the answer arrives, so the inputs
  // must not change after firstPage. They have to be set before saveCache, or the stored paper
  // would lack them.
  data->setIsStart(isStart);
  data->setTargetId(ids.targetId);
  data->setCourseId(ids.courseId);
  data->setCatalogId(ids.catalogId);
  data->setExerciseTitle(exerciseTitle);
  data->setUnitResourceId(ids.unitResourceId);
  data->setExerciseType(ids.exerciseType);
  exerciseStartData_ = std::move(data);
  saveCache();
}

std::string ExerciseStartModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), ZUQServicePath::text(ids.unitResourceId)});
}

void ExerciseStartModel::saveCache() {
  // With no paper in memory nothing is written, so an earlier stored one stays.
  if (exerciseStartData_)
    ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(exerciseStartData_, getCacheKey()));
}

void ExerciseStartModel::loadCache() {
  exerciseStartData_ = appfw::ObjectStore::readObject<ExerciseStartData>(getCacheKey());
}
