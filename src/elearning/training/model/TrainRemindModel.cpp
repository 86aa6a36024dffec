#include "elearning/training/model/TrainRemindModel.h"

#include <algorithm>

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void TrainRemindModel::load() {
  setEntityClassLevel1(kResponseClass);
  // The list is stored by the answer handler alone.
  setAutoSaveCache(false);
}

void TrainRemindModel::getData_Pstart(std::optional<long long> pageIndex, long long pageSize) {
  // Requests that ended without a report (dropped before sending) are forgotten here.
  const auto queued = appfw::Message::queuedMessages();
  std::erase_if(sentOrder_, [&](const auto& entry) {
    return std::none_of(queued.begin(), queued.end(), [&](const auto& m) { return m.get() == entry.first; });
  });
  auto routine = ::ApiRoutine::create(shared_from_this());
  if (pageIndex) routine->request()->addParam(*pageIndex, "pageIndex");
  routine->request()->addParam(pageSize, "pageSize");
  const std::uint64_t order = nextOrder_++;
  if (!pageIndex || *pageIndex <= 0) lastFirstPageOrder_ = order;
  sentOrder_[routine.get()] = order;
  routine->send_url(
      "v3/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/message/list",
      std::string(kResponseClass));
}

std::string TrainRemindModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void TrainRemindModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), contentArray_));
}

void TrainRemindModel::loadCache() {
  contentArray_ = appfw::ObjectStore::readList<TrainRemindEntity3>(getCacheKey())
                      .value_or(std::vector<std::shared_ptr<TrainRemindEntity3>>{});
}

void TrainRemindModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine) return;
  std::uint64_t order = 0;
  if (const auto it = sentOrder_.find(routine); it != sentOrder_.end()) {
    order = it->second;
    if (!routine->sending()) sentOrder_.erase(it);
  }
  if (!routine->succeed() || order < lastFirstPageOrder_) return;
  const auto answer = std::dynamic_pointer_cast<TrainRemindEntity1>(routine->respone());
  if (!answer) return;

  const plat::Value& pageIndex = routine->request()->dictParam()["pageIndex"];
  if (pageIndex.isNull() || pageIndex.integerValue() <= 0) {
    contentArray_.clear();
    dataLevel1_.reset();
  }
  dataLevel1_ = answer;
  dataLevel2_ = appfw::ActiveObject::fromDictionaryAs<TrainRemindEntity2>(answer->Data());
  if (dataLevel2_) {
    for (auto& item : dataLevel2_->Items()) {
      const bool held =
          item->Id().isNumber() &&
          std::any_of(contentArray_.begin(), contentArray_.end(), [&](const auto& kept) {
            return kept->Id().isNumber() && kept->Id().integerValue() == item->Id().integerValue();
          });
      if (!held) contentArray_.push_back(std::move(item));
    }
  }
  saveCache();
}
