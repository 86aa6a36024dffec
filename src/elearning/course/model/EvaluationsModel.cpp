#include "elearning/course/model/EvaluationsModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

std::string EvaluationsModel::pathWord(std::int64_t type) {
  switch (type) {
    case 0:
    case 1:
      return "courses";
    case 2:
      return "trains";
    case 3:
      return "jobs";
    default:
      return "";
  }
}

void EvaluationsModel::getEvaluationsWithEvaluationType(std::int64_t type, const plat::Value& idNum,
                                                        std::optional<std::int64_t> offset,
                                                        std::optional<std::int64_t> limit) {
  type_ = type;
  IdNum_ = idNum;
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  auto& request = *routine->request();
  if (offset) request.addParam(plat::Value(*offset), std::string("offset"));
  if (limit) request.addParam(plat::Value(*limit), std::string("limit"));
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/" + course_model::projectSegment() + "/" + pathWord(type) + "/" +
                        course_model::segment(idNum.stringValue()) + "/evaluations",
                    std::string(kResponseClass));
}

std::string EvaluationsModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), pathWord(type_),
                     lastLoginAccount() + AppConfig::shareInstance()->projectId + IdNum_.stringValue()});
}

void EvaluationsModel::loadCache() {
  if (disableCache_) return;
  response_ = appfw::ObjectStore::readObject<EvaluateItemsEntityResponse>(getCacheKey());
}

void EvaluationsModel::saveCache() {
  if (response_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(response_, getCacheKey()));
}

void EvaluationsModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto page = std::dynamic_pointer_cast<EvaluateItemsEntityResponse>(routine->respone());
  if (!page) return;
  response_ = std::move(page);
  if (!disableCache_) saveCache();
}
