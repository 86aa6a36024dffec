/*
 * Sends the certification request and turns its answer into an envelope and an optional entry,
 * both held in memory. Control runs from getExamFinishWithUid through the asynchronous routine
 * back to ApiRoutine, which ends by calling saveCache. The cache hooks deal with contentArray_
 * alone, so neither the envelope nor the entry can be restored from the store.
 */
#include "elearning/questions/service/ExamFinashModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void ExamFinashModel::load() {
  contentArray_.clear();
  setEntityClassLevel1(kResponseClass);
}

// Cancels by response class name, so the cancel must come before the new routine is created and
// sent under that same name.
void ExamFinashModel::getExamFinishWithUid(const plat::Value& uid, const plat::Value& courseId,
                                           const plat::Value& examId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(uid, "userid");
  routine->request()->addParam(examId, "examid");
  routine->request()->addParam(courseId, "courseid");
  routine->send_url(
      "v6/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/auth/cataloginfo",
      std::string(kResponseClass));
}

void ExamFinashModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto envelope = std::dynamic_pointer_cast<EntityExamFinashList1>(routine->respone());
  if (!envelope) return;
  // The request built above adds no "pageIndex", so the value is null here and the list is
  // emptied. Only an index of 1 or more would keep the earlier entries.
  const plat::Value& pageIndex = routine->request()->dictParam()["pageIndex"];
  if (pageIndex.isNull() || pageIndex.integerValue() <= 0) contentArray_.clear();
  const plat::Value& data = envelope->Data();
  // A Detail already on the envelope wins; the inner one is copied only when it is text.
  if (envelope->Detail().isNull() && data["Detail"].isString()) envelope->setDetail(data["Detail"]);
  dataLevel1_ = envelope;
  // Set to null when Data holds no entry, so that an entry from an earlier success doesn't linger
  // beside the new envelope.
  dataLevel2_ = EntityExamFinashList2::isEntry(data)
                    ? appfw::ActiveObject::fromDictionaryAs<EntityExamFinashList2>(data)
                    : nullptr;
  saveCache();
}

std::string ExamFinashModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void ExamFinashModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(EntityExamFinashList2::activeClass().name(),
                                                    getCacheKey(),
                                                    {contentArray_.begin(), contentArray_.end()}));
}

// Empties the list before reading, so a missing stored list leaves it empty rather than stale.
// Stored objects of another class are skipped.
void ExamFinashModel::loadCache() {
  contentArray_.clear();
  const auto stored =
      appfw::ObjectStore::readList(EntityExamFinashList2::activeClass().name(), getCacheKey());
  if (!stored) return;
  for (const auto& object : *stored)
    if (auto entry = std::dynamic_pointer_cast<EntityExamFinashList2>(object)) contentArray_.push_back(entry);
}

void ExamFinashModel::clearCache() {
  contentArray_.clear();
  ZXU_LOG_IF_UNWRITTEN(
      appfw::ObjectStore::removeObject(EntityExamFinashList2::activeClass().name(), getCacheKey()));
}
