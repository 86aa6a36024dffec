/*
 * Closes an answering attempt on the server and keeps the account's best result for the resource.
 * firstPage hands the sending to the save gate, send builds the request, and ApiRoutine takes the
 * result and offers it to saveBsetScore. The inputs are public fields that must be set before
 * firstPage.
 */
#include "elearning/questions/service/ExerciseFinishModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/SaveAnswerModel.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void ExerciseFinishModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ExerciseFinishModel::firstPage() {
  // Changes the public field itself, so later readers of serialId see the lower-case form as well.
  serialId = ZUQServicePath::lowercase(serialId);
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  // The gate may hold this back, and send reads the ids only when it runs, so they must stay
  // unchanged while waitingForSaves() is true.
  saveGate_.whenSaved(SaveAnswerModel::kResponseClass, [this] { send(); });
}

void ExerciseFinishModel::send() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(serialId, "serialId");
  routine->request()->addParam(taskId, "taskId");
  routine->send_url("v6/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/" + ZUQServicePath::segment(courseId) +
                        "/exercise/finish",
                    entityClassLevel1());
}

void ExerciseFinishModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<ExerciseFinishRespone>(routine->respone());
  auto data = response ? response->Data().as<ExerciseFinishData>() : nullptr;
  // A success without a usable Data object leaves both the previous result and the stored best as
  // they were.
  if (!data) return;
  exerciseFinishData_ = std::move(data);
  saveBsetScore();
}

std::string ExerciseFinishModel::getSaveBestScoreKey() const {
  return cacheKeyOf({"ExerciseBestScore", lastLoginAccount(), ZUQServicePath::text(unitResourceId)});
}

std::shared_ptr<ExerciseFinishData> ExerciseFinishModel::getBestScore() const {
  return appfw::ObjectStore::readObject<ExerciseFinishData>(getSaveBestScoreKey());
}

// Compares with the stored best by right answers only. With a stored count of 7, a new 7 returns
// early and a new 8 is written; with nothing stored, the first result is written whatever its
// count.
void ExerciseFinishModel::saveBsetScore() {
  if (!exerciseFinishData_) return;
  const auto best = getBestScore();
  if (best && best->CorrectCount().integerValue() >= exerciseFinishData_->CorrectCount().integerValue())
    return;
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(exerciseFinishData_, getSaveBestScoreKey()));
}
