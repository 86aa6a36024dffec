#include "elearning/course/model/StudyHoursWithUidModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "foundation/ZXUWriteAnswer.h"

void StudyHoursWithUidModel::getStudyHours() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setRequestMode("GET");
  auto& request = *routine->request();
  course_model::addLearner(request, userId_, thirdId_);
  request.addParam(courseId_, "courseId");
  routine->send_url("v6/Course/GetUserCourse", std::string(kResponseClass));
}

std::string StudyHoursWithUidModel::getCacheKey() const {
  return cacheKeyOf(
      {modelClassName(), lastLoginAccount(), courseId_, course_model::learnerKeyPart(userId_, thirdId_)});
}

void StudyHoursWithUidModel::loadCache() {
  contentArr_ = appfw::ObjectStore::readObject<StudyHoursWithUidEntity>(getCacheKey());
}

void StudyHoursWithUidModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(contentArr_, getCacheKey()));
}

void StudyHoursWithUidModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<StudyHoursWithUidResponse>(routine->respone());
  if (!response) return;
  contentArr_ = response->Data();
  saveCache();
}
