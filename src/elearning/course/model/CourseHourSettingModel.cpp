#include "elearning/course/model/CourseHourSettingModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/course/model/LastStudyTargetSource.h"
#include "foundation/ZXUWriteAnswer.h"

void CourseHourSettingModel::getData() {
  const std::int64_t targetId = LastStudyTargetSource::getLastStudyTargetId();
  routine_ = ::ApiRoutine::create(shared_from_this());
  routine_->request()->addParam(courseId_, "courseId");
  routine_->send_url("v3/" + course_model::projectSegment() + "/" + course_model::segment(targetId) +
                         "/target/coursehoursetting",
                     std::string(kResponseClass));
}

void CourseHourSettingModel::cancel() {
  if (routine_) routine_->cancel();
}

std::string CourseHourSettingModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), courseId_});
}

void CourseHourSettingModel::loadCache() {
  dataArr_ = appfw::ObjectStore::readObject<CourseHourSettingEntity>(getCacheKey());
}

void CourseHourSettingModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(dataArr_, getCacheKey()));
}

void CourseHourSettingModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<CourseHourSettingResponse>(routine->respone());
  if (!response) return;
  dataArr_ = response->Data();
  saveCache();
}
