#include "elearning/course/model/CourseLastStudyRecord.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/BaseModel.h"
#include "foundation/ZXUWriteAnswer.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CourseLastStudyRecord::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CourseLastStudyRecord>("CourseLastStudyRecord", &ActiveObject::activeClass(),
                                                    {{"targetId", PropertyKind::Number},
                                                     {"courseId", PropertyKind::Number},
                                                     {"resourseId", PropertyKind::Number},
                                                     {"resourseName", PropertyKind::Text}});
  return cls;
}

std::string CourseLastStudyRecord::cacheKey(std::int64_t courseId) {
  return BaseModel::cacheKeyOf(
      {activeClass().name(), BaseModel::lastLoginAccount(), std::to_string(courseId)});
}

void CourseLastStudyRecord::saveCourseLastStudy(std::int64_t courseId, std::int64_t resourseId,
                                                const std::string& resourseName) {
  setValue("courseId", courseId);
  setValue("resourseId", resourseId);
  setValue("resourseName", resourseName);
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(this, cacheKey(courseId)));
}

std::optional<std::int64_t> CourseLastStudyRecord::getCourseLastStudyResource(std::int64_t courseId) {
  setValue("courseId", courseId);
  const auto stored = appfw::ObjectStore::readObject<CourseLastStudyRecord>(cacheKey(courseId));
  setValue("resourseId", stored ? stored->resourseId() : plat::Value());
  if (resourseId().isNull()) return std::nullopt;
  return resourseId().integerValue();
}

std::optional<std::string> CourseLastStudyRecord::getCourseLastStudyResourceName(std::int64_t courseId) {
  setValue("courseId", courseId);
  const auto stored = appfw::ObjectStore::readObject<CourseLastStudyRecord>(cacheKey(courseId));
  setValue("resourseName", stored ? stored->value("resourseName") : plat::Value());
  if (value("resourseName").isNull()) return std::nullopt;
  return resourseName();
}
