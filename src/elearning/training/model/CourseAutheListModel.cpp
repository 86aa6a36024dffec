/*
 * Fetches the certifications of one course and keeps the rows in memory and in the store. The
 * request goes through autheList::send, and the answer returns to ApiRoutine, which replaces the
 * rows and saves them.
 */
#include "elearning/training/model/CourseAutheListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/training/model/AutheListSupport.h"
#include "foundation/ZXUWriteAnswer.h"

void CourseAutheListModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// Both arguments are strings, learner first and course second, so the compiler does not notice a
// swap.
void CourseAutheListModel::getThemeAutheList(const std::string& queryUid, const std::string& courseId) {
  autheList::send(shared_from_this(), "auth/cataloglist", kResponseClass,
                  {{"courseid", courseId}, {"queryuid", queryUid}});
}

std::string CourseAutheListModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void CourseAutheListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), contentArray_));
}

// Replaces the rows in memory, with an empty list if the account has none stored.
void CourseAutheListModel::loadCache() {
  contentArray_ = appfw::ObjectStore::readList<EntityCourseAutheList2>(getCacheKey())
                      .value_or(std::vector<std::shared_ptr<EntityCourseAutheList2>>{});
}

void CourseAutheListModel::clearCache() {
  contentArray_.clear();
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(EntityCourseAutheList2::activeClass().name(), ""));
}

// Failed answers and those of another type return early and leave the previous rows in place.
void CourseAutheListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EntityCourseAutheList1>(routine->respone());
  if (!answer) return;
  dataLevel1_ = std::move(answer);
  // Assigned rather than appended, since an answer holds the complete list.
  contentArray_ = dataLevel1_->Data();
  saveCache();
}
