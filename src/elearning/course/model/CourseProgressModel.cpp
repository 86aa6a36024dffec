#include "elearning/course/model/CourseProgressModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "foundation/ZXUWriteAnswer.h"

void CourseProgressModel::getCourseProgress() {
  course_model::sendProgressCall(shared_from_this(), targetId_, kResponseClass);
}

std::string CourseProgressModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), std::to_string(targetId_)});
}

void CourseProgressModel::loadCache() {
  courseProgressEntity_ = appfw::ObjectStore::readObject<CourseProgressEntity>(getCacheKey());
}

void CourseProgressModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(courseProgressEntity_, getCacheKey()));
}

void CourseProgressModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<CourseProgressResponse>(routine->respone());
  if (!response) return;
  courseProgressEntity_ = response->Data();
  saveCache();
}
