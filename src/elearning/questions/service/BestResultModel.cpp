/*
 * Requests the best result, merges it with the copy stored on the device and saves the outcome.
 * load() has to run before firstPage(), because it sets the response class sent along with the
 * request.
 */
#include "elearning/questions/service/BestResultModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/CommonData.h"
#include "foundation/ZXUWriteAnswer.h"

namespace {

// One source is shared by all models. While it is empty, firstPage reads CommonData instead.
BestResultModel::LastStudyTargetSource& lastStudyTargetSource() {
  static BestResultModel::LastStudyTargetSource source;
  return source;
}

}  // namespace

void BestResultModel::setLastStudyTargetSource(LastStudyTargetSource source) {
  lastStudyTargetSource() = std::move(source);
}

void BestResultModel::load() {
  setEntityClassLevel1(kResponseClass);
  dataArr_ = std::make_shared<BestResultEntity>();
}

void BestResultModel::firstPage() {
  const auto& source = lastStudyTargetSource();
  const long long target =
      (source ? source() : CommonData::sharedInstance()->getLastStudyTargetId()).integerValue();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(exerciseType, "exerciseType");
  routine->request()->addParam(unitResourceId, "unitResourceId");
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        std::to_string(target) + "/" + ZUQServicePath::segment(courseId) +
                        "/exercise/getbestrueslt",
                    entityClassLevel1());
}

// A failed request leaves dataArr and the store untouched. A success without usable data goes on
// with an empty entity, so stored counts can still fill it.
void BestResultModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<BestResultResponse>(routine->respone());
  auto received = response ? response->Data().as<BestResultEntity>() : nullptr;
  if (!received) received = std::make_shared<BestResultEntity>();
  // Replaces dataArr with the stored entity, or null on a first result, which `count` reads as 0.
  loadCache();
  const auto count = [](const std::shared_ptr<BestResultEntity>& entity, const char* field) {
    return entity ? entity->value(field).integerValue() : 0;
  };
  // With 8 right stored and 5 received, 8 is written into the received entity; with 10 done stored
  // and 12 received, 12 stays.
  if (count(dataArr_, "CorrectCount") > count(received, "CorrectCount"))
    received->setCorrectCount(dataArr_->CorrectCount());
  if (count(dataArr_, "DoneCount") > count(received, "DoneCount"))
    received->setDoneCount(dataArr_->DoneCount());
  dataArr_ = std::move(received);
  saveCache();
}

std::string BestResultModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), ZUQServicePath::text(courseId),
                     ZUQServicePath::text(unitResourceId)});
}

void BestResultModel::saveCache() {
  if (dataArr_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(dataArr_, getCacheKey()));
}

void BestResultModel::loadCache() {
  dataArr_ = appfw::ObjectStore::readObject<BestResultEntity>(getCacheKey());
}
