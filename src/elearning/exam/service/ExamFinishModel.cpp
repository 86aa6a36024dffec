/*
 * Sends the request that ends an exam, keeps the result it returns and updates the stored best
 * score. load sets the response class that send passes on, so it has to run before firstPage. The
 * request goes out from the save gate's callback, and the answer comes back through ApiRoutine.
 */
#include "elearning/exam/service/ExamFinishModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/exam/service/SaveExamAnswerModel.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void ExamFinishModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ExamFinishModel::firstPage() {
  saveGate_.whenSaved(SaveExamAnswerModel::kResponseClass, [this] { send(); });
}

// The inputs are read here, not in firstPage, so a change made while the gate waits ends up in the
// request. The leading :: is needed because the member function ApiRoutine hides the class of that
// name.
void ExamFinishModel::send() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(unitId, "unitId");
  routine->request()->addParam(examId, "examId");
  routine->request()->addParam(targetExamId, "targetExamId");
  routine->send_url("v5/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/exam/end",
                    entityClassLevel1());
}

void ExamFinishModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<ExamFinishRespone>(routine->respone());
  auto data = response ? response->Data().as<ExamFinishData>() : nullptr;
  if (!data) return;
  examFinishData_ = std::move(data);
  saveBestScore();
}

// The target and unit are not part of the key, so one examId shares its best score across targets.
std::string ExamFinishModel::getSaveBestScoreKey() const {
  return cacheKeyOf({"ExamBestScore", lastLoginAccount(), ZUQServicePath::text(examId)});
}

std::shared_ptr<ExamFinishData> ExamFinishModel::getBestScore() const {
  return appfw::ObjectStore::readObject<ExamFinishData>(getSaveBestScoreKey());
}

void ExamFinishModel::saveBestScore() {
  if (!examFinishData_) return;
  const auto best = getBestScore();
  // Scores compare as integers: with 80 stored, a new 80 returns here and 81 overwrites. With
  // nothing stored, any first result is saved.
  if (best && best->CurrentScore().integerValue() >= examFinishData_->CurrentScore().integerValue()) return;
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(examFinishData_, getSaveBestScoreKey()));
}
