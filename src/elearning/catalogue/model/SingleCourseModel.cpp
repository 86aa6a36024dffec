/*
 * Sends one page request for open courses and keeps what comes back. getSingleCourseListWithOffset
 * builds the address and records the extra parameters in extraDic_ before it sends; ApiRoutine
 * later reads that field to decide whether the answer goes to the store. saveCache and loadCache
 * meet through the key from getCacheKey.
 */
#include "elearning/catalogue/model/SingleCourseModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

namespace {

// A null result means that no "$orderby" is sent: 2 gives "pop", while 3 or an unset order gives
// null.
const char* orderName(std::optional<std::int64_t> order) {
  if (!order) return nullptr;
  switch (*order) {
    case 0:
      return "sort";
    case 1:
      return "last";
    case 2:
      return "pop";
    default:
      return nullptr;
  }
}

}  // namespace

void SingleCourseModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void SingleCourseModel::getSingleCourseListWithOffset(std::int64_t offset, std::int64_t limit,
                                                      std::optional<std::int64_t> order,
                                                      const plat::Value& extra) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  auto& request = *routine->request();
  request.addParam(plat::Value(offset), std::string("$offset"));
  request.addParam(plat::Value(limit), std::string("$limit"));
  if (const char* name = orderName(order)) request.addParam(plat::Value(name), std::string("$orderby"));

  std::string path = "v1/" + plat::percentEscapePathSegment(config->projectId) + "/single_courses/search";
  if (extra.isDictionary()) {
    // The first option follows '?', later ones '&': {"a": 5, "b": 7, "title": "x"} ends the path
    // in "?cids=5&cids=7" and sends "x" as a parameter.
    char separator = '?';
    for (const auto& [key, value] : extra.dictionaryItems()) {
      if (key == "title") {
        request.addParam(value, std::string("title"));
        continue;
      }
      path += separator;
      path += "cids=" + std::to_string(value.integerValue());
      separator = '&';
    }
    extraDic_ = extra;
  } else {
    // Null, not an empty dictionary, marks the unfiltered list that saveCache accepts.
    extraDic_ = plat::Value();
  }

  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url(path, std::string(kResponseClass));
}

void SingleCourseModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<SingleCourseEntityResponse>(routine->respone());
  if (!response) return;
  count_ = response->count();
  items_ = response->items();
  if (extraDic_.isNull()) saveCache();
}

void SingleCourseModel::saveCache() {
  // Only the unfiltered list is kept for the next start.
  if (items_ && extraDic_.isNull())
    ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *items_));
}

void SingleCourseModel::loadCache() {
  // Restores the items alone; count_ keeps its value until an answer arrives.
  items_ = appfw::ObjectStore::readList<SingleCourseEntity>(getCacheKey());
}
