#include "elearning/course/model/CourseUserCataloglistModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

std::string CourseUserCataloglistModel::catalogIdQuery(const std::vector<plat::Value>& catalogIds) {
  std::string query;
  for (const auto& id : catalogIds)
    query += (query.empty() ? "?catalogIds=" : "&catalogIds=") +
             plat::percentEscapeQueryValue(plat::queryText(id));
  return query;
}

void CourseUserCataloglistModel::getUserCataloglist(const std::vector<plat::Value>& catalogIds) {
  courseUserCataloglistArray_.clear();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v3/" + course_model::projectSegment() + "/" + course_model::segment(targetId_) + "/" +
                        course_model::segment(courseId_) + "/catalog/usercataloglist" +
                        catalogIdQuery(catalogIds),
                    std::string(kResponseClass));
}

std::string CourseUserCataloglistModel::getCacheKey() const {
  return cacheKeyOf(
      {modelClassName(), lastLoginAccount(), std::to_string(targetId_), std::to_string(courseId_)});
}

void CourseUserCataloglistModel::loadCache() {
  courseUserCataloglistArray_ = appfw::ObjectStore::readList<CourseUserCataloglistEntity>(getCacheKey())
                                    .value_or(decltype(courseUserCataloglistArray_){});
}

void CourseUserCataloglistModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), courseUserCataloglistArray_));
}

void CourseUserCataloglistModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<CourseUserCataloglistResponse>(routine->respone());
  if (!response) return;
  for (auto& record : response->Data())
    courseUserCataloglistArray_.push_back(std::move(record));
  saveCache();
}
