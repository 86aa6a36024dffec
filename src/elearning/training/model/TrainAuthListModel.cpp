#include "elearning/training/model/TrainAuthListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

namespace {

const char* orderName(long long orderby) {
  switch (orderby) {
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

void TrainAuthListModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void TrainAuthListModel::getDataWithOffset(long long offset, long long orderby,
                                           const std::optional<plat::Value>& searchDic) {
  cancelRequests();
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  const auto& request = routine->request();
  request->addParam(offset, "$offset");
  request->addParam(kPageSize, "$limit");
  if (const char* order = orderName(orderby)) request->addParam(order, "$orderby");

  std::string path = "v1/" + plat::percentEscapePathSegment(config->projectId) + "/trains/search";
  bool firstCategory = true;
  if (searchDic) {
    for (const auto& [key, value] : searchDic->dictionaryItems()) {
      if (key == "title") {
        request->addParam(value, "title");
        continue;
      }
      path += firstCategory ? "?cids=" : "&cids=";
      path += plat::percentEscapeQueryValue(plat::queryText(value));
      firstCategory = false;
    }
  }
  extraDic_ = searchDic;

  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url(path, std::string(kResponseClass));
}

void TrainAuthListModel::loadCache() {
  trainList_ = appfw::ObjectStore::readList<TrainAuthEntity>(getCacheKey());
}

void TrainAuthListModel::saveCache() {
  if (trainList_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *trainList_));
}

void TrainAuthListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<TrainAuthListResponse>(routine->respone());
  if (!answer) return;
  auto items = answer->items();
  if (routine->request()->dictParam()["$offset"].integerValue() != 0 && trainList_) {
    trainList_->insert(trainList_->end(), items.begin(), items.end());
  } else {
    trainList_ = std::move(items);
  }
  count_ = answer->count();
  if (!extraDic_) saveCache();
}
