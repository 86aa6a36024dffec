/*
 * Fetches the catalogue tree of a course and keeps the top-level nodes in courseCatalogArray_,
 * with a stored copy per account, target and course. A successful answer replaces the whole list
 * and is saved at once.
 */
#include "elearning/course/model/CourseCatalogAllModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "foundation/ZXUWriteAnswer.h"

void CourseCatalogAllModel::getCourseCatalogall(std::int64_t courseId) {
  // The answer is stored under the course it was asked for.
  courseId_ = courseId;
  course_model::sendCatalogAllCall(shared_from_this(), targetId_, courseId, kResponseClass);
}

// Target 3 and course 52 end the key with "3" and "52", so both ids must be set before the cache
// is read or written.
std::string CourseCatalogAllModel::getCacheKey() const {
  return cacheKeyOf(
      {modelClassName(), lastLoginAccount(), std::to_string(targetId_), std::to_string(courseId_)});
}

// Without a stored list the array becomes empty; the previous course's nodes do not stay.
void CourseCatalogAllModel::loadCache() {
  courseCatalogArray_ = appfw::ObjectStore::readList<CourseCatalogAllEntity>(getCacheKey())
                            .value_or(decltype(courseCatalogArray_){});
}

void CourseCatalogAllModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), courseCatalogArray_));
}

void CourseCatalogAllModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<CourseCatalogAllResponse>(routine->respone());
  if (!response) return;
  // Assigned before saving, because saveCache writes this member.
  courseCatalogArray_ = response->Data();
  saveCache();
}
