#include "elearning/course/model/LastStudyCourse.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/BaseModel.h"
#include "foundation/ZXUWriteAnswer.h"

using appfw::PropertyKind;

const appfw::ActiveClass& LastStudyCourse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<LastStudyCourse>(
      "LastStudyCourse", &ActiveObject::activeClass(),
      {{"targetId", PropertyKind::Number}, {"courseId", PropertyKind::Number}});
  return cls;
}

std::string LastStudyCourse::cacheKey(std::int64_t targetId) {
  return BaseModel::cacheKeyOf(
      {activeClass().name(), BaseModel::lastLoginAccount(), std::to_string(targetId)});
}

void LastStudyCourse::saveLastStudyCourse(std::int64_t targetId, std::int64_t courseId) {
  setValue("targetId", targetId);
  setValue("courseId", courseId);
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(this, cacheKey(targetId)));
}

std::optional<std::int64_t> LastStudyCourse::getLastStudyCourse(std::int64_t targetId) {
  setValue("targetId", targetId);
  const auto stored = appfw::ObjectStore::readObject<LastStudyCourse>(cacheKey(targetId));
  setValue("courseId", stored ? stored->courseId() : plat::Value());
  if (courseId().isNull()) return std::nullopt;
  return courseId().integerValue();
}
