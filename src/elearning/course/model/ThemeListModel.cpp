#include "elearning/course/model/ThemeListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "foundation/ZXUWriteAnswer.h"

namespace {

bool hasId(const plat::Value& id, std::int64_t wanted) {
  return id.isNumber() && id.integerValue() == wanted;
}

}  // namespace

void ThemeListModel::load() {
  setEntityClassLevel1(kResponseClass);
  contentArray_.clear();
}

void ThemeListModel::getThemeListData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v6/" + course_model::projectSegment() + "/target/getalltargets",
                    std::string(kResponseClass));
}

std::shared_ptr<EntityThemeList2> ThemeListModel::getTheme(std::optional<std::int64_t> targetId) const {
  if (!targetId) return nullptr;
  for (const auto& theme : contentArray_)
    if (hasId(theme->TargetId(), *targetId)) return theme;
  return nullptr;
}

std::shared_ptr<CourseEntity> ThemeListModel::getCourse(std::optional<std::int64_t> courseId) const {
  if (!courseId) return nullptr;
  for (const auto& theme : contentArray_)
    for (const auto& course : theme->Courses())
      if (hasId(course->Id(), *courseId)) return course;
  return nullptr;
}

std::shared_ptr<EntityThemeList2> ThemeListModel::getThemeByCourseId(
    std::optional<std::int64_t> courseId) const {
  if (!courseId) return nullptr;
  std::shared_ptr<EntityThemeList2> found;
  for (const auto& theme : contentArray_)
    for (const auto& course : theme->Courses())
      if (hasId(course->Id(), *courseId)) found = theme;
  return found;
}

std::string ThemeListModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void ThemeListModel::loadCache() {
  auto stored = appfw::ObjectStore::readList<EntityThemeList2>(getCacheKey());
  known_ = stored.has_value();
  contentArray_ = stored ? std::move(*stored) : decltype(contentArray_){};
}

void ThemeListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), contentArray_));
}

void ThemeListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto response = std::dynamic_pointer_cast<EntityThemeList1>(routine->respone());
  if (!response) return;
  contentArray_ = response->Data();
  dataLevel1_ = std::move(response);
  known_ = true;
  saveCache();
}
