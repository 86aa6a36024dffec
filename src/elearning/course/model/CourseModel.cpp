#include "elearning/course/model/CourseModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseCatalogAllEntity.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/course/model/CourseProgressEntity.h"
#include "foundation/ZXUWriteAnswer.h"

void CourseModel::load() {
  setEntityClassLevel1(kResponseClass);
  entityClassLevel2_ = CourseProgressResponse::activeClass().name();
  entityClassLevel3_ = CourseCatalogAllResponse::activeClass().name();
}

void CourseModel::getData() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v3/" + course_model::projectSegment() + "/" + course_model::segment(targetId_) +
                        "/target/courselearninglist",
                    std::string(kResponseClass));
}

void CourseModel::getCourseProgress() {
  course_model::sendProgressCall(shared_from_this(), targetId_, entityClassLevel2_);
}

void CourseModel::getCourseCatalogall(std::int64_t courseId) {
  course_model::sendCatalogAllCall(shared_from_this(), targetId_, courseId, entityClassLevel3_);
}

std::string CourseModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), std::to_string(targetId_)});
}

void CourseModel::loadCache() {
  courseArray_ = appfw::ObjectStore::readList<CourseEntity>(getCacheKey()).value_or(decltype(courseArray_){});
}

void CourseModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), courseArray_));
}

void CourseModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<CourseResponse>(routine->respone());
  if (!response) return;
  courseArray_ = response->Data();
  saveCache();
}
