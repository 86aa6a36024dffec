/*
 * Builds up a list of trains page by page or from a search. Both kinds of request go through send,
 * and a successful answer reaches ApiRoutine, which appends its rows and saves the whole list.
 * Pages and search results land in the same contentArray_, so a caller switching between them has
 * to clear it first.
 */
#include "elearning/training/model/EnrollTrainListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void EnrollTrainListModel::load() {
  setEntityClassLevel1(kResponseClass);
  // A dropped answer must store nothing.
  setAutoSaveCache(false);
}

void EnrollTrainListModel::getEnrollTrainList(const plat::Value& pageIndex, const plat::Value& pageSize,
                                              const plat::Value& trainTypeId, const plat::Value& audit) {
  send({{"pageIndex", pageIndex}, {"pageSize", pageSize}, {"trainTypeId", trainTypeId}, {"audit", audit}});
}

void EnrollTrainListModel::searchEnrollTrainList(const std::string& keyWord) {
  send({{"keyWord", plat::Value(keyWord)}});
}

void EnrollTrainListModel::send(const std::vector<std::pair<const char*, plat::Value>>& params) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  // The cancel above works by class name, so it has to come before send_url gives this routine the
  // same name.
  auto routine = ::ApiRoutine::create(shared_from_this());
  for (const auto& [key, value] : params)
    routine->request()->addParam(value, std::string(key));
  routine->send_url("v5/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) +
                        "/target/getpagetargetlistforuser",
                    std::string(kResponseClass));
}

bool EnrollTrainListModel::answersFirstPage(const ::ApiRoutine& routine) const {
  const plat::Value& params = routine.request()->dictParam();
  // A search carries no page number, so the keyword is what marks it. Otherwise a missing
  // pageIndex, 0 or 1 counts as the first page and 2 does not.
  if (!params["keyWord"].isNull()) return true;
  const plat::Value& page = params["pageIndex"];
  return page.isNull() || page.integerValue() <= 1;
}

std::string EnrollTrainListModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void EnrollTrainListModel::loadCache() {
  contentArray_ = appfw::ObjectStore::readList<EnrollTrainList3>(getCacheKey())
                      .value_or(std::vector<std::shared_ptr<EnrollTrainList3>>{});
}

void EnrollTrainListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), contentArray_));
}

void EnrollTrainListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EnrollTrainList1>(routine->respone());
  if (!answer) return;
  dataLevel1_ = std::move(answer);
  dataLevel2_ = appfw::ActiveObject::fromDictionaryAs<EnrollTrainList2>(dataLevel1_->Data());
  if (!dataLevel2_) dataLevel2_ = std::make_shared<EnrollTrainList2>();
  const auto total = dataLevel2_->TotalCount().integerValue();
  // With a total of 45, 40 held rows let the next page in and 45 keep it out; a total of 0 is
  // turned away even by an empty list. Both levels above are already replaced by then, so
  // dataLevel2 shows the latest answer although contentArray_ and the stored list stay as they
  // were.
  if (static_cast<long long>(contentArray_.size()) >= total) return;
  auto items = dataLevel2_->Items();
  contentArray_.insert(contentArray_.end(), items.begin(), items.end());
  saveCache();
}
