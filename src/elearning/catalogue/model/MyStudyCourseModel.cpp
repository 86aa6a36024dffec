/*
 * Fetches one page of a my-learning group and keeps it in learnings_, replacing the page before.
 * getData notes the row to continue after in lastId_, and that field later decides whether the
 * answer counts as a first page and may be cached. The mark type must be set before a request and
 * before the cache is used, since both the query and the cache key contain it.
 */
#include "elearning/catalogue/model/MyStudyCourseModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

namespace {

// For an unknown channel the id is dropped, which is how firstPage asks for the start: id -1 with
// channel "" adds no position. Channel "job" and id 42 give "last_job_id=42".
std::string afterPart(const std::string& channel, std::int64_t lastId) {
  const std::string id = std::to_string(lastId);
  if (channel == "job") return "last_job_id=" + id;
  if (channel == "other") return "last_single_course_id=" + id;
  if (channel == "train") return "last_train_id=" + id;
  return "";
}

// The group number is the mark type less 99, so 102 gives "group=3". Outside 100 to 103, as with
// the initial 0, no group is sent.
std::string groupPart(unsigned long long markType) {
  if (markType >= 100 && markType <= 103) return "group=" + std::to_string(markType - 99);
  return "";
}

}  // namespace

void MyStudyCourseModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void MyStudyCourseModel::firstPage() {
  lastId_ = -1;
  getData(-1, "");
}

void MyStudyCourseModel::getData(std::int64_t lastId, const std::string& channel) {
  lastId_ = lastId;
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->setMarkType(static_cast<long long>(markType_));
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) +
                        "/learning/search?page_size=10&" + afterPart(channel, lastId) + "&" +
                        groupPart(markType_),
                    std::string(kResponseClass));
}

// Only fills the field. The save is left to the framework, and saveCache then checks lastId_.
void MyStudyCourseModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  if (const auto answer = std::dynamic_pointer_cast<MyStudyCourseListZem>(routine->respone()))
    learnings_ = answer->items();
}

std::string MyStudyCourseModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), AppConfig::shareInstance()->projectId,
                     std::to_string(markType_)});
}

void MyStudyCourseModel::loadCache() {
  learnings_ = appfw::ObjectStore::readList<MyStudyMainInfoZem>(getCacheKey());
}

void MyStudyCourseModel::saveCache() {
  // Only a first page stands for the group: a later one holds only what follows the rows shown.
  if (lastId_ == -1 && learnings_)
    ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *learnings_));
}

void MyStudyCourseModel::clearCache() {
  ZXU_LOG_IF_UNWRITTEN(
      appfw::ObjectStore::removeObject(MyStudyMainInfoZem::activeClass().name(), getCacheKey()));
}
