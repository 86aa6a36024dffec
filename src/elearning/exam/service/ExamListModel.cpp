/*
 * Fetches the exams of one target, holds them in examArr_ and mirrors them in the object store. A
 * good response replaces both the list and its stored copy, while loadCache fills the list from
 * the store without a request. targetId must be set first, as the request path and the cache key
 * are both built from it.
 */
#include "elearning/exam/service/ExamListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void ExamListModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// Earlier requests for this response class are cancelled before the new one is created, so the
// cancel cannot hit the new one.
void ExamListModel::getData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v5/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/exam/getuserexamlist",
                    entityClassLevel1());
}

void ExamListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<ExamListRespone>(routine->respone());
  // The list is cleared only past this point, so a failed or mistyped response leaves the exams
  // already shown in place.
  if (!response) return;
  examArr_.clear();
  for (const auto& element : response->Data().arrayItems()) {
    auto exam = element.as<ExamEntity>();
    if (!exam) continue;
    plat::Value hours = plat::Value::array();
    // Hours may arrive as dictionaries or as objects; both end up as dictionaries and other
    // elements are dropped. A dictionary, an object and a number give two entries.
    for (const auto& hour : exam->Hours().arrayItems()) {
      if (hour.isDictionary())
        hours.push_back(hour);
      else if (const auto object = hour.as<appfw::ActiveObject>())
        hours.push_back(object->toDictionary());
    }
    // Null Hours stay null instead of turning into an empty array.
    if (!exam->Hours().isNull()) exam->setHours(std::move(hours));
    examArr_.push_back(std::move(exam));
  }
  saveCache();
}

std::string ExamListModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), ZUQServicePath::text(targetId)});
}

void ExamListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(ExamEntity::activeClass().name(), getCacheKey(),
                                                    {examArr_.begin(), examArr_.end()}));
}

void ExamListModel::loadCache() {
  // Cleared before the read, so a target with nothing stored ends with an empty list, not the
  // previous target's exams.
  examArr_.clear();
  const auto stored = appfw::ObjectStore::readList(ExamEntity::activeClass().name(), getCacheKey());
  if (!stored) return;
  for (const auto& object : *stored)
    if (auto exam = std::dynamic_pointer_cast<ExamEntity>(object)) examArr_.push_back(std::move(exam));
}

std::vector<std::shared_ptr<ExamEntity>> ExamListModel::getValidExamArray() const {
  std::vector<std::shared_ptr<ExamEntity>> valid;
  for (const auto& exam : examArr_)
    if (exam->isEaxmValid()) valid.push_back(exam);
  return valid;
}
